#include "calculations/protection/charts/CurveNetCurvePropDialog.h"
#include "calculations/protection/charts/CurveNetDialogs.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddSelectivityChartResources(HINSTANCE module) {
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kLabel = WS_VISIBLE;
  constexpr DWORD kList = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;

  KvDialogTemplate net{IDD_COMMUT_CURVE_NET, L"IDD_COMMUT_CURVE_NET", L"Сетка время-токовых зон", kDialog,
                       {0, 0, 640, 420}, {}};
  auto& n = net.items;
  n.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Масштаб по Х", {10, 10, 200, 60}});
  n.push_back({496, L"Button", kRadio | WS_GROUP, L"логарифмический", {20, 25, 190, 40}});
  n.push_back({497, L"Button", kRadio, L"линейный", {20, 42, 190, 57}});
  n.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Масштаб по Y", {210, 10, 400, 60}});
  n.push_back({498, L"Button", kRadio | WS_GROUP, L"логарифмический", {220, 25, 390, 40}});
  n.push_back({499, L"Button", kRadio | WS_DISABLED, L"линейный", {220, 42, 390, 57}});
  n.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Оцифровка Х", {410, 10, 630, 60}});
  n.push_back({396, L"Button", kRadio | WS_GROUP, L"токи", {420, 25, 520, 40}});
  n.push_back({397, L"Button", kRadio, L"кратности", {420, 42, 520, 57}});
  n.push_back({1653, L"Button", kPush, L"?", {590, 25, 620, 45}});
  const struct {
    int id;
    const wchar_t* caption;
  } edits[] = {{500, L"Iмин"},         {501, L"Iмакс"},       {502, L"Тмин"},
               {2019, L"Тмакс"},       {504, L"Масш. по Х"},  {505, L"Масш. по Y"},
               {550, L"Высота текста"}, {898, L"базовый ток"}, {1865, L"Толщины токовых линий "}};
  int y = 70;
  for (const auto& e : edits) {
    n.push_back({-1, L"Static", kLabel, e.caption, {10, y, 150, y + 20}});
    n.push_back({e.id, L"Edit", kEdit, L"", {150, y, 250, y + 20}});
    y += 25;
  }
  n.push_back({1240, L"Edit", kEdit & ~WS_VISIBLE, L"", {150, y, 250, y + 20}});
  n.push_back({1864, L"Edit", kEdit & ~WS_VISIBLE, L"", {150, y, 250, y + 20}});
  n.push_back({588, L"Button", kCheck, L"отображать наименование характерных токов", {10, y, 260, y + 20}});
  n.push_back({-1, L"Static", kLabel, L"Коммутаторы", {270, 70, 630, 88}});
  n.push_back({2021, L"SysListView32", kList, L"", {270, 90, 630, 210}});
  n.push_back({1654, L"Button", kPush, L"Редактировать", {270, 215, 380, 237}});
  n.push_back({2022, L"Button", kPush, L"Удалить", {390, 215, 500, 237}});
  n.push_back({2025, L"Button", kPush, L"Добавить", {510, 215, 630, 237}});
  n.push_back({-1, L"Static", kLabel, L"Характерные токи", {270, 245, 630, 263}});
  n.push_back({431, L"SysListView32", kList, L"", {270, 265, 630, 345}});
  n.push_back({2023, L"Button", kPush, L"Добавить", {270, 350, 380, 372}});
  n.push_back({1655, L"Button", kPush, L"Редактировать", {390, 350, 500, 372}});
  n.push_back({2024, L"Button", kPush, L"Удалить", {510, 350, 630, 372}});
  n.push_back({659, L"Button", kPush, L"Параметры кривых", {10, 385, 160, 410}});
  n.push_back({1879, L"Button", kCheck & ~WS_VISIBLE, L"добавить", {170, 385, 260, 410}});
  n.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {430, 385, 520, 410}});
  n.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {530, 385, 630, 410}});
  KvAddDialogTemplate(module, net);

  KvDialogTemplate current{IDD_CURVE_NET_CURRENT, L"IDD_CURVE_NET_CURRENT", L"Свойства характерных токов", kDialog,
                           {0, 0, 360, 170}, {}};
  auto& c = current.items;
  c.push_back({-1, L"Static", kLabel, L"Наименование", {10, 10, 120, 30}});
  c.push_back({1655, L"Edit", kEdit | ES_MULTILINE, L"", {120, 10, 350, 50}});
  c.push_back({-1, L"Static", kLabel, L"Обозначение", {10, 60, 120, 80}});
  c.push_back({1864, L"Edit", kEdit, L"", {120, 60, 350, 80}});
  c.push_back({-1, L"Static", kLabel, L"Значение", {10, 90, 120, 110}});
  c.push_back({2018, L"Edit", kEdit, L"", {120, 90, 350, 110}});
  c.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {160, 130, 250, 155}});
  c.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {260, 130, 350, 155}});
  KvAddDialogTemplate(module, current);

  // The group switches ("Менять для группы") stand in a column right of the settings they govern.
  constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  KvDialogTemplate curves{IDD_CURVE_NET_CURVE_PROP, L"IDD_CURVE_NET_CURVE_PROP", L"Параметры кривых ", kDialog,
                          {0, 0, 480, 400}, {}};
  auto& k = curves.items;
  k.push_back({-1, L"Static", kLabel, L"Менять для группы", {340, 5, 470, 22}});
  k.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Составляющие маркировки зоны", {10, 20, 330, 175}});
  const struct {
    int id, group;
    const wchar_t* caption;
  } checks[] = {{588, 622, L"обозначение"}, {1879, 623, L"марка"}, {421, 625, L"ток срабатывания в зоне LTD"}};
  int row = 40;
  for (const auto& c : checks) {
    k.push_back({c.id, L"Button", kCheck, c.caption, {20, row, 320, row + 18}});
    k.push_back({c.group, L"Button", kCheck, L"", {380, row, 400, row + 18}});
    row += 22;
  }
  k.push_back({-1, L"Static", kLabel, L"доп.атрибут для верхней кривой", {20, row, 200, row + 18}});
  k.push_back({1655, L"Edit", kEdit, L"", {200, row, 320, row + 18}});
  k.push_back({626, L"Button", kCheck, L"", {380, row, 400, row + 18}});
  row += 22;
  k.push_back({-1, L"Static", kLabel, L"доп.атрибут для нижней кривой", {20, row, 200, row + 18}});
  k.push_back({1864, L"Edit", kEdit, L"", {200, row, 320, row + 18}});
  k.push_back({627, L"Button", kCheck, L"", {380, row, 400, row + 18}});
  k.push_back({1653, L"Button", kPush & ~WS_VISIBLE, L"", {300, 180, 320, 195}});
  k.push_back({1013, L"Button", kPush & ~WS_VISIBLE, L"<<", {300, 180, 320, 195}});
  k.push_back({1012, L"Edit", kEdit & ~WS_VISIBLE, L"", {200, 180, 290, 195}});
  k.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Привязка маркировки к точкам кривой", {10, 180, 330, 235}});
  k.push_back({1007, L"Button", kRadio | WS_GROUP, L"к начальной", {20, 198, 150, 214}});
  k.push_back({1008, L"Button", kRadio, L"к конечной", {20, 215, 150, 231}});
  k.push_back({1009, L"Button", kRadio & ~WS_VISIBLE, L"к средней", {160, 198, 300, 214}});
  k.push_back({628, L"Button", kCheck | WS_GROUP, L"", {380, 205, 400, 223}});
  k.push_back({-1, L"Button", kLabel | BS_GROUPBOX, L"Количество маркировок зоны", {10, 240, 330, 295}});
  k.push_back({1010, L"Button", kRadio | WS_GROUP, L"одна для обеих кривых", {20, 258, 250, 274}});
  k.push_back({1011, L"Button", kRadio, L"для каждой кривой", {20, 275, 250, 291}});
  k.push_back({629, L"Button", kCheck | WS_GROUP, L"", {380, 265, 400, 283}});
  k.push_back({-1, L"Static", kLabel, L"Толщина линий", {10, 302, 150, 320}});
  k.push_back({2018, L"Edit", kEdit, L"", {150, 302, 250, 320}});
  k.push_back({630, L"Button", kCheck, L"", {380, 302, 400, 320}});
  k.push_back({-1, L"Static", kLabel, L"Цвет", {10, 325, 150, 343}});
  k.push_back({2009, L"ComboBox", kCombo, L"", {150, 325, 320, 445}});
  k.push_back({631, L"Button", kCheck, L"", {380, 325, 400, 343}});
  k.push_back({-1, L"Static", kLabel & ~WS_VISIBLE, L"Тип линий", {10, 348, 150, 366}});
  k.push_back({2019, L"Edit", kEdit & ~WS_VISIBLE, L"", {150, 348, 250, 366}});
  k.push_back({1256, L"Button", kCheck, L"использовать среднюю кривую", {10, 350, 320, 368}});
  k.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {280, 372, 370, 395}});
  k.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {380, 372, 470, 395}});
  KvAddDialogTemplate(module, curves);
}
