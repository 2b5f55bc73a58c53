#pragma once
// A resource module with one test template of a change dialog, and the user who drives it.

#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"
#include "platform/win/WinUser.h"

class ChangeDialogTest : public ::testing::Test {
 protected:
  static constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  static constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  static constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

  // The template captioned "Групповое изменение" with the given items, OK and Cancel.
  void AddTemplate(UINT id, std::vector<KvDialogItem> items) {
    m_module = KvCreateResourceModule(L"change-dialog-test");
    items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {10, 260, 90, 282}});
    items.push_back({IDCANCEL, L"Button", kPush, L"Отмена", {100, 260, 190, 282}});
    KvAddDialogTemplate(m_module, {id, L"IDD_CHANGE_TEST", L"Групповое изменение",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 400, 300},
                                   std::move(items)});
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  INT_PTR Run(CDialog& dlg, const std::wstring& acts) {
    m_user.Expect(L":dialog \"Групповое изменение\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};
