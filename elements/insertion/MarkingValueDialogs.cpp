/*
 * Lets the user edit a flag string through check boxes, unit radios and, for the dimensions, short
 * texts. A constant MarkingValueLayout maps control ids to character positions;
 * CMarkingValueDialog ticks its controls from m_strFlags when it opens and, on OK, writes them
 * into a padded copy that replaces m_strFlags. CElementSizeInfoDialog does the same with the rows
 * of kSizeRows. AddMarkingValueResources builds the dialog templates in code around the same ids,
 * so a new value needs both a table entry and a template line, and the templates must be added
 * before a dialog is opened.
 */
#include "elements/insertion/MarkingValueDialogs.h"

#include <vector>

#include "elements/insertion/CalcValueTexts.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// The ids do not run in the order of the stored digits: '0' is 947 and '1' is 946. kUnitRadios
// does the mapping, so a digit must not be computed by subtracting ids.
enum { IDC_UNITS_1 = 946, IDC_UNITS_0 = 947, IDC_UNITS_2 = 948 };

// The boxes of each dialog in position order.
constexpr MarkingValueBox kPowerBoxes[] = {{207, 0}, {208, 1}, {209, 2}, {225, 3},  {442, 4},
                                           {458, 5}, {459, 6}, {1889, 7}, {1890, 8}};
// These positions continue the 0 to 8 of kPowerBoxes, and both layouts have the same length and
// units position. Each of the two dialogs leaves the other's positions as it found them.
constexpr MarkingValueBox kCalcPowerBoxes[] = {{1891, 9}, {1892, 10}, {1893, 11}, {589, 12}, {588, 13}, {421, 14}};
constexpr MarkingValueBox kCurrentBoxes[] = {{210, 0}, {211, 1}, {212, 2}, {768, 3}, {216, 4},
                                             {217, 5}, {792, 6}, {561, 7}, {793, 8}};
// Positions 0 to 5 are the voltage losses and 6 to 11 the power losses. The ids 814 and 815 break
// the numeric order, so a position cannot be derived from an id.
constexpr MarkingValueBox kLossBoxes[] = {{804, 0}, {805, 1}, {806, 2}, {807, 3},  {808, 4},  {809, 5},
                                          {810, 6}, {814, 7}, {811, 8}, {812, 9}, {815, 10}, {813, 11}};
// 799 and 803 are shown; 798, 797, 802 and 801 only carry their positions through.
constexpr MarkingValueBox kDeviationBoxes[] = {{798, 0}, {797, 1}, {799, 2}, {802, 4}, {801, 5}, {803, 6}};
// The order of the entries matters here as well as the positions: AddMarkingValueResources takes
// the ids by index, the first 16 for the single currents and then 12 groups of four phases. Moving
// an entry would put its label on another value.
constexpr MarkingValueBox kShortBoxes[] = {
    {256, 0},   {559, 1},   {432, 2},   {421, 3},   {434, 4},   {433, 5},   {436, 6},   {435, 7},
    {257, 8},   {1880, 9},  {437, 10},  {4437, 11}, {422, 12},  {439, 13},  {438, 14},  {440, 15},
    {814, 16},  {815, 17},  {816, 18},  {4441, 19}, {817, 20},  {818, 21},  {623, 22},  {496, 23},
    {819, 24},  {267, 25},  {624, 26},  {497, 27},  {820, 28},  {821, 29},  {625, 30},  {498, 31},
    {822, 32},  {592, 33},  {823, 34},  {499, 35},  {824, 36},  {593, 37},  {627, 38},  {500, 39},
    {825, 40},  {594, 41},  {628, 42},  {501, 43},  {826, 44},  {595, 45},  {629, 46},  {502, 47},
    {827, 48},  {268, 49},  {626, 50},  {503, 51},  {828, 52},  {829, 53},  {630, 54},  {504, 55},
    {830, 56},  {269, 57},  {631, 58},  {505, 59},  {831, 60},  {832, 61},  {632, 62},  {506, 63},
};

// The box count is deduced from the array, so it cannot drift from the table. The default clear
// range, 1 to 0, is empty and makes the clearing loop in OnOK do nothing. Only a pointer to the
// boxes is kept, so the array must outlive the layout.
template <size_t N>
constexpr MarkingValueLayout Layout(int length, const MarkingValueBox (&boxes)[N], MarkingUnits units, int unitsAt,
                                    int clearFrom = 1, int clearTo = 0) {
  return {length, boxes, static_cast<int>(N), units, unitsAt, clearFrom, clearTo};
}

// CMarkingValueDialog keeps a reference to its layout, not a copy, so these objects must live as
// long as any dialog; a temporary would not do. Where there are units, their position is length -
// 2 (25 gives 23, 15 gives 13, 90 gives 88), which leaves the last character alone.
const MarkingValueLayout kPower = Layout(25, kPowerBoxes, MarkingUnits::Power, 23);
const MarkingValueLayout kCalcPower = Layout(25, kCalcPowerBoxes, MarkingUnits::Power, 23);
const MarkingValueLayout kCurrent = Layout(19, kCurrentBoxes, MarkingUnits::None, -1);
const MarkingValueLayout kLoss = Layout(15, kLossBoxes, MarkingUnits::Voltage, 13);
// OK clears 8 to 12, which stops short of the units digit at 13 and the last character at 14.
// Positions 3 and 7 have no box and lie outside the range, so they keep what the string held.
const MarkingValueLayout kDeviation = Layout(15, kDeviationBoxes, MarkingUnits::Voltage, 13, 8, 12);
const MarkingValueLayout kShort = Layout(90, kShortBoxes, MarkingUnits::ShortCircuit, 88);

// Only lengthens: 10 characters padded to 25 get 15 zeros, while a longer string keeps its tail.
// It has to run before any SetAt, which needs an index inside the string.
void Pad(CString& flags, int length) {
  if (flags.GetLength() < length) flags += CString(L'0', length - flags.GetLength());
}

// The radio of each units digit ('0', '1', '2').
constexpr int kUnitRadios[] = {IDC_UNITS_0, IDC_UNITS_1, IDC_UNITS_2};

}  // namespace

// ---- The dialogs of calculated values ----

CMarkingValueDialog::CMarkingValueDialog(UINT nIDTemplate, const MarkingValueLayout& layout, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_layout(layout) {}

// The base class call comes first because the controls must exist before they are ticked.
// m_strFlags is only read here, so the caller must have set it before the dialog is run.
BOOL CMarkingValueDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < m_layout.boxCount; ++i)
    CheckDlgButton(m_layout.boxes[i].id, IsFlagSet(m_strFlags, m_layout.boxes[i].position) ? BST_CHECKED : BST_UNCHECKED);
  if (m_layout.units != MarkingUnits::None) {
    // A character outside the offered digits ticks no radio: a space gives 32 - 48 = -16, and '2'
    // matches nothing where only two radios exist. OnOK then decides what is stored.
    const int digit = FlagChar(m_strFlags, m_layout.unitsPosition) - L'0';
    // Only the power templates contain the third radio, 948, so the other kinds must not address
    // it.
    const int radios = m_layout.units == MarkingUnits::Power ? 3 : 2;
    for (int d = 0; d < radios; ++d) CheckDlgButton(kUnitRadios[d], d == digit ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}

// All changes go into a copy that is assigned at the end, and CDialog::OnOK closes the dialog only
// after that. Positions that have no box, are not the units digit and are outside the clear range
// keep their stored characters, the last one among them.
void CMarkingValueDialog::OnOK() {
  CString flags = m_strFlags;
  Pad(flags, m_layout.length);
  // Hidden boxes are read here too. Their state was set in OnInitDialog, so it returns to the same
  // position although the user never saw it.
  for (int i = 0; i < m_layout.boxCount; ++i)
    flags.SetAt(m_layout.boxes[i].position, IsDlgButtonChecked(m_layout.boxes[i].id) ? L'1' : L'0');
  const auto checked = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
  wchar_t digit = 0;  // 0: the stored digit stays
  // The kinds differ when no radio is ticked: Power and ShortCircuit leave digit at 0 and so keep
  // the stored character, whereas Voltage takes anything but IDC_UNITS_0 as '1'.
  switch (m_layout.units) {
    case MarkingUnits::Power:
      for (int d = 0; d < 3; ++d)
        if (checked(kUnitRadios[d])) digit = static_cast<wchar_t>(L'0' + d);
      break;
    case MarkingUnits::Voltage:
      digit = checked(IDC_UNITS_0) ? L'0' : L'1';
      break;
    case MarkingUnits::ShortCircuit:
      digit = checked(IDC_UNITS_0) ? L'0' : checked(IDC_UNITS_1) ? L'1' : 0;
      break;
    case MarkingUnits::None:
      break;
  }
  // The test is against the null character, not L'0', so choosing the first unit is still written.
  // It also protects the layout without units, whose position is -1 and must never reach SetAt.
  if (digit) flags.SetAt(m_layout.unitsPosition, digit);
  for (int p = m_layout.clearFrom; p <= m_layout.clearTo; ++p) flags.SetAt(p, L'0');
  m_strFlags = flags;
  CDialog::OnOK();
}

// Each constructor pairs a template id with its layout. The template must contain every box id of
// that layout, since a missing control reads as unchecked and OK would write '0' at its position.
CElementPowerInfoDialog::CElementPowerInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEMENT_POWER_INFO, kPower, pParent) {}
CElementCalcPowerInfoDialog::CElementCalcPowerInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEMENT_CALC_POWER_INFO, kCalcPower, pParent) {}
CElementCurrentInfoDialog::CElementCurrentInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEMENT_CURRENT_INFO, kCurrent, pParent) {}
CElemVoltageLossInfoDialog::CElemVoltageLossInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEM_VOLTAGE_LOSS_INFO, kLoss, pParent) {}
CElementVoltageFluctuationInfoDialog::CElementVoltageFluctuationInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEMENT_VOLTAGE_FLUCTUATION_INFO, kDeviation, pParent) {}
CElementShortInfoDialog::CElementShortInfoDialog(CWnd* pParent)
    : CMarkingValueDialog(IDD_ELEMENT_SHORT_INFO, kShort, pParent) {}

// ---- The dimensions dialog ----

namespace {

// One dimension: the ids of its check box and edit, the position of its show flag, and the first
// of the four characters that hold its text.
struct SizeRow {
  int check, edit, flag, textAt;
  const wchar_t* name;
};
// Counting rows from 0, the flag is at 36 + row and the text starts at 4 * row: row 3 has flag 39
// and characters 12 to 15. A text must not reach into the next row's four characters.
const SizeRow kSizeRows[] = {
    {261, 1655, 36, 0, L"длина/глубина"},
    {262, 1864, 37, 4, L"ширина/диаметр наружные"},
    {263, 2018, 38, 8, L"высота наружная"},
    {264, 2019, 39, 12, L"ширина/диаметр внутренние"},
    {265, 1025, 40, 16, L"высота внутренняя"},
    {266, 1026, 41, 20, L"условный  габарит наружный"},
    {267, 1027, 42, 24, L"условный габарит внутренний"},
};
// The last index is 44, which OnOK leaves untouched; the rows use 0 to 27 and 36 to 42.
constexpr int kSizeLength = 45;

}  // namespace

CElementSizeInfoDialog::CElementSizeInfoDialog(CWnd* pParent) : CDialog(IDD_ELEMENT_SIZE_INFO, pParent) {}

// Rebuilds each text from its four characters. '0' is the filler for unused places, so it is
// dropped together with spaces: a stored "H000" appears in the edit as "H".
BOOL CElementSizeInfoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const SizeRow& r : kSizeRows) {
    CheckDlgButton(r.check, IsFlagSet(m_strFlags, r.flag) ? BST_CHECKED : BST_UNCHECKED);
    CString text;
    for (int i = r.textAt; i < r.textAt + 4; ++i) {
      const wchar_t c = FlagChar(m_strFlags, i);
      if (c != L'0' && c != L' ') text += c;
    }
    SetDlgItemText(r.edit, text);
  }
  return TRUE;
}

// Unlike the value dialogs, this one rewrites the string from nothing: characters 0 to 43 become
// '0', then the rows put their flags and texts back. The clearing must come first, as a row writes
// only '1' flags and the characters actually typed. With "ab" in the second row and its box
// ticked, 4 and 5 become 'a' and 'b', 6 and 7 stay '0', and 37 becomes '1'.
void CElementSizeInfoDialog::OnOK() {
  CString flags = m_strFlags;
  Pad(flags, kSizeLength);
  for (int i = 0; i < kSizeLength - 1; ++i) flags.SetAt(i, L'0');
  for (const SizeRow& r : kSizeRows) {
    if (IsDlgButtonChecked(r.check)) flags.SetAt(r.flag, L'1');
    CString text;
    GetDlgItemText(r.edit, text);
    // The second limit keeps a long text within its own four characters; a fifth would overwrite
    // the start of the next row's text.
    for (int i = 0; i < text.GetLength() && i < 4; ++i) flags.SetAt(r.textAt + i, text[i]);
  }
  m_strFlags = flags;
  CDialog::OnOK();
}

// ---- Templates ----

namespace {

// One line of a dialog laid out top to bottom in columns: a group box title, a text or a check box.
struct Line {
  // Hidden makes a check box without WS_VISIBLE that takes no place in the grid; the other kinds
  // occupy one grid cell each.
  enum Kind { Group, Text, Box, Hidden } kind;
  int id;
  const wchar_t* text;
};

// The lines in columns of rows lines each, the units group and OK and "Отказаться" below.
void AddValueTemplate(HINSTANCE module, UINT id, const wchar_t* caption, const std::vector<Line>& lines,
                      MarkingUnits units, int rows, const wchar_t* ok = L"Принять") {
  // Size of a grid cell. The row and column counters below advance only for visible lines.
  constexpr int kWidth = 420, kStep = 20;
  KvDialogTemplate t{id, L"", caption, kDialog, {0, 0, 0, 0}, {}};
  int row = 0, column = 0;
  for (const Line& l : lines) {
    if (l.kind == Line::Hidden) {
      t.items.push_back({l.id, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, l.text, {0, 0, 10, 10}});
      continue;
    }
    // Wrapping happens just before a line is placed, so a column that is exactly full does not
    // open an empty one: 15 lines with rows = 15 stay in one column. With rows = 35 the 36th line
    // starts column 1 at x = 430, y = 10.
    if (row == rows) row = 0, ++column;
    const int x = 10 + column * kWidth, y = 10 + row++ * kStep;
    const RECT r{x + (l.kind == Line::Box ? 10 : 0), y, x + kWidth - 10, y + kStep - 2};
    if (l.kind == Line::Box) t.items.push_back({l.id, L"Button", kCheck, l.text, r});
    if (l.kind == Line::Text) t.items.push_back({-1, L"Static", WS_VISIBLE, l.text, r});
    if (l.kind == Line::Group) t.items.push_back({-1, L"Static", WS_VISIBLE | SS_LEFT, l.text, r});
  }
  // Once there is a second column the first is full and gives the height; with a single column the
  // lines actually used do. Fifteen lines in one column give y = 10 + 300 + 10 = 320.
  int y = 10 + (column > 0 ? rows : row) * kStep + 10;
  if (units != MarkingUnits::None) {
    t.items.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Единицы отображения", {10, y, 410, y + 46}});
    // Listed in the order of the stored digits, '0' first, which is what OnInitDialog and OnOK
    // assume through kUnitRadios.
    std::vector<std::pair<int, const wchar_t*>> radios;
    if (units == MarkingUnits::Power)
      radios = {{IDC_UNITS_0, L"киловатты"}, {IDC_UNITS_1, L"ватты"}, {IDC_UNITS_2, L"мегаватты"}};
    else if (units == MarkingUnits::Voltage)
      radios = {{IDC_UNITS_0, L"вольты"}, {IDC_UNITS_1, L"проценты"}};
    else
      radios = {{IDC_UNITS_0, L"амперы"}, {IDC_UNITS_1, L"килоамперы"}};
    for (size_t i = 0; i < radios.size(); ++i) {
      const int x = 20 + static_cast<int>(i) * 130;
      // WS_GROUP goes on the first radio only, so that the automatic radio buttons exclude one
      // another; the WS_GROUP of the OK button ends the group.
      t.items.push_back({radios[i].first, L"Button", static_cast<DWORD>(WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (i ? 0 : WS_GROUP)),
                         radios[i].second, {x, y + 18, x + 120, y + 36}});
    }
    y += 56;
  }
  // The width follows the number of columns, 430 for one and 1270 for three, and the buttons are
  // aligned to the right edge. The dialog rectangle can be set only now that the height is known.
  const int right = 10 + (column + 1) * kWidth;
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON | WS_GROUP, ok, {right - 210, y, right - 120, y + 24}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {right - 110, y, right - 20, y + 24}});
  t.rect = {0, 0, right, y + 34};
  KvAddDialogTemplate(module, t);
}

// Three boxes "активная", "реактивная", "полная" under a group box title and its explanation.
void AddPowerGroup(std::vector<Line>& lines, const wchar_t* title, const wchar_t* note, const int (&ids)[3]) {
  // A group is always five lines: title, note and three boxes. The callers' row counts rely on
  // this, 15 for three groups and 10 for two. The ids must be given in the order active, reactive,
  // full.
  lines.push_back({Line::Group, -1, title});
  lines.push_back({Line::Text, -1, note});
  const wchar_t* const names[] = {L"активная", L"реактивная", L"полная"};
  for (int i = 0; i < 3; ++i) lines.push_back({Line::Box, ids[i], names[i]});
}

}  // namespace

// Adds the seven templates, one for each dialog class. The labels exist only here while the
// positions are in the box tables, so the shared id is the sole link between a label and the
// character it controls.
void AddMarkingValueResources(HINSTANCE module) {
  std::vector<Line> power;
  AddPowerGroup(power, L"Номинальная", L"Мощность согласно паспортным данным", {207, 208, 209});
  AddPowerGroup(power, L"Установленная суммарная",
                L"Сумма номинальных мощностей нагрузок, подключенных к элементу схемы", {225, 442, 458});
  AddPowerGroup(power, L"Установленная, приведённая к максимально загруженной фазе",
                L"Удвоенная/утроенная сумма фазных номинальных мощностей наиболее загруженной фазы нагрузок, "
                L"подключенных к элементу схемы",
                {459, 1889, 1890});
  AddValueTemplate(module, IDD_ELEMENT_POWER_INFO, L"Отображение мощности", power, MarkingUnits::Power, 15);

  std::vector<Line> calcPower;
  AddPowerGroup(calcPower, L"Расчётная суммарная",
                L"Сумма фазных расчётных мощностей нагрузок, подключенных к элементу схемы", {1891, 1892, 1893});
  AddPowerGroup(calcPower, L"Расчётная, приведённая к максимально загруженной фазе",
                L"Удвоенная/утроенная наиболее загруженной фазы расчётная фазная мощность нагрузок, подключенных к "
                L"элементу схемы",
                {589, 588, 421});
  AddValueTemplate(module, IDD_ELEMENT_CALC_POWER_INFO, L"Отображение мощности", calcPower, MarkingUnits::Power, 10);

  // Nine rows for nine boxes keep the list in one column. The layout has no units, so no radio
  // group is made, and this is the one template whose confirming button reads "OK".
  AddValueTemplate(module, IDD_ELEMENT_CURRENT_INFO, L"Расчётный ток",
                   {{Line::Box, 210, L"Активный в статическом режиме при номинальном напряжении сети"},
                    {Line::Box, 211, L"Активный в статическом режиме при фактическом напряжении сети"},
                    {Line::Box, 212, L"Активный в пусковом режиме при фактическом напряжении сети"},
                    {Line::Box, 768, L"Реактивный в статическом режиме при номинальном напряжении сети"},
                    {Line::Box, 216, L"Реактивный в статическом режиме при фактическом напряжении сети"},
                    {Line::Box, 217, L"Реактивный в пусковом режиме при фактическом напряжении сети"},
                    {Line::Box, 792, L"Полный в статическом режиме при номинальном напряжении сети"},
                    {Line::Box, 561, L"Полный в статическом режиме при фактическом напряжении сети"},
                    {Line::Box, 793, L"Полный в пусковом режиме при фактическом напряжении сети"}},
                   MarkingUnits::None, 9, L"OK");

  // Two titles and twelve boxes make the 14 rows of a single column.
  AddValueTemplate(module, IDD_ELEM_VOLTAGE_LOSS_INFO, L"Потери напряжения и мощности",
                   {{Line::Group, -1, L"-------НАПРЯЖЕНИЯ-------"},
                    {Line::Box, 804, L"активные при номинальном напряжении"},
                    {Line::Box, 805, L"реактивные при номинальном напряжении"},
                    {Line::Box, 806, L"полные при номинальном напряжении"},
                    {Line::Box, 807, L"активные при фактическом напряжении"},
                    {Line::Box, 808, L"реактивные при фактическом напряжении"},
                    {Line::Box, 809, L"полные при фактическом напряжении"},
                    {Line::Group, -1, L"--------МОЩНОСТИ---------"},
                    {Line::Box, 810, L"активные при номинальном напряжении, кВт"},
                    {Line::Box, 814, L"реактивные при номинальном напряжении, кВАР"},
                    {Line::Box, 811, L"полные при номинальном напряжении, кВА"},
                    {Line::Box, 812, L"активные при фактическом напряжении, кВт"},
                    {Line::Box, 815, L"реактивные при фактическом напряжении, кВАР"},
                    {Line::Box, 813, L"полные при фактическом напряжении, кВА"}},
                   MarkingUnits::Voltage, 14);

  // Only the two visible lines count towards the rows. The hidden boxes 798, 797, 802 and 801 must
  // remain in the template, because the dialog holds positions 0, 1, 4 and 5 in them between
  // opening and OK.
  AddValueTemplate(module, IDD_ELEMENT_VOLTAGE_FLUCTUATION_INFO, L"Отклонения напряжения от номинального",
                   {{Line::Box, 799, L"полное в статическом режиме"},
                    {Line::Box, 803, L"полное в пусковом режиме"},
                    {Line::Hidden, 798, L"активное в статическом режиме"},
                    {Line::Hidden, 797, L"реактивное в статическом режиме"},
                    {Line::Hidden, 802, L"активное  в пусковом режиме"},
                    {Line::Hidden, 801, L"реактивное в пусковом режиме"},
                    {Line::Hidden, 800, L"полное, %"},
                    {Line::Hidden, 807, L"полное в пусковом режиме, %"}},
                   MarkingUnits::Voltage, 2);

  std::vector<Line> shortLines;
  const wchar_t* const singles[16] = {
      L"Максимальный ударный ток на входе металлический",    L"Максимальный действующий ток на входе металлический",
      L"Максимальный ударный ток на входе дуговой",          L"Максимальный действующий ток на входе дуговой",
      L"Минимальный ударный ток на входе металлический",     L"Минимальный действующий ток на входе металлический",
      L"Минимальный ударный ток на входе дуговой",           L"Минимальный действующий ток на входе дуговой",
      L"Максимальный ударный ток на выходе металлический",   L"Максимальный действующий ток на выходе металлический",
      L"Максимальный ударный ток на выходе дуговой",         L"Максимальный действующий ток на выходе дуговой",
      L"Минимальный ударный ток на выходе металлический",    L"Минимальный действующий ток на выходе металлический",
      L"Минимальный ударный ток на выходе дуговой",          L"Минимальный действующий ток на выходе дуговой"};
  // Line stores a bare pointer, so the strings behind GetString must outlive the lines; static
  // storage ensures that.
  static const CString numbers[16] = {L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",
                                      L"9",  L"10", L"11", L"12", L"13", L"14", L"15", L"16"};
  // singles must follow the order of the first 16 entries of kShortBoxes: index 2 joins id 432,
  // position 2, to the maximum arc surge current at the input.
  for (int i = 0; i < 16; ++i) {
    shortLines.push_back({Line::Text, -1, numbers[i].GetString()});
    shortLines.push_back({Line::Box, kShortBoxes[i].id, singles[i]});
  }
  for (const wchar_t* note : {L"При определении тока на входе элемента не учитывается сопротивление самого элемента.",
                              L"При определении тока на выходе элемента учитывается сопротивление самого элемента.",
                              L"При определени максимальных и минимальных токов сравниваются 3-х, 2-х и 1-фазные "
                              L"через N и PE токи"})
    shortLines.push_back({Line::Text, -1, note});
  const wchar_t* const groups[12] = {
      L"Ударный на входе металлический",    L"Ударный на входе дуговой",
      L"Действующий на входе металлический", L"Действующий на входе дуговой",
      L"Ударный на выходе металлический",   L"Ударный на выходе дуговой",
      L"Действующий на выходе металлический", L"Действующий на выходе дуговой",
      L"Ударный в точке 1 металлический",   L"Ударный в точке 1 дуговой",
      L"Действующий в точке 1 металлический", L"Действующий в точке 1 дуговой"};
  const wchar_t* const phases[4] = {L"3-фазный", L"2-фазный", L"1-фазный по N", L"1-фазный по PE"};
  for (int g = 0; g < 12; ++g) {
    shortLines.push_back({Line::Group, -1, groups[g]});
    // The index skips the 16 single currents and then takes four entries a group: g = 2, k = 1
    // gives 16 + 8 + 1 = 25, which is id 267 at position 25, the two-phase effective metallic
    // current at the input.
    for (int k = 0; k < 4; ++k) shortLines.push_back({Line::Box, kShortBoxes[16 + 4 * g + k].id, phases[k]});
  }
  // The 16 numbered pairs and three notes fill the first column exactly (32 + 3 = 35). The 12
  // groups of five lines follow, seven to a column, so no group is split between columns.
  AddValueTemplate(module, IDD_ELEMENT_SHORT_INFO, L"Информация по токам КЗ", shortLines, MarkingUnits::ShortCircuit,
                   35);

  // Laid out by hand because each row pairs a check box with an edit, which AddValueTemplate
  // cannot express. The height given here is provisional.
  KvDialogTemplate size{IDD_ELEMENT_SIZE_INFO, L"", L"Габариты элемента", kDialog, {0, 0, 420, 250}, {}};
  size.items.push_back({-1, L"Static", WS_VISIBLE, L"Параметр", {10, 10, 250, 26}});
  size.items.push_back({-1, L"Static", WS_VISIBLE, L"Маркировка", {260, 10, 410, 26}});
  int y = 32;
  // Taking the ids from kSizeRows keeps the template in step with the dialog code. Seven rows of
  // 24 bring y from 32 to 200, so the final height is 244.
  for (const SizeRow& r : kSizeRows) {
    size.items.push_back({r.check, L"Button", kCheck, r.name, {10, y, 250, y + 18}});
    size.items.push_back({r.edit, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {260, y, 340, y + 20}});
    y += 24;
  }
  size.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {220, y + 10, 310, y + 34}});
  size.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {320, y + 10, 410, y + 34}});
  size.rect = {0, 0, 420, y + 44};
  KvAddDialogTemplate(module, size);
}
