// The walks from a device over a formed test scheme: S - QF1 - W1 - QF2 - W2 - R1.
#include <gtest/gtest.h>

#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "scheme/FormCircuit.h"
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

}  // namespace
