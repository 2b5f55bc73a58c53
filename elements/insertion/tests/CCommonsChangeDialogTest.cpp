// The group change base driven through the user on a template with only some of its check boxes.
#include "elements/insertion/CCommonsChangeDialog.h"

#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/insertion/tests/ChangeDialogFixture.h"

namespace {

constexpr UINT kCommonsTemplate = 9001;

class CommonsChange : public ChangeDialogTest {
 protected:
  // No check box 1802 nor 395: the exchange goes on without them.
  void SetUp() override {
    AddTemplate(kCommonsTemplate, {{622, L"Button", kCheck, L"тип примитива", {10, 10, 200, 24}},
                            {6661, L"Button", kCheck, L"УГО", {10, 28, 200, 42}},
                            {691, L"Button", kCheck, L"масштаб", {10, 46, 200, 60}},
                            {1604, L"Button", kCheck, L"группа слоев", {10, 64, 200, 78}},
                            {1426, L"Button", kCheck, L"код проекта", {10, 82, 200, 96}},
                            {1564, L"Button", kPush, L"формат", {10, 100, 200, 118}}});
    AddChangeMarkingPlacementsResources(m_module);
  }
};

TEST_F(CommonsChange, ChecksBecomeFlagsAndAskForChanges) {
  CCommonsChangeDialog dlg(kCommonsTemplate);
  EXPECT_EQ(Run(dlg, L"check 6661\ncheck 1426\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_bBlock, 1);
  EXPECT_EQ(dlg.m_bProjectCode, 1);
  EXPECT_EQ(dlg.m_bPrimitiveType, 0);
  EXPECT_EQ(dlg.m_bReplacePrimitive, 0);
  EXPECT_EQ(dlg.HasChanges(), 1);
}

TEST_F(CommonsChange, NothingIsChangedAfterCancelOrWithNothingTicked) {
  CCommonsChangeDialog cancelled(kCommonsTemplate);
  EXPECT_EQ(Run(cancelled, L"check 622\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(cancelled.HasChanges(), 0);

  CCommonsChangeDialog empty(kCommonsTemplate);
  EXPECT_EQ(Run(empty, L"click 1\n"), IDOK);
  EXPECT_EQ(empty.HasChanges(), 0);
}

TEST_F(CommonsChange, AMarkingFieldFlagAloneIsAChange) {
  CCommonsChangeDialog dlg(kCommonsTemplate);
  dlg.m_bMarkingFields[49] = 1;
  EXPECT_EQ(Run(dlg, L"click 1\n"), IDOK);
  EXPECT_EQ(dlg.HasChanges(), 1);
}

// "формат" runs dialog 164 on the fifty flags: OK takes its boxes back (the flags beyond its eighteen boxes
// stay) and makes the placement a change; Cancel leaves the flags as they were.
TEST_F(CommonsChange, FormatButtonTakesThePlacementFlagsBackOnOk) {
  CCommonsChangeDialog dlg(kCommonsTemplate);
  dlg.m_bMarkingFields[3] = 1;
  dlg.m_bMarkingFields[40] = 1;
  EXPECT_EQ(Run(dlg, L"click 1564\n:dialog 164\nexpect 486 \"все\"\nuncheck 421\ncheck 598\ncheck 492\nclick 1\n:end\n"
                     L"click 1564\n:dialog 164\ncheck 486\nuncheck 598\nclick 2\n:end\nclick 1\n"),
            IDOK);
  for (int i = 0; i < CChangeMarkingPlacementsDialog::kFlagCount; ++i)
    EXPECT_EQ(dlg.m_bMarkingFields[i], i == 7 || i == 15 || i == 40 ? 1 : 0) << i;
  EXPECT_EQ(dlg.m_bMarkingPlacement, 1);
  EXPECT_EQ(dlg.HasChanges(), 1);

  CCommonsChangeDialog cleared(kCommonsTemplate);
  cleared.m_bMarkingFields[5] = 1;
  EXPECT_EQ(Run(cleared, L"click 1564\n:dialog 164\nuncheck 622\nclick 1\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(cleared.m_bMarkingPlacement, 0);
  EXPECT_EQ(cleared.HasChanges(), 0);
}

}  // namespace
