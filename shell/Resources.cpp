#include "shell/ShellResources.h"

#include "platform/mfc/DialogStyles.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
}

void AddShellResources(HINSTANCE module)
{
    KvAddDialogTemplate(module, {IDD_REJIME, L"IDD_REJIME", L"", kDialog, {0, 0, 260, 90},
                                 {{IDC_REJIME1, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, L"", {10, 10, 250, 24}},
                                  {IDC_REJIME2, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"", {10, 30, 250, 44}},
                                  {IDOK, L"Button", kDefault | WS_GROUP, L"OK", {60, 60, 120, 80}},
                                  {IDCANCEL, L"Button", kPush, L"Отказаться", {140, 60, 200, 80}}}});
    KvAddDialogTemplate(module, {IDD_MESSAGE1, L"IDD_MESSAGE1", L"", kDialog, {0, 0, 300, 130},
                                 {{IDC_MESSAGE_TEXT, L"Static", WS_VISIBLE | SS_SUNKEN, L"", {10, 10, 290, 70}},
                                  {IDC_MESSAGE_CHECK, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                   L"не выводить сообщение в дальнейшем", {10, 78, 290, 92}},
                                  {IDOK, L"Button", kDefault, L"OK", {80, 100, 140, 120}},
                                  {IDCANCEL, L"Button", kPush, L"Отказаться", {160, 100, 220, 120}}}});
    KvAddDialogTemplate(module, {IDD_MESSAGE2, L"IDD_MESSAGE2", L"Запрос", kDialog, {0, 0, 300, 130},
                                 {{IDC_MESSAGE_TEXT, L"Static", WS_VISIBLE, L"", {10, 10, 290, 60}},
                                  {IDOK, L"Button", kDefault | BS_MULTILINE, L"", {10, 70, 100, 120}},
                                  {IDCANCEL, L"Button", kPush | BS_MULTILINE, L"", {105, 70, 195, 120}},
                                  {IDC_THIRD_BUTTON, L"Button", kPush, L"", {200, 70, 290, 120}}}});
    KvAddDialogTemplate(module, {IDD_EDITLISTCTRL_MENU, L"IDD_EDITLISTCTRL_MENU", L"", WS_POPUP | WS_BORDER,
                                 {0, 0, 120, 180},
                                 {{IDC_MENU_LIST, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_SORT | LBS_NOTIFY,
                                   L"", {0, 0, 120, 180}}}});
    KvAddDialogTemplate(module, {IDD_ABOUTBOX, L"IDD_ABOUTBOX", L"Сведения о программе", kDialog, {0, 0, 320, 120},
                                 {{IDC_STATIC, L"Static", WS_VISIBLE, L"КАД - продукты для загруженного исполнительного файла",
                                   {10, 10, 310, 24}},
                                  {IDC_ABOUT_PRODUCTS, L"Static", WS_VISIBLE, L"", {10, 30, 310, 44}},
                                  {IDOK, L"Button", kDefault, L"Закрыть", {80, 85, 150, 105}},
                                  {IDCANCEL, L"Button", kPush, L"Отказаться", {170, 85, 240, 105}}}});
}

HINSTANCE ShellResourceModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"Kolvard_DO22_x64_2022");
        AddShellResources(m);
        return m;
    }();
    return module;
}
