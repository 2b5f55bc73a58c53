// The group change base driven through the user on a template with only some of its check boxes.
#include "elements/insertion/CCommonsChangeDialog.h"

#include "elements/insertion/tests/ChangeDialogFixture.h"

namespace {

constexpr UINT kTemplate = 9001;

class CommonsChange : public ChangeDialogTest {
 protected:
  // No check box 1802 nor 395: the exchange goes on without them.
  void SetUp() override {
    AddTemplate(kTemplate, {{622, L"Button", kCheck, L"тип примитива", {10, 10, 200, 24}},
                            {6661, L"Button", kCheck, L"УГО", {10, 28, 200, 42}},
                            {691, L"Button", kCheck, L"масштаб", {10, 46, 200, 60}},
                            {1604, L"Button", kCheck, L"группа слоев", {10, 64, 200, 78}},
                            {1426, L"Button", kCheck, L"код проекта", {10, 82, 200, 96}}});
  }
};

TEST_F(CommonsChange, ChecksBecomeFlagsAndAskForChanges) {
  CCommonsChangeDialog dlg(kTemplate);
  EXPECT_EQ(Run(dlg, L"check 6661\ncheck 1426\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_bBlock, 1);
  EXPECT_EQ(dlg.m_bProjectCode, 1);
  EXPECT_EQ(dlg.m_bPrimitiveType, 0);
  EXPECT_EQ(dlg.m_bReplacePrimitive, 0);
  EXPECT_EQ(dlg.HasChanges(), 1);
}

TEST_F(CommonsChange, NothingIsChangedAfterCancelOrWithNothingTicked) {
  CCommonsChangeDialog cancelled(kTemplate);
  EXPECT_EQ(Run(cancelled, L"check 622\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(cancelled.HasChanges(), 0);

  CCommonsChangeDialog empty(kTemplate);
  EXPECT_EQ(Run(empty, L"click 1\n"), IDOK);
  EXPECT_EQ(empty.HasChanges(), 0);
}

TEST_F(CommonsChange, AMarkingFieldFlagAloneIsAChange) {
  CCommonsChangeDialog dlg(kTemplate);
  dlg.m_bMarkingFields[49] = 1;
  EXPECT_EQ(Run(dlg, L"click 1\n"), IDOK);
  EXPECT_EQ(dlg.HasChanges(), 1);
}

}  // namespace
