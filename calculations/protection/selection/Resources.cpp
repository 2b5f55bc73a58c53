// The template of the protective-device calculation dialog.
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddCommutCalcResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_CALC_COMMUT)) return;
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
  constexpr DWORD kLabel = WS_VISIBLE;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  constexpr DWORD kSingle = kReport | LVS_SINGLESEL;
  const auto R = [](int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; };

  std::vector<KvDialogItem> items = {
      {IDC_COMMUT_CALC_LIST, L"SysListView32", kSingle, L"", R(7, 7, 880, 150)},
      {IDC_COMMUT_SELECT_ONE, L"Button", kPush, L"Выбрать выделенный", R(7, 162, 90, 14)},
      {IDC_COMMUT_SELECT_ALL, L"Button", kPush, L"Выбрать все", R(100, 162, 70, 14)},
      {IDC_COMMUT_CHECK_ONE, L"Button", kPush, L"Проверить выделенный", R(173, 162, 95, 14)},
      {IDC_COMMUT_CHECK_ALL, L"Button", kPush, L"Проверить все", R(271, 162, 70, 14)},
      {IDC_COMMUT_SHOW_BASE, L"Button", kPush, L"Показать базу", R(344, 162, 70, 14)},
      {IDC_COMMUT_EDIT, L"Button", kPush, L"Редактировать", R(417, 162, 70, 14)},
      {IDC_COMMUT_APPLY_CANDIDATE, L"Button", kPush, L"Выбрать из списка", R(490, 162, 80, 14)},
      {IDC_COMMUT_FROM_LIST, L"Button", kCheck, L"Выбор из списка", R(575, 164, 75, 10)},
      {IDC_COMMUT_RESELECT, L"Button", kCheck, L"выбрать заново", R(655, 164, 75, 10)},
      {-1, L"Static", kLabel, L"Список аппаратов/настроек, в соответствии с парамерам сети / Каталожные свойства",
       R(7, 180, 400, 10)},
      {IDC_COMMUT_CANDIDATE_LIST, L"SysListView32", kReport, L"", R(7, 191, 880, 90)},
      {2101, L"Button", kGroup, L"Защита ЛЭП", R(7, 285, 200, 120)},
      {IDC_COMMUT_LEP_LIST, L"SysListView32", kSingle, L"", R(12, 296, 190, 70)},
      {IDC_COMMUT_COUNT_UP, L"Button", kPush, L"Увел. кол-во", R(12, 370, 45, 14)},
      {IDC_COMMUT_SECTION_UP, L"Button", kPush, L"Увел. сечение", R(59, 370, 45, 14)},
      {IDC_COMMUT_COUNT_DOWN, L"Button", kPush, L"Уменьш. кол-во", R(106, 370, 45, 14)},
      {IDC_COMMUT_SECTION_DOWN, L"Button", kPush, L"Уменьш. сечение", R(153, 370, 49, 14)},
      {2102, L"Button", kGroup, L"Чувствительность защиты", R(212, 285, 200, 120)},
      {IDC_COMMUT_MIN_SHORT_LIST, L"SysListView32", kSingle, L"", R(217, 296, 190, 104)},
      {2103, L"Button", kGroup, L"Отстройка от пуска", R(417, 285, 200, 120)},
      {IDC_COMMUT_START_LIST, L"SysListView32", kReport, L"", R(422, 296, 190, 104)},
      {-1, L"Static", kLabel, L"Таблица селективности", R(622, 285, 120, 10)},
      {IDC_COMMUT_SELECTIVITY_LIST, L"SysListView32", kReport, L"", R(622, 296, 265, 60)},
      {-1, L"Static", kLabel, L"Время срабатывания при сверхтоках", R(622, 360, 160, 10)},
      {IDC_COMMUT_TRIP_TIME_LIST, L"SysListView32", kSingle, L"", R(622, 371, 265, 34)},
      {-1, L"Static", kLabel, L"Температура защищаемого кабеля при токах КЗ", R(7, 410, 250, 10)},
      {IDC_COMMUT_TEMPERATURE_LIST, L"SysListView32", kReport, L"", R(7, 421, 560, 100)},
      {2104, L"Button", kGroup, L"Отключение проверки", R(575, 410, 312, 30)},
      {IDC_COMMUT_OFF_SENSITIVITY, L"Button", kCheck, L"чувствительность", R(580, 423, 70, 10)},
      {IDC_COMMUT_OFF_OVERLOAD, L"Button", kCheck, L"перегрузка", R(652, 423, 55, 10)},
      {IDC_COMMUT_OFF_START, L"Button", kCheck, L"запуск", R(709, 423, 45, 10)},
      {IDC_COMMUT_OFF_BREAKING, L"Button", kCheck, L"откл.способность", R(756, 423, 75, 10)},
      {IDC_COMMUT_OFF_NETWORK, L"Button", kCheck, L"сеть", R(833, 423, 40, 10)},
      {2105, L"Button", kGroup, L"Фиксация настроек", R(575, 444, 312, 60)},
  };
  const wchar_t* const fixed[kCommutFixFlagCount] = {L"I0",     L"I1",      L"I1r",    L"T1f",     L"I2",
                                                     L"T2fOn",  L"T2fOff",  L"I2G",    L"T2fGOn",  L"T2fGOff",
                                                     L"I3Main", L"I3GMain", L"I3Rez",  L"Idif"};
  for (int i = 0; i < kCommutFixFlagCount; ++i)
    items.push_back({kCommutFixBoxes[i], L"Button", kCheck, fixed[i], R(580 + 43 * (i % 7), 456 + 14 * (i / 7), 41, 10)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(760, 510, 60, 14)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(827, 510, 60, 14)});
  KvAddDialogTemplate(module, {IDD_CALC_COMMUT, L"IDD_CALC_COMMUT", L"Расчёт коммутационных элементов", kDialog,
                               R(0, 0, 895, 530), std::move(items)});
}
