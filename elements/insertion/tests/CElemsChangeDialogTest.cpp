// The catalogue group change dialog driven through the user: a kind that offers "класс" and
// "каталог" but not "серия".
#include "elements/insertion/CElemsChangeDialog.h"

#include <stdexcept>
#include <string>

#include "elements/insertion/tests/ChangeDialogFixture.h"

namespace {

constexpr UINT kElemsTemplate = 9002;

// Unlocks two properties in the constructor, before the dialog opens and disables the buttons of
// the locked ones. The others keep the defaults, state 2 and lock 1.
class TestChangeDialog : public CElemsChangeDialog {
 public:
  TestChangeDialog() : CElemsChangeDialog(kElemsTemplate) {
    for (int p : {kChangeClass, kChangeCatalog}) m_nState[p] = m_nLock[p] = 0;
  }
};

class ElemsChange : public ChangeDialogTest {
 protected:
  // Makes three rows of radio buttons, although only two of the properties are unlocked; the
  // middle row shows how a locked property behaves.
  void SetUp() override {
    std::vector<KvDialogItem> items;
    int y = 10;
    for (const int* ids : {kClass, kSeria, kCatalog}) {
      // WS_GROUP on the first button of a row starts a new radio group, so a tick in one row does
      // not clear another.
      for (int i = 0; i < 3; ++i)
        items.push_back({ids[i], L"Button", kRadio | (i == 0 ? DWORD(WS_GROUP) : DWORD(0)),
                         i == 0 ? L"Ф" : i == 1 ? L"И" : L"П", {10 + 40 * i, y, 45 + 40 * i, y + 14}});
      y += 20;
    }
    // WS_GROUP here closes the radio group of the last row.
    items.push_back({983, L"Button", kCheck | WS_GROUP, L"состав встроенных элементов", {10, y, 200, y + 14}});
    items.push_back({38050, L"Button", kPush, L"Ф", {10, 200, 40, 220}});
    items.push_back({38051, L"Button", kPush, L"И", {50, 200, 80, 220}});
    items.push_back({38052, L"Button", kPush, L"П", {90, 200, 120, 220}});
    AddTemplate(kElemsTemplate, std::move(items));
  }
  // The ids are listed singly because they need not be consecutive: the last row goes from 38046
  // to 38048.
  static constexpr int kClass[3] = {38038, 38039, 38040};
  static constexpr int kSeria[3] = {38008, 38009, 38010};
  static constexpr int kCatalog[3] = {38046, 38048, 38049};
};

TEST_F(ElemsChange, EveryStateStartsFree) {
  CElemsChangeData data;
  for (int p = 0; p < kChangePropCount; ++p) {
    EXPECT_EQ(data.m_nState[p], 2);
    EXPECT_EQ(data.m_nLock[p], 1);
  }
  for (int s : data.m_nSubState) EXPECT_EQ(s, 2);
  for (int s : data.m_nFreeState) EXPECT_EQ(s, 2);
}

TEST_F(ElemsChange, ALockedFreePropertyIsNoChange) {
  // "серия" is not offered: it stays П, which must not count as a change.
  TestChangeDialog dlg;
  // The dialog is accepted, so the 0 from HasChanges below comes from the states and not from a
  // cancel.
  EXPECT_EQ(Run(dlg, L"click 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nState[kChangeSeria], 2);
  EXPECT_EQ(dlg.m_nState[kChangeClass], 0);
  EXPECT_EQ(dlg.HasChanges(), 0);
}

TEST_F(ElemsChange, TheLockedPropertysButtonsAreDisabled) {
  TestChangeDialog dlg;
  // A TestUser of its own takes over from the fixture's user here, so the refusal can be caught as
  // an exception and its text examined.
  TestUser user;
  KvScopedUser scope{user};
  user.Expect(L":dialog \"Групповое изменение\"\ncheck 38009\n:end");
  // Stays empty if nothing is thrown, and the search below then fails the test.
  std::string refusal;
  try {
    dlg.DoModal();
  } catch (const std::exception& e) {
    refusal = e.what();
  }
  // The act on a disabled button is refused.
  EXPECT_NE(refusal.find("38009 недоступен"), std::string::npos) << refusal;
  EXPECT_EQ(dlg.m_nState[kChangeSeria], 2);
}

TEST_F(ElemsChange, StatesComeFromTheRadiosAndCancelDropsThem) {
  TestChangeDialog chosen;
  // 38039 is the second button of its row, hence state 1.
  EXPECT_EQ(Run(chosen, L"check 38039\ncheck 983\nclick 1\n"), IDOK);
  EXPECT_EQ(chosen.m_nState[kChangeClass], 1);
  EXPECT_EQ(chosen.m_bCheck[kCheckEmbedded], 1);
  EXPECT_EQ(chosen.HasChanges(), 1);

  TestChangeDialog cancelled;
  EXPECT_EQ(Run(cancelled, L"check 38039\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(cancelled.HasChanges(), 0);
}

// Button 38051 asks for state 1. The class row follows, the catalogue row stays at 0 though its
// buttons are enabled, and the disabled row stays at 2.
TEST_F(ElemsChange, TheAllButtonsLeaveTheCatalogueAndDisabledPropertiesAlone) {
  TestChangeDialog dlg;
  EXPECT_EQ(Run(dlg, L"click 38051\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nState[kChangeClass], 1);
  EXPECT_EQ(dlg.m_nState[kChangeCatalog], 0);
  EXPECT_EQ(dlg.m_nState[kChangeSeria], 2);
}

// No dialog is run: UpdateStates needs only m_nState. The values 0 and 1 differ from the default
// 2, so a sub-state that was not copied would show.
TEST_F(ElemsChange, SubStatesFollowTheirProperty) {
  CElemsChangeDialog dlg(kElemsTemplate);
  dlg.m_nState[kChangeConstruct] = 0;
  dlg.m_nState[kChangeSizes] = 1;
  dlg.m_nState[kChangeFactory] = 0;
  dlg.UpdateStates();
  EXPECT_EQ(dlg.m_nSubState[kSubCoveringNat], 0);
  EXPECT_EQ(dlg.m_nSubState[kSubSizeL1], 1);
  EXPECT_EQ(dlg.m_nSubState[kSubSizeC2], 1);
  EXPECT_EQ(dlg.m_nSubState[kSubCountry], 0);
  EXPECT_EQ(dlg.m_nFreeState[kFreeSizeS], 2);  // the section is not a size sub-state
}

}  // namespace
