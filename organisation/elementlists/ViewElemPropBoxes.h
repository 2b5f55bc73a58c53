/*
 * Describes the check boxes as data, so the dialog code can loop over one table instead of naming
 * each control. A row's target and index lead to one bool in ElemInfoSwitches, and its place in
 * the table is also its index in the dialog's option values. Adding a check box for a column
 * therefore takes a row here and a control with the same id in the template.
 */
#pragma once
// The check boxes of the column options dialog (210), in template order by their group boxes: what each
// sets among the element list's switches. The owner-bound ones (the six comparison boxes and the
// control-current column itself) are exchanged with the list dialog directly, the others through options.

#include "organisation/elementlists/ElemInfoColumns.h"

// Column and OwnerColumn both select on[index], and Control selects control[index]. The remaining
// targets each name a single switch. OwnerColumn differs from Column only in being exchanged with
// the list dialog itself. A new value needs its own case in SwitchOf.
enum class ViewElemPropTarget { Column, CoordX, CoordY, Option1356, WithLabels, Control, OwnerColumn };

// Rows are filled by position, both in the macros and in the entries written out in full, so a
// change in the order of fields must be made in all of them.
struct ViewElemPropBox {
  // Control id in the dialog template, used for the data exchange; it has to be unique in the
  // table.
  int id;
  // Not unique: "активная" stands for both column 49 and column 52, so a box has to be looked up
  // by id.
  const wchar_t* text;
  ViewElemPropTarget target;
  // Used as an array index without a range check; it is 0 and unused for the targets that name a
  // single switch.
  int index;          // the column number (Column, OwnerColumn) or the comparison choice (Control)
  const wchar_t* group;  // the group box it stands in; null at the top or outside the boxes
  // Makes the order of rows matter: such a row has to come directly after the box it belongs to.
  bool beside;        // belongs to the box before it (laid out under it)
  int initial;        // template states: 0, kBoxHidden, kBoxDisabled
};

// Separate from the hiding done in CViewElemPropDialog::OnInitDialog, which works from its own
// list of ids; 1357 is in both.
inline constexpr int kBoxHidden = 1;    // not visible in the template
// A disabled box still takes part in the data exchange, so its switch keeps its value.
inline constexpr int kBoxDisabled = 2;  // disabled in the template

// The usual case: a visible, enabled box for one column. For example, VEP_COL(1084, L"Pном", 40,
// kElGroup) ties control 1084 to on[40]. Rows with another target or starting state are written
// out in full.
#define VEP_COL(id, text, col, group) {id, text, ViewElemPropTarget::Column, col, group, false, 0}
// A comparison box with a fixed caption, always placed beside the previous one. VEP_CMP(1170, 0,
// kElGroup) follows the row of kColInom and sets control[0]. The choices run from 0 to 5, one for
// each such box.
#define VEP_CMP(id, choice, group) {id, L"в \"контрольный ток\"", ViewElemPropTarget::Control, choice, group, true, 0}

// Rows name their group box through these constants, so each caption is spelled in one place. In
// the table the rows of one group stand next to each other.
inline constexpr const wchar_t* kGenGroup = L"Общие свойства";
inline constexpr const wchar_t* kPlaceGroup = L"Расположение";
inline constexpr const wchar_t* kGraphGroup = L"Графические свойства";
inline constexpr const wchar_t* kElGroup = L"Установленные электросвойства";
// Holds two runs of the same three captions, columns 49 to 51 and 52 to 54, followed by the
// currents and two of the comparison boxes.
inline constexpr const wchar_t* kCalcGroup = L"Расчётные электросвойства";
inline constexpr const wchar_t* kCountGroup = L"Учет";
inline constexpr const wchar_t* kProjGroup = L"Проект";
inline constexpr const wchar_t* kNodeGroup = L"Свойства узла";
inline constexpr const wchar_t* kRecvGroup = L"Электроприёмники";
inline constexpr const wchar_t* kSwGroup = L"Коммутаторы";
// Four of its rows, 1355 to 1358, are hidden when the dialog opens; the contact, R and X columns
// stay visible.
inline constexpr const wchar_t* kConnGroup = L"Соединения";
// Both of its rows and the frame are hidden when the dialog opens, but their switches are still
// carried through.
inline constexpr const wchar_t* kServiceGroup = L"Служебные свойства";

// The order follows the layout, not the column numbers: 105 comes before 104, and 72 before 69.
// The column is therefore taken from index and never from the position. The position does matter
// for the option values, so those must be filled and read back with the same table.
inline constexpr ViewElemPropBox kViewElemPropBoxes[] = {
    {1067, L"обозначение", ViewElemPropTarget::Column, kColDesignation, nullptr, false, kBoxDisabled},
    VEP_COL(992, L"позиция", kColPosition, nullptr),
    VEP_COL(1584, L"файл", kColFile, kGenGroup),
    VEP_COL(1581, L"формирование схем", kColFamily, kGenGroup),
    VEP_COL(1582, L"группа", kColGroup, kGenGroup),
    VEP_COL(1068, L"вид", kColKind, kGenGroup),
    VEP_COL(1069, L"класс", kColClass, kGenGroup),
    VEP_COL(1070, L"серия ", kColSeries, kGenGroup),
    VEP_COL(1071, L"марка", 15, kGenGroup),
    VEP_COL(423, L"каталожный номер", 72, kGenGroup),
    VEP_COL(988, L"производитель", 69, kGenGroup),
    VEP_COL(990, L"страна", 70, kGenGroup),
    VEP_COL(989, L"каталог", 71, kGenGroup),
    VEP_COL(424, L"стандарт", 73, kGenGroup),
    VEP_COL(993, L"назначение", kColPurpose, kGenGroup),
    VEP_COL(997, L"помещения", kColRooms, kPlaceGroup),
    VEP_COL(995, L"размещение", kColPlacing, kPlaceGroup),
    VEP_COL(996, L"высота установки", 35, kPlaceGroup),
    VEP_COL(1024, L"базовый слой", 60, kGraphGroup),
    VEP_COL(1025, L"слой", 61, kGraphGroup),
    VEP_COL(1026, L"тип линии", 62, kGraphGroup),
    VEP_COL(1027, L"цвет", 63, kGraphGroup),
    VEP_COL(1269, L"УГО", 64, kGraphGroup),
    VEP_COL(1064, L"контакт с соединением", kColContactConn, kGraphGroup),
    VEP_COL(1188, L"размеры", 68, kGraphGroup),
    VEP_COL(1190, L"динамическая длина", 25, kGraphGroup),
    VEP_COL(1189, L"динамическая ширина", 26, kGraphGroup),
    VEP_COL(984, L"Sном", kColSnom, kElGroup),
    VEP_COL(1084, L"Pном", 40, kElGroup),
    VEP_COL(1089, L"Qном", 41, kElGroup),
    VEP_COL(987, L"Uном", 37, kElGroup),
    VEP_COL(1168, L"Iном(Iдоп)", kColInom, kElGroup),
    VEP_CMP(1170, 0, kElGroup),
    VEP_COL(985, L"COSном", 42, kElGroup),
    VEP_COL(994, L"полюса", 36, kElGroup),
    VEP_COL(1080, L"признак расчётн. группов. ЭП, ЛЭП...", 105, kElGroup),
    VEP_COL(1079, L"признак выбора расчётом", 104, kElGroup),
    VEP_COL(1073, L"тип сети", 43, kElGroup),
    VEP_COL(1074, L"ЭДС источника сети", 44, kElGroup),
    VEP_COL(1807, L"прямое активное сопротивление", 45, kElGroup),
    VEP_COL(1808, L"прямое реактивное сопротивление", 46, kElGroup),
    VEP_COL(1320, L"активная", 49, kCalcGroup),
    VEP_COL(1323, L"реактивная", 50, kCalcGroup),
    VEP_COL(1321, L"полная", 51, kCalcGroup),
    VEP_COL(1247, L"активная", 52, kCalcGroup),
    VEP_COL(1252, L"реактивная", 53, kCalcGroup),
    VEP_COL(1322, L"полная", 54, kCalcGroup),
    VEP_COL(1248, L"Is средний по фазам при Uном", kColIsAverage, kCalcGroup),
    VEP_CMP(1250, 1, kCalcGroup),
    VEP_COL(1249, L"Is по макс. загруж. фазе при Uном", kColIsMax, kCalcGroup),
    VEP_CMP(1251, 2, kCalcGroup),
    VEP_COL(1246, L"Is по макс. загруж. фазе при Uфакт", 56, kCalcGroup),
    VEP_COL(1245, L"Is при Uном", 55, kCalcGroup),
    {1811, L"контрольный ток", ViewElemPropTarget::OwnerColumn, kColControlCurrent, nullptr, false, 0},
    VEP_COL(1186, L"длина", kColLength, kCountGroup),
    VEP_COL(1187, L"суммарная длина", kColTotalLength, kCountGroup),
    VEP_COL(1430, L"кол-во эл-тов", kColCount, kCountGroup),
    VEP_COL(1437, L"ед.учёта", 30, kCountGroup),
    VEP_COL(1438, L"режим длины", 31, kCountGroup),
    VEP_COL(1181, L"абсолютн. припуск", 18, kCountGroup),
    VEP_COL(1179, L"относит. припуск", 19, kCountGroup),
    VEP_COL(1072, L"проектируемость", 27, kProjGroup),
    VEP_COL(1088, L"код проекта", 28, kProjGroup),
    VEP_COL(1180, L"габарит L1", 20, nullptr),
    VEP_COL(1182, L"габарит B1", kColB1, nullptr),
    VEP_COL(1183, L"габарит B2", 22, nullptr),
    VEP_COL(1184, L"габарит H1", 23, nullptr),
    VEP_COL(1185, L"габарит H2", 24, nullptr),
    VEP_COL(1377, L"уровень снабжения", 78, kNodeGroup),
    VEP_COL(1374, L"группа сооружения", 79, kNodeGroup),
    VEP_COL(1375, L"п/группа сооружения", 80, kNodeGroup),
    VEP_COL(1376, L"профиль сооружения", 81, kNodeGroup),
    VEP_COL(1087, L"категория", 75, kRecvGroup),
    VEP_COL(1066, L"расчётная группа", 76, kRecvGroup),
    VEP_COL(1075, L"расчётная подгруппа", 77, kRecvGroup),
    VEP_COL(1090, L"КПД", 82, kRecvGroup),
    VEP_COL(1076, L"коэфф.использования", 83, kRecvGroup),
    VEP_COL(1083, L"коэфф.спроса групп.ур", 84, kRecvGroup),
    VEP_COL(1078, L"коэфф.спроса распред.ур.", 85, kRecvGroup),
    VEP_COL(1085, L"коэфф.спроса вводн.ур", 86, kRecvGroup),
    VEP_COL(1086, L"коэфф.спроса ур. ИП", 87, kRecvGroup),
    VEP_COL(1077, L"коэфф.спроса на установл.мощность", 88, kRecvGroup),
    VEP_COL(1466, L"Icn", 89, kSwGroup),
    VEP_COL(1467, L"Icu", 90, kSwGroup),
    VEP_COL(1468, L"Ics", 91, kSwGroup),
    VEP_COL(1461, L"марка расцепителя", 92, kSwGroup),
    VEP_COL(1169, L"ном. ток расцепителя", kColReleaseIn, kSwGroup),
    VEP_CMP(1171, 3, kSwGroup),
    VEP_COL(1463, L"ток настройки I0", 94, kSwGroup),
    VEP_COL(1459, L"ток настройки I1", kColRelease1, kSwGroup),
    VEP_CMP(1470, 4, kSwGroup),
    VEP_COL(1464, L"время настройки Т1", 97, kSwGroup),
    VEP_COL(1458, L"ток настройки I1r", kColRelease1r, kSwGroup),
    VEP_CMP(1471, 5, kSwGroup),
    VEP_COL(1462, L"ток настройки I2", 98, kSwGroup),
    VEP_COL(1465, L"время настройки T2", 99, kSwGroup),
    VEP_COL(1460, L"ток мгнов.расц.", 100, kSwGroup),
    VEP_COL(1469, L"время настройки Т3", 101, kSwGroup),
    VEP_COL(1081, L"состояние (замкн.,разомкн.)", 102, kSwGroup),
    VEP_COL(1082, L"ввод резерва (вводной, секц., обычн.)", 103, kSwGroup),
    VEP_COL(1359, L"граф.контакт с элементом", kColContactElem, kConnGroup),
    VEP_COL(1804, L"R осн. жил по пост. току при Т=20", 108, kConnGroup),
    VEP_COL(1806, L"X при частоте 50", 109, kConnGroup),
    VEP_COL(1355, L"способы прокладки", 106, kConnGroup),
    {1358, L"высоты фрагментов", ViewElemPropTarget::Column, 107, kConnGroup, false, kBoxDisabled},
    {1357, L"включая ярлыки", ViewElemPropTarget::WithLabels, 0, kConnGroup, false, kBoxHidden},
    {1356, L"с расстояниями", ViewElemPropTarget::Option1356, 0, kConnGroup, false, 0},
    {1362, L"коорд. Х", ViewElemPropTarget::CoordX, 0, kServiceGroup, false, 0},
    {1363, L"коорд. Y", ViewElemPropTarget::CoordY, 0, kServiceGroup, false, 0},
    {991, L"тип", ViewElemPropTarget::Column, kColType, nullptr, false, kBoxHidden},
};

#undef VEP_COL
#undef VEP_CMP

// Computed from the table, so loops over the boxes follow when a row is added or removed.
inline constexpr int kViewElemPropBoxCount = sizeof(kViewElemPropBoxes) / sizeof(kViewElemPropBoxes[0]);
