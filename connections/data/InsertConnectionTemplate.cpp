// The template of the connection dialog.
#include "connections/data/InsertConnectionDialog.h"

#include "platform/win/WinUser.h"

// Builds the connection dialog's template in memory and registers it for the module. The styles
// common to a control kind are named first, then two lambdas append labels and controls to one
// item list, block by block, with the laying rows, label formats and bottom buttons driven by
// small tables. The order of the items counts as well as their places, since Windows takes tab
// order and the extent of radio groups from it. The list is handed over in one call at the end.
void AddInsertConnectionResources(HINSTANCE module) {
  constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  constexpr DWORD kStatic = WS_VISIBLE;
  constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
  // CBS_DROPDOWNLIST allows only a choice from the list, while the CBS_DROPDOWN of kEditCombo also
  // accepts typed text.
  constexpr DWORD kDrop = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
  constexpr DWORD kEditCombo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  // WS_GROUP is left out here and added to the first button of each set; on every button it would
  // make each a group of its own, and choosing one would no longer clear the others.
  constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  // Without LBS_NOTIFY a list box does not tell the dialog about clicks and double clicks.
  constexpr DWORD kList = WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY | WS_VSCROLL;
  KvDialogTemplate t{IDD_INSERT_CONNECTION, L"IDD_INSERT_CONNECTION", L"Установка и редактирование соединения",
                     kDialog, {0, 0, 900, 735}, {}};
  auto label = [&](const wchar_t* text, int x, int y, int w) {
    // All labels share the id -1, so none can be addressed alone. The text starts 2 below the
    // given y and is 16 high: y 10 gives 12 to 28, centred on a field that runs from 10 to 30.
    t.items.push_back({-1, L"Static", kStatic, text, {x, y + 2, x + w, y + 18}});
  };
  // The rectangle holds the edges left, top, right and bottom, not a width and height.
  auto add = [&](int id, const wchar_t* cls, DWORD style, const wchar_t* text, RECT r) {
    t.items.push_back({id, cls, style, text, r});
  };
  // Catalogue choice.
  label(L"Вид", 10, 10, 60);
  // A drop-down's height includes its opened list, so 10 to 160 may overlap the controls beneath;
  // closed, it takes one line. The same goes for the other combo boxes.
  add(IDC_ELEM_KIND, L"ComboBox", kDrop | WS_GROUP, L"", {75, 10, 290, 160});
  label(L"База", 10, 38, 60);
  add(IDC_ELEM_BASE, L"ComboBox", kDrop, L"", {75, 38, 290, 188});
  label(L"Класс", 10, 66, 60);
  add(IDC_ELEM_CLASS, L"ComboBox", kDrop, L"", {75, 66, 290, 216});
  label(L"Таблица", 10, 94, 60);
  add(IDC_ELEM_TABLE, L"ComboBox", kDrop, L"", {75, 94, 290, 244});
  label(L"Серия", 10, 122, 60);
  // For a list box, unlike a combo box, the whole height is on show, so the next row starts below
  // 222.
  add(IDC_ELEM_SERIA, L"ListBox", kList, L"", {75, 122, 290, 222});
  add(IDC_ELEM_BASE_BUTTON, L"Button", kPush, L"БАЗА", {10, 150, 70, 174});
  label(L"Марка", 10, 230, 60);
  add(IDC_ELEM_MARK, L"Edit", kEdit, L"", {75, 230, 290, 250});
  add(IDC_LEP_SUMMARY, L"Static", kStatic, L"", {10, 256, 290, 274});
  add(IDC_LEP_RESISTANCES, L"Button", kPush, L"Сопротивления", {10, 280, 140, 304});
  // Designation, counts and length.
  label(L"Обозначение", 300, 10, 90);
  add(IDC_ELEM_PREFIX, L"Edit", kEdit, L"", {395, 10, 440, 30});
  add(IDC_ELEM_DESIGNATION, L"Edit", kEdit, L"", {445, 10, 540, 30});
  add(IDC_ELEM_NEXT_DESIGNATION, L"Button", kPush, L"<<", {545, 10, 570, 30});
  label(L"Кол. на полюс", 300, 38, 90);
  add(IDC_ELEM_GROUP_COUNT, L"Edit", kEdit, L"", {395, 38, 440, 58});
  label(L"Длина, м", 450, 38, 60);
  add(IDC_ELEM_LENGTH, L"Edit", kEdit, L"", {515, 38, 570, 58});
  add(IDC_ELEM_LENGTH_FROM_DRAWING, L"Button", kCheck, L"длина по чертежу", {300, 62, 470, 80});
  label(L"начало", 300, 86, 60);
  add(IDC_LEP_ROUTE_START, L"Edit", kEdit, L"", {365, 86, 570, 106});
  label(L"конец", 300, 112, 60);
  add(IDC_LEP_ROUTE_END, L"Edit", kEdit, L"", {365, 112, 570, 132});
  label(L"Рабочая температура", 300, 138, 140);
  add(IDC_LEP_WORK_TEMPERATURE, L"Edit", kEdit, L"", {445, 138, 520, 158});
  add(IDC_LEP_BY_CURRENT, L"Button", kPush, L"по току", {525, 138, 570, 158});
  add(IDC_LEP_SINGLE_CORE, L"Button", kCheck, L"одножильное соединение ", {300, 164, 480, 182});
  label(L"Ср.расст., м", 300, 188, 90);
  add(IDC_LEP_MEAN_DISTANCE, L"Edit", kEdit, L"", {395, 188, 470, 208});
  add(IDC_LEP_CORES_BY_POLES, L"Button", kCheck, L"кол-во жил в соответствии с полюсами", {300, 212, 570, 230});
  add(IDC_LEP_PE, L"Button", kPush, L">>", {300, 236, 330, 256});
  label(L"PE", 335, 236, 30);
  add(IDC_LEP_N, L"Button", kPush, L">>", {370, 236, 400, 256});
  label(L"N", 405, 236, 30);
  add(IDC_LEP_PEN, L"Button", kPush, L">>", {440, 236, 470, 256});
  label(L"PEN", 475, 236, 40);
  add(IDC_LEP_LOADED_CORES, L"Static", kStatic, L"", {300, 262, 400, 280});
  // Poles of the line, under the laying.
  label(L"Количество полюсов", 10, 560, 130);
  add(1273, L"ListBox", kList, L"", {10, 580, 60, 630});
  add(IDC_SCHEME_COMPOSITION, L"ComboBox", kDrop, L"", {145, 560, 290, 660});
  add(IDC_SCHEME_PHASES, L"Button", kCheck, L"Фазы", {300, 560, 360, 578});
  add(IDC_SCHEME_PEN, L"Button", kCheck, L"PEN", {365, 560, 415, 578});
  add(IDC_SCHEME_N, L"Button", kCheck, L"N", {420, 560, 460, 578});
  add(IDC_SCHEME_PE, L"Button", kCheck, L"PE", {465, 560, 505, 578});
  add(IDC_SCHEME_VIRTUAL_PEN, L"Button", kCheck, L"вирт. PEN", {300, 582, 380, 600});
  add(IDC_SCHEME_VIRTUAL_N, L"Button", kCheck, L"вирт. N", {385, 582, 455, 600});
  add(IDC_SCHEME_VIRTUAL_PE, L"Button", kCheck, L"вирт. PE", {460, 582, 530, 600});
  add(IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", {535, 560, 575, 580});
  add(IDC_SCHEME_SHORT, L"Button", kPush, L"Условия КЗ", {535, 584, 640, 604});
  // Currents.
  label(L"Нормативный документ", 580, 10, 150);
  add(IDC_LEP_DOC_IDOP, L"ComboBox", kDrop, L"", {735, 10, 890, 160});
  label(L"Нормативный документ по стойкости к КЗ", 580, 38, 150);
  add(IDC_LEP_DOC_ISHORT, L"ComboBox", kDrop, L"", {735, 38, 890, 188});
  // SHOWSELALWAYS keeps the selected row visible when the focus moves elsewhere; REPORT gives the
  // column view.
  add(IDC_LEP_MEDIA, L"SysListView32", WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, L"",
      {580, 66, 890, 166});
  add(IDC_LEP_ALLOCATION, L"ListBox", kList, L"", {580, 172, 890, 232});
  label(L"Допустимый ток", 580, 238, 110);
  // Read-only and without a tab stop: the text can be selected and copied but not typed over.
  add(IDC_LEP_IDOP, L"Edit", WS_VISIBLE | WS_BORDER | ES_READONLY, L"", {695, 238, 780, 258});
  label(L"Поправочный коэффициент", 580, 264, 170);
  add(IDC_LEP_CORRECTION, L"Edit", kEdit, L"", {755, 264, 820, 284});
  add(IDC_LEP_CORRECTION_DIALOG, L"Button", kPush, L"<<", {825, 264, 850, 284});
  add(IDC_LEP_OVERLOAD, L"Button", kCheck, L"защита от перегрузки", {580, 290, 780, 308});
  add(IDC_LEP_BY_CALCULATION, L"Button", kCheck, L"выбор расчётом", {580, 312, 780, 330});
  add(IDC_ELEM_DESIGNED, L"Button", kCheck, L"проектируемое", {580, 334, 730, 352});
  add(IDC_LEP_GROUP_CALCULATED, L"Button", kCheck, L"расчётное групповое", {735, 334, 890, 352});
  // Laying.
  const struct {
    // A zero condition means the row gets no "<<" button, as in the heights row.
    int combo, add, replace, condition;
    const wchar_t* caption;
  } laying[] = {
      {IDC_LEP_INDIVIDUAL, 1653, 1654, 950, L"Индивидуальные конструкции и материалы (труба, короб, держатель...)"},
      {IDC_LEP_GROUP, 1656, 1657, 951, L"Групповые конструкции и материалы (лоток, короб...)"},
      {IDC_LEP_ROUTE, 1658, 1659, 952, L"Размещение трассы (по стене, за подвесным потолком, в подготовке пола....)"},
      {IDC_LEP_HEIGHTS, 1663, 1664, 0, L"Высоты прокладки"},
  };
  // Four rows at a step of 46 put the captions at 372, 418, 464 and 510. The last row's buttons
  // end at 550, just above the poles block at 560, so a fifth row or a larger step would run into
  // it.
  int y = 372;
  for (const auto& l : laying) {
    label(l.caption, 10, y, 560);
    add(l.combo, L"ComboBox", kEditCombo, L"", {10, y + 20, 560, y + 120});
    add(l.add, L"Button", kPush, L"добавить", {565, y + 20, 640, y + 40});
    add(l.replace, L"Button", kPush, L"заменить", {645, y + 20, 720, y + 40});
    if (l.condition) add(l.condition, L"Button", kPush, L"<<", {725, y + 20, 750, y + 40});
    y += 46;
  }
  // Level with the fields of the first laying row (372 + 20), to the right of its "<<" button,
  // which ends at 750.
  add(IDC_LEP_LAYING_CONDITIONS, L"Button", kPush, L"Условия прокладки", {760, 392, 890, 412});
  // Placement and layers.
  add(IDC_INSERT_MODE_FIRST + 1, L"Button", kRadio | WS_GROUP, L"объект-соединение", {300, 286, 470, 304});
  // This button and the next carry no WS_GROUP and so belong to the set opened by the one before.
  // Their id offsets are not consecutive: 8 follows 1.
  add(IDC_INSERT_MODE_FIRST + 8, L"Button", kRadio, L"2D-полилиния", {300, 306, 470, 324});
  add(IDC_INSERT_MODE_LAST, L"Button", kRadio, L"круг D=диам.кабеля", {300, 326, 470, 344});
  label(L"Группа слоёв", 10, 312, 90);
  // WS_GROUP here closes the set of placement buttons above.
  add(IDC_INSERT_LAYER_GROUP, L"ComboBox", kDrop | WS_GROUP, L"", {105, 312, 290, 462});
  add(IDC_INSERT_PROJECT_CODE, L"ComboBox", kDrop, L"", {105, 348, 220, 498});
  add(IDC_INSERT_PROJECT_CODES, L"Button", kPush, L"Проекты", {225, 348, 290, 366});
  // The order follows the notation kinds of FormatLepComposition: count before the type, count
  // after it, pairs. The ids are consecutive from IDC_LEP_LABEL_FORMAT, so the offset equals the
  // kind.
  const struct {
    int id;
    const wchar_t* text;
  } formats[] = {{IDC_LEP_LABEL_FORMAT, L"<кол.каб.на фазу><серия> <кол.жил и сечение>"},
                 {IDC_LEP_LABEL_FORMAT + 1, L"<серия> <кол.каб.на фазу>Х<кол.жил и сечение>"},
                 {IDC_LEP_LABEL_FORMAT + 2, L"<серия> <кол.пар>Х<2Хсечение>"}};
  label(L"отображать в формате", 10, 636, 200);
  // The bound repeats the table's length and must change with it. A step of 295 puts the buttons
  // at 10, 305 and 600, the last ending at 890 within the width of 900.
  for (int i = 0; i < 3; ++i)
    add(formats[i].id, L"Button", kRadio | (i == 0 ? WS_GROUP : 0), formats[i].text,
        {10 + i * 295, 656, 300 + i * 295, 674});
  // Buttons.
  const struct {
    int id;
    const wchar_t* text;
  } buttons[] = {{IDC_LEP_COMPOSITION, L"Состав"},      {IDC_LEP_PROPERTIES, L"Свойства"},
                 {IDC_LEP_EMBEDDED, L"связать"},        {IDC_LEP_SPEC, L"Спецификация"},
                 {IDC_ELEM_GROUP_EDIT, L"Редактирование группы"}};
  // Buttons 115 wide at a step of 120 start at 10, 130, 250, 370 and 490. The last ends at 605,
  // just short of the check box at 610, so a sixth would cover it.
  for (int i = 0; i < 5; ++i) add(buttons[i].id, L"Button", kPush, buttons[i].text, {10 + i * 120, 686, 125 + i * 120, 710});
  add(IDC_INSERT_MARKING_FORMAT, L"Button", kPush, L"Формат", {10, 712, 125, 728});
  add(IDC_LEP_CHANGE_REFERENCE, L"Button", kCheck, L"изменить ", {610, 686, 690, 704});
  add(IDC_LEP_REFERENCE, L"Static", kStatic, L"", {695, 686, 760, 704});
  add(IDC_INSERT_SAVE_AS_DEFAULT, L"Button", kPush, L"Сохранить как \"по умолчанию\"", {660, 560, 890, 584});
  // BS_PUSHBUTTON is zero, so adding BS_DEFPUSHBUTTON to kPush gives a proper default button,
  // which Enter presses; Esc sends IDCANCEL.
  add(IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {770, 686, 830, 710});
  add(IDCANCEL, L"Button", kPush, L"Отказаться", {835, 686, 895, 710});
  // Nothing reaches the module before this call, so new items have to be added above it.
  KvAddDialogTemplate(module, t);

}
