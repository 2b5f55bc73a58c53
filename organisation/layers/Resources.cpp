#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddLayersResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_PROJECTS_PROPERTIES)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  std::vector<KvDialogItem> items;
  items.push_back({IDC_PROJECT_CODE_LIST, L"SysListView32",
                   WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
                   {10, 10, 250, 200}});
  items.push_back({IDC_PROJECT_CODE_ADD, L"Button", kPush, L"Добавить", {10, 210, 90, 230}});
  items.push_back({IDC_PROJECT_CODE_DELETE, L"Button", kPush, L"Удалить", {95, 210, 175, 230}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {10, 240, 125, 260}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {135, 240, 250, 260}});
  KvAddDialogTemplate(module, {IDD_PROJECTS_PROPERTIES, L"IDD_PROJECTS_PROPERTIES", L"Проекты",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 260, 270},
                               std::move(items)});
}
