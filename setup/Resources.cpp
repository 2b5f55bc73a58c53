/*
 * Builds the setup program's dialog templates and its string in code and registers them in a
 * resource module. SetupResourceModule is the single way in: its first call creates the module and
 * fills it, and later calls return the same handle. The control ids given here are the ones the
 * dialog's data exchange, message map and text calls use, so a control missing here breaks those.
 */
#include "setup/SetupResources.h"

#include "platform/mfc/DialogStyles.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kDefault = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
// LBS_NOTIFY makes a list send the LBN_SELCHANGE messages that the dialog's message map handles.
// Sorting is left out, so products keep the order in which they were added; the profile list adds
// LBS_SORT for itself.
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
// Keeps the user out of a control while the program can still set it, as it does with the install
// folder and the two OS buttons.
constexpr DWORD kDisabled = WS_DISABLED;

void AddSetupResources(HINSTANCE module)
{
    KvAddDialogTemplate(module, {IDD_ABOUTBOX, L"IDD_ABOUTBOX", L"About InstallKV", kDialog, R(0, 0, 235, 55),
                                 {{-1, L"Static", kStatic, L"InstallKV, Version 1.0", R(40, 10, 119, 8)},
                                  {IDOK, L"Button", kDefault | WS_GROUP, L"OK", R(178, 7, 50, 14)}}});
    // IDC_NEW_INSTALL and IDC_CHANGE_SETTINGS must keep neighbouring ids, because CheckRadioButton
    // clears the range between them. WS_GROUP on the first of them and on IDC_OS32 separates the
    // two radio groups. The OS buttons are plain BS_RADIOBUTTON, which do not switch each other,
    // so OnInitDialog sets both.
    KvAddDialogTemplate(
        module,
        {IDD_INSTALLKV_DIALOG, L"IDD_INSTALLKV_DIALOG", L"Dialog", kDialog, R(0, 0, 380, 300),
         {{IDOK, L"Button", kDefault, L"Установить", R(250, 275, 60, 16)},
          {IDCANCEL, L"Button", kPush, L"Выйти", R(315, 275, 60, 16)},
          {IDC_BROWSE_FOLDER, L"Button", kPush, L"Проводник", R(315, 20, 60, 14), L"IDC_BROWSE_FOLDER"},
          {IDC_INSTALL_FOLDER, L"Edit", kEdit | kDisabled, L"", R(10, 20, 300, 14), L"IDC_INSTALL_FOLDER"},
          {-1, L"Static", kStatic,
           L"Если  Kolvard уже установлено,  в данном поле отображается путь к Kolvard", R(10, 36, 360, 10)},
          {IDC_PRODUCT_LIST, L"ListBox", kList, L"", R(10, 60, 170, 80), L"IDC_PRODUCT_LIST"},
          {-1, L"Static", kStatic, L"Установленные КАД-продукты ", R(10, 50, 170, 10)},
          {-1, L"Static", kStatic, L"Копирование", R(10, 250, 60, 10)},
          {IDC_COPY_FILE, L"Static", kStatic | SS_SUNKEN, L"", R(75, 250, 300, 12), L"IDC_COPY_FILE"},
          {IDC_NEW_INSTALL, L"Button", kRadio | WS_GROUP, L"новая установка", R(195, 60, 175, 12),
           L"IDC_NEW_INSTALL"},
          {IDC_CHANGE_SETTINGS, L"Button", kRadio, L"изменение настроек (продукта, профиля, пути)",
           R(195, 74, 175, 12), L"IDC_CHANGE_SETTINGS"},
          {IDC_PROFILE_LIST, L"ListBox", kList | LBS_SORT, L"", R(15, 160, 160, 60), L"IDC_PROFILE_LIST"},
          {-1, L"Static", kStatic, L" - существующие", R(180, 160, 70, 10)},
          {IDC_OTHER_PROFILE, L"Edit", kEdit, L"", R(15, 225, 160, 14), L"IDC_OTHER_PROFILE"},
          {-1, L"Static", kStatic, L" - другой", R(180, 227, 70, 10)},
          {-1, L"Button", kGroupBox, L"Профили", R(10, 148, 360, 98)},
          {-1, L"Static", kStatic,
           L"Если поле \"другой\" не пустое, при запуске КАД будет создан новый профиль со стандартными установками",
           R(250, 160, 115, 60)},
          {IDC_OS32, L"Button", WS_VISIBLE | BS_RADIOBUTTON | kDisabled | WS_GROUP, L"32", R(195, 110, 30, 12),
           L"IDC_OS32"},
          {IDC_OS64, L"Button", WS_VISIBLE | BS_RADIOBUTTON | kDisabled, L"64", R(230, 110, 30, 12), L"IDC_OS64"},
          {-1, L"Static", kStatic, L"Разрядность ОС (автоматически)", R(265, 112, 105, 10)},
          {-1, L"Static", kStatic, L"Каталог с Kolvard", R(10, 8, 100, 10)},
          {-1, L"Static", kStatic, L"Не меняйте его, если требуется повторная установка в то же место",
           R(115, 8, 255, 10)},
          {-1, L"Button", kGroupBox, L"Режимы установки", R(190, 50, 180, 40)}}});
    KvAddStrings(module, {{IDS_ABOUTBOX, L"&About InstallKV..."}});
}

}  // namespace

HINSTANCE SetupResourceModule()
{
    // A static local is initialised once, so the templates are not registered a second time
    // however often the module is asked for.
    static HINSTANCE module = [] {
        HINSTANCE m = KvCreateResourceModule(L"InstallKV");
        AddSetupResources(m);
        return m;
    }();
    return module;
}
