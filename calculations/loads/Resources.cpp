// The dialog templates of the load calculation: the calculation-group choice of a receiver and the
// participation coefficients of receiver-group pairs.
#include "calculations/loads/LoadsResources.h"

#include "calculations/loads/CheckTablePrint.h"

#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Resources.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kSortedList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_SORT | LBS_NOTIFY;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kEditableReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS;

// A check dialog: its list, edit, print and exit; it keeps the selection controls of the cable selection
// without showing them.
void AddCheckDialog(HINSTANCE module, int id, const wchar_t* name, const wchar_t* caption, const wchar_t* selected) {
  const DWORD hidden = WS_TABSTOP | BS_PUSHBUTTON;
  KvAddDialogTemplate(module, {static_cast<UINT>(id), name, caption, kDialog, R(0, 0, 660, 300),
                               {{IDC_CHECK_LIST, L"SysListView32", kReport, L"", R(7, 7, 646, 262)},
                                {IDC_CHECK_RESELECT, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"Выбрать заново",
                                 R(7, 279, 90, 12)},
                                {IDC_CHECK_ALL, L"Button", hidden, L"Все", R(110, 279, 60, 14)},
                                {IDC_CHECK_SELECTED, L"Button", hidden, selected, R(180, 279, 60, 14)},
                                {IDCANCEL, L"Button", hidden, L"Отказаться", R(250, 279, 60, 14)},
                                {IDC_CHECK_REDACT, L"Button", kPush, L"Редактировать", R(420, 279, 70, 14)},
                                {IDC_CHECK_PRINT, L"Button", kPush, L"Печать", R(500, 279, 70, 14)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выход", R(583, 279, 70, 14)}}});
}
}  // namespace

void AddLoadsResources(HINSTANCE module) {
  KvAddDialogTemplate(module, {IDD_RECEIVER_CALC_GROUP_SELECT, L"IDD_RECEIVER_CALC_GROUP_SELECT", L"Расчётные группы",
                               kDialog, R(0, 0, 679, 337),
                               {{IDC_CALC_GROUP_LIST, L"SysListView32", kEditableReport, L"", R(7, 7, 665, 242)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(285, 316, 50, 14)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(344, 316, 50, 14)}}});

  KvAddDialogTemplate(
      module,
      {IDD_SHARING_GROUP_MANAGER, L"IDD_SHARING_GROUP_MANAGER", L"Управление коэффициентами участия мощностей групп",
       kDialog, R(0, 0, 520, 330),
       {{-1, L"Button", kGroupBox, L"Списки расчётных групп чертежа", R(7, 7, 506, 110)},
        {IDC_SHARING_GROUPS_LEFT, L"ListBox", kSortedList, L"", R(14, 20, 200, 90)},
        {IDC_SHARING_GROUPS_RIGHT, L"ListBox", kSortedList, L"", R(306, 20, 200, 90)},
        {IDC_SHARING_ADD_PAIR, L"Button", kPush, L"Добавить", R(222, 40, 76, 14)},
        {IDC_SHARING_REMOVE_PAIR, L"Button", kPush, L"Удалить из списка", R(222, 62, 76, 14)},
        {-1, L"Static", kStatic,
         L"Для формирования пары групп участия необходимо выбрать по одной группе из левого и правого списков и "
         L"нажать \"Добавить\"",
         R(7, 122, 506, 18)},
        {-1, L"Button", kGroupBox, L"Список пар групп участия", R(7, 142, 506, 110)},
        {IDC_SHARING_PAIR_LIST, L"SysListView32", kEditableReport, L"", R(14, 155, 492, 90)},
        {-1, L"Static", kStatic,
         L"При наличии пары групп на узле, мощность группы 1 учитывается с заданным для неё коэффициентом участия     ",
         R(7, 256, 506, 18)},
        {-1, L"Static", kStatic,
         L"Если на узле имеется несколько пар групп, в которых в качестве группы1 участвует одна и та же группа, "
         L"принимаются коэффициенты участия пары с наиболее высоким приоритетом",
         R(7, 276, 506, 22)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(205, 308, 50, 14)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(265, 308, 50, 14)}}});

  KvAddDialogTemplate(module, {IDD_SEL_LEP_BY_NOM, L"IDD_SEL_LEP_BY_NOM", L"Выбор Соединений по расчётному току",
                               kDialog, R(0, 0, 660, 300),
                               {{IDC_CHECK_LIST, L"SysListView32", kReport, L"", R(7, 7, 646, 262)},
                                {IDC_CHECK_RESELECT, L"Button", kCheck, L"Выбрать заново", R(7, 279, 90, 12)},
                                {IDC_CHECK_ALL, L"Button", kPush, L"Все", R(420, 279, 70, 14)},
                                {IDC_CHECK_SELECTED, L"Button", kPush, L"Выбранную ", R(500, 279, 70, 14)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выход", R(583, 279, 70, 14)}}});

  AddCheckDialog(module, IDD_CALC_LEP_TERM_SHORT, L"IDD_CALC_LEP_TERM_SHORT", L"Выбор ЛЭП по термическому воздействию КЗ",
                 L"Выбранную ");
  AddCheckDialog(module, IDD_MEASURE_TRANSFORMER_CALC, L"IDD_MEASURE_TRANSFORMER_CALC", L"Расчёт трансформаторов тока",
                 L"Выбранный");

  // The report dialog of the printed cable check: its templates, their scale, the source of the elements
  // with the added files, the first row of a table already in the drawing.
  KvAddDialogTemplate(
      module, {IDD_CHECK_REPORT, L"IDD_CHECK_REPORT", L"Отчёт по выбору Соединений по КЗ", kDialog, R(0, 0, 400, 330),
               {{-1, L"Static", kStatic, L"М шаблона", R(7, 9, 50, 10)},
                {690, L"Edit", kEdit, L"", R(60, 7, 60, 14)},
                {-1, L"Static", kStatic, L"М док-та", R(140, 9, 50, 10)},
                {43052, L"ComboBox", kCombo, L"", R(195, 7, 80, 120)},
                {-1, L"Static", kStatic, L"Шаблоны документов", R(7, 28, 200, 10)},
                {1785, L"SysListView32", kReport | LVS_SINGLESEL, L"", R(7, 40, 386, 110)},
                {1786, L"Button", kRadio | WS_GROUP, L"фрагмент рабочего файла", R(7, 156, 120, 10)},
                {1421, L"Button", kRadio, L"рабочий файл", R(7, 168, 120, 10)},
                {1424, L"Button", kRadio, L"внешние файлы", R(7, 180, 120, 10)},
                {1422, L"Button", kRadio, L"рабочий и внешние файлы", R(7, 192, 120, 10)},
                {1258, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL, L"",
                 R(140, 156, 253, 50)},
                {613, L"Button", kPush, L"Добавить", R(140, 210, 60, 14)},
                {614, L"Button", kPush, L"Удалить", R(205, 210, 60, 14)},
                {-1, L"Static", kStatic, L"Начальный номер строк с данными АКАД-таблицы", R(7, 240, 250, 10)},
                {1799, L"Edit", kEdit, L"", R(260, 238, 60, 14)},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(270, 308, 60, 14)},
                {IDCANCEL, L"Button", kPush, L"Отказаться", R(333, 308, 60, 14)}}});
}
