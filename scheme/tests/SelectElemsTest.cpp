/*
 * Checks element selection and single-entity picking against scripted user input. Each test queues
 * its picks and message-box answers with user.Expect before the call that consumes them, then
 * looks at the returned count or flag and the names or ids. The chooser and the marking eraser are
 * stubs put into the global g_ElemEditServices, which the fixture empties after each test.
 */
#include "scheme/SelectElems.h"

#include <gtest/gtest.h>

#include "drawingdata/EntityChecks.h"
#include "scheme/ElemEditServices.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

class SelectingElems : public ElemEditFixture {
 protected:
  void TearDown() override {
    // The table is global, so a stub left here would still answer in the next test.
    g_ElemEditServices = {};
    ElemEditFixture::TearDown();
  }
  static bool same(const ads_name n, const Elem& e) { return IsEqualEName(n, e.name); }
};

TEST_F(SelectingElems, OneElementIsTakenWithoutTheChooser) {
  // Static, so the lambda can reach it without a capture; it is reset by hand because a static
  // keeps its value when the test runs again in one process.
  static int shown = 0;
  shown = 0;
  // The comma expression counts the call first and then returns 2, the same answer the chooser
  // stub further down gives for a cancel.
  g_ElemEditServices.chooseElem = [](const resbuf*, int, ads_name, bool&) { return ++shown, 2; };
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  Elem plain;
  plain.id = addEntity();
  user.Expect(L":select " + handle(x.id) + L" " + handle(plain.id));
  ads_name element, picked;
  EXPECT_EQ(SelectElems(L"Образец", false, nullptr, element, picked), 1);
  EXPECT_TRUE(same(element, x));
  EXPECT_TRUE(same(picked, x));
  EXPECT_EQ(shown, 0);
  EXPECT_NE(printed.find(L"\nОбразец. УКАЖИТЕ НАБОР ЭЛЕМЕНТОВ-->"), std::wstring::npos);
}

TEST_F(SelectingElems, LabelGivesItsElementAndItself) {
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  Elem l = labelOf(x);
  user.Expect(L":select " + handle(l.id));
  ads_name element, picked;
  EXPECT_EQ(SelectElems(L"Образец", false, nullptr, element, picked), 1);
  EXPECT_TRUE(same(element, x));
  EXPECT_TRUE(same(picked, l));
}

// Several elements: the chooser decides; Cancel gives nothing.
TEST_F(SelectingElems, SeveralElementsGoToTheChooser) {
  static ads_name choice;
  g_ElemEditServices.chooseElem = [](const resbuf* list, int, ads_name chosen, bool&) {
    // The chooser is worth asking only for two or more elements, so the list must have a second
    // node.
    EXPECT_NE(list->rbnext, nullptr);
    ads_name_set(choice, chosen);
    // A non-zero name counts as a choice and returns 1; a zeroed one returns 2, as Cancel would.
    return choice[1] ? 1 : 2;
  };
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0}), y = line(L"Y", {0, 0, 0}, {1, 0, 0});
  ads_name_set(y.name, choice);
  NcDbObjectId element, picked;
  user.Expect(select({&x, &y}));
  EXPECT_EQ(SelectElemsOfKind(L"Образец", false, nullptr, L"Схемный элемент", nullptr, element, picked), 1);
  EXPECT_EQ(element, y.id);
  // Zeroing the static name turns the same stub into a cancel for the second call.
  choice[0] = choice[1] = 0;
  user.Expect(select({&x, &y}));
  EXPECT_EQ(SelectElemsOfKind(L"Образец", false, nullptr, nullptr, nullptr, element, picked), 0);
}

TEST_F(SelectingElems, KindThatNoneHasFindsNothing) {
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  user.Expect(select({&x}) + L"\n:answer ok \"Не выбраны элементы\"");
  NcDbObjectId element, picked;
  EXPECT_EQ(SelectElemsOfKind(L"Образец", false, nullptr, L"Схемный элемент", L"Соединение", element, picked), 0);
}

TEST_F(SelectingElems, NoSelectionSaysSo) {
  // One box is answered before the selection is escaped; the calls above, which pass false as
  // second argument, script no such box.
  user.Expect(L":answer ok\n:esc\n:answer ok \"Не указаны графические примитивы\"");
  ads_name element, picked;
  EXPECT_EQ(SelectElems(L"Образец", true, nullptr, element, picked), 0);
}

// An element refused four times gives false; accepted, its labels go and its records are removed.
TEST_F(SelectingElems, PickPlainEntityOfAnElement) {
  static int erased = 0;
  erased = 0;
  g_ElemEditServices.eraseElemMarkingEntities = [](const ads_name) { ++erased; };
  Elem x = line(L"X", {0, 0, 0}, {1, 0, 0});
  const std::wstring pick = L":pick " + handle(x.id) + L"\n:answer no\n";
  // Four pick-and-refuse rounds use up the attempts; the record and the eraser count below show
  // that refusing changes nothing.
  user.Expect(pick + pick + pick + pick);
  ads_name ent;
  EXPECT_FALSE(PickPlainEntity(L"Укажите примитив", ent));
  EXPECT_EQ(erased, 0);
  EXPECT_TRUE(HasExtDicRec(x.id, L"KVE_WHAT"));
  // Esc brings an error box and then another pick, so a missed pick does not end the command.
  user.Expect(L":esc\n:answer ok \"Ошибка при указании элемента\"\n:pick " + handle(x.id) + L"\n:answer yes");
  EXPECT_TRUE(PickPlainEntity(L"Укажите примитив", ent));
  EXPECT_TRUE(IsEqualEName(ent, x.name));
  EXPECT_EQ(erased, 1);
  EXPECT_FALSE(HasExtDicRec(x.id, L"KVE_WHAT"));
}

TEST_F(SelectingElems, PickPlainEntityTakesAPlainOneAtOnce) {
  Elem plain;
  plain.id = addEntity();
  user.Expect(L":pick " + handle(plain.id));
  ads_name ent;
  EXPECT_TRUE(PickPlainEntity(L"Укажите примитив", ent));
}

}  // namespace
