/*
 * Walks formed chains in both directions and checks how the active source governs their forming.
 * Links start undirected; FormCircuit, called directly or through CheckSchemeSources, gives them
 * the direction that GetNextElem and GetPrevElem follow. SetActiveSource has to come before a
 * CheckSchemeSources call that is to succeed here. Refusals are recognised by the return value
 * together with the text printed, alerted or answered by the scripted user.
 */
#include "scheme/SchemeNavigation.h"

#include "scheme/FormCircuit.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

class SchemeNavigation : public CircuitFixture {
 protected:
  static std::wstring designationOf(const ads_name e) {
    CString d;
    GetElemString(e, L"KVE_DRAW", 2, d);
    return d.GetString();
  }
};

TEST_F(SchemeNavigation, StepsForwardAndBackOverAFormedChain) {
  auto [s, b, r] = sourceDeviceReceiver();
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  ConnectRec* next = nullptr;
  EXPECT_EQ(GetNextElem(s.name, L"A", 2, 1, next), 1);
  EXPECT_EQ(partners(next), std::vector<std::wstring>{L"QF1"});
  // Nothing follows the receiver, so the call has to set next to null itself: the variable still
  // holds the address of the list partners() has just released.
  GetNextElem(r.name, L"A", 1, 1, next);
  EXPECT_EQ(next, nullptr);

  ads_name prev;
  short side = 0, number = 0;
  ASSERT_EQ(GetPrevElem(r.name, L"A", 0, 0, prev, side, number), 1);
  EXPECT_EQ(designationOf(prev), L"QF1");
  // Side and number describe the contact on the previous element: R is fed from output 1 of QF1,
  // hence 2 and 1.
  EXPECT_EQ(side, 2);
  EXPECT_EQ(number, 1);
  // The source has nothing before it, which is reported as a break. Pole A appears as L1 in
  // messages.
  EXPECT_EQ(GetPrevElem(s.name, L"A", 0, 0, prev, side, number), 0);
  EXPECT_NE(printed.find(L"Возврат предыдущего элемента: Обрыв от элемента S по полюсу L1"), std::wstring::npos);
}

TEST_F(SchemeNavigation, TwoBackwardLinksAreRefused) {
  Elem s1 = schemeElem(L"S1", kSource), s2 = schemeElem(L"S2", kSource), r = schemeElem(L"R", kReceiver);
  link(s1, 1, r, 1);
  link(s2, 1, r, 1);
  ASSERT_TRUE(FormCircuit(s1.name, L"A", true, 1));
  // The last argument is 1 for the first run and 0 for this one. Both directed links must be
  // present at once for R to have two active inputs on pole A.
  ASSERT_TRUE(FormCircuit(s2.name, L"A", true, 0));
  ads_name prev;
  short side = 0, number = 0;
  // On pole B the receiver has no link at all, so this also gives 0, but for a different reason
  // than the call on A.
  EXPECT_EQ(GetPrevElem(r.name, L"B", 0, 0, prev, side, number), 0);
  EXPECT_EQ(GetPrevElem(r.name, L"A", 0, 0, prev, side, number), 0);
  EXPECT_NE(printed.find(L"Два активных входа по двунапрвленным связям у элемента R по полюсу L1"),
            std::wstring::npos);
}

TEST_F(SchemeNavigation, ActiveSourceIsSetClearedAndChosen) {
  auto [s, b, r] = sourceDeviceReceiver();
  Elem other = schemeElem(L"S2", kSource);
  // Two sources exist, yet neither is active, so the check stops with this message.
  user.Expect(L":answer ok \"Не задан активный источник питания\"");
  EXPECT_FALSE(CheckSchemeSources(L"A", true, true, 1));

  SetActiveSource(s.id, true);
  EXPECT_TRUE(IsActiveSource(s.name));
  EXPECT_FALSE(IsActiveSource(other.id));
  SetActiveSource(other.id, false);  // not the active one: nothing changes
  EXPECT_TRUE(IsActiveSource(s.id));

  // Emptied so that the searches below see only the text of the next run.
  printed.clear();
  EXPECT_TRUE(CheckSchemeSources(L"A", true, true, 1));
  // The line end matters, since S alone would also match the start of S2.
  EXPECT_NE(printed.find(L"Формирователь цепей: выбран источник питания S\n"), std::wstring::npos);
  EXPECT_EQ(printed.find(L"источник питания S2"), std::wstring::npos);
  // The directed tag shows that the check formed the chain as well as approving the source.
  EXPECT_EQ(tag(b, r), CString(L"KVE_NEXT"));

  SetActiveSource(s.id, false);
  EXPECT_FALSE(IsActiveSource(s.id));
}

// An active source that is not a power source (its role changed after it was set) is told and nothing is formed:
// the callers would otherwise calculate over unformed chains.
TEST_F(SchemeNavigation, AnActiveSourceThatIsNotAPowerSourceIsRefused) {
  auto [s, b, r] = sourceDeviceReceiver();
  SetActiveSource(b.id, true);
  user.Expect(L":answer ok \"Элемент QF1, установленный активным источником питания, не является источником питания\"");
  EXPECT_FALSE(CheckSchemeSources(L"A", true, true, 1));
  EXPECT_EQ(printed.find(L"Формирователь цепей"), std::wstring::npos);
  EXPECT_EQ(tag(b, r), CString(L""));  // linked, never directed
}

// An element of another drawing with the active source's handle is not the active source.
TEST_F(SchemeNavigation, TheActiveMarkComparesTheDrawingToo) {
  Elem s = schemeElem(L"S", kSource);
  SetActiveSource(s.id, true);
  NcDbDatabase side(true);
  NcDbObjectId twin;
  // Handles are unique only within one drawing, so adding entities to the second one eventually
  // reaches the handle of S. The limit of 1000 ends the loop if it does not, and the assertion
  // after it then stops the test.
  for (int i = 0; i < 1000 && twin.handle() != s.id.handle(); ++i) twin = addEntityIn(side);
  ASSERT_EQ(twin.handle(), s.id.handle());
  EXPECT_TRUE(IsActiveSource(s.id));
  EXPECT_FALSE(IsActiveSource(twin));
}

TEST_F(SchemeNavigation, SchemeWithoutSourcesIsReported) {
  schemeElem(L"R", kReceiver);
  EXPECT_FALSE(CheckSchemeSources(L"A", true, false, 1));
  EXPECT_NE(alerts.find(L"В схеме нет источников питания"), std::wstring::npos);
}

TEST_F(SchemeNavigation, CountsPoles) {
  Elem e = schemeElem(L"E", kMiddle, true);
  // schemeElem with true already gave the element poles A and N; adding B makes the count 3.
  CreatePolusRec(e.name, 0, 1, kPolusB);
  bool a, bb, c, p, n, g;
  GetPolusFlags(e.name, a, bb, c, p, n, g);
  EXPECT_TRUE(a && bb && n);
  EXPECT_FALSE(c || p || g);
  EXPECT_EQ(GetPolusCount(e.name), 3);
}

}  // namespace
