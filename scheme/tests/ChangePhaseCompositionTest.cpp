#include "scheme/ChangePhaseComposition.h"

#include <algorithm>

#include "drawingdata/RecordValues.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

std::vector<std::wstring> g_marked;
void RecordMarking(const ads_name elem, const CString& mode) {
  CString d;
  GetElemString(elem, L"KVE_DRAW", 2, d);
  g_marked.push_back(std::wstring(d.GetString()) + L":" + mode.GetString());
}

// A source S and a board Q with L1, L2, L3 and N; behind Q a single-phase cable K on L1 with N feeding a
// receiver R, and a second receiver R0 on L1 straight off Q. The chains are formed on the phases.
class PhaseChange : public CircuitFixture {
 protected:
  void SetUp() override {
    CircuitFixture::SetUp();
    g_marked.clear();
    g_SchemeEditServices.updateElemMarking = RecordMarking;
    s = threePhase(L"S", kSource);
    q = threePhase(L"Q");
    k = schemeElem(L"K", kMiddle, true);
    r = schemeElem(L"R", kReceiver, true);
    r0 = schemeElem(L"R0", kReceiver, true);
    SetElemString(k.id, L"KVE_WHAT", 2, L"Соединение");
    link(s, 1, q, 1, L"ABCN");
    link(q, 1, k, 1, L"AN");
    link(k, 1, r, 1, L"AN");
    link(q, 1, r0, 1, L"AN");
    ASSERT_TRUE(FormCircuit(s.name, L"F", true, 1));
    ASSERT_TRUE(FormCircuit(s.name, L"N", true, 1));
  }
  void TearDown() override {
    g_SchemeEditServices.updateElemMarking = nullptr;
    CircuitFixture::TearDown();
  }
  Elem threePhase(const wchar_t* designation, const wchar_t* role = kMiddle) {
    Elem e = schemeElem(designation, role, true);
    SetElemString(e.id, L"KVE_WHAT", 2, L"Устройство распределения и управления");
    for (int side = 0; side < 2; ++side)
      for (int letter : {kPolusB, kPolusC}) CreatePolusRec(e.name, side, 1, letter);
    return e;
  }
  static std::wstring handleOf(const Elem& e) {
    wchar_t buf[17];
    GetHandleText(e.id, buf);
    return buf;
  }
  // The letters of the element's pole records (at position 9) or links (at 8) towards a partner, sorted.
  static std::wstring poleLetters(const Elem& e) {
    std::wstring out;
    for (const std::wstring& n : recNames(e, L"KVE_POLUS")) out += n[9];
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::wstring linkLetters(const Elem& e, const Elem& partner) {
    std::wstring out;
    for (const std::wstring& n : recNames(e, L"KVE_NDER"))
      if (n.ends_with(L"_" + std::wstring(GetPartnerIdText(partner.name).GetString()))) out += n[8];
    std::sort(out.begin(), out.end());
    return out;
  }
  void run(const std::wstring& picked, const wchar_t* dialog) {
    user.Expect(L":answer ok \"Укажите начальные элементы цепей\"\n:select " + picked + L"\n:dialog 175\n" + dialog +
                L"\n:end");
    ChangePhaseComposition();
    EXPECT_TRUE(user.Verify());
  }
  Elem s, q, k, r, r0;
};

TEST_F(PhaseChange, CircuitOnL1MovedToL2IsReletteredWithTheFeedersLinkToIt) {
  run(handleOf(k), L"check 1785\nclick 1");
  // Every element of the circuit: phase pole records and phase links on B, N untouched.
  EXPECT_EQ(poleLetters(k), L"BBNN");
  EXPECT_EQ(poleLetters(r), L"BBNN");
  EXPECT_EQ(linkLetters(k, q), L"BN");
  EXPECT_EQ(linkLetters(k, r), L"BN");
  EXPECT_EQ(linkLetters(r, k), L"BN");
  // The feeder: its link to K moves to B, its links elsewhere and its own poles stay.
  EXPECT_EQ(linkLetters(q, k), L"BN");
  EXPECT_EQ(linkLetters(q, r0), L"AN");
  EXPECT_EQ(linkLetters(q, s), L"ABCN");
  EXPECT_EQ(poleLetters(q), L"AABBCCNN");
  EXPECT_EQ(poleLetters(r0), L"AANN");
  // The renamed records keep their contents: the links still carry their direction tags.
  EXPECT_EQ(tag(q, k, L'B'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(k, r, L'B'), CString(L"KVE_NEXT"));
  // The marking of the circuit's connection is rebuilt; the receiver's group is not one that has it here.
  EXPECT_EQ(g_marked, (std::vector<std::wstring>{L"K:Не изменять"}));
}

TEST_F(PhaseChange, TheSameCombinationKeepsTheDialogOpen) {
  run(handleOf(k), L"check 1784\nclick 1\n:answer ok \"Указано то же сочетание полюсов. Изменений не требуется\"\n"
                   L"click 2");
  EXPECT_EQ(poleLetters(k), L"AANN");
}

TEST_F(PhaseChange, StartElementsOnDifferentPhasesLeaveEveryNewButtonOpen) {
  // K on L1 and an element on L2 only: no common combination, all six new choices enabled.
  Elem m = schemeElem(L"M");
  for (const std::wstring& n : recNames(m, L"KVE_POLUSA")) RemoveExtDicRec(m.id, n.c_str());
  for (int side = 0; side < 2; ++side) CreatePolusRec(m.name, side, 1, kPolusB);
  run(handleOf(k) + L" " + handleOf(m), L"check 1787\ncheck 1784\nclick 2");
  // With a single common phase the pairs are closed to choosing.
  TestUser strict;
  std::wstring failures;
  strict.OnFailure([&failures](const std::wstring& m) { failures += m; });
  KvScopedUser inner{strict};
  strict.Expect(L":answer ok\n:select " + handleOf(k) + L"\n:dialog 175\ncheck 1787\n:end");
  try {
    ChangePhaseComposition();
  } catch (...) {
  }
  EXPECT_NE(failures.find(L"1787"), std::wstring::npos) << UserToUtf8(failures);
  EXPECT_EQ(poleLetters(k), L"AANN");
}

// A branch point is collected once with both its branches; a receiver ends the path even when more
// follows it; a loop without a receiver ends where it comes back.
TEST_F(PhaseChange, CircuitWalkBranchesReceiversAndLoops) {
  Elem b = schemeElem(L"B"), x1 = schemeElem(L"X1", kReceiver), x2 = schemeElem(L"X2"), after = schemeElem(L"Y");
  Elem l1 = schemeElem(L"L1"), l2 = schemeElem(L"L2"), l3 = schemeElem(L"L3");
  auto next = [](const Elem& a, const Elem& to) {
    link(a, 1, to, 1);
    for (const std::wstring& n : recNames(a, L"KVE_NDER"))
      if (n.ends_with(L"_" + std::wstring(GetPartnerIdText(to.name).GetString())))
        ModStringInExtDic(a.id, n.c_str(), 1, L"KVE_NEXT");
    for (const std::wstring& n : recNames(to, L"KVE_NDER"))
      if (n.ends_with(L"_" + std::wstring(GetPartnerIdText(a.name).GetString())))
        ModStringInExtDic(to.id, n.c_str(), 1, L"KVE_PREV");
  };
  next(b, x1);
  next(x1, after);
  next(b, x2);
  next(x2, l1);
  next(l1, l2);
  next(l2, l3);
  next(l3, l1);
  auto names = [](const std::vector<NcDbObjectId>& ids) {
    std::wstring out;
    for (NcDbObjectId id : ids) {
      CString d;
      GetElemString(id, L"KVE_DRAW", 2, d);
      out += std::wstring(d.GetString()) + L" ";
    }
    return out;
  };
  EXPECT_EQ(names(CollectPhaseCircuit(b.name)), L"B X1 X2 L1 L2 L3 ");
}

TEST_F(PhaseChange, TwoPhaseCircuitMovesToTheOtherPair) {
  // K and R carry L1 and L2; moving them to "L2 и L3" puts the L1 conductor on L3.
  for (const Elem* e : {&k, &r})
    for (int side = 0; side < 2; ++side) CreatePolusRec(e->name, side, 1, kPolusB);
  link(q, 1, k, 1, L"B");
  link(k, 1, r, 1, L"B");
  ASSERT_TRUE(FormCircuit(s.name, L"F", true, 1));
  run(handleOf(k), L"expect 1777 \"L1 и L2\"\ncheck 1788\nclick 1");
  EXPECT_EQ(poleLetters(k), L"BBCCNN");
  EXPECT_EQ(linkLetters(k, r), L"BCN");
  EXPECT_EQ(linkLetters(q, k), L"BCN");
}

TEST_F(PhaseChange, NoSchemeElementInTheSelection) {
  NcDbObjectId plain = addEntity();
  wchar_t buf[17];
  GetHandleText(plain, buf);
  user.Expect(std::wstring(L":answer ok\n:select ") + buf + L"\n:answer ok \"В указанной группе нет элементов схемы\"");
  ChangePhaseComposition();
  EXPECT_TRUE(user.Verify());
}

}  // namespace
