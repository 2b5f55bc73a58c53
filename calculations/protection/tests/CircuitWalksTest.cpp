// The walks from a device over a formed test scheme: S - QF1 - W1 - QF2 - W2 - R1.
#include <gtest/gtest.h>

#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "scheme/FormCircuit.h"
#include "scheme/PolusBind.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

class CircuitWalks : public CircuitFixture {
 protected:
  void SetUp() override {
    CircuitFixture::SetUp();
    s = schemeElem(L"S", kSource);
    qf1 = device(L"QF1");
    w1 = connection(L"W1", true);
    qf2 = device(L"QF2");
    w2 = connection(L"W2", false);
    r1 = schemeElem(L"R1", kReceiver);
    EXPECT_TRUE(AddExtDicRec(r1.id, L"KVE_ELECTRICAL_CHAR", Chain{ncutBuildList(45, 6.0, 0)}));
    Condition(r1, 72);
    link(s, 1, qf1, 1);
    link(qf1, 1, w1, 1);
    link(w1, 1, qf2, 1);
    link(qf2, 1, w2, 1);
    link(w2, 1, r1, 1);
    ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  }
  Elem device(const wchar_t* name) {
    Elem e = schemeElem(name);
    ModStringInExtDic(e.id, L"KVE_WHAT", 2, L"Аппарат защиты и управления");
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_COMMUTREC_INST", Chain{ncutBuildList(1, L"Электромагнитный", 3, L"Нет", 60, 1, 61, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_COMMUTREC_LTD", Chain{ncutBuildList(1, L"Нет", 61, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_COMMUTREC_STD", Chain{ncutBuildList(1, L"Нет", 61, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_COMMUTCONDITIONREC", Chain{ncutBuildList(61, 0, 62, 0, 0)}));
    return e;
  }
  Elem connection(const wchar_t* name, bool withLength) {
    Elem e = schemeElem(name);
    ModStringInExtDic(e.id, L"KVE_WHAT", 2, L"Соединение");
    Condition(e, 170);
    if (withLength) { EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONSTRUCTION", Chain{ncutBuildList(50, 50.0, 0)})); }
    return e;
  }
  // The scheme element's condition record with one more flag set.
  static void Condition(const Elem& e, int code) {
    Chain chain{ncutBuildList(1, L"", 2, L"", 63, 0, 65, 1, 66, 1, 67, 0, 75, 0, code, 1, 0)};
    EXPECT_TRUE(SetExtDicRecChain(e.id, chain, L"KVE_CONDITION"));
  }
  static std::vector<std::wstring> names(resbuf* chain) {
    std::vector<std::wstring> out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      CString d;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, d);
      out.emplace_back(d.GetString());
    }
    ncutRelRb(chain);
    return out;
  }
  using V = std::vector<std::wstring>;
  Elem s, qf1, w1, qf2, w2, r1;
};

TEST_F(CircuitWalks, DownstreamDeviceStopsOrPassesByItsConditions) {
  EXPECT_EQ(names(GetCommutProtectedLeps(qf1.name)), V{L"W1"});
  EXPECT_EQ(names(GetCommutMinShortElems(qf1.name)), V{L"W1"});
  ModIntInExtDic(qf2.id, L"KVE_COMMUTCONDITIONREC", 62, 1);
  ModIntInExtDic(qf2.id, L"KVE_COMMUTCONDITIONREC", 61, 1);
  EXPECT_EQ(names(GetCommutProtectedLeps(qf1.name)), (V{L"W1", L"W2"}));
  EXPECT_EQ(names(GetCommutMinShortElems(qf1.name)), (V{L"W1", L"QF2", L"W2", L"R1"}));
  // A device without an active release is collected and passed.
  ModIntInExtDic(qf2.id, L"KVE_COMMUTREC_INST", 60, 0);
  ModIntInExtDic(qf2.id, L"KVE_COMMUTCONDITIONREC", 61, 0);
  EXPECT_EQ(names(GetCommutMinShortElems(qf1.name)), (V{L"W1", L"QF2", L"W2", L"R1"}));
}

TEST_F(CircuitWalks, StartLoadsLengthAndLoadCurrent) {
  CommutLoadNode* loads = GetCommutStartLoads(qf1.name);
  ASSERT_NE(loads, nullptr);
  EXPECT_STREQ(loads->Designation, L"R1");
  EXPECT_EQ(loads->KShock, 1.0);
  EXPECT_EQ(loads->next, nullptr);
  FreePtrList(loads);
  ModRealInExtDic(r1.id, L"KVE_ELECTRICAL_CHAR", 45, 1.0);
  EXPECT_EQ(GetCommutStartLoads(qf1.name), nullptr);

  bool unset = false;
  EXPECT_EQ(GetCommutLepLength(qf1.name, &unset), 50.0);  // W2 has no length and adds nothing
  EXPECT_TRUE(unset);
  double current = 3.0;
  GetCommutMaxLoadCurrent(qf1.name, current);
  EXPECT_EQ(current, 3.0);
  double peak = -1, effective = -1;
  GetCommutMaxShortCurrents(r1.name, peak, effective);
  EXPECT_EQ(peak, 0.0);
  EXPECT_EQ(effective, 0.0);
}

TEST_F(CircuitWalks, UpwardToTheSource) {
  EXPECT_EQ(names(GetUpperCommuts(qf2.name)), (V{L"QF2", L"QF1"}));
  EXPECT_EQ(names(GetUpperCommuts(w2.name)), (V{L"QF2", L"QF1"}));
  ModIntInExtDic(qf2.id, L"KVE_CONDITION", 63, 1);
  EXPECT_EQ(names(GetUpperCommuts(qf2.name)), V{});
}

// The same scheme with supply links closing a loop, as a drawing edited after forming may hold. Each
// walk must end and meet each element of the loop once; QF2 lets every walk through.
class CircuitWalksLoop : public CircuitWalks {
 protected:
  void SetUp() override {
    CircuitWalks::SetUp();
    ModIntInExtDic(qf2.id, L"KVE_COMMUTCONDITIONREC", 62, 1);
    ModIntInExtDic(qf2.id, L"KVE_COMMUTCONDITIONREC", 61, 1);
  }
  // Tags the links between a and b as a feeding b, or untags them.
  static void feeds(const Elem& a, const Elem& b, bool on = true) {
    const auto mark = [](const Elem& x, const Elem& y, const wchar_t* tag) {
      for (const std::wstring& rec : recNames(x, L"KVE_NDER"))
        if (rec.ends_with(L"_" + std::wstring(GetPartnerIdText(y.name).GetString())))
          ModStringInExtDic(x.id, rec.c_str(), 1, tag);
    };
    mark(a, b, on ? L"KVE_NEXT" : L"");
    mark(b, a, on ? L"KVE_PREV" : L"");
  }
  void closeBelow(bool keepReceiver) {
    link(w2, 2, w1, 1);
    feeds(w2, w1);
    if (!keepReceiver) feeds(w2, r1, false);
  }
};

TEST_F(CircuitWalksLoop, DownstreamLoopWithABranchEndsWhereItCloses) {
  closeBelow(true);  // W2 feeds R1 and W1 again
  EXPECT_EQ(names(GetCommutProtectedLeps(qf1.name)), (V{L"W1", L"W2"}));
  EXPECT_EQ(names(GetCommutMinShortElems(qf1.name)), (V{L"W1", L"QF2", L"W2", L"R1"}));
  EXPECT_EQ(GetCommutLepLength(qf1.name), 50.0);
  CommutLoadNode* loads = GetCommutStartLoads(qf1.name);
  ASSERT_NE(loads, nullptr);
  EXPECT_STREQ(loads->Designation, L"R1");
  EXPECT_EQ(loads->next, nullptr);
  FreePtrList(loads);
}

TEST_F(CircuitWalksLoop, DownstreamLoopWithoutABranchEnds) {
  closeBelow(false);  // W1 - QF2 - W2 - W1 with no way out
  EXPECT_EQ(names(GetCommutProtectedLeps(qf1.name)), (V{L"W1", L"W2"}));
  EXPECT_EQ(names(GetCommutMinShortElems(qf1.name)), (V{L"W1", L"QF2", L"W2"}));
  EXPECT_EQ(GetCommutStartLoads(qf1.name), nullptr);
  double current = 3.0;
  GetCommutMaxLoadCurrent(qf1.name, current);
  EXPECT_EQ(current, 3.0);
}

TEST_F(CircuitWalksLoop, UpwardRingWithoutASourceEnds) {
  // QF1 fed from W2 instead of the source: QF1 - W1 - QF2 - W2 - QF1.
  feeds(s, qf1, false);
  link(w2, 2, qf1, 1);
  feeds(w2, qf1);
  EXPECT_EQ(names(GetUpperCommuts(qf2.name)), (V{L"QF2", L"QF1"}));
  EXPECT_EQ(names(GetUpperCommuts(w2.name)), (V{L"QF2", L"QF1"}));
}

// A memo shared by the walks of several devices gives what fresh walks give.
TEST_F(CircuitWalks, SharedMemoGivesTheSameResults) {
  CCircuitWalkMemo memo;
  for (const Elem* d : {&qf1, &qf2, &qf1}) {
    EXPECT_EQ(names(GetCommutProtectedLeps(d->name, &memo)), names(GetCommutProtectedLeps(d->name)));
    EXPECT_EQ(names(GetCommutMinShortElems(d->name, &memo)), names(GetCommutMinShortElems(d->name)));
    EXPECT_EQ(names(GetUpperCommuts(d->name, &memo)), names(GetUpperCommuts(d->name)));
    EXPECT_EQ(GetCommutLepLength(d->name, nullptr, &memo), GetCommutLepLength(d->name));
  }
}

}  // namespace
