// The dialog templates of the power sources and transformers: the two insert dialogs, their group change
// dialogs and their resistance dialogs.
#include "elements/supply/SupplyResources.h"

#include <algorithm>

#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/supply/BuildProfilDialog.h"
#include "elements/supply/ConnectPointDialog.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/supply/ResistDialogs.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;

// The catalogue, designation and placement part both insert dialogs share, on the left.
std::vector<KvDialogItem> CatalogueItems() {
  return {
      {-1, L"Static", kStatic, L"Вид", R(10, 10, 60, 14)},
      {IDC_ELEM_KIND, L"ComboBox", kCombo, L"", R(80, 8, 220, 120)},
      {-1, L"Static", kStatic, L"База", R(10, 30, 60, 14)},
      {IDC_ELEM_BASE, L"ComboBox", kCombo, L"", R(80, 28, 220, 120)},
      {-1, L"Static", kStatic, L"Класс", R(10, 50, 60, 14)},
      {IDC_ELEM_CLASS, L"ComboBox", kCombo, L"", R(80, 48, 220, 120)},
      {-1, L"Static", kStatic, L"Таблица", R(10, 70, 60, 14)},
      {IDC_ELEM_TABLE, L"ComboBox", kCombo, L"", R(80, 68, 220, 120)},
      {-1, L"Static", kStatic, L"Серия", R(10, 90, 60, 14)},
      {IDC_ELEM_SERIA, L"ComboBox", kCombo, L"", R(80, 88, 220, 120)},
      {-1, L"Static", kStatic, L"Марка", R(10, 110, 60, 14)},
      {IDC_ELEM_MARK, L"Edit", kEdit, L"", R(80, 108, 220, 16)},
      {IDC_ELEM_BASE_BUTTON, L"Button", kPush, L"БАЗА", R(305, 108, 50, 16)},
      {-1, L"Static", kStatic, L"Обозначение", R(10, 130, 60, 14)},
      {IDC_ELEM_PREFIX, L"Edit", kEdit, L"", R(80, 128, 50, 16)},
      {IDC_ELEM_DESIGNATION, L"Edit", kEdit, L"", R(135, 128, 100, 16)},
      {IDC_ELEM_NEXT_DESIGNATION, L"Button", kPush, L"<<", R(240, 128, 25, 16)},
      {IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", R(10, 152, 120, 16)},
      {IDC_INSERT_MODE_FIRST + 9, L"Button", kRadio, L"произвольный назначенный", R(140, 152, 200, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"Группы слоёв элементов", R(10, 172, 90, 14)},
      {IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(105, 170, 120, 120)},
      {IDC_INSERT_PROJECT_CODE, L"ComboBox", kCombo, L"", R(230, 170, 80, 120)},
      {IDC_INSERT_PROJECT_CODES, L"Button", kPush, L"Проекты", R(315, 170, 55, 16)},
      {IDC_INSERT_DOC_SCALE, L"ComboBox", kCombo, L"", R(10, 190, 90, 120)},
      {IDC_INSERT_BLOCK_SCALE, L"Edit", kEdit, L"", R(110, 190, 60, 16)},
      {IDC_INSERT_MODES, L"Button", kPush, L"Режимы установки", R(180, 190, 120, 16)},
  };
}

// The buttons at the bottom of both insert dialogs.
void AddBottomButtons(std::vector<KvDialogItem>& items, int y) {
  items.push_back({IDC_SUPPLY_COMPOSITION, L"Button", kPush, L"Состав", R(10, y, 80, 18)});
  items.push_back({IDC_SUPPLY_SPECIFICATION, L"Button", kPush, L"Спецификация", R(95, y, 100, 18)});
  items.push_back({IDC_ELEM_GROUP_EDIT, L"Button", kPush, L"Редактирование группы", R(200, y, 150, 18)});
  items.push_back({IDC_INSERT_SAVE_AS_DEFAULT, L"Button", kPush, L"Сохранить как \"по умолчанию\"", R(360, y, 180, 18)});
  items.push_back({IDC_SCHEME_SHORT, L"Button", kPush, L"Условия КЗ", R(550, y - 22, 145, 18)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(550, y, 70, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отменить", R(625, y, 70, 18)});
}

void AddSourceTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = CatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Static", kStatic, L"Выходы", R(380, 10, 100, 14)},
      {IDC_SCHEME_OUTPUTS, L"SysListView32", kReport, L"", R(380, 26, 200, 70)},
      {IDC_SCHEME_ADD_OUTPUT, L"Button", kPush, L"+", R(590, 26, 25, 16)},
      {IDC_SCHEME_REMOVE_OUTPUT, L"Button", kPush, L"-", R(590, 46, 25, 16)},
      {IDC_SCHEME_OUTPUT_NETWORK, L"Button", kPush, L"Вых.сеть", R(620, 26, 70, 16)},
      {IDC_SOURCE_ACTIVE, L"Button", kCheck, L"активный режим", R(380, 104, 200, 16)},
      {IDC_SOURCE_STEADY_SHORT, L"Button", kCheck, L"установившийся режим КЗ", R(380, 124, 200, 16)},
      {-1, L"Static", kStatic, L"Добавочная линейная ЭДС", R(380, 146, 180, 14)},
      {IDC_SUPPLY_ADDED_VOLTAGE, L"Edit", kEdit, L"", R(570, 144, 70, 16)},
      {IDC_SOURCE_RESIST, L"Button", kPush, L"Сопротивления", R(380, 170, 120, 18)},
      {IDC_ELEM_DESIGNED, L"Button", kCheck, L"проектируемый", R(510, 171, 150, 16)},
  };
  items.insert(items.end(), own.begin(), own.end());
  AddBottomButtons(items, 220);
  KvAddDialogTemplate(module, {IDD_INSERT_SOURCE, L"IDD_INSERT_SOURCE", L"Установка и редактирование источника питания",
                               kDialog, R(0, 0, 705, 250), std::move(items)});
}

void AddTransformeTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = CatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Static", kStatic, L"Вход", R(380, 10, 100, 14)},
      {IDC_SCHEME_INPUTS, L"SysListView32", kReport, L"", R(380, 26, 200, 40)},
      {IDC_SCHEME_INPUT_NETWORK, L"Button", kPush, L"Вх.сеть", R(590, 26, 70, 16)},
      {-1, L"Static", kStatic, L"Выходные обмотки", R(380, 72, 120, 14)},
      {IDC_SCHEME_OUTPUTS, L"SysListView32", kReport, L"", R(380, 88, 200, 60)},
      {IDC_SCHEME_OUTPUT_NETWORK, L"Button", kPush, L"Вых.сеть", R(590, 88, 70, 16)},
      {-1, L"Static", kStatic, L"СН", R(590, 110, 30, 14)},
      {IDC_TRANSFORME_ADD_MEDIUM, L"Button", kPush, L"+", R(625, 108, 25, 16)},
      {-1, L"Static", kStatic, L"НН", R(590, 128, 30, 14)},
      {IDC_TRANSFORME_ADD_LOW, L"Button", kPush, L"+", R(625, 126, 25, 16)},
      {-1, L"Static", kStatic, L"НН1,НН2", R(590, 146, 60, 14)},
      {IDC_TRANSFORME_ADD_SPLIT, L"Button", kPush, L"+", R(655, 144, 25, 16)},
      {IDC_TRANSFORME_ACTIVE, L"Button", kCheck, L"активный режим", R(380, 156, 150, 16)},
      {IDC_TRANSFORME_SOURCE_MARK, L"Button", kCheck, L"признак ИП", R(380, 174, 150, 16)},
      {-1, L"Static", kStatic, L"Добавочное линейное выходное напряжение (регулировка), В", R(10, 212, 330, 14)},
      {IDC_SUPPLY_ADDED_VOLTAGE, L"Edit", kEdit, L"", R(345, 210, 70, 16)},
      {IDC_TRANSFORME_RESIST, L"Button", kPush, L"Сопротивления", R(430, 210, 120, 18)},
  };
  items.insert(items.end(), own.begin(), own.end());
  AddBottomButtons(items, 240);
  KvAddDialogTemplate(module, {IDD_INSERT_TRANSFORME, L"IDD_INSERT_TRANSFORME",
                               L"Установка и редактирование преобразователя", kDialog, R(0, 0, 705, 270),
                               std::move(items)});
}

void AddDistribDevTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = CatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Button", kStatic | BS_GROUPBOX, L"Урвень электроснабжения", R(380, 8, 310, 92)},
      {IDC_DISTRIB_GROUP_LEVEL, L"Button", kRadio | WS_GROUP, L"групповой", R(390, 22, 290, 14)},
      {IDC_DISTRIB_DISTRIB_LEVEL, L"Button", kRadio, L"распределительный", R(390, 38, 290, 14)},
      {IDC_DISTRIB_INPUT_LEVEL, L"Button", kRadio, L"вводной для сооружения (встроенного помещения)", R(390, 54, 290, 14)},
      {IDC_DISTRIB_SUBSTATION, L"Button", kRadio, L"РУ н/н на ТП", R(390, 70, 290, 14)},
      {-1, L"Button", kStatic | BS_GROUPBOX | WS_GROUP, L"Свойства сооружения", R(380, 104, 310, 100)},
      {IDC_DISTRIB_PROFILE_TABLE, L"Button", kPush, L"из   таблицы", R(600, 118, 80, 16)},
      {-1, L"Static", kStatic, L"группа", R(390, 120, 80, 14)},
      {IDC_DISTRIB_GROUP, L"Edit", kEdit, L"", R(475, 118, 120, 16)},
      {-1, L"Static", kStatic, L"подгруппа", R(390, 140, 80, 14)},
      {IDC_DISTRIB_SUBGROUP, L"Edit", kEdit, L"", R(475, 138, 205, 16)},
      {-1, L"Static", kStatic, L"профиль", R(390, 160, 80, 14)},
      {IDC_DISTRIB_PROFILE, L"Edit", kEdit, L"", R(475, 158, 205, 16)},
      {-1, L"Static", kStatic, L"помещение/зона", R(390, 180, 80, 14)},
      {IDC_DISTRIB_ROOM, L"Edit", kEdit, L"", R(475, 178, 205, 16)},
      {-1, L"Static", kStatic, L"Ррасч/Руст", R(10, 212, 70, 14)},
      {IDC_DISTRIB_KS_P, L"Edit", kEdit, L"", R(85, 210, 60, 16)},
      {-1, L"Static", kStatic, L"Qрасч/Qуст", R(160, 212, 70, 14)},
      {IDC_DISTRIB_KS_Q, L"Edit", kEdit, L"", R(235, 210, 60, 16)},
      {IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", R(310, 210, 60, 16)},
  };
  items.insert(items.end(), own.begin(), own.end());
  AddBottomButtons(items, 240);
  KvAddDialogTemplate(module, {IDD_INSERT_DISTRIBDEV, L"IDD_INSERT_DISTRIBDEV",
                               L"Установка и редактирование устройства распределения и управления", kDialog,
                               R(0, 0, 705, 270), std::move(items)});
}

void AddBuildProfilTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Группы сооружений", R(10, 8, 200, 14)},
      {IDC_PROFIL_GROUPS, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, L"", R(10, 24, 200, 150)},
      {-1, L"Static", kStatic, L"Подгруппы сооружений/отрасли промышленности", R(220, 8, 300, 14)},
      {IDC_PROFIL_SUBGROUPS, L"ComboBox", kCombo, L"", R(220, 24, 300, 120)},
      {-1, L"Static", kStatic, L"Профиль сооружения/помещения, характеристика производственного сооружения", R(220, 48, 380, 14)},
      {IDC_PROFIL_PROFILES, L"ComboBox", kCombo, L"", R(220, 64, 300, 120)},
      {-1, L"Static", kStatic, L"Помещения/зоны сооружения", R(220, 88, 300, 14)},
      {IDC_PROFIL_ROOMS, L"ComboBox", kCombo, L"", R(220, 104, 300, 120)},
      {2021, L"SysListView32", kReport, L"", R(220, 128, 300, 46)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(370, 184, 70, 18)},
      {IDCANCEL, L"Button", kPush, L"Отменить", R(450, 184, 70, 18)},
  };
  KvAddDialogTemplate(module, {IDD_SET_BUILD_PROFIL, L"IDD_SET_BUILD_PROFIL",
                               L"Установка профиля сооружения (встроенного помещения)", kDialog, R(0, 0, 620, 212),
                               std::move(items)});
}

// One Ф, И, П row.
void AddRow(std::vector<KvDialogItem>& items, const int (&ids)[3], const wchar_t* caption, int& y) {
  items.push_back({-1, L"Static", kStatic, caption, R(10, y, 230, 14)});
  const wchar_t* letters[3] = {L"Ф", L"И", L"П"};
  for (int i = 0; i < 3; ++i)
    items.push_back({ids[i], L"Button", kRadio | (i == 0 ? DWORD(WS_GROUP) : DWORD(0)), letters[i], R(250 + 30 * i, y, 28, 14)});
  y += 18;
}

struct Row {
  int ids[3];
  const wchar_t* caption;
};
struct Flag {
  int id;
  const wchar_t* caption;
};

void AddChangeTemplate(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption,
                       std::initializer_list<Row> rows, std::initializer_list<Flag> flags) {
  std::vector<KvDialogItem> items;
  int y = 10;
  for (const Row& r : rows) AddRow(items, r.ids, r.caption, y);
  int fy = 10;
  for (const Flag& f : flags) {
    items.push_back({f.id, L"Button", kCheck | (fy == 10 ? DWORD(WS_GROUP) : DWORD(0)), f.caption, R(360, fy, 220, 14)});
    fy += 16;
  }
  const int bottom = std::max(y, fy) + 10;
  items.push_back({-1, L"Static", kStatic, L"для всех свойств", R(10, bottom, 230, 14)});
  items.push_back({38050, L"Button", kPush, L"Ф", R(250, bottom, 28, 16)});
  items.push_back({38051, L"Button", kPush, L"И", R(280, bottom, 28, 16)});
  items.push_back({38052, L"Button", kPush, L"П", R(310, bottom, 28, 16)});
  items.push_back({IDC_CHANGE_MARKING_FORMAT, L"Button", kPush, L"формат", R(350, bottom, 70, 18)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(420, bottom, 70, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отменить", R(500, bottom, 70, 18)});
  KvAddDialogTemplate(module, {id, name, caption, kDialog, R(0, 0, 590, bottom + 30), std::move(items)});
}

const Flag kSourceFlags[] = {{IDC_CHANGE_ADDED_EMF, L"доб.ЭДС"},
                             {IDC_CHANGE_SHORT_MODE, L"режим КЗ"},
                             {IDC_CHANGE_SHORT3, L"3-ф КЗ"},
                             {IDC_CHANGE_SHORT1, L"1-ф КЗ"},
                             {IDC_CHANGE_RX, L"отношение R/X"}};

void AddChangeTemplates(HINSTANCE module) {
  const Row mark{{38029, 38030, 38031}, L"марка"};
  const Row power{{38177, 38178, 38179}, L"Pном"};
  AddChangeTemplate(module, IDD_CHANGE_GENER, L"IDD_CHANGE_GENER", L"Редактирование группы генераторов",
                    {mark, power, {{38181, 38182, 38183}, L"коэфф.мощности, cos"},
                     {{38188, 38189, 38190}, L"марка агрегата"}, {{38184, 38185, 38186}, L"схема обмоток"},
                     {{38174, 38175, 38176}, L"частота вращения"}},
                    {kSourceFlags[0], kSourceFlags[1], kSourceFlags[2], kSourceFlags[3], kSourceFlags[4]});
  AddChangeTemplate(module, IDD_CHANGE_SOURCE, L"IDD_CHANGE_SOURCE", L"Редактирование группы источников", {},
                    {kSourceFlags[0], kSourceFlags[1], kSourceFlags[2], kSourceFlags[3], kSourceFlags[4]});
  AddChangeTemplate(module, IDD_CHANGE_TRANSFORME, L"IDD_CHANGE_TRANSFORME", L"Редактирование свойств преобразователя",
                    {mark, {{38177, 38178, 38179}, L"Sном"}, {{38184, 38185, 38186}, L"схема обмоток"},
                     {{38195, 38196, 38197}, L"напряжение КЗ"}, {{38198, 38199, 38200}, L"потери КЗ"},
                     {{38201, 38202, 38203}, L"потери ХХ"}},
                    {{IDC_CHANGE_ADDED_EMF, L"доб.ЭДС"}, {IDC_CHANGE_SOURCE_MARK, L"признак ИП"},
                     {IDC_CHANGE_SHORT3, L"ток 3-ф КЗ на входе"}, {IDC_CHANGE_RX, L"отношение R/X"}});
  AddChangeTemplate(module, IDD_CHANGE_DISTRIBDEV, L"IDD_CHANGE_DISTRIBDEV",
                    L"Редактирование свойств группы устройств распределения и управления",
                    {{{38008, 38009, 38010}, L"серия"}, mark, {{38038, 38039, 38040}, L"класс"}},
                    {{IDC_CHANGE_KS_P, L"Кс на активн. мощность"}, {IDC_CHANGE_KS_Q, L"Кс на реактивн. мощность"}});
}

// Rows of a caption and an edit, one under another.
void AddEdits(std::vector<KvDialogItem>& items, std::initializer_list<Flag> edits, int x, int& y) {
  for (const Flag& e : edits) {
    items.push_back({-1, L"Static", kStatic, e.caption, R(x, y, 380, 14)});
    items.push_back({e.id, L"Edit", kEdit, L"", R(x + 390, y - 2, 80, 16)});
    y += 20;
  }
}

void AddResistTemplates(HINSTANCE module) {
  std::vector<KvDialogItem> source;
  int y = 10;
  AddEdits(source, {{IDC_RESIST_R1, L"прямое активное сопротивление, мОм"},
                    {IDC_RESIST_X1, L"прямое реактивное сопротивление, мОм"},
                    {IDC_RESIST_R0, L"нулевое активное сопротивление, мОм"},
                    {IDC_RESIST_X0, L"нулевое реактивное сопротивление, мОм"}},
           10, y);
  source.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Расчёт Z энергосистемы, по току КЗ выходной цепи",
                    R(5, y, 490, 70)});
  y += 16;
  AddEdits(source, {{IDC_RESIST_SHORT3, L"Ток 3-ф КЗ на  выходе энергосистемы, кА"},
                    {IDC_RESIST_RX, L"Отношение активного сопротивления источника к реактивному"}},
           10, y);
  source.push_back({IDC_RESIST_CALCULATE, L"Button", kPush, L"Вычислить", R(10, y, 90, 18)});
  y += 30;
  source.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(320, y, 80, 18)});
  source.push_back({IDCANCEL, L"Button", kPush, L"Отмена", R(410, y, 80, 18)});
  KvAddDialogTemplate(module, {IDD_RESIST_SOURCE, L"IDD_RESIST_SOURCE", L"Сопротивление источника", kDialog,
                               R(0, 0, 500, y + 28), std::move(source)});

  std::vector<KvDialogItem> gener;
  y = 10;
  AddEdits(gener,
           {{1655, L"относительное индуктивное сверхпереходное сопротивление статора продольное Xd11, о.е."},
            {1864, L"относительное индуктивное переходное сопротивление статора продольное Xd1, о.е."},
            {1866, L"относительное индуктивное  синхронное сопротивление обмотки статора продольное Xd, о.е."},
            {1867, L"относительное индуктивное синхронное сопротивление обмотки статора поперечное Xq, о.е."},
            {1868, L"относительное активное сопротивление статора Rst, о.е."},
            {1869, L"относительное активное сопротивление самовозбуждения Rsv, о.е."},
            {1870, L"относительное реактивное сопротивление самовозбуждения Xsv, о.е."},
            {1656, L"относительное обратное реактивное сопротивление X2, о.е."},
            {1865, L"относительное нулевое реактивное сопротивление X0, о.е."}},
           10, y);
  gener.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(320, y, 80, 18)});
  gener.push_back({IDCANCEL, L"Button", kPush, L"Выйти", R(410, y, 80, 18)});
  KvAddDialogTemplate(module, {IDD_RESIST_GENER, L"IDD_RESIST_GENER", L"Сопротивление источника", kDialog,
                               R(0, 0, 500, y + 28), std::move(gener)});

  std::vector<KvDialogItem> trans;
  y = 10;
  AddEdits(trans, {{1814, L"Активное, R1нн, mОм"}, {1815, L"Рективное, X1нн, mОм"}, {1816, L"Активное R0, mОм"},
                   {1817, L"Рективное X0, mOм"}, {1663, L"Активное R1сн, mОм"}, {1664, L"Рективное X1сн, mОм"},
                   {1665, L"Активное для НН1 R1нн1, mОм"}, {1667, L"Активное для НН2 R1нн2, mОм"},
                   {1668, L"Рективное для НН1 X1нн1, mОм"}, {1666, L"Рективное для НН2 X1нн2, mОм"},
                   {IDC_TRANS_NET_R, L"Активное RПнн, mОм"}, {IDC_TRANS_NET_X, L"Реактивное XПнн, mОм"},
                   {IDC_RESIST_SHORT3, L"Ток 3-фазного КЗ на обмотке ВН, кА"},
                   {IDC_RESIST_RX, L"Отношение активного сопротивления  к реактивному в точке КЗ"}},
           10, y);
  trans.push_back({IDC_TRANS_CALCULATE, L"Button", kPush, L"Вычислить", R(10, y, 90, 18)});
  trans.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(320, y, 80, 18)});
  trans.push_back({IDCANCEL, L"Button", kPush, L"Отмена", R(410, y, 80, 18)});
  KvAddDialogTemplate(module, {IDD_TRANS_NET_RESIST, L"IDD_TRANS_NET_RESIST", L"Сопротивление трансформатора", kDialog,
                               R(0, 0, 500, y + 28), std::move(trans)});
}

}  // namespace

void AddSupplyResources(HINSTANCE module) {
  AddSourceTemplate(module);
  AddTransformeTemplate(module);
  AddDistribDevTemplate(module);
  AddBuildProfilTemplate(module);
  AddChangeTemplates(module);
  AddResistTemplates(module);
  AddConnectPointResources(module);
}

// Connection points: the designation and placement part of the insert dialogs, the ports, and the link.
void AddConnectPointResources(HINSTANCE module) {
  std::vector<KvDialogItem> items = CatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Static", kStatic, L"Вход", R(380, 10, 100, 14)},
      {IDC_SCHEME_INPUTS, L"SysListView32", kReport, L"", R(380, 26, 150, 40)},
      {IDC_SCHEME_INPUT_NETWORK, L"Button", kPush, L"Вх.сеть", R(540, 26, 70, 16)},
      {-1, L"Static", kStatic, L"Выход", R(380, 72, 100, 14)},
      {IDC_SCHEME_OUTPUTS, L"SysListView32", kReport, L"", R(380, 88, 150, 40)},
      {IDC_SCHEME_OUTPUT_NETWORK, L"Button", kPush, L"Вых.сеть", R(540, 88, 70, 16)},
      {IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", R(620, 26, 70, 16)},
      {IDC_SCHEME_KNOT, L"Button", kPush, L"Узел", R(620, 46, 70, 16)},
      {IDC_CONNECT_EMBEDDED, L"Button", kPush, L"Встроенные элементы", R(620, 66, 70, 16)},
      {-1, L"Static", kStatic, L"Путь к файлу связи", R(10, 212, 120, 14)},
      {IDC_CONNECT_LINK_FILE, L"Edit", kEdit, L"", R(135, 210, 420, 16)},
      {IDC_CONNECT_CHOOSE_FILE, L"Button", kPush, L"<<", R(560, 210, 25, 16)},
      {-1, L"Static", kStatic, L"Обозначение точки связи", R(10, 232, 120, 14)},
      {IDC_CONNECT_PEER, L"Edit", kEdit | WS_DISABLED, L"", R(135, 230, 150, 16)},
      {-1, L"Static", kStatic, L"Точки связи", R(10, 252, 120, 14)},
      {IDC_CONNECT_POINTS, L"SysListView32", kReport, L"", R(10, 268, 500, 80)},
      {IDC_CONNECT_GET_LIST, L"Button", kPush, L"Получить список", R(520, 268, 110, 18)},
      {IDC_CONNECT_SAVE_LINKS, L"Button", kPush, L"Сохранить ссылки", R(520, 290, 110, 18)},
      {IDC_CONNECT_COMPOSITION, L"Button", kPush, L"Состав", R(10, 360, 80, 18)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(550, 360, 70, 18)},
      {IDCANCEL, L"Button", kPush, L"Отменить", R(625, 360, 70, 18)},
  };
  items.insert(items.end(), own.begin(), own.end());
  KvAddDialogTemplate(module, {IDD_CONNECT_POINT, L"IDD_CONNECT_POINT", L"Установка точки связи схемы", kDialog,
                               R(0, 0, 705, 390), std::move(items)});
}

// The catalogue part and the bottom buttons for the templates of other files of this folder.
std::vector<KvDialogItem> SupplyCatalogueItems() { return CatalogueItems(); }
void AddSupplyBottomButtons(std::vector<KvDialogItem>& items, int y) { AddBottomButtons(items, y); }
