/*
 * Builds the templates of the four chart dialogs in memory and registers them with the module, in
 * place of a resource script. Each template is a list of controls with style, text and rectangle,
 * and the helpers append the parts that the origin and axis dialogs share. The control ids are the
 * only link to the dialog classes, and the compiler does not compare the two sides. The order of
 * the items counts too: it sets the tab order and which radio buttons form a group.
 */
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// ES_WANTRETURN makes Enter start a new line in the edit instead of pressing the default button.
constexpr DWORD kMultiEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Automatic radio buttons clear the others of their group by themselves. A group starts at a
// button with WS_GROUP, so the first button of each group must add it.
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kLabel = WS_VISIBLE;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;

// Places the pair for a dialog 320 wide; y is the upper edge of both buttons. BS_PUSHBUTTON is 0,
// so adding BS_DEFPUSHBUTTON turns the first into the default button.
void Buttons(KvDialogTemplate& t, int y, const wchar_t* ok = L"OK") {
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, ok, {120, y, 210, y + 24}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {220, y, 310, y + 24}});
}

// One row with the caption on the left and its edit from 220 to 310. Rows are 20 high and the
// callers set them 25 apart. The caption has id -1 because no code looks it up.
void Field(KvDialogTemplate& t, int id, const wchar_t* caption, int y) {
  t.items.push_back({-1, L"Static", kLabel, caption, {10, y, 220, y + 20}});
  t.items.push_back({id, L"Edit", kEdit, L"", {220, y, 310, y + 20}});
}

// Both axis dialogs have the same layout and differ in ids and captions. The flag chooses what
// stands below the list of values: the notes on the grid step for the current axis, another field
// for the time axis.
void AxisDialog(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption, int maxId,
                const wchar_t* maxCaption, int stepId, const wchar_t* stepCaption, int valuesId,
                const wchar_t* valuesCaption, bool current) {
  KvDialogTemplate t{id, name, caption, kDialog, {0, 0, 320, 330}, {}};
  Field(t, maxId, maxCaption, 10);
  Field(t, stepId, stepCaption, 35);
  auto& n = t.items;
  n.push_back({-1, L"Button", kGroup, L"Масштаб оцифровки оси", {10, 60, 310, 110}});
  // 1034 opens the group and 1035 must follow it directly, since the scale is stored as the
  // position in the group.
  n.push_back({1034, L"Button", kRadio | WS_GROUP, L"логарифмический", {20, 75, 300, 90}});
  n.push_back({1035, L"Button", kRadio, L"линейный", {20, 92, 300, 107}});
  n.push_back({-1, L"Static", kLabel, valuesCaption, {10, 115, 310, 132}});
  n.push_back({valuesId, L"Edit", kMultiEdit, L"", {10, 135, 310, 200}});
  if (current) {
    n.push_back({-1, L"Static", kLabel, L"При незаданных явно токах оси сетка устанавливается с шагом, который",
                 {10, 205, 310, 222}});
    n.push_back({-1, L"Static", kLabel, L"- для логарифмического масштаба определяется автоматически;",
                 {10, 224, 310, 241}});
    n.push_back({-1, L"Static", kLabel, L"- для линейного масштаба устанавливается в соответствии с заданным.",
                 {10, 243, 310, 260}});
  } else {
    n.push_back({-1, L"Static", 0, L"Начальный шаг, с", {10, 205, 220, 222}});
    n.push_back({1032, L"Edit", kEdit & ~WS_VISIBLE, L"", {220, 205, 310, 222}});
  }
  Buttons(t, 290);
  KvAddDialogTemplate(module, t);
}

}  // namespace

// Has to run before the first of these dialogs opens, because they are created from these
// templates by id.
void AddChartFrameResources(HINSTANCE module) {
  KvDialogTemplate origin{IDD_CURVE_ORIGIN, L"IDD_CURVE_ORIGIN", L"Параметры начала координат", kDialog,
                          {0, 0, 320, 100}, {}};
  // 500 and 502 are the ids that COriginPropDialog exchanges with the least current and the least
  // time.
  Field(origin, 500, L"Минимальный ток, А/ое", 10);
  Field(origin, 502, L"Минимальное время, с", 35);
  Buttons(origin, 65);
  KvAddDialogTemplate(module, origin);

  // The ids 501, 502 and 1033 must equal those in the constructor of CCAxisPropDialog. 502 also
  // occurs in the origin dialog, which does no harm because ids are looked up within one dialog.
  AxisDialog(module, IDD_CURVE_CURRENT_AXIS, L"IDD_CURVE_CURRENT_AXIS", L"Параметры оси токов", 501,
             L"Максимальный ток, А/ое", 502, L"Шаг сетки для линейного масштаба, А", 1033,
             L"Токи оси (разделитель - запятая)", true);
  // The same holds for 2019, 1313 and 1036 and the constructor of CTAxisPropDialog.
  AxisDialog(module, IDD_CURVE_TIME_AXIS, L"IDD_CURVE_TIME_AXIS", L"Параметры оси времени", 2019,
             L"Максимальное время, с", 1313, L"Шаг сетки для линейного масштаба", 1036,
             L"Времена оси (разделитель - запятая)", false);

  KvDialogTemplate curve{IDD_CURVE_PARAM, L"IDD_CURVE_PARAM", L"Параметры кривой", kDialog, {0, 0, 640, 470}, {}};
  auto& c = curve.items;
  c.push_back({-1, L"Static", kLabel, L"Имя кривой", {10, 10, 200, 28}});
  c.push_back({1655, L"Edit", kEdit, L"", {200, 10, 630, 28}});
  c.push_back({-1, L"Static", kLabel, L"Температура окружающей среды", {10, 35, 200, 53}});
  c.push_back({1864, L"Edit", kEdit, L"", {200, 35, 300, 53}});
  c.push_back({-1, L"Static", 0, L"Время срабатывания при фиксированном токе, с", {310, 35, 530, 53}});
  // The edit is hidden but still takes part in the exchange: it receives m_dT1f when the dialog
  // opens and is read back on OK. Removing it would leave the exchange without its control.
  c.push_back({1025, L"Edit", kEdit & ~WS_VISIBLE, L"", {530, 35, 630, 53}});
  c.push_back({-1, L"Button", kGroup, L"Граница зоны", {10, 60, 210, 135}});
  // WS_GROUP on the first button of each frame keeps the choices apart; without it, ticking a
  // phase count would clear the zone boundary.
  c.push_back({1686, L"Button", kRadio | WS_GROUP, L"нижняя", {20, 75, 200, 92}});
  c.push_back({1687, L"Button", kRadio, L"верхняя", {20, 94, 200, 111}});
  c.push_back({1816, L"Button", kRadio, L"средняя", {20, 113, 200, 130}});
  c.push_back({-1, L"Button", kGroup, L"Состояние контактов", {220, 60, 420, 135}});
  c.push_back({1817, L"Button", kRadio | WS_GROUP, L"холодное", {230, 75, 410, 92}});
  c.push_back({1818, L"Button", kRadio, L"нагретое", {230, 94, 410, 111}});
  c.push_back({-1, L"Button", kGroup, L"Количество фаз", {430, 60, 630, 135}});
  c.push_back({1819, L"Button", kRadio | WS_GROUP, L"1 фаза", {440, 75, 620, 92}});
  c.push_back({1865, L"Button", kRadio, L"2 фазы", {440, 94, 620, 111}});
  c.push_back({1866, L"Button", kRadio, L"3 фазы", {440, 113, 620, 130}});
  c.push_back({-1, L"Button", kGroup,
               L"Формат записи значений токов в таблице \"Время-токовые характеристики\"", {10, 140, 630, 245}});
  // The order must follow kFormats, as position i gets id 545 + i: the third caption belongs to
  // button 547, which stands for "I0".
  const wchar_t* formats[] = {L"абсолютные значения", L"относительно ном.тока расцепителя",
                              L"относительно настроечного тока I0", L"относительно настроечного тока I1",
                              L"относительно настроечного тока I1r"};
  // The rows are 18 apart from 155 on, so the fifth ends at 243, just inside the frame that ends
  // at 245.
  for (int i = 0; i < 5; ++i)
    c.push_back({545 + i, L"Button", kRadio | (i == 0 ? DWORD(WS_GROUP) : DWORD(0)), formats[i], {20, 155 + 18 * i, 620, 171 + 18 * i}});
  c.push_back({-1, L"Static", kLabel, L"Серии", {10, 250, 310, 268}});
  c.push_back({1852, L"Edit", kMultiEdit, L"", {10, 270, 310, 320}});
  c.push_back({-1, L"Static", kLabel, L"Номинальные токи расцепителей", {320, 250, 630, 268}});
  c.push_back({2019, L"Edit", kMultiEdit, L"", {320, 270, 630, 320}});
  c.push_back({-1, L"Button", kGroup, L"База для сохранения в таблице \"Время-токовые кривые\"", {10, 325, 630, 360}});
  // A drop-down list takes no typed text, so a database can be chosen only from the names that
  // OnInitDialog has added.
  c.push_back({37530, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L"",
               {20, 338, 620, 356}});
  const wchar_t* notes[] = {L"Идентифиция кривой в таблице базы", L"- имя кривой ",
                            L"- граница время-токовой зоны: верхняя, нижняя, средняя",
                            L"- тепловое состояние контактов: холодное, нагретое ",
                            L"- количество фаз, по которым протекает светхток"};
  // The notes keep to the left half, up to 310. The last one ends at 444, below the top of the
  // buttons at 440, which start at 320 and so stay clear of it.
  for (int i = 0; i < 5; ++i) c.push_back({-1, L"Static", kLabel, notes[i], {10, 365 + 16 * i, 310, 380 + 16 * i}});
  // OnInitDialog disables this button when the dialog was opened without a curve element.
  c.push_back({1653, L"Button", kPush, L"Сохранить", {320, 440, 410, 464}});
  c.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {420, 440, 510, 464}});
  c.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {520, 440, 630, 464}});
  KvAddDialogTemplate(module, curve);
}
