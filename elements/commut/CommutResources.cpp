// The dialog templates of the switching-device dialogs: the device insert dialog, its group change
// dialogs, the selection conditions and the characteristic choice.
#include "elements/commut/CommutResources.h"

#include <algorithm>

#include "elements/commut/CommutSpecMarkingDialog.h"
#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/commut/InsertCommutDialog.h"

#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

void AddConditionTemplate(HINSTANCE module) {
  KvAddDialogTemplate(
      module,
      {IDD_CALC_COMMUT_CONDITION, L"IDD_CALC_COMMUT_CONDITION", L"Расчет аппаратов защиты", kDialog, R(0, 0, 900, 640),
       {{-1, L"Static", kStatic, L"Коэффициент запаса", R(10, 10, 140, 14)},
        {1747, L"Edit", kEdit, L"", R(160, 8, 60, 16)},
        {1797, L"Button", kCheck, L"Нагретое состояние контактов", R(240, 8, 220, 16)},
        {-1, L"Static", kStatic,
         L"Коэффициенты отстройки действуют для LTD-расцепителя, а при его отсутствии - для INST(STD)-расцепителей",
         R(10, 28, 880, 14)},
        {-1, L"Button", kGroupBox, L"КОНТРОЛЬ ПО НОМИНАЛЬНОМУ РАСЧЕТНОМУ ТОКУ", R(10, 46, 440, 130)},
        {-1, L"Static", kStatic, L"Ном.ток расцепителя > К*Расч.ток/Коэф.возврата", R(20, 62, 300, 14)},
        {1772, L"Edit", kEdit, L"", R(330, 60, 60, 16)},
        {1354, L"Button", kCheck & ~WS_VISIBLE, L"Исключить контроль", R(20, 80, 160, 16)},
        {541, L"SysListView32", kReport, L"", R(20, 98, 420, 70)},
        {-1, L"Button", kGroupBox, L"КОНТРОЛЬ ПО ДОПУСТИМОМУ ТОКУ КАБЕЛЯ", R(460, 46, 430, 170)},
        {-1, L"Static", kStatic, L"Ток расцепителя Iр < К*Доп.ток кабеля", R(470, 62, 260, 14)},
        {1773, L"Edit", kEdit, L"", R(740, 60, 60, 16)},
        {1355, L"Button", kCheck, L"Исключить контроль", R(810, 60, 75, 16)},
        {1816, L"Button", kRadio | WS_GROUP, L"использовать номинальный ток расцепителя Iр=Iнр", R(470, 80, 400, 16)},
        {1817, L"Button", kRadio, L"использовать ток трогания (минимальный ток срабатывания) Iр=Iтр",
         R(470, 98, 400, 16)},
        {539, L"SysListView32", kReport | WS_GROUP, L"", R(470, 118, 410, 90)},
        {-1, L"Button", kGroupBox, L"КОНТРОЛЬ ПО ТОКАМ  КЗ", R(10, 222, 880, 260)},
        {1357, L"Button", kCheck, L"Исключить контроль", R(20, 238, 160, 16)},
        {1744, L"Button", kRadio | WS_GROUP, L"по рабочей отключающей способности Icn,Ics", R(20, 256, 330, 16)},
        {-1, L"Static", kStatic, L"Icn(Ics) > Макс. действ. ток КЗ", R(360, 256, 220, 14)},
        {1745, L"Button", kRadio, L"по предельной отключающей способности Icu", R(20, 274, 330, 16)},
        {-1, L"Static", kStatic, L"Icu > Макс. действ. ток КЗ", R(360, 274, 220, 14)},
        {1746, L"Button", kRadio | WS_DISABLED, L"по свойствам внешнего УЗКЗ", R(20, 292, 330, 16)},
        {1748, L"Button", kRadio | WS_DISABLED, L"по макс. включающей способности Icm", R(20, 310, 330, 16)},
        {-1, L"Static", kStatic, L"Icm > Макс. пиков. ток КЗ", R(360, 310, 220, 14)},
        {1749, L"Button", kRadio | WS_DISABLED, L"по термической стойкости Icw", R(20, 328, 330, 16)},
        {-1, L"Static", kStatic, L"Icw > Макс. действ. 1сек ток КЗ", R(360, 328, 220, 14)},
        {-1, L"Button", kGroupBox | WS_GROUP, L"Дополнительно по обеспечения безопасности при КЗ", R(20, 348, 860, 128)},
        {1818, L"Button", kRadio | WS_GROUP,
         L"по заданному времени срабатывания расцепителя при минимальном токе КЗ: ПУЭ7 1.7.79: 0.1, 0.2, 0.4, 0.8, 5 сек",
         R(30, 364, 620, 16)},
        {-1, L"Static", kStatic, L"T=", R(660, 364, 20, 14)},
        {1819, L"Button", kRadio, L"по кратности тока расцепителя к минимальному току КЗ", R(30, 382, 400, 16)},
        {1865, L"Button", kRadio, L"по кратности тока расцепителя к допустимому току кабеля", R(30, 400, 400, 16)},
        {1740, L"Edit", kEdit | WS_GROUP, L"", R(690, 362, 60, 16)},
        {-1, L"Static", kStatic, L"Ном.ток расцепителя < (1/К)*Ток КЗ", R(440, 382, 240, 14)},
        {1743, L"Edit", kEdit, L"", R(690, 380, 60, 16)},
        {543, L"SysListView32", kReport, L"", R(30, 420, 420, 50)},
        {-1, L"Static", kStatic, L"Ном.ток расцепителя < К*Доп.ток кабеля", R(460, 404, 280, 14)},
        {544, L"SysListView32", kReport, L"", R(460, 420, 410, 50)},
        {-1, L"Button", kGroupBox, L"КОНТРОЛЬ ПО ПУСКОВОМУ ТОКУ", R(10, 488, 880, 110)},
        {-1, L"Static", kStatic, L"Ном.ток расцепителя > (1/К)*Пусковой ток", R(20, 504, 280, 14)},
        {1775, L"Edit", kEdit, L"", R(310, 502, 60, 16)},
        {1356, L"Button", kCheck, L"Исключить контроль", R(380, 502, 160, 16)},
        {1686, L"Button", kRadio | WS_GROUP, L"по номинальному току расцепителя Iнр", R(20, 522, 300, 16)},
        {1687, L"Button", kRadio, L"по времени воздействия пускового тока", R(20, 540, 300, 16)},
        {542, L"SysListView32", kReport | WS_GROUP, L"", R(330, 522, 550, 70)},
        {1741, L"Button", kCheck, L"учесть зону длительной временной задержки", R(10, 604, 290, 16)},
        {1742, L"Button", kCheck, L"учесть зону короткой временной задержки", R(310, 604, 290, 16)},
        {1750, L"Button", kCheck, L"учесть зону мгновенной отсечки", R(610, 604, 280, 16)},
        {558, L"Button", kCheck & ~WS_VISIBLE, L"отсройка от тока чувствительности по дуговому КЗ", R(10, 622, 10, 10)},
        {1880, L"Button", kCheck & ~WS_VISIBLE, L"отсройка отключающей способности по ударному току", R(20, 622, 10, 10)},
        {1881, L"Button", kCheck & ~WS_VISIBLE, L"отсройка отключающей способности по дуговому КЗ", R(30, 622, 10, 10)},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Сохранить", R(700, 620, 90, 18)},
        {IDCANCEL, L"Button", kPush, L"Отказаться", R(800, 620, 90, 18)}}});
}

void AddCurveChoiceTemplate(HINSTANCE module) {
  KvAddDialogTemplate(module, {IDD_TCC_NAME_SELECT, L"IDD_TCC_NAME_SELECT", L"Выбор кривой в зоне перегрузки", kDialog,
                               R(0, 0, 309, 176),
                               {{IDC_TCC_LIST, L"SysListView32", kReport | LVS_SINGLESEL, L"", R(7, 7, 295, 136)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(198, 155, 50, 14)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(252, 155, 50, 14)}}});
}

void AddInsertTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Вид", R(10, 10, 60, 14)},
      {IDC_ELEM_KIND, L"ComboBox", kCombo, L"", R(80, 8, 220, 120)},
      {-1, L"Static", kStatic, L"База", R(10, 30, 60, 14)},
      {IDC_ELEM_BASE, L"ComboBox", kCombo, L"", R(80, 28, 220, 120)},
      {-1, L"Static", kStatic, L"Класс", R(10, 50, 60, 14)},
      {IDC_ELEM_CLASS, L"ComboBox", kCombo, L"", R(80, 48, 220, 120)},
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
      {IDC_ELEM_DESIGNED, L"Button", kCheck, L"проектируемый", R(275, 128, 120, 16)},
      {IDC_INSERT_MODE_FIRST, L"Button", kRadio | WS_GROUP, L"блок", R(10, 152, 120, 16)},
      {IDC_INSERT_MODE_FIRST + 9, L"Button", kRadio, L"произвольный назначенный", R(140, 152, 200, 16)},
      {-1, L"Static", kStatic | WS_GROUP, L"Группы слоёв элементов", R(10, 172, 90, 14)},
      {IDC_INSERT_LAYER_GROUP, L"ComboBox", kCombo, L"", R(105, 170, 120, 120)},
      {IDC_INSERT_PROJECT_CODE, L"ComboBox", kCombo, L"", R(230, 170, 90, 120)},
      {IDC_INSERT_PROJECT_CODES, L"Button", kPush, L"Проекты", R(325, 170, 60, 16)},
      {IDC_INSERT_DOC_SCALE, L"ComboBox", kCombo, L"", R(10, 190, 90, 120)},
      {IDC_INSERT_BLOCK_SCALE, L"Edit", kEdit, L"", R(110, 190, 60, 16)},
      {-1, L"Static", kStatic, L"Категория применения", R(420, 10, 150, 14)},
      {IDC_COMMUT_USE_CATEGORY, L"ComboBox", kCombo, L"", R(580, 8, 100, 160)},
      {IDC_COMMUT_CONTACTS_OPEN, L"Button", kCheck, L"контакты коммутатора разомкнуты", R(420, 30, 260, 16)},
      {-1, L"Static", kStatic, L"Коэфф. трансформации Кт. Iзоны=Iкоммут*Кт", R(420, 50, 200, 14)},
      {IDC_COMMUT_TRANSFORM_RATIO, L"Edit", kEdit, L"", R(630, 48, 50, 16)},
      {-1, L"Static", kStatic, L"Температура среды, град", R(420, 70, 200, 14)},
      {IDC_COMMUT_MEDIA_T, L"Edit", kEdit, L"", R(630, 68, 50, 16)},
      {IDC_COMMUT_LTD_ON, L"Button", kCheck, L"расцепитель в зоне длительной задержки введён", R(420, 90, 300, 16)},
      {IDC_COMMUT_STD_ON, L"Button", kCheck, L"расцепитель в зоне короткой задержки введен", R(420, 108, 300, 16)},
      {IDC_COMMUT_STD_I2T_ON, L"Button", kCheck, L"завис.х-ка в зоне короткой задержки включена ", R(420, 126, 300, 16)},
      {IDC_COMMUT_INST_MAIN_ON, L"Button", kCheck, L" расцепитель в зоне мгновенного сраб(осн) введен",
       R(420, 144, 300, 16)},
      {IDC_COMMUT_INST_REZ_ON, L"Button", kCheck, L"расцепитель в зоне мгновенного сраб(рез) введен",
       R(420, 162, 300, 16)},
      {-1, L"Static", kStatic, L"Кол-во последовательных элементных полюсов", R(420, 182, 220, 14)},
      {IDC_COMMUT_SERIES_POLUS, L"Edit", kEdit, L"", R(650, 180, 30, 16)},
      {-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Ввод резерва", R(420, 200, 300, 60)},
      {IDC_COMMUT_RESERVE_FIRST, L"Button", kRadio | WS_GROUP, L"обычный", R(430, 216, 130, 16)},
      {724, L"Button", kRadio, L"секционный", R(570, 216, 130, 16)},
      {722, L"Button", kRadio, L"1-й вводной", R(430, 236, 130, 16)},
      {723, L"Button", kRadio, L"2-ой вводной", R(570, 236, 130, 16)},
      {IDC_COMMUT_CALC_CHOICE, L"Button", kCheck | WS_GROUP, L"выбор расчётом", R(10, 214, 150, 16)},
      {IDC_SCHEME_VIRTUAL_PEN, L"Button", kCheck, L"вирт. PEN", R(10, 234, 80, 16)},
      {IDC_SCHEME_VIRTUAL_N, L"Button", kCheck, L"вирт. N", R(95, 234, 80, 16)},
      {IDC_SCHEME_VIRTUAL_PE, L"Button", kCheck, L"вирт. PE", R(180, 234, 80, 16)},
      {IDC_SCHEME_N, L"Button", kCheck, L"N", R(265, 234, 40, 16)},
      {IDC_SCHEME_COMPOSITION, L"ComboBox", kCombo, L"", R(310, 232, 60, 120)},
      {IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", R(375, 232, 40, 16)},
      {IDC_SCHEME_SINGLE_POLUS, L"Button", kCheck, L"однополюсные устройства", R(10, 254, 180, 16)},
      {IDC_SCHEME_POLUS_BY_SUPPLY, L"Button", kCheck, L"кол-во полюсов в соответствии с питающими полюсами",
       R(10, 274, 330, 16)},
      {-1, L"Static", kStatic, L"Расчётный ток", R(10, 294, 90, 14)},
      {IDC_COMMUT_DESIGN_CURRENT, L"Edit", kEdit, L"", R(110, 292, 60, 16)},
      {IDC_COMMUT_DESIGN_CURRENT_BUTTON, L"Button", kPush, L"<<", R(175, 292, 25, 16)},
      {IDC_COMMUT_FILTER_BY_CURRENT, L"Button", kCheck, L"фильтр по Iрасч", R(210, 292, 130, 16)},
      {-1, L"Static", kStatic, L"Установлено", R(10, 314, 90, 14)},
      {IDC_COMMUT_INSTALLED, L"Static", kStatic, L"", R(110, 314, 300, 30)},
      {IDC_COMMUT_CONDITIONS, L"Button", kPush, L"Условия расчёта", R(420, 270, 140, 18)},
      {IDC_COMMUT_COMPOSITION, L"Button", kPush, L"Состав", R(570, 270, 70, 18)},
      {IDC_INSERT_MARKING_FORMAT, L"Button", kPush, L"Формат", R(645, 270, 70, 18)},
      {IDC_COMMUT_SPECIFICATION, L"Button", kPush, L"Спецификация", R(420, 292, 140, 18)},
      {IDC_ELEM_GROUP_EDIT, L"Button", kPush, L"Редактирование группы", R(570, 292, 150, 18)},
      {IDC_SCHEME_SHORT, L"Button", kPush, L"Условия КЗ", R(420, 314, 140, 18)},
      {IDC_ELEM_EMBEDDED, L"Button", kPush, L"Встроенные элементы", R(570, 314, 150, 18)},
      {IDC_INSERT_SAVE_AS_DEFAULT, L"Button", kPush, L"Сохранить как \"по умолчанию\"", R(420, 350, 180, 18)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(610, 350, 55, 18)},
      {IDCANCEL, L"Button", kPush, L"Отменить", R(670, 350, 55, 18)},
  };
  KvAddDialogTemplate(module, {IDD_INSERT_COMMUT, L"IDD_INSERT_COMMUT",
                               L"Установка и редактирование аппарата защиты и управления", kDialog, R(0, 0, 730, 380),
                               std::move(items)});
}

// The three buttons of a mark at a row.
void AddMark(std::vector<KvDialogItem>& items, const int (&ids)[3], const wchar_t* caption, int y) {
  items.push_back({-1, L"Static", kStatic, caption, R(10, y, 230, 14)});
  const wchar_t* letters[3] = {L"Ф", L"И", L"П"};
  for (int i = 0; i < 3; ++i)
    items.push_back({ids[i], L"Button", kRadio | (i == 0 ? DWORD(WS_GROUP) : DWORD(0)), letters[i], R(250 + 30 * i, y, 28, 14)});
}

// The base rows both change templates show, then the device rows and flags.
void AddChangeTemplate(HINSTANCE module, UINT id, const wchar_t* caption, bool breaker) {
  std::vector<KvDialogItem> items;
  int y = 10;
  const struct {
    int ids[3];
    const wchar_t* caption;
  } baseMarks[] = {{{38038, 38039, 38040}, L"класс"},  {{38008, 38009, 38010}, L"серия"},
                   {{38029, 38030, 38031}, L"марка"},  {{38011, 38012, 38013}, L"климат. исполнение и категория размещения"},
                   {{38023, 38024, 38025}, L"габариты"}, {{38122, 38123, 38124}, L"способ установки"}};
  for (const auto& m : baseMarks) {
    AddMark(items, m.ids, m.caption, y);
    y += 18;
  }
  AddMark(items, {38089, 38090, 38091}, L"Icn/Icu/Ics", y);
  y += 18;
  if (breaker) {
    const struct {
      int ids[3];
      const wchar_t* caption;
    } own[] = {{{38101, 38102, 38103}, L"марка расцепителя"},
               {{38104, 38105, 38106}, L"Iном/Iнастр расцепителя"},
               {{38110, 38111, 38112}, L"все настройки LTD-зоны"},
               {{38113, 38114, 38115}, L"все настройки STD-зоны"},
               {{38116, 38117, 38118}, L"все настройки INST-зоны"},
               {{38119, 38120, 38121}, L"настройки диф.расц."}};
    for (const auto& m : own) {
      AddMark(items, m.ids, m.caption, y);
      y += 18;
    }
  }
  int fy = 10;
  auto flag = [&](int fid, const wchar_t* text) {
    items.push_back({fid, L"Button", kCheck | (fy == 10 ? DWORD(WS_GROUP) : DWORD(0)), text, R(360, fy, 300, 14)});
    fy += 16;
  };
  if (breaker) {
    const struct {
      int id;
      const wchar_t* text;
    } flags[] = {{690, L"LTD-расцепитель"},
                 {688, L"STD-расцепитель"},
                 {689, L"STD-ОЗХ"},
                 {686, L"осн.INST-расцепитель"},
                 {687, L"рез.INST-расцепитель"},
                 {434, L"от тока перегрузки"},
                 {433, L"ном. токов LTD и STD-расцепителей от тока чувствительности"},
                 {435, L"Котс. от пускового тока"},
                 {436, L"тип отстройки от пускового тока"},
                 {437, L"ток отстройки от Iдоп кабеля"},
                 {693, L"разомкнутое состояние"},
                 {1736, L"кол-во послед-но соедн. полюсов"},
                 {715, L"кратность I1-I3"},
                 {716, L"кратность I1-I2"}};
    for (const auto& f : flags) flag(f.id, f.text);
  }
  flag(909, L"температура среды");
  flag(287, L"состав");
  const int bottom = std::max(y, fy) + 10;
  items.push_back({-1, L"Static", kStatic, L"для всех свойств", R(10, bottom, 230, 14)});
  items.push_back({38050, L"Button", kPush, L"Ф", R(250, bottom, 28, 16)});
  items.push_back({38051, L"Button", kPush, L"И", R(280, bottom, 28, 16)});
  items.push_back({38052, L"Button", kPush, L"П", R(310, bottom, 28, 16)});
  items.push_back({IDC_CHANGE_MARKING_FORMAT, L"Button", kPush, L"формат", R(350, bottom, 70, 18)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(500, bottom, 70, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отменить", R(580, bottom, 70, 18)});
  KvAddDialogTemplate(module, {id, breaker ? L"IDD_CIRCUIT_BREAKERS_CHANGE" : L"IDD_FUZES_CHANGE", caption, kDialog,
                               R(0, 0, 670, bottom + 30), std::move(items)});
}

}  // namespace

void AddCommutResources(HINSTANCE module) {
  AddCommutDialogsResources(module);
  AddConditionTemplate(module);
  AddCurveChoiceTemplate(module);
  AddInsertTemplate(module);
  AddChangeTemplate(module, IDD_CIRCUIT_BREAKERS_CHANGE, L"Редактирование группы автоматических выключателей", true);
  AddChangeTemplate(module, IDD_FUZES_CHANGE, L"Редактирование группы предохранителей / плавких вставок", false);
}
