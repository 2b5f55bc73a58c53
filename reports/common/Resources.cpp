#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/InsertReportDialog.h"

void AddReportsCommonResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ADDAD_FILES)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_MULTIPLESEL;
  KvAddDialogTemplate(module, {IDD_ADDAD_FILES,
                               L"IDD_ADDAD_FILES",
                               L"Дополнительные файлы",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               {0, 0, 420, 260},
                               {{IDC_REPORT_FILES, L"ListBox", kList, L"", {10, 10, 410, 200}, L"IDC_FILES"},
                                {IDC_REPORT_ADD_FILES, L"Button", kPush, L"Добавить", {10, 210, 100, 232}},
                                {IDC_REPORT_REMOVE_FILES, L"Button", kPush, L"Удалить", {110, 210, 200, 232}},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {230, 210, 315, 232}},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", {325, 210, 410, 232}}}});
}
