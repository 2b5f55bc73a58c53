// The templates of the line-group dialogs 2013 and 514.
#include "connections/editing/LepGroupDialogs.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kShownRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr int kStatic = -1;

void AddLepGroupInfoTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_LEP_GROUP_INFO, L"IDD_LEP_GROUP_INFO", L"Информация по группам ЛЭП", kDialog,
                     {0, 0, 900, 420}, {}};
  t.items.push_back({kStatic, L"Static", WS_VISIBLE, L"Группы", {10, 6, 200, 20}});
  t.items.push_back({IDC_LEP_GROUP_TABLE, L"SysListView32", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT |
                     LVS_SHOWSELALWAYS, L"", {10, 22, 890, 370}});
  t.items.push_back({IDC_LEP_GROUP_HIGHLIGHT, L"Button", kPush, L"Выделить", {10, 380, 130, 402}});
  t.items.push_back({IDC_LEP_GROUP_UNHIGHLIGHT, L"Button", kPush, L"Снять", {140, 380, 260, 402}});
  t.items.push_back({IDC_LEP_GROUP_EDIT, L"Button", kPush, L"Редактировать", {270, 380, 390, 402}});
  t.items.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"Закрыть", {770, 380, 890, 402}});
  KvAddDialogTemplate(module, t);
}

void AddRejimeTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_CONNECTION_GROUPS_INFO_REJIME, L"IDD_CONNECTION_GROUPS_INFO_REJIME",
                     L"Информация о группах соединений", kDialog, {0, 0, 560, 330}, {}};
  auto& c = t.items;
  c.push_back({kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Источник соединений", {10, 6, 270, 110}});
  const wchar_t* sources[4] = {L"фрагмент рабочего файла", L"рабочий файл", L"внешние файлы",
                               L"рабочий и внешние файлы"};
  for (int i = 0; i < 4; ++i)
    c.push_back({IDC_GROUPS_SOURCE + i, L"Button", kShownRadio | static_cast<DWORD>(i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                 sources[i], {20, 22 + 22 * i, 260, 38 + 22 * i}});
  c.push_back({kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Графический контакт с устройствами", {280, 6, 550, 110}});
  const struct {
    int id;
    const wchar_t* text;
  } boxes[] = {{IDC_GROUPS_RECEIVERS, L"электроприёмниками"}, {IDC_GROUPS_DISTRIB_DEVS, L"распределения и управления"},
               {IDC_GROUPS_COMMUTS, L"защиты и управления"}, {IDC_GROUPS_OTHERS, L"схемных различного газначения"}};
  for (int i = 0; i < 4; ++i)
    c.push_back({boxes[i].id, L"Button", kCheck | static_cast<DWORD>(i == 0 ? WS_GROUP : 0), boxes[i].text,
                 {290, 22 + 22 * i, 540, 38 + 22 * i}});
  c.push_back({kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Формирование подгрупп", {10, 116, 270, 210}});
  const wchar_t* forming[4] = {L"не формировать", L"только по маркам", L"только по условиям прокладки",
                               L"по маркам и условиям прокладки"};
  for (int i = 0; i < 4; ++i) {
    // The first and third choices are there, not shown.
    const DWORD shown = i == 0 || i == 2 ? 0u : WS_VISIBLE;
    c.push_back({IDC_GROUPS_SUBGROUPS + i, L"Button", shown | kRadio | static_cast<DWORD>(i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                 forming[i], {20, 132 + 18 * i, 260, 148 + 18 * i}});
  }
  c.push_back({kStatic, L"Static", WS_VISIBLE | WS_GROUP, L"Внешние файлы", {280, 116, 550, 130}});
  c.push_back({IDC_GROUPS_FILES, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL |
               LBS_HASSTRINGS | LBS_NOTIFY, L"", {280, 132, 550, 260}});
  c.push_back({IDC_GROUPS_FILES_ADD, L"Button", kPush, L"Добавить", {280, 266, 400, 288}});
  c.push_back({IDC_GROUPS_FILES_DELETE, L"Button", kPush, L"Удалить", {430, 266, 550, 288}});
  c.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"Принять", {150, 298, 270, 320}});
  c.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {290, 298, 410, 320}});
  KvAddDialogTemplate(module, t);
}

}  // namespace

void AddLepGroupDialogResources(HINSTANCE module) {
  AddLepGroupInfoTemplate(module);
  AddRejimeTemplate(module);
}
