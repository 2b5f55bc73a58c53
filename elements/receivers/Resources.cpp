// The dialog templates of rooms and of luminaire placement: the room dialog, the luminaire parameters and
// the geometry of a uniform layout.
#include "elements/receivers/EDParamDialog.h"
#include "elements/receivers/ElemPlaceGeomDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/InsertRoomDialog.h"
#include "elements/receivers/LumParamDialog.h"
#include "elements/receivers/LuminarePropertySetDialog.h"
#include "elements/receivers/ReceiverSelectDialogs.h"
#include "elements/receivers/ReceiversChangeDialog.h"
#include <vector>

#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// An edit that shows a value without letting the user type into it: the room's area and perimeter,
// the derived figures of a layout, the name of a text style.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;

// Registers the room dialog. WS_GROUP splits the radios into two groups: the 2D-polyline button
// stands alone, and the rectangle starts a second group with the contour and the existing outline.
// Those three follow the order of the modes in CollectOutlineElems: 0 draws a rectangle, 1 a
// contour, another value takes a selection. The "Маркировка" frame carries WS_GROUP too and so
// ends that group. Captions have the id -1 because no code needs to find them.
void AddInsertRoomTemplate(HINSTANCE module) {
  // The "ГИ" boxes mark the properties that a group edit may change, as the note near the bottom
  // tells the user. Rows are 22 units apart, yet the combo boxes are 120 high: the height of a
  // drop-down combo box includes its opened list.
  KvAddDialogTemplate(
      module,
      {IDD_INSERT_ROOM, L"IDD_INSERT_ROOM", L"Установка помещения", kDialog, R(0, 0, 430, 330),
       {{-1, L"Static", kStatic, L"Номер (обозначение)", R(10, 10, 130, 14)},
        {IDC_ROOM_NUMBER, L"Edit", kEdit, L"", R(150, 8, 140, 16)},
        {IDC_ROOM_NUMBER_FROM_SCREEN, L"Button", kCheck, L"с экрана", R(300, 8, 80, 16)},
        {-1, L"Static", kStatic, L"Номер этажа", R(10, 32, 130, 14)},
        {IDC_ROOM_FLOOR, L"Edit", kEdit, L"", R(150, 30, 140, 16)},
        {IDC_ROOM_FLOOR_GROUP, L"Button", kCheck, L"ГИ", R(300, 30, 40, 16)},
        {-1, L"Static", kStatic, L"Наименование по БТИ", R(10, 54, 130, 14)},
        {IDC_ROOM_NAME, L"Edit", kEdit, L"", R(150, 52, 140, 16)},
        {IDC_ROOM_NAME_FROM_SCREEN, L"Button", kCheck, L"с экрана", R(300, 52, 80, 16)},
        {-1, L"Static", kStatic, L"S=", R(10, 76, 20, 14)},
        {IDC_ROOM_AREA, L"Edit", kReadOnly, L"", R(32, 74, 70, 16)},
        {-1, L"Static", kStatic, L"P=", R(110, 76, 20, 14)},
        {IDC_ROOM_PERIMETER, L"Edit", kReadOnly, L"", R(132, 74, 70, 16)},
        {-1, L"Static", kStatic, L"H=", R(210, 76, 20, 14)},
        {IDC_ROOM_HEIGHT, L"Edit", kEdit, L"", R(232, 74, 60, 16)},
        {IDC_ROOM_HEIGHT_GROUP, L"Button", kCheck, L"ГИ", R(300, 74, 40, 16)},
        {-1, L"Static", kStatic, L"Группы слоёв", R(10, 98, 130, 14)},
        {IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(150, 96, 140, 120)},
        {IDC_INSERT_PROJECT_CODE, L"ComboBox", kCombo, L"", R(150, 118, 140, 120)},
        {IDC_INSERT_PROJECT_CODES, L"Button", kPush, L"Проекты", R(300, 118, 60, 16)},
        {IDC_ROOM_LAYER_GROUP_FLAG, L"Button", kCheck, L"ГИ", R(300, 96, 40, 16)},
        {IDC_INSERT_MODE_FIRST + 8, L"Button", kRadio | WS_GROUP, L"2D-полилиния", R(10, 120, 130, 16)},
        {IDC_ROOM_RECTANGLE, L"Button", kRadio | WS_GROUP, L"прямоугольник", R(10, 144, 120, 16)},
        {IDC_ROOM_CONTOUR, L"Button", kRadio, L"контур", R(140, 144, 100, 16)},
        {IDC_ROOM_EXISTING, L"Button", kRadio, L"назначение", R(250, 144, 100, 16)},
        {-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Маркировка", R(10, 168, 410, 40)},
        {IDC_ROOM_COMPOSITION, L"Button", kPush, L"Состав ", R(20, 184, 90, 18)},
        {IDC_ROOM_FORMAT, L"Button", kPush, L"Формат", R(120, 184, 90, 18)},
        {IDC_ROOM_ZONE, L"Button", kPush, L"Добавить/редактировать расчетную зону", R(10, 216, 250, 18)},
        {IDC_ROOM_ZONE_GROUP, L"Button", kCheck, L"ГИ", R(270, 216, 40, 18)},
        {IDC_ROOM_ZONE_DELETE, L"Button", kPush, L"Удалить расчетную зону", R(10, 240, 250, 18)},
        {-1, L"Static", kStatic, L"ГИ - признаки группового изменения свойств", R(10, 268, 300, 14)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(230, 298, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(330, 298, 90, 22)}}});
}

// Registers the luminaire parameters. Captions with a line break are 28 units high, twice the
// usual 14, and each edit beside a one-line caption starts 2 units higher so that the texts line
// up: caption at 34, edit at 32. The frame runs from 78 to 168 and takes in the tilt and the
// azimuth of the optical axis; the azimuth of the longitudinal axis lies below it at 176.
void AddLuminarePropertiesTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_LUMINARE_PROPERTIES, L"IDD_LUMINARE_PROPERTIES", L"Установка параметров светильников", kDialog,
       R(0, 0, 400, 250),
       {{IDC_LUM_LONG_ROTATION, L"Button", kCheck, L"разворот оси в продольной плоскости", R(10, 10, 300, 16)},
        {IDC_LUM_LONG_ROTATION_HELP, L"Button", kPush, L"?", R(320, 10, 30, 16)},
        {-1, L"Static", kStatic, L"Продлить ось до высоты, м", R(10, 34, 250, 14)},
        {IDC_LUM_EXTENSION, L"Edit", kEdit, L"", R(270, 32, 80, 16)},
        {-1, L"Static", kStatic, L"Коэффициент запаса", R(10, 56, 250, 14)},
        {IDC_LUM_MAINTENANCE, L"Edit", kEdit, L"", R(270, 54, 80, 16)},
        {-1, L"Button", kStatic | BS_GROUPBOX, L"Положение оптической оси", R(10, 78, 380, 90)},
        {-1, L"Static", kStatic, L"Наклон к горизонту, град\n(по часом от гориз. пл-ти.)", R(20, 94, 240, 28)},
        {IDC_LUM_TILT, L"Edit", kEdit, L"", R(270, 96, 80, 16)},
        {-1, L"Static", kStatic, L"Азимут, град\n(по часам от оси +Y)", R(20, 128, 240, 28)},
        {IDC_LUM_AZIMUTH, L"Edit", kEdit, L"", R(270, 130, 80, 16)},
        {-1, L"Static", kStatic, L"Азимут прод.оси, град\n(по часам от оси +Y)", R(10, 176, 250, 28)},
        {IDC_LUM_LONG_AZIMUTH, L"Edit", kEdit, L"", R(270, 178, 80, 16)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(200, 218, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(300, 218, 90, 22)}}});
}

// Registers the layout geometry. The total and the number of rows can be typed; the elements per
// row, the pitches and the edge distances are read-only results. There are two independent
// choices, how elements spread over the rows and where the row count comes from, so the first
// radio of each pair carries WS_GROUP. Without it on the second pair, pressing one of its buttons
// would clear the choice made in the first.
void AddElemPlaceGeomTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_PLACE_GEOM, L"IDD_ELEM_PLACE_GEOM", L"Геометрия размещения элементов", kDialog, R(0, 0, 440, 300),
       {{-1, L"Static", kStatic, L"общее кол. эл-тов", R(10, 10, 200, 14)},
        {IDC_PLACE_TOTAL, L"Edit", kEdit, L"", R(220, 8, 80, 16)},
        {-1, L"Static", kStatic, L"кол. рядов", R(10, 32, 200, 14)},
        {IDC_PLACE_ROWS, L"Edit", kEdit, L"", R(220, 30, 80, 16)},
        {-1, L"Static", kStatic, L"эл-тов в ряду", R(10, 54, 200, 14)},
        {IDC_PLACE_PER_ROW, L"Edit", kReadOnly, L"", R(220, 52, 80, 16)},
        {-1, L"Static", kStatic, L"расстояние между рядами, м", R(10, 76, 200, 14)},
        {IDC_PLACE_ROW_PITCH, L"Edit", kReadOnly, L"", R(220, 74, 80, 16)},
        {-1, L"Static", kStatic, L"расстояние между эл-тами в ряду, м", R(10, 98, 200, 14)},
        {IDC_PLACE_ELEM_PITCH, L"Edit", kReadOnly, L"", R(220, 96, 80, 16)},
        {-1, L"Static", kStatic, L"расстояние до первого ряда, м", R(10, 120, 200, 14)},
        {IDC_PLACE_ROW_EDGE, L"Edit", kReadOnly, L"", R(220, 118, 80, 16)},
        {-1, L"Static", kStatic, L"расстояние до первого эл-та, м", R(10, 142, 200, 14)},
        {IDC_PLACE_ELEM_EDGE, L"Edit", kReadOnly, L"", R(220, 140, 80, 16)},
        {-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Размещение рядов и элементов", R(10, 164, 420, 44)},
        {IDC_PLACE_ANY_PER_ROW, L"Button", kRadio | WS_GROUP, L"равномерно с произвольным кол-вом эл-тов в ряду",
         R(20, 176, 400, 14)},
        {IDC_PLACE_SAME_PER_ROW, L"Button", kRadio, L"равномерно с равным кол-вом эл-тов в ряду", R(20, 192, 400, 14)},
        {-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Кол-во рядов", R(10, 212, 420, 30)},
        {IDC_PLACE_ROWS_COMPUTED, L"Button", kRadio | WS_GROUP, L"определить расчётом", R(20, 224, 180, 14)},
        {IDC_PLACE_ROWS_GIVEN, L"Button", kRadio, L"задать", R(220, 224, 180, 14)},
        {-1, L"Static", kStatic, L"Ряд - размещение элементов вдоль заданной линии направления", R(10, 248, 420, 14)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(240, 270, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(340, 270, 90, 22)}}});
}

// Registers the three motor figures, each open to typing, with the "БАЗА" button as a separate
// command beside the two closing buttons. BS_DEFPUSHBUTTON lets Enter press "Принять".
void AddEDParamTemplate(HINSTANCE module) {
  KvAddDialogTemplate(module,
                      {IDD_ED_PARAM, L"IDD_ED_PARAM", L"Параметры ЭД", kDialog, R(0, 0, 360, 130),
                       {{-1, L"Static", kStatic, L"Синхронная частота вращения", R(10, 10, 220, 14)},
                        {IDC_ED_SYNC_SPEED, L"Edit", kEdit, L"", R(240, 8, 80, 16)},
                        {-1, L"Static", kStatic, L"Номинальная частота вращения", R(10, 32, 220, 14)},
                        {IDC_ED_NOMINAL_SPEED, L"Edit", kEdit, L"", R(240, 30, 80, 16)},
                        {-1, L"Static", kStatic, L"Кратность пускового момента", R(10, 54, 220, 14)},
                        {IDC_ED_TORQUE_RATIO, L"Edit", kEdit, L"", R(240, 52, 80, 16)},
                        {IDC_ED_CATALOG, L"Button", kPush, L"БАЗА", R(10, 96, 90, 22)},
                        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(160, 96, 90, 22)},
                        {IDCANCEL, L"Button", kPush, L"Отказаться", R(260, 96, 90, 22)}}});
}

// Dialog 206: the Ф, И, П rows of the catalogue properties, the lamp mark, the primitive's change flags, then the
// check boxes of the receiver properties and of the luminaire object in two columns.
void AddReceiversChangeTemplate(HINSTANCE module) {
  // Built in loops rather than as one literal, because the rows and columns repeat a pattern and
  // differ in ids and captions.
  std::vector<KvDialogItem> items;
  int y = 8;
  // The ids stand here row by row because they can't be derived from the first: Qном has 38180,
  // 38184 and 38185, with cos taking the numbers between. Their order in a row gives the stored
  // state, 0 for Ф, 1 for И and 2 for П, so swapping two ids would swap their meaning.
  const struct {
    int first, second, third;
    const wchar_t* caption;
  } rows[] = {{38038, 38039, 38040, L"класс"},        {38008, 38009, 38010, L"серия"},
              {38029, 38030, 38031, L"марка"},        {38026, 38027, 38028, L"производитель, страна"},
              {38056, 38057, 38058, L"Uном"},         {38177, 38178, 38179, L"мощность"},
              {38180, 38184, 38185, L"Qном"},         {38181, 38182, 38183, L"cos"},
              {IDC_LAMP_MARK_F, IDC_LAMP_MARK_I, IDC_LAMP_MARK_P, L"марка лампы"}};
  // Each row becomes a caption and three radios. WS_GROUP on the first radio starts a new group
  // per row; without it, a press in one row would clear another. Nine rows 18 units apart from 8
  // leave y at 170 for the controls below.
  for (const auto& r : rows) {
    items.push_back({-1, L"Static", kStatic, r.caption, R(10, y, 150, 14)});
    items.push_back({r.first, L"Button", kRadio | WS_GROUP, L"Ф", R(170, y, 30, 14)});
    items.push_back({r.second, L"Button", kRadio, L"И", R(205, y, 30, 14)});
    items.push_back({r.third, L"Button", kRadio, L"П", R(240, y, 30, 14)});
    y += 18;
  }
  // WS_GROUP on this check box ends the lamp-mark radio group, the last one made by the loop.
  items.push_back({38041, L"Button", kCheck | WS_GROUP, L"таблица", R(10, y, 150, 14)});
  items.push_back({-1, L"Static", kStatic, L"для всех свойств", R(10, y + 18, 150, 14)});
  // These three ids are the ones in the message map of CReceiversChangeDialog; a press there sets
  // each row it covers to the button's state.
  items.push_back({38050, L"Button", kPush, L"Ф", R(170, y + 18, 30, 16)});
  items.push_back({38051, L"Button", kPush, L"И", R(205, y + 18, 30, 16)});
  items.push_back({38052, L"Button", kPush, L"П", R(240, y + 18, 30, 16)});
  // The change flags of the element's primitive.
  const struct {
    int id;
    const wchar_t* caption;
  } commonChecks[] = {{622, L"тип примитива"}, {6661, L"УГО"}, {691, L"масштаб УГО"}, {1604, L"группа слоёв"}};
  // With y at 170 the column starts at 212, clear of the push buttons at 188 to 204, and its four
  // boxes end at 274.
  int cy = y + 42;
  for (const auto& c : commonChecks) {
    items.push_back({c.id, L"Button", kCheck, c.caption, R(10, cy, 150, 14)});
    cy += 16;
  }
  // The ids must match kReceiverFlagIDs, since DoDataExchange finds the boxes by id; the order
  // here settles just the layout. Box 283 speaks for the group and the subgroup, and 644 for the
  // four knot marks, because SyncLinkedFlags copies them on. A flag whose id isn't listed here
  // keeps its value, as the exchange passes over controls it can't find.
  const struct {
    int id;
    const wchar_t* caption;
  } receiverChecks[] = {{241, L"Uном ? уточнить"}, {395, L"учёт мощности"}, {283, L"расчётная группа, подгрупа"},
                        {644, L"группа, подгруппа, профиль сооружения"}, {521, L"размещение"},
                        {38211, L"назначение"}, {495, L"использование КПД"}, {526, L"Ки"}, {531, L"Кс1 групповой"},
                        {527, L"Кс1 распред."}, {529, L"Кс1 вводной"}, {530, L"Кс1 ТП"},
                        {588, L"Kc на уст.мощность"}, {591, L"значение КПД"}, {598, L"коэффициент запаса"},
                        {1638, L"угол наклона оси"}, {1639, L"азимут оси"}, {1883, L"азимут продольной оси"},
                        {642, L"высота конца оси"}, {247, L"порядок разворота оси"}, {643, L"группа применительно"},
                        {38210, L"высота установки"}, {732, L"пусковой режим"}, {733, L"режим генератора"},
                        {740, L"расчётная групповая нагрузка"}, {1885, L"расч.категория"}, {441, L"резерв"}};
  // 27 boxes at 16 units put the last at 424, ending at 438. Two more would fit the dialog's
  // height of 480; a third would end at 486 and needs a taller dialog.
  int ry = 8;
  for (const auto& c : receiverChecks) {
    items.push_back({c.id, L"Button", kCheck, c.caption, R(290, ry, 230, 14)});
    ry += 16;
  }
  // Same ids as kLumObjectFlagIDs, again matched by id. A new entry needs a place in both tables
  // and a larger kLumObjectFlagCount.
  const struct {
    int id;
    const wchar_t* caption;
  } lumChecks[] = {{421, L"габариты объекта-светильника"}, {486, L"стрелка в конце оптической оси"},
                   {492, L"длина стрелки"}, {1881, L"угол стрелки"}, {1879, L"цвет оптической оси"},
                   {666, L"угол наклона оптической оси"}, {1884, L"азимут оптической оси"},
                   {589, L"расстояние до светильника"}, {1880, L"цвет"}, {599, L"стиль"}, {626, L"высота"},
                   {590, L"освещенность от светильника"}, {422, L"размещение вдоль оптической оси"}};
  // The third column starts at the top again. At x 530 it clears the receiver column, which ends
  // at 520, and its own end at 760 stays inside the width of 770.
  int ly = 8;
  for (const auto& c : lumChecks) {
    items.push_back({c.id, L"Button", kCheck, c.caption, R(530, ly, 230, 14)});
    ly += 16;
  }
  // The closing buttons stand at the foot of the third column, whose 13 boxes end at 214, so that
  // column has the most room to grow.
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(570, 450, 90, 22)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(670, 450, 90, 22)});
  // The vector is moved into the template, so items mustn't be used after this call.
  KvAddDialogTemplate(module, {IDD_RECEIVERS_CHANGE, L"IDD_RECEIVERS_CHANGE", L"Редактирование электроприёмников",
                               kDialog, R(0, 0, 770, 480), std::move(items)});
}

// Registers the drawing properties of the luminaire object. The dimensions, the arrow and the text
// each have a frame, and controls belong to a frame by position alone: the arrow frame spans 100
// to 180, so its last edit at 154 to 170 lies inside. Moving a frame means moving its controls by
// the same amount. The text style is read-only and is chosen through the "<<" button next to it,
// which keeps typed names out of the field.
void AddLumParamTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_LUM_PARAM, L"IDD_LUM_PARAM", L"Свойства объекта-светильника", kDialog, R(0, 0, 520, 330),
       {{-1, L"Button", kStatic | BS_GROUPBOX, L"Габариты, ед.чертежа", R(10, 8, 240, 90)},
        {-1, L"Static", kStatic, L"FL=", R(20, 26, 30, 14)},
        {IDC_LUMP_LENGTH, L"Edit", kEdit, L"", R(55, 24, 80, 16)},
        {-1, L"Static", kStatic, L"FB=", R(20, 46, 30, 14)},
        {IDC_LUMP_WIDTH, L"Edit", kEdit, L"", R(55, 44, 80, 16)},
        {-1, L"Static", kStatic, L"FH=", R(20, 66, 30, 14)},
        {IDC_LUMP_HEIGHT, L"Edit", kEdit, L"", R(55, 64, 80, 16)},
        {-1, L"Static", kStatic, L"Нулевые значения означают, что габариты определяются значениями LхBхH=500х500х200мм",
         R(260, 10, 250, 40)},
        {-1, L"Static", kStatic,
         L"Соотношение габаритов FL и FB должны соответствовать соотношению габаритов вдоль и поперек продольной "
         L"плоскости светильника соответственно.",
         R(260, 52, 250, 44)},
        {IDC_LUMP_SHOW_TILT, L"Button", kCheck, L"угол наклона к горизонту, град", R(10, 104, 240, 14)},
        {IDC_LUMP_SHOW_AZIMUTH, L"Button", kCheck, L"азимут, град", R(10, 120, 240, 14)},
        {IDC_LUMP_SHOW_DISTANCE, L"Button", kCheck, L"расстояние до светильника, м", R(10, 136, 240, 14)},
        {IDC_LUMP_SHOW_ILLUMINANCE, L"Button", kCheck, L"освещённость от светильника, лк", R(10, 152, 240, 14)},
        {IDC_LUMP_ALONG_AXIS, L"Button", kCheck, L"наклон и азимут вдоль оси", R(10, 168, 240, 14)},
        {-1, L"Button", kStatic | BS_GROUPBOX, L"Стрелка на конце оптической оси", R(260, 100, 250, 80)},
        {IDC_LUMP_ARROW, L"Button", kCheck, L"отображать", R(270, 116, 200, 14)},
        {-1, L"Static", kStatic, L"Длина стрелки, ед.чертежа", R(270, 136, 150, 14)},
        {IDC_LUMP_ARROW_LENGTH, L"Edit", kEdit, L"", R(430, 134, 70, 16)},
        {-1, L"Static", kStatic, L"Угол стрелки, град", R(270, 156, 150, 14)},
        {IDC_LUMP_ARROW_ANGLE, L"Edit", kEdit, L"", R(430, 154, 70, 16)},
        {-1, L"Static", kStatic, L"Цвет оптической оси", R(10, 192, 150, 14)},
        {IDC_LUMP_AXIS_COLOR, L"ComboBox", kCombo, L"", R(170, 190, 120, 120)},
        {-1, L"Button", kStatic | BS_GROUPBOX, L"Свойства текста", R(10, 214, 500, 70)},
        {-1, L"Static", kStatic, L"Цвет", R(20, 232, 60, 14)},
        {IDC_LUMP_TEXT_COLOR, L"ComboBox", kCombo, L"", R(90, 230, 120, 120)},
        {-1, L"Static", kStatic, L"Высота", R(230, 232, 60, 14)},
        {IDC_LUMP_TEXT_HEIGHT, L"Edit", kEdit, L"", R(300, 230, 70, 16)},
        {-1, L"Static", kStatic, L"Стиль", R(20, 256, 60, 14)},
        {IDC_LUMP_TEXT_STYLE, L"Edit", kReadOnly, L"", R(90, 254, 180, 16)},
        {IDC_LUMP_CHOOSE_STYLE, L"Button", kPush, L"<<", R(280, 254, 30, 16)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(320, 296, 90, 22)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(420, 296, 90, 22)}}});
}

}  // namespace

// Registers the templates of this group of dialogs under one module. The dialog classes name their
// template by id, as CReceiversChangeDialog does with IDD_RECEIVERS_CHANGE, so this has to run
// before the first of them is shown. The calls don't depend on one another, and their order is
// free.
void AddReceiverResources(HINSTANCE module) {
  AddInsertReceiverTemplate(module);
  AddLumParamTemplate(module);
  AddReceiversChangeTemplate(module);
  AddEDParamTemplate(module);
  AddInsertRoomTemplate(module);
  AddLuminarePropertiesTemplate(module);
  AddElemPlaceGeomTemplate(module);
}
