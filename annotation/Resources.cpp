// The dialog templates of the leaders, the labels and the lightning-protection zones.
#include "annotation/LabelControl.h"
#include "annotation/LabelPropDialog.h"
#include "annotation/LeaderParamDialog.h"
#include "annotation/LightningZoneDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// There is no WS_VISIBLE here, so a check box with this style is created hidden and stays so until
// the dialog shows it.
constexpr DWORD kHiddenCheck = WS_TABSTOP | BS_AUTOCHECKBOX;

// The controls are gathered in t in the order of the add, row and check calls and handed over as a
// whole at the end. That order is also the tab order and decides which radio buttons form a group,
// so moving a call changes more than the picture.
void AddLeaderParamTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_LEADER_PARAM, L"IDD_LEADER_PARAM", L"Установка и редактирование выноски", kDialog,
                     R(0, 0, 560, 470), {}};
  // The last two arguments of R are width and height: R(316, 22, 80, 16) ends at x 396 and y 38.
  auto add = [&t](int id, const wchar_t* cls, DWORD style, const wchar_t* text, RECT rc) {
    t.items.push_back({id, cls, style, text, rc});
  };
  // A property row: its caption, its field and its change-for-group check.
  auto row = [&add](int label, const wchar_t* caption, int field, int change, int y) {
    // The caption starts 2 lower than its field and is 2 less tall, so both end level. For y = 22
    // the field spans 22 to 38, and a step of 20 between rows leaves a gap of 4. A label of -1
    // gives the caption no id to look it up by.
    add(label, L"Static", kStatic, caption, R(10, y + 2, 300, 14));
    add(field, L"Edit", kEdit, L"", R(316, y, 80, 16));
    add(change, L"Button", kCheck, L"", R(404, y, 16, 16));
  };
  add(1456, L"Static", kStatic, L"Менять для группы", R(380, 6, 120, 14));
  row(-1, L"Размер текста, ед.черт.", IDC_LEADER_TEXT_HEIGHT, IDC_LEADER_CH_TEXT_HEIGHT, 22);
  row(-1, L"Масш.по Х, отн.ед.", IDC_LEADER_COMPRESSION, IDC_LEADER_CH_COMPRESSION, 42);
  row(-1, L"Расстояние между строками, разм. текста", IDC_LEADER_LINE_SPACING, IDC_LEADER_CH_LINE_SPACING, 62);
  row(-1, L"Размер элемента захвата, ед.черт.", IDC_LEADER_CAPTURE_SIZE, IDC_LEADER_CH_CAPTURE_SIZE, 82);
  // The two unit captions share one rectangle and lack WS_VISIBLE, so both start hidden; showing
  // both at once would draw one over the other.
  add(IDC_LEADER_UNIT_OBJECT, L"Static", WS_TABSTOP, L"- ед.чертежа", R(430, 84, 120, 14));
  add(IDC_LEADER_UNIT_MLEADER, L"Static", WS_TABSTOP, L"- кратность размера стрелки", R(430, 84, 120, 14));
  row(-1, L"Угол поворота строк", IDC_LEADER_ROW_ANGLE, IDC_LEADER_CH_ROW_ANGLE, 102);
  row(-1, L"Список номеров текстовых блоков", IDC_LEADER_BLOCKS, IDC_LEADER_CH_BLOCKS, 122);
  row(1675, L"Ограничение кол.символов на полке", IDC_LEADER_SHELF_CHARS, IDC_LEADER_CH_SHELF_CHARS, 142);
  row(1680, L"Количество колонок", IDC_LEADER_COLUMNS, IDC_LEADER_CH_COLUMNS, 162);
  row(-1, L"Количество вершин", IDC_LEADER_VERTICES, IDC_LEADER_CH_VERTICES, 182);
  add(1457, L"Static", kStatic, L"Менять для группы", R(380, 204, 120, 14));
  auto check = [&add](int label, int id, const wchar_t* caption, int change, int y) {
    // A positive label adds an empty static 2 wide at x 6, ending at 8 and so clear of the check
    // box at 10. A call with 1677 therefore makes three controls, a call with -1 two.
    if (label > 0) add(label, L"Static", kStatic, L"", R(6, y, 2, 14));
    add(id, L"Button", kCheck, caption, R(10, y, 300, 14));
    add(change, L"Button", kCheck, L"", R(404, y, 16, 16));
  };
  check(-1, IDC_LEADER_EMBEDDED, L"Отображать встроенные элементы", IDC_LEADER_CH_EMBEDDED, 220);
  check(1677, IDC_LEADER_TABLE, L"Отобр. в виде таблицы", IDC_LEADER_CH_TABLE, 238);
  check(1681, IDC_LEADER_INVISIBLE, L"Невидимость линий", IDC_LEADER_CH_INVISIBLE, 256);
  check(1684, IDC_LEADER_TWIST, L"Учитывать разворот внутри видового экрана", IDC_LEADER_CH_TWIST, 274);
  check(-1, IDC_LEADER_OWN_LINE, L"Каждый эл-т в одной ячейке", IDC_LEADER_CH_OWN_LINE, 292);
  add(-1, L"Button", kGroupBox, L"Режим захвата KV-элемента", R(10, 312, 300, 48));
  // WS_GROUP starts a radio group that runs to the next control carrying the style, here the
  // change check that follows the second button. Dropping it from either place would join these
  // buttons with their neighbours.
  add(IDC_LEADER_CAPTURE_CROSS, L"Button", kRadio | WS_GROUP, L"пересечение элементом захвата", R(16, 326, 280, 14));
  add(IDC_LEADER_CAPTURE_FRAME, L"Button", kRadio, L"окружение многоугольником", R(16, 342, 280, 14));
  add(IDC_LEADER_CH_CAPTURE_MODE, L"Button", kCheck | WS_GROUP, L"", R(404, 326, 16, 16));
  add(1831, L"Static", kStatic, L"Аннотативность", R(430, 220, 120, 14));
  add(IDC_LEADER_ANNOTATIVE, L"Button", kCheck, L"Аннотативность", R(430, 236, 100, 14));
  add(IDC_LEADER_CH_ANNOTATIVE, L"Button", kCheck, L"", R(534, 236, 16, 16));
  // The height of a drop-down combo box in a template includes its opened list, so 80 is not the
  // height of the closed field. That is why the buttons at y 276 can lie inside this rectangle.
  add(IDC_LEADER_SCALES, L"ComboBox", kCombo, L"", R(430, 256, 100, 80));
  add(IDC_LEADER_CH_SCALES, L"Button", kCheck, L"", R(534, 256, 16, 16));
  add(IDC_LEADER_SCALE_DELETE, L"Button", kPush, L"удалить", R(430, 276, 48, 18));
  add(IDC_LEADER_SCALE_ADD, L"Button", kPush, L"добавить", R(482, 276, 48, 18));
  add(IDC_LEADER_SAVE_CURRENT, L"Button", kHiddenCheck, L"сохранить как текущие", R(430, 300, 120, 14));
  add(-1, L"Button", kGroupBox, L"Тип примитива", R(10, 364, 300, 48));
  // The ids are computed from the type values, so a button's id less IDC_INSERT_MODE_FIRST gives
  // the type it stands for. Changing a type's value moves the id too, and the new id must not meet
  // that of another control.
  add(IDC_INSERT_MODE_FIRST + int{kLeaderObjectType}, L"Button", kRadio | WS_GROUP, L"объект KV", R(16, 378, 90, 14));
  add(IDC_INSERT_MODE_FIRST + int{kMLeaderType}, L"Button", kRadio, L"мультивыноска", R(108, 378, 100, 14));
  add(IDC_INSERT_MODE_FIRST + int{kAssignedMLeaderType}, L"Button", kRadio, L"назначенная м/выноска", R(16, 394, 180, 14));
  add(1458, L"Static", kStatic | WS_GROUP, L"Менять для группы", R(320, 364, 90, 14));
  add(IDC_LEADER_CH_TYPE, L"Button", kCheck, L"", R(404, 378, 16, 16));
  add(-1, L"Static", kStatic, L"Слои групп элементов", R(10, 418, 120, 14));
  add(IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(130, 416, 180, 120));
  add(IDC_LEADER_CH_LAYER_GROUP, L"Button", kCheck, L"", R(316, 416, 16, 16));
  add(-1, L"Static", kStatic, L"Размер элемента захвата равен", R(430, 316, 124, 14));
  add(-1, L"Static", kStatic, L"- длине засечки (наклонной черты) указателя- объекта KV; ", R(430, 330, 124, 28));
  add(-1, L"Static", kStatic, L"- диаметру виртуальной окружности с центром в указательной точке мультивыноски.",
      R(430, 358, 124, 28));
  add(-1, L"Static", kStatic,
      L"Свойства элементов отображаются на выноске, если они пересекаются элементом захвата.", R(430, 386, 124, 28));
  add(IDC_INSERT_MODES, L"Button", kPush, L"Режимы установки", R(340, 416, 100, 20));
  add(IDC_INSERT_SAVE_AS_DEFAULT, L"Button", kPush, L"Сохранить как \"по умолчанию\"", R(10, 442, 170, 22));
  add(IDC_LEADER_DELETE, L"Button", kPush, L"Удалить", R(186, 442, 70, 22));
  add(IDC_LEADER_CAPTURE_ELEMENT, L"Button", kPush, L"Установить доп. элемент захвата", R(262, 442, 170, 22));
  add(IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выполнить", R(440, 416, 110, 22));
  add(IDCANCEL, L"Button", kPush, L"Отказаться", R(440, 442, 110, 22));
  // The template is moved away here. The helpers above write into t by reference, so none of them
  // may be called after this.
  KvAddDialogTemplate(module, std::move(t));
}

// The dialog holds two independent choices: each pair of radio buttons opens with WS_GROUP, and
// the same style on the OK button closes the second pair. Without it on IDC_LABEL_ENT_PICK all
// four buttons would be one group.
void AddLabelPropTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_LABEL_PROP, L"IDD_LABEL_PROP", L"Режимы установки ярлыков", kDialog, R(0, 0, 300, 200),
       {{IDC_LABEL_GROUP_CAPTION, L"Static", kStatic, L"Слои групп элементов ярлыков", R(10, 8, 280, 14)},
        {IDC_LABEL_GROUP, L"ComboBox", kCombo, L"", R(10, 24, 280, 120)},
        {IDC_LABEL_ELEM_BOX, L"Button", kGroupBox, L"Способ задания основного элемента", R(10, 50, 280, 50)},
        {IDC_LABEL_ELEM_PICK, L"Button", kRadio | WS_GROUP, L"указать на чертеже", R(16, 64, 260, 14)},
        {IDC_LABEL_ELEM_LIST, L"Button", kRadio, L"выбрать из списка", R(16, 80, 260, 14)},
        {IDC_LABEL_ENT_BOX, L"Button", kGroupBox, L"Способ задания примитивов-ярлыков", R(10, 106, 280, 50)},
        {IDC_LABEL_ENT_PICK, L"Button", kRadio | WS_GROUP, L"указать на чертеже", R(16, 120, 260, 14)},
        {IDC_LABEL_ENT_PROTOTYPE, L"Button", kRadio, L"сформировать по прототипу", R(16, 136, 260, 14)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON | WS_GROUP, L"OK", R(110, 166, 80, 22)}}});
}

void AddLabelControlTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_LABEL_CONTROL, L"IDD_LABEL_CONTROL", L"Управление ярлыками", kDialog, R(0, 0, 720, 400), {}};
  // LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is on a button below, and
  // LVS_SINGLESEL limits the choice to one row. The list view class belongs to the common
  // controls, which must be initialised before the dialog is created.
  t.items.push_back({IDC_LABEL_CONTROL_LIST, L"SysListView32",
                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, L"",
                     R(10, 10, 700, 300)});
  // Holds only what differs between the buttons; class, style and the height of 22 are given once
  // in the loop below. The three rows start at 316, 344 and 370, so they end at 338, 366 and 392,
  // within the dialog's 400.
  struct Button {
    int id;
    const wchar_t* text;
    int x, y, w;
  };
  const Button buttons[] = {{IDC_LABEL_CONTROL_SELECT, L"Выделить", 10, 316, 85},
                            {IDC_LABEL_CONTROL_UNSELECT, L"Снять", 100, 316, 85},
                            {IDC_LABEL_CONTROL_UNSELECT_ALL, L"Снять всё", 190, 316, 85},
                            {IDC_LABEL_CONTROL_REPAIR, L"Удалить ошибочные связи", 280, 316, 170},
                            {IDC_LABEL_CONTROL_MODELESS, L"M", 460, 316, 30},
                            {IDC_LABEL_CONTROL_ZOOM_OBJECT, L"Приблизить объект", 10, 344, 136},
                            {IDC_LABEL_CONTROL_ZOOM_LINK, L"Приблизить ссылку", 150, 344, 136},
                            {IDC_LABEL_CONTROL_ZOOM_BACK, L"Приблизить обратную ссылку", 290, 344, 136},
                            {IDC_LABEL_CONTROL_SELECT_OBJECT, L"Выделить объект", 10, 370, 136},
                            {IDC_LABEL_CONTROL_SELECT_LINK, L"Выделить ссылку", 150, 370, 136},
                            {IDC_LABEL_CONTROL_SELECT_BACK, L"Выделить обратную ссылку", 290, 370, 136},
                            {IDOK, L"Выход", 560, 344, 136},
                            {IDCANCEL, L"Отказаться", 560, 370, 136}};
  for (const Button& b : buttons) t.items.push_back({b.id, L"Button", kPush, b.text, R(b.x, b.y, b.w, 22)});
  KvAddDialogTemplate(module, std::move(t));
}

// Category and document are separate radio groups of three and two buttons, closed by the next
// controls with WS_GROUP: the heading of the heights and the accept button. The third category
// names only the second document because ZoneFormulaCovers accepts just categories 0 and 1 for
// document 0. LVS_EDITLABELS lets the user type over the first column of the heights list in
// place.
void AddLightningZoneTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_LIGHTNING_ZONE, L"IDD_LIGHTNING_ZONE", L"Установка зоны молниезащиты", kDialog, R(0, 0, 420, 260),
       {{-1, L"Static", kStatic, L"Категория защиты объекта", R(10, 8, 200, 14)},
        {IDC_LPZ_CATEGORY_A, L"Button", kRadio | WS_GROUP, L"А(по док1) или Р=0,999(по Док2)", R(10, 24, 200, 14)},
        {IDC_LPZ_CATEGORY_B, L"Button", kRadio, L"Б(по док1) или Р=0,99(по Док2)", R(10, 40, 200, 14)},
        {IDC_LPZ_CATEGORY_C, L"Button", kRadio, L"Р=0,9(по Док2)", R(10, 56, 200, 14)},
        {-1, L"Static", kStatic | WS_GROUP, L"Высоты молниеприёмников", R(220, 8, 190, 14)},
        {IDC_LPZ_HEIGHTS, L"SysListView32",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
         R(220, 24, 160, 100)},
        {IDC_LPZ_ADD_ROD, L"Button", kPush, L"+", R(386, 24, 24, 22)},
        {-1, L"Static", kStatic, L"Высота защищаемой зоны", R(10, 136, 200, 14)},
        {IDC_LPZ_ZONE_HEIGHT, L"Edit", kEdit, L"", R(220, 134, 80, 18)},
        {-1, L"Static", kStatic, L"Нормативный документ", R(10, 162, 200, 14)},
        {IDC_LPZ_DOCUMENT_1, L"Button", kRadio | WS_GROUP, L"РД34.21.122-87 (Док1)", R(10, 178, 200, 14)},
        {IDC_LPZ_DOCUMENT_2, L"Button", kRadio, L"CO 153-34.21.122-2003 (Док2)", R(10, 194, 200, 14)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON | WS_GROUP, L"Принять", R(220, 226, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(320, 226, 90, 22)}}});
}

}  // namespace

// The builders are local to this file, so a new template is registered only if its builder is
// called here. The four do not rely on one another's order.
void AddAnnotationResources(HINSTANCE module) {
  AddLeaderParamTemplate(module);
  AddLabelPropTemplate(module);
  AddLabelControlTemplate(module);
  AddLightningZoneTemplate(module);
}
