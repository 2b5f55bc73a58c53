/*
 * Registers the dialog template for additional files and builds the controls that report dialogs
 * begin with. The first goes into the module's templates; the second is returned as a list for a
 * derived dialog's own template. Rectangles are given as left, top, right, bottom.
 */
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/InsertReportDialog.h"

void AddReportsCommonResources(HINSTANCE module) {
  // Makes repeated calls harmless: once the template is found, it is not added again.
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

std::vector<KvDialogItem> ReportDialogHeadItems(int right, int listBottom) {
  using namespace KvDialogStyle;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  // The radios hang below the list: listBottom 120 puts them at 126, 138, 150 and 162, the last
  // ending at 172. Further controls therefore fit from listBottom + 52 down.
  const int y = listBottom + 6;
  // WS_GROUP on the first radio alone ties the four together, in the order of m_nSource 0 to 3.
  // The control that follows them should carry WS_GROUP to end the group. The combo box's height
  // includes its dropped list.
  return {{-1, L"Static", kStatic, L"М шаблона", {7, 9, 57, 19}},
          {IDC_REPORT_TEMPLATE_SCALE, L"Edit", kEdit, L"", {60, 7, 120, 21}},
          {-1, L"Static", kStatic, L"М док-та", {140, 9, 190, 19}},
          {IDC_REPORT_DOC_SCALE, L"ComboBox", kCombo, L"", {195, 7, 275, 127}},
          {-1, L"Static", kStatic, L"Шаблоны документов", {7, 28, 207, 38}},
          {IDC_REPORT_TEMPLATES, L"SysListView32", kReport, L"", {7, 40, right, listBottom}},
          {IDC_REPORT_SOURCE_FRAGMENT, L"Button", kRadio | WS_GROUP, L"фрагмент рабочего файла", {7, y, 137, y + 10}},
          {IDC_REPORT_SOURCE_DRAWING, L"Button", kRadio, L"рабочий файл", {7, y + 12, 137, y + 22}},
          {IDC_REPORT_SOURCE_FILES, L"Button", kRadio, L"внешние файлы", {7, y + 24, 137, y + 34}},
          {IDC_REPORT_SOURCE_BOTH, L"Button", kRadio, L"рабочий и внешние файлы", {7, y + 36, 137, y + 46}}};
}
