// The group change base driven through the user on a template with only some of its check boxes.
#include "elements/insertion/CCommonsChangeDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"

namespace {

constexpr UINT kTemplate = 9001;

class CommonsChange : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"commons-change-test");
    constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    // No check box 1802 nor 395: the exchange goes on without them.
    KvAddDialogTemplate(m_module, {kTemplate, L"IDD_COMMONS_CHANGE_TEST", L"Групповое изменение",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 300, 200},
                                   {{622, L"Button", kCheck, L"тип примитива", {10, 10, 200, 24}},
                                    {6661, L"Button", kCheck, L"УГО", {10, 28, 200, 42}},
                                    {691, L"Button", kCheck, L"масштаб", {10, 46, 200, 60}},
                                    {1604, L"Button", kCheck, L"группа слоев", {10, 64, 200, 78}},
                                    {1426, L"Button", kCheck, L"код проекта", {10, 82, 200, 96}},
                                    {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {10, 160, 90, 182}},
                                    {IDCANCEL, L"Button", kPush, L"Отмена", {100, 160, 190, 182}}}});
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  INT_PTR Run(CCommonsChangeDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Групповое изменение\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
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
