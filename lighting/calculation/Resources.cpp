// The dialog templates of the lighting calculation.
#include <algorithm>

#include "elements/insertion/CommonInsertDialog.h"
#include "lighting/calculation/CalcResDialog.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/ChangeCalcZonesDialog.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "lighting/calculation/ZonePickDialogs.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// The three shapes form one radio group: WS_GROUP on the rectangle opens it and WS_GROUP on the
// height label closes it. A further shape must stand between those two items to exclude the
// others. The rectangles are given as left, top, width and height.
void AddInsertInteriorTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module, {IDD_INSERT_INTERIOR, L"IDD_INSERT_INTERIOR", L"Установка интерьера", kDialog, R(0, 0, 260, 150),
               {{-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Форма", R(10, 8, 240, 70)},
                {IDC_INTERIOR_RECTANGLE, L"Button", kRadio | WS_GROUP, L"прямоугольник", R(20, 24, 200, 14)},
                {IDC_INTERIOR_CIRCLE, L"Button", kRadio, L"окружность", R(20, 40, 200, 14)},
                {IDC_INTERIOR_POLYGON, L"Button", kRadio, L"полигон", R(20, 56, 200, 14)},
                {-1, L"Static", kStatic | WS_GROUP, L"Высота, м", R(10, 88, 90, 14)},
                {IDC_INTERIOR_HEIGHT, L"Edit", kEdit, L"", R(110, 86, 80, 16)},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(60, 118, 90, 22)},
                {IDCANCEL, L"Button", kPush, L"Отказаться", R(160, 118, 90, 22)}}});
}

// LVS_SHOWSELALWAYS keeps the chosen row marked when the focus moves to a button; without it the
// list would look as if nothing were selected.
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

// A list of one catalogue table with its two buttons.
void AddPickTemplate(HINSTANCE module, UINT idd, const wchar_t* name, const wchar_t* caption, const wchar_t* okText,
                     int listId, bool multiSelect) {
  // A report list allows several selected rows unless LVS_SINGLESEL is set, so multiSelect works
  // by leaving that style out. The two buttons span 110 to 190 and 210 to 290, which centres them
  // in the width of 400.
  KvAddDialogTemplate(module, {idd, name, caption, kDialog, R(0, 0, 400, 220),
                               {{listId, L"SysListView32", kReport | (multiSelect ? 0u : DWORD(LVS_SINGLESEL)), L"",
                                 R(8, 8, 384, 170)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, okText, R(110, 188, 80, 22)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(210, 188, 80, 22)}}});
}

// Without WS_VISIBLE the control is created but not drawn, and the Tab key passes over it despite
// WS_TABSTOP. It can still be reached by its id.
constexpr DWORD kHidden = WS_TABSTOP;
// LBS_NOTIFY makes the list box tell the dialog about selection changes and double clicks; without
// it the dialog would not hear of a new choice.
constexpr DWORD kListBox = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY;
// CBS_DROPDOWN lets a value be typed as well as picked. The box starts disabled, so it takes no
// input until the dialog enables it.
constexpr DWORD kEditCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | WS_DISABLED;

// Builds the largest template item by item. The order of the calls matters: the Tab order follows
// it, and a radio group runs from one item with WS_GROUP to the next. A control inserted in the
// middle therefore joins the group around it. Labels and frames that need no id of their own get
// -1.
void AddCalcZoneTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_CALC_ZONE, L"IDD_CALC_ZONE", L"Установка расчётной зоны", kDialog, R(0, 0, 760, 520), {}};
  // Appends to t by reference, so each call below adds one control at the end of the list.
  auto add = [&t](int id, const wchar_t* cls, DWORD style, const wchar_t* text, RECT rc) {
    t.items.push_back({id, cls, style, text, rc});
  };
  add(-1, L"Button", kGroupBox, L"Габариты зоны, м", R(8, 6, 240, 40));
  add(-1, L"Static", kStatic, L"P=", R(14, 22, 16, 14));
  // The perimeter and the area are shown but cannot be typed in, since both fields are created
  // disabled.
  add(IDC_ZONE_PERIMETER, L"Edit", kEdit | WS_DISABLED, L"", R(32, 20, 60, 16));
  add(-1, L"Static", kStatic, L"S=", R(100, 22, 16, 14));
  add(IDC_ZONE_AREA, L"Edit", kEdit | WS_DISABLED, L"", R(118, 20, 60, 16));
  add(-1, L"Static", kStatic, L"Уровень, м", R(256, 10, 70, 14));
  add(IDC_ZONE_LEVEL, L"Edit", kEdit, L"", R(256, 26, 60, 16));
  add(-1, L"Static", kStatic, L"Наименование зоны", R(330, 10, 120, 14));
  add(IDC_ZONE_NAME, L"Edit", kEdit, L"", R(330, 26, 200, 16));
  add(-1, L"Button", kGroupBox, L"Система освещения", R(540, 6, 212, 40));
  // The choice between the two lighting systems is a group of its own; it ends at the next item
  // with WS_GROUP, the caption of the subgroup list.
  add(IDC_ZONE_SYSTEM_COMMON, L"Button", kRadio | WS_GROUP, L"Общая", R(546, 22, 60, 14));
  add(IDC_ZONE_SYSTEM_COMBINED, L"Button", kRadio, L"Комбинированная", R(610, 22, 130, 14));
  // One row at a time can be chosen, as with the single-selection pick lists. The list spans 8 to
  // 752, the same right edge as the frames above and below it.
  add(IDC_ZONE_NORM_LIST, L"SysListView32", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS |
                                                LVS_SINGLESEL, L"", R(8, 52, 744, 110));
  // WS_GROUP on a label has no visible effect; it ends the radio group opened by the lighting
  // system buttons.
  add(-1, L"Static", kStatic | WS_GROUP, L"Подгруппы профилей организаций/учереждений", R(8, 166, 240, 14));
  add(IDC_ZONE_SUBGROUPS, L"ListBox", kListBox, L"", R(8, 180, 240, 50));
  add(-1, L"Static", kStatic, L"Помещения", R(256, 166, 240, 14));
  add(IDC_ZONE_ROOMS, L"ListBox", kListBox, L"", R(256, 180, 240, 50));
  add(-1, L"Button", kGroupBox, L"Нормируемая освещённость", R(8, 236, 300, 120));
  add(IDC_ZONE_NORM_LIGHTMENT, L"Button", kCheck, L"по норм. док.", R(14, 250, 120, 14));
  add(-1, L"Static", kStatic, L"горизонтальная", R(120, 266, 90, 14));
  add(-1, L"Static", kStatic, L"вертикальная", R(214, 266, 90, 14));
  add(-1, L"Static", kStatic, L"Е     общая", R(14, 284, 100, 14));
  // The height of 80 is that of the box with its list dropped down, not of the closed field. That
  // is why the rows can stand 18 apart, at 282, 300, 318 and 336, without the closed boxes
  // covering each other. Reducing it to the height of an edit field would leave no room for the
  // list.
  add(IDC_ZONE_E_HOR_COMMON, L"ComboBox", kEditCombo, L"", R(120, 282, 90, 80));
  add(IDC_ZONE_E_VERT_COMMON, L"ComboBox", kEditCombo, L"", R(214, 282, 90, 80));
  add(-1, L"Static", kStatic, L"Е комбинир.", R(14, 302, 100, 14));
  add(IDC_ZONE_E_HOR_COMBIN, L"ComboBox", kEditCombo, L"", R(120, 300, 90, 80));
  add(IDC_ZONE_E_VERT_COMBIN, L"ComboBox", kEditCombo, L"", R(214, 300, 90, 80));
  add(-1, L"Static", kStatic, L"Е общая в комбинир.", R(14, 320, 100, 14));
  add(IDC_ZONE_E_HOR_COMMON_IN_COMBIN, L"ComboBox", kEditCombo, L"", R(120, 318, 90, 80));
  add(IDC_ZONE_E_VERT_COMMON_IN_COMBIN, L"ComboBox", kEditCombo, L"", R(214, 318, 90, 80));
  add(-1, L"Static", kStatic, L"Е цилиндрическая", R(14, 338, 100, 14));
  // The cylindrical illuminance has one box, in the first column, so the second column stays empty
  // in this row.
  add(IDC_ZONE_E_CYL, L"ComboBox", kEditCombo, L"", R(120, 336, 90, 80));
  add(-1, L"Button", kGroupBox, L"Плоскости нормирования и контрольные точки", R(316, 236, 260, 120));
  // The planes are check boxes here, so a zone can have both at once, while the point calculation
  // dialog offers them as radio buttons and takes one of them. Each plane has its own height field
  // to the right.
  add(IDC_ZONE_HOR_PLANE, L"Button", kCheck, L"горизонтальная", R(322, 252, 110, 14));
  add(-1, L"Static", kStatic, L"- до плоскости, м", R(436, 252, 80, 14));
  add(IDC_ZONE_HOR_HEIGHT, L"Edit", kEdit, L"", R(520, 250, 50, 16));
  add(IDC_ZONE_VERT_PLANE, L"Button", kCheck, L"вертикальная", R(322, 272, 110, 14));
  add(-1, L"Static", kStatic, L"- до контр. точки, м", R(436, 272, 80, 14));
  add(IDC_ZONE_VERT_HEIGHT, L"Edit", kEdit, L"", R(520, 270, 50, 16));
  add(-1, L"Static", kStatic, L"- шаг контр. точек по Х, м", R(322, 292, 190, 14));
  // The grid steps in X and Y are separate fields below both planes and belong to neither of them
  // alone.
  add(IDC_ZONE_STEP_X, L"Edit", kEdit, L"", R(520, 290, 50, 16));
  add(-1, L"Static", kStatic, L"- шаг контр. точек по Y, м", R(322, 312, 190, 14));
  add(IDC_ZONE_STEP_Y, L"Edit", kEdit, L"", R(520, 310, 50, 16));
  add(IDC_ZONE_NORM_PLANES, L"Button", kCheck, L"по норм. док. ", R(322, 334, 120, 14));
  add(-1, L"Button", kGroupBox, L"Коэффициенты отражения от", R(584, 236, 168, 120));
  add(-1, L"Static", kStatic, L"потолка", R(590, 252, 80, 14));
  add(IDC_ZONE_REF_CEIL, L"Edit", kEdit, L"", R(672, 250, 44, 16));
  // Each reflection factor can be typed in its field, and the narrow button at its right edge has
  // an id of its own so that the dialog can tell which of the three was pressed.
  add(IDC_ZONE_REF_CEIL_PICK, L"Button", kPush, L"<", R(720, 250, 24, 16));
  add(-1, L"Static", kStatic, L"стен", R(590, 272, 80, 14));
  add(IDC_ZONE_REF_WALL, L"Edit", kEdit, L"", R(672, 270, 44, 16));
  add(IDC_ZONE_REF_WALL_PICK, L"Button", kPush, L"<", R(720, 270, 24, 16));
  add(-1, L"Static", kStatic, L"рабочей поверхности", R(590, 292, 80, 14));
  add(IDC_ZONE_REF_SURF, L"Edit", kEdit, L"", R(672, 290, 44, 16));
  add(IDC_ZONE_REF_SURF_PICK, L"Button", kPush, L"<", R(720, 290, 24, 16));
  // Created disabled, unlike the three single buttons above it, so it cannot be pressed until the
  // dialog enables it.
  add(IDC_ZONE_REF_COMBIN, L"Button", kPush | WS_DISABLED, L"<<", R(720, 312, 24, 16));
  add(-1, L"Static", kStatic, L"Коэффициент запаса", R(590, 334, 110, 14));
  add(IDC_ZONE_MAINTENANCE, L"Edit", kEdit, L"", R(700, 332, 44, 16));
  add(-1, L"Button", kGroupBox, L"Расстановка", R(8, 362, 300, 120));
  add(-1, L"Static", kStatic, L"Кол-во светильников", R(14, 376, 120, 14));
  // The luminaire count is either calculated or given; the pair is closed by WS_GROUP on the
  // mounting height label below.
  add(IDC_ZONE_COUNT_CALC, L"Button", kRadio | WS_GROUP, L"определить расчётом", R(14, 392, 130, 14));
  add(IDC_ZONE_COUNT_GIVEN, L"Button", kRadio, L"задать", R(150, 392, 80, 14));
  add(-1, L"Static", kStatic | WS_GROUP, L"Высота установки, м", R(14, 412, 120, 14));
  add(IDC_ZONE_MOUNT_HEIGHT, L"Edit", kEdit, L"", R(140, 410, 50, 16));
  add(-1, L"Static", kStatic, L"Свес, м", R(200, 412, 50, 14));
  add(IDC_ZONE_OVERHANG, L"Edit", kEdit, L"", R(250, 410, 50, 16));
  add(-1, L"Static", kStatic, L"Направление рядов светильников (0-360 град)", R(14, 432, 230, 14));
  add(IDC_ZONE_DIRECTION, L"Edit", kEdit, L"", R(250, 430, 50, 16));
  add(IDC_ZONE_PLACEMENT, L"Button", kPush, L"Условия расстановки", R(14, 454, 140, 20));
  add(IDC_ZONE_CALC_VARIANTS, L"Button", kPush, L"Расчёт вариантов", R(160, 454, 140, 20));
  add(-1, L"Button", kGroupBox, L"Выбор светильников", R(316, 362, 436, 120));
  add(-1, L"Static", kStatic, L"Варианты для расчёта", R(322, 376, 200, 14));
  add(IDC_ZONE_VARIANTS, L"SysListView32", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS |
                                               LVS_SINGLESEL, L"", R(350, 392, 396, 84));
  // The add and remove buttons stand left of the variant list: they end at 346 and the list begins
  // at 350.
  add(IDC_ZONE_VARIANT_ADD, L"Button", kPush, L">", R(322, 400, 24, 18));
  add(IDC_ZONE_VARIANT_REMOVE, L"Button", kPush, L"<", R(322, 424, 24, 18));
  add(-1, L"Button", kGroupBox, L"Тип примитива", R(504, 166, 248, 64));
  // The primitive type is drawn in the upper right, beside the list of rooms, but is added after
  // the variants, so the Tab key reaches it late. Its group ends at the layer label, which carries
  // WS_GROUP.
  add(IDC_ZONE_RECTANGLE, L"Button", kRadio | WS_GROUP, L"прямоугольник", R(510, 182, 110, 14));
  add(IDC_ZONE_OUTLINE, L"Button", kRadio, L"обвод", R(510, 198, 110, 14));
  add(IDC_ZONE_ASSIGN, L"Button", kRadio, L"назначение", R(510, 214, 110, 14));
  add(-1, L"Static", kStatic | WS_GROUP, L"Слои групп элементов", R(8, 490, 120, 14));
  add(IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(130, 488, 180, 120));
  add(IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", R(320, 490, 60, 14));
  // The two insertion modes are not neighbours in the id range: the second is the first plus 8.
  // Code that turns a button id into a mode must use this offset and not the button's position in
  // the dialog.
  add(IDC_INSERT_MODE_FIRST + 8, L"Button", kRadio, L"2D-полилиния", R(384, 490, 100, 14));
  // The medium, hazard zones and further requirements are in the template without being shown.
  add(-1, L"Button", kHidden | BS_GROUPBOX, L"Среда  ", R(630, 166, 120, 64));
  // The styles are written out here because the shared combo style may not be assumed to leave out
  // WS_VISIBLE. These controls lie over the same area as the primitive type and reflection frames,
  // so showing them would need a new layout and not just another style.
  add(IDC_ZONE_MEDIA, L"ComboBox", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L"", R(636, 180, 80, 80));
  add(IDC_ZONE_MEDIA_PICK, L"Button", kHidden | BS_PUSHBUTTON, L"<", R(720, 180, 24, 16));
  add(IDC_ZONE_NORM_MEDIA, L"Button", kHidden | BS_AUTOCHECKBOX, L"по норм. док.", R(636, 200, 100, 14));
  // Style 0 lacks WS_VISIBLE, so the label stays hidden together with the field it belongs to.
  add(-1, L"Static", 0, L"Опасность", R(636, 214, 60, 14));
  add(-1, L"Static", 0, L"Пожароопасная", R(636, 230, 60, 14));
  add(IDC_ZONE_FIRE, L"Edit", kHidden | WS_BORDER, L"", R(700, 230, 30, 16));
  add(IDC_ZONE_FIRE_PICK, L"Button", kHidden | BS_PUSHBUTTON, L"<", R(732, 230, 16, 16));
  add(-1, L"Static", 0, L"Взрывоопасная", R(636, 248, 60, 14));
  add(IDC_ZONE_BREAK, L"Edit", kHidden | WS_BORDER, L"", R(700, 248, 30, 16));
  add(IDC_ZONE_BREAK_PICK, L"Button", kHidden | BS_PUSHBUTTON, L"<", R(732, 248, 16, 16));
  add(-1, L"Static", 0, L"Пульсации", R(636, 266, 60, 14));
  add(IDC_ZONE_PULS, L"Edit", kHidden | WS_BORDER, L"", R(700, 266, 40, 16));
  add(-1, L"Static", 0, L"Ослепление", R(636, 284, 60, 14));
  add(IDC_ZONE_BLIND, L"Edit", kHidden | WS_BORDER, L"", R(700, 284, 40, 16));
  add(-1, L"Static", 0, L"Дискомфорт", R(636, 302, 60, 14));
  add(IDC_ZONE_DISKOMF, L"Edit", kHidden | WS_BORDER, L"", R(700, 302, 40, 16));
  add(IDC_ZONE_MEDIA_CONTROL, L"Button", kHidden | BS_AUTOCHECKBOX, L"контроль по среде(СП 31-110)", R(636, 320, 110, 14));
  add(IDC_ZONE_ZONES_CONTROL, L"Button", kHidden | BS_AUTOCHECKBOX, L"контроль по зонам(ПУЭ)", R(636, 336, 110, 14));
  add(-1, L"Static", 0, L"Пред. высота светильников, м", R(636, 352, 80, 14));
  add(IDC_ZONE_PREV_HEIGHT, L"Edit", kHidden | WS_BORDER, L"", R(700, 352, 40, 16));
  // BS_DEFPUSHBUTTON makes Enter press this button, and IDOK and IDCANCEL are the ids a dialog
  // handles as accept and cancel by default.
  add(IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(560, 488, 90, 22));
  add(IDCANCEL, L"Button", kPush, L"Отказаться", R(660, 488, 90, 22));
  // The item list is moved, not copied, so t must not be used after this call.
  KvAddDialogTemplate(module, std::move(t));
}

// Lays out the results from a table, one row for each entry, with y running downwards. Fifteen
// value rows of 18 and one heading of 20 take y from 8 to 298, so the buttons stand at 306 and end
// at 328 in a height of 350. One more value row would still fit, ending at 346; a second would end
// at 364 and need a taller dialog.
void AddCalcResTemplate(HINSTANCE module) {
  // Each line a label with its leader of dots, then a sunken value field.
  const struct {
    // An id of 0 marks a heading, which gets no value field.
    int id;
    const wchar_t* label;
  } lines[] = {{IDC_RES_REQUIRED, L"Заданная освещённость"},
               {IDC_RES_HOR, L"Расчётная освещённость на горизонтальной плоскости"},
               {IDC_RES_WALLS, L"Расчётная освещённость на стенах"},
               {IDC_RES_CEILING, L"Расчётная освещённость на потолке"},
               {IDC_RES_COUNT, L"Общее количество светильников"},
               {IDC_RES_ROWS, L"Число рядов"},
               {IDC_RES_ROW_DIST, L"Расстояние между рядами"},
               {IDC_RES_STEP, L"Расстояние между центрами светильников в ряду"},
               {IDC_RES_ROW_MARGIN, L"Расстояние между крайними рядами и стенами"},
               {IDC_RES_STEP_MARGIN, L"Расстояние между центрами крайних светильников и стенами"},
               {IDC_RES_EDGE_ACROSS, L"Расстояние от краёв светильников до стен поперёк ряда"},
               {IDC_RES_EDGE_ALONG, L"Расстояние от краёв светильников до стен вдоль ряда"},
               {0, L"Дополнительно"},
               {IDC_RES_INDEX, L"Индекс помещения"},
               {IDC_RES_LH, L"Отношение L:h"},
               {IDC_RES_ETA, L"Коэффициент использования"}};
  KvDialogTemplate t{IDD_CALC_RES, L"IDD_CALC_RES", L"Результаты расчётов", kDialog, R(0, 0, 420, 350), {}};
  int y = 8;
  for (const auto& l : lines) {
    if (l.id == 0) {
      // The heading is set 4 lower than a row to part it from the lines above. After the twelve
      // rows before it y is 224, so it stands at 228 and the next row at 244.
      t.items.push_back({-1, L"Static", kStatic, l.label, R(8, y + 4, 200, 14)});
      y += 20;
      continue;
    }
    std::wstring label = l.label;
    // Pads the label with dots to 62 characters: the first label has 21, so it gets 41 dots. The
    // max keeps a longer label whole, since resize alone would cut it off.
    label.resize(std::max<std::size_t>(label.size(), 62), L'.');
    t.items.push_back({-1, L"Static", kStatic, label, R(8, y, 320, 14)});
    // The value starts empty, and its id lets the dialog fill it in. It begins at 330, just past
    // the label's right edge at 328.
    t.items.push_back({l.id, L"Static", kStatic | SS_SUNKEN, L"", R(330, y, 80, 14)});
    y += 18;
  }
  // Placed from the final y, so the buttons move down by themselves when a line is added to the
  // table; the dialog's height does not.
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять и расставить", R(100, y + 8, 130, 22)});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Выйти без расстановки", R(240, y + 8, 130, 22)});
  KvAddDialogTemplate(module, std::move(t));
}

// Four independent choices are made with radio buttons: the luminaires, the origin of the points,
// the plane, and calculate or delete. The first button of each carries WS_GROUP, and without it
// two neighbouring choices would merge and clear each other. The label of the results layer closes
// the last group.
void AddPointCalcConditionTemplate(HINSTANCE module) {
  // The variant box is CBS_DROPDOWN, so a new variant name can be typed as well as an existing one
  // picked. CBS_SORT keeps both combo lists in alphabetical order, so an entry's position in them
  // need not match the order in which it was added.
  KvAddDialogTemplate(
      module,
      {IDD_POINT_CALC_CONDITION, L"IDD_POINT_CALC_CONDITION", L"Условия расчёта/удаления освещённости в точках",
       kDialog, R(0, 0, 460, 330),
       {{-1, L"Button", kGroupBox, L"Светильники", R(8, 6, 444, 86)},
        {IDC_PT_LUM_ZONE, L"Button", kRadio | WS_GROUP, L"все в пределах расчётной зоны", R(16, 20, 420, 14)},
        {IDC_PT_LUM_ROOM, L"Button", kRadio, L"все в пределах помещения, геометрически содержащего расчётную зону",
         R(16, 36, 420, 14)},
        {IDC_PT_LUM_EACH, L"Button", kRadio, L"указанные для каждой выбранной расчетной зоны", R(16, 52, 420, 14)},
        {IDC_PT_LUM_ALL, L"Button", kRadio, L"указанные для всех выбранных  зон", R(16, 68, 420, 14)},
        {-1, L"Button", kGroupBox, L"Формирование контрольных точек", R(8, 96, 218, 54)},
        {IDC_PT_POINTS_PICKED, L"Button", kRadio | WS_GROUP, L"указанием", R(16, 110, 200, 14)},
        {IDC_PT_POINTS_GRID, L"Button", kRadio, L"с задаными в расч.зоне шагами", R(16, 128, 200, 14)},
        {-1, L"Button", kGroupBox, L"Плоскость нормирования", R(234, 96, 218, 54)},
        {IDC_PT_PLANE_HOR, L"Button", kRadio | WS_GROUP, L"горизонтальная", R(242, 110, 200, 14)},
        {IDC_PT_PLANE_VERT, L"Button", kRadio, L"вертикальная", R(242, 128, 200, 14)},
        {IDC_PT_MODE_CALC, L"Button", kRadio | WS_GROUP, L"рассчитать", R(16, 158, 120, 14)},
        {IDC_PT_MODE_DELETE, L"Button", kRadio, L"удалить", R(150, 158, 120, 14)},
        {-1, L"Static", kStatic | WS_GROUP, L"Слой результатов расчётов", R(8, 182, 200, 14)},
        {IDC_PT_LAYER_GROUP, L"ComboBox", kCombo | CBS_SORT, L"", R(210, 180, 240, 120)},
        {-1, L"Static", kStatic, L"Варианты расчётов", R(8, 206, 200, 14)},
        {IDC_PT_VARIANT, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, L"",
         R(210, 204, 240, 120)},
        {-1, L"Static", kStatic, L"Пороговое значение", R(8, 230, 200, 14)},
        {IDC_PT_THRESHOLD, L"Edit", kEdit, L"", R(210, 228, 80, 16)},
        {-1, L"Static", kStatic, L"Высота шрифта", R(8, 254, 200, 14)},
        {IDC_PT_TEXT_HEIGHT, L"Edit", kEdit, L"", R(210, 252, 80, 16)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выполнить", R(130, 294, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(240, 294, 90, 22)}}});
}

// Each check box stands for one property of the zones, and they can be combined freely.
void AddChangeCalcZonesTemplate(HINSTANCE module) {
  // The hidden normative block still takes its place: the last visible check box ends at 138 and
  // the buttons begin at 220. Its controls are given by bare numbers, which must stay distinct
  // from the other ids in this dialog.
  KvAddDialogTemplate(
      module,
      {IDD_CHANGE_CALC_ZONES, L"IDD_CHANGE_CALC_ZONES", L"Редактирование группы расчетных зон", kDialog,
       R(0, 0, 300, 250),
       {{IDC_CHANGE_ZONE_MOUNT_HEIGHT, L"Button", kCheck, L"монтажная высота", R(10, 10, 180, 14)},
        {IDC_CHANGE_ZONE_LEVEL, L"Button", kCheck, L"уровень", R(10, 28, 180, 14)},
        {-1, L"Button", kGroupBox, L"Расчётные свойства", R(10, 48, 280, 70)},
        {IDC_CHANGE_ZONE_ALL_CALC, L"Button", kCheck, L"все", R(20, 62, 200, 14)},
        {IDC_CHANGE_ZONE_REFLECTION, L"Button", kCheck, L"коэфициенты отражения от поверхностей ", R(20, 80, 260, 14)},
        {IDC_CHANGE_ZONE_MAINTENANCE, L"Button", kCheck, L"коэффициент запаса", R(20, 98, 200, 14)},
        {IDC_CHANGE_ZONE_VARIANTS, L"Button", kCheck, L"варианты светильников", R(10, 124, 200, 14)},
        // The normative data: in the template, not shown; a group edit keeps every zone's own.
        {-1, L"Button", BS_GROUPBOX, L" Нормативные данные", R(10, 144, 280, 70)},
        {527, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"все", R(20, 158, 80, 14)},
        {1882, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"документ", R(20, 174, 80, 14)},
        {1883, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"разряд (п/разряд)", R(110, 158, 80, 14)},
        {1884, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"прототип пом.", R(110, 174, 80, 14)},
        {486, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"освещённость", R(200, 158, 80, 14)},
        {492, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"высота гор.пл.", R(200, 174, 80, 14)},
        {1881, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"высота на верт.пл", R(20, 190, 120, 14)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"ОК", R(60, 220, 80, 22)},
        {IDCANCEL, L"Button", kPush, L"Отмена", R(160, 220, 80, 22)}}});
}

// The seven lists share one layout and differ in their ids, captions, the text of the accept
// button and the kind of selection. A new catalogue list needs just one more call here with its
// own dialog and list ids.
void AddZonePickTemplates(HINSTANCE module) {
  AddPickTemplate(module, IDD_FIRE_ZONE, L"IDD_FIRE_ZONE", L"Пожароопасные зоны", L"OK", IDC_FIRE_ZONE_LIST, false);
  AddPickTemplate(module, IDD_BREAK_ZONE, L"IDD_BREAK_ZONE", L"Взрывоопасные зоны", L"Выбрать", IDC_BREAK_ZONE_LIST,
                  false);
  // The medium is the one list that allows several rows, so whoever reads its result must expect
  // more than one selected row.
  AddPickTemplate(module, IDD_MEDIA, L"IDD_MEDIA", L"Среда помещения", L"OK", IDC_MEDIA_LIST, true);
  AddPickTemplate(module, IDD_WALL_REF, L"IDD_WALL_REF", L"Коэффициент отраженния от стен", L"OK", IDC_WALL_REF_LIST,
                  false);
  AddPickTemplate(module, IDD_CEIL_REF, L"IDD_CEIL_REF", L"Коэффициент отраженния от потолка", L"Выбрать",
                  IDC_CEIL_REF_LIST, false);
  AddPickTemplate(module, IDD_WORK_SURFACE_REF, L"IDD_WORK_SURFACE_REF",
                  L"Коэффициент отраженния от рабочей поверхности", L"OK", IDC_WORK_SURFACE_REF_LIST, false);
  AddPickTemplate(module, IDD_REF_COMBIN, L"IDD_REF_COMBIN", L"Выбор кобинации коэффициентов отражения", L"OK",
                  IDC_REF_COMBIN_LIST, false);
}

}  // namespace

// Registers the templates for the given module and must run before a dialog is opened from one of
// them. A new template function in this unnamed namespace takes effect only when it is also called
// from here.
void AddLightingCalcResources(HINSTANCE module) {
  AddInsertInteriorTemplate(module);
  AddZonePickTemplates(module);
  AddCalcZoneTemplate(module);
  AddChangeCalcZonesTemplate(module);
  AddCalcResTemplate(module);
  AddPointCalcConditionTemplate(module);
  AddLightStatementResources(module);
}
