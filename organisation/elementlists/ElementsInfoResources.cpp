#include "organisation/elementlists/ElementsInfoDialog.h"
#include "organisation/elementlists/ViewElemPropDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddElementsInfoResources(HINSTANCE module) {
  AddViewElemPropResources(module);
  if (KvFindDialogTemplate(module, IDD_ELEMENTS_INFO)) return;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kHiddenPush = WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_ELEMENTS_INFO, L"IDD_ELEMENTS_INFO", L"Список элементов", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
       {0, 0, 1000, 670},
       {{IDC_ELEM_INFO_LIST, L"SysListView32", kList | LVS_EDITLABELS, L"", {10, 10, 990, 440}},
        {IDC_ELEM_INFO_SUMS, L"SysListView32", kList | LVS_SINGLESEL, L"", {10, 450, 400, 630}},
        {-1, L"Static", WS_VISIBLE, L"Всего элементов", {410, 450, 520, 464}},
        {IDC_ELEM_INFO_TOTAL, L"Static", WS_VISIBLE, L"", {520, 450, 600, 464}},
        {IDC_ELEM_INFO_HIDDEN, L"Static", 0, L"", {600, 450, 640, 464}},
        {-1, L"Static", 0, L"выделенных", {640, 450, 700, 464}},
        {IDC_ELEM_INFO_EMBEDDED, L"Button", kCheck, L"отображать встроенные элементы", {410, 470, 640, 484}},
        {IDC_ELEM_INFO_KINDS, L"Button", kPush, L"Выбрать вид, класс и тип", {410, 490, 600, 510}},
        {IDC_ELEM_INFO_COLUMNS, L"Button", kPush, L"Изменить состав полей", {410, 514, 600, 534}},
        {IDC_ELEM_INFO_SUM, L"Button", kPush, L"Суммировать свойства", {410, 538, 600, 558}},
        {IDC_ELEM_INFO_HELP, L"Button", kPush, L"?", {605, 538, 625, 558}},
        {IDC_ELEM_INFO_DELETE, L"Button", kPush, L"Удалить", {410, 562, 500, 582}},
        {IDC_ELEM_INFO_EDIT, L"Button", kPush, L"Редактировать", {505, 562, 600, 582}},
        {1656, L"Button", kHiddenPush, L"Редактировать", {505, 586, 600, 606}},
        {1661, L"Button", kPush, L"Вверх", {640, 470, 720, 490}},
        {1662, L"Button", kPush, L"Вниз", {640, 494, 720, 514}},
        {1663, L"Button", kPush, L"На первую", {640, 518, 720, 538}},
        {1664, L"Button", kPush, L"На последнюю", {640, 542, 720, 562}},
        {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Источник", {730, 450, 990, 540}},
        {IDC_ELEM_INFO_SOURCE, L"Button", kRadio | WS_GROUP | WS_TABSTOP, L"фрагмент рабочего файла",
         {740, 466, 980, 480}},
        {1421, L"Button", kRadio, L"рабочий файл", {740, 484, 980, 498}},
        {1424, L"Button", kRadio, L"дополнит.файлы", {740, 502, 980, 516}},
        {1422, L"Button", kRadio, L"все файлы", {740, 520, 980, 534}},
        {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Дополнительные файлы", {730, 544, 990, 600}},
        {IDC_ELEM_INFO_PATHS, L"Button", kPush | WS_GROUP, L"Список", {740, 560, 820, 580}},
        {IDC_ELEM_INFO_WRITE, L"Button", kCheck, L"открывать для записи", {830, 562, 985, 576}},
        {1301, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"Откр/закр автоматически", {740, 582, 900, 596}},
        {1432, L"Button", WS_TABSTOP | BS_AUTORADIOBUTTON, L"для записи", {0, 0, 10, 10}},
        {1433, L"Button", WS_TABSTOP | BS_AUTORADIOBUTTON, L"для чтения", {0, 0, 10, 10}},
        {1434, L"Button", kHiddenPush, L"Открыть для чтения", {0, 0, 10, 10}},
        {1435, L"Button", kHiddenPush, L"Открыть для записи", {0, 0, 10, 10}},
        {1436, L"Button", kHiddenPush, L"Закрыть без сохранения", {0, 0, 10, 10}},
        {1665, L"Button", kHiddenPush, L"Закрыть с сохранением", {0, 0, 10, 10}},
        {935, L"Button", kHiddenPush, L"Обновить список", {0, 0, 10, 10}},
        {1659, L"Button", kHiddenPush, L"<<", {0, 0, 10, 10}},
        {1660, L"Button", kHiddenPush, L"Обновить", {0, 0, 10, 10}},
        {IDC_ELEM_INFO_SELECT, L"Button", kPush, L"Выделить элементы", {10, 636, 150, 656}},
        {IDC_ELEM_INFO_SELECT_LABELS, L"Button", kPush, L"Выделить элементты и ярлыки", {155, 636, 330, 656}},
        {IDC_ELEM_INFO_SELECT_OBJECTS, L"Button", kPush, L"Выделить объекты", {335, 636, 470, 656}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Приблизить", {760, 636, 870, 656}},
        {IDCANCEL, L"Button", kPush, L"Выйти", {880, 636, 990, 656}}}});
}
