// The dialog templates of the scheme elements of various purpose: the insert dialog, the two group change
// dialogs, the current-transformer selection and its specification marking.
#include "catalogue/ElemSelectDialog.h"
#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "elements/supply/MeasureTransfSelectDialog.h"
#include "elements/supply/SupplyResources.h"
#include "elements/supply/VarSchemeMarking.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

void AddInsertTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = SupplyCatalogueItems();
  const std::vector<KvDialogItem> own = {
      {-1, L"Static", WS_VISIBLE, L"Полюса", R(380, 10, 60, 14)},
      {IDC_SCHEME_COMPOSITION, L"ComboBox", kCombo, L"", R(450, 8, 120, 120)},
      {IDC_SCHEME_SINGLE_POLUS, L"Button", kCheck, L"однополюсные", R(580, 8, 110, 14)},
      {IDC_SCHEME_PEN, L"Button", kCheck, L"PEN", R(380, 30, 50, 14)},
      {IDC_SCHEME_N, L"Button", kCheck, L"N", R(440, 30, 50, 14)},
      {IDC_SCHEME_PE, L"Button", kCheck, L"PE", R(500, 30, 50, 14)},
      {IDC_SCHEME_VIRTUAL_PEN, L"Button", kCheck, L"вирт. PEN", R(380, 48, 70, 14)},
      {IDC_SCHEME_VIRTUAL_N, L"Button", kCheck, L"вирт. N", R(460, 48, 70, 14)},
      {IDC_SCHEME_VIRTUAL_PE, L"Button", kCheck, L"вирт. PE", R(540, 48, 70, 14)},
      {IDC_SCHEME_NETWORK, L"Button", kPush, L"Сеть", R(380, 70, 60, 16)},
  };
  items.insert(items.end(), own.begin(), own.end());
  AddSupplyBottomButtons(items, 240);
  KvAddDialogTemplate(module, {IDD_INSERT_VARSCHEME, L"IDD_INSERT_VARSCHEME",
                               L"Установка и редактирование схемных элементов различного применения", kDialog,
                               R(0, 0, 705, 270), std::move(items)});
}

struct Row {
  int first;
  const wchar_t* caption;
};

// The property rows (three radios "Ф", "И", "П" and the caption), the check boxes and the buttons.
void AddChange(HINSTANCE module, UINT id, const wchar_t* name, const wchar_t* caption, std::initializer_list<Row> rows,
               std::initializer_list<std::pair<int, const wchar_t*>> checks) {
  std::vector<KvDialogItem> items;
  items.push_back({-1, L"Static", WS_VISIBLE, L"=== КАТАЛОЖНЫЕ БАЗОВЫЕ СВОЙСТВА ===", R(10, 4, 300, 14)});
  int y = 22;
  const wchar_t* letters[3] = {L"Ф", L"И", L"П"};
  for (const Row& r : rows) {
    for (int i = 0; i < 3; ++i)
      items.push_back({r.first + i, L"Button", kRadio | (i == 0 ? DWORD(WS_GROUP) : DWORD(0)), letters[i],
                       R(10 + 30 * i, y, 28, 14)});
    items.push_back({-1, L"Static", WS_VISIBLE | WS_GROUP, r.caption, R(105, y, 230, 14)});
    y += 18;
  }
  int cy = 22;
  for (const auto& c : checks) {
    items.push_back({c.first, L"Button", kCheck, c.second, R(360, cy, 220, 14)});
    cy += 16;
  }
  const int bottom = std::max(y, cy) + 10;
  items.push_back({38050, L"Button", kPush, L"Ф", R(10, bottom, 28, 16)});
  items.push_back({38051, L"Button", kPush, L"И", R(40, bottom, 28, 16)});
  items.push_back({38052, L"Button", kPush, L"П", R(70, bottom, 28, 16)});
  items.push_back({IDC_CHANGE_MARKING_FORMAT, L"Button", kPush, L"формат", R(230, bottom, 70, 18)});
  items.push_back({-1, L"Static", WS_VISIBLE, L"для всех свойств", R(105, bottom, 120, 14)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(420, bottom, 70, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(500, bottom, 70, 18)});
  KvAddDialogTemplate(module, {id, name, caption, kDialog, R(0, 0, 631, bottom + 30), std::move(items)});
}

void AddChangeTemplates(HINSTANCE module) {
  AddChange(module, IDD_CHANGE_VARSCHEME, L"IDD_CHANGE_VARSCHEME",
            L"Редактирование свойств схемных элементов различного назначения",
            {{38038, L"класс"}, {38008, L"серия"}, {38029, L"марка"},
             {38011, L"климат. исполнение и категория размещения"}, {38014, L"маркировка взрывозащиты"},
             {38017, L"защита оболчки (IP)"}, {38053, L"Iном"}, {38056, L"Uном"}, {38122, L"способ установки"},
             {38083, L"термическая стойкость"}, {38086, L"динамическая стойкость"}, {38023, L"габариты"},
             {38026, L"производитель, страна"}, {38003, L"остальные свойства"}},
            {{IDC_CHANGE_ACCOUNTING, L"единицы учёта"}, {IDC_CHANGE_CONTACT, L"контакт с соединением"},
             {IDC_CHANGE_SCALE, L"масштаб"}});
  AddChange(module, IDD_CHANGE_MEASURE_TRANSF, L"IDD_CHANGE_MEASURE_TRANSF", L"Редактирование свойств трансформаторов тока",
            {{38038, L"класс"}, {38008, L"серия"}, {38029, L"марка"},
             {38011, L"климат. исполнение и категория размещения"}, {38014, L"маркировка взрывозащиты"},
             {38017, L"защита оболчки (IP)"}, {38053, L"Iном"}, {38056, L"Uном"}, {38122, L"способ установки"},
             {38083, L"термическая стойкость"}, {38086, L"динамическая стойкость"},
             {38089, L"свойства обмоток измерения"}, {38092, L"свойства обмоток защиты"}, {38023, L"габариты"},
             {38026, L"производитель, страна"}, {38003, L"остальные свойства"}},
            {{702, L"контакт с соединением"}, {691, L"масштаб"}});
}

void AddSelectTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items = {
      {IDC_ELEM_LIST, L"SysListView32",
       WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
       R(10, 10, 740, 200)},
  };
  const struct {
    int id;
    const wchar_t* kind;
    const wchar_t* label;
    int x, y;
  } controls[] = {
      {IDC_MT_PRIMARY, L"ListBox", L"Первичные токи", 10, 220},
      {IDC_MT_THERMAL, L"ListBox", L"Токи термической стойкости", 110, 220},
      {IDC_MT_DYNAMIC, L"ListBox", L"Токи динамической стойкости", 210, 220},
      {IDC_MT_MEASURE_INOM, L"ListBox", L"Вторичные токи обмоток измерения", 310, 220},
      {IDC_MT_MEASURE_PRES, L"ListBox", L"Кл.точности обмоток измерения", 410, 220},
      {IDC_MT_MEASURE_SNOM, L"ListBox", L"Номинальная мощность обмоток измерения", 510, 220},
      {IDC_MT_PROTECT_INOM, L"ListBox", L"Вторичные токи обмоток защиты", 310, 320},
      {IDC_MT_PROTECT_PRES, L"ListBox", L"Кл.точности обмоток защиты", 410, 320},
      {IDC_MT_PROTECT_SNOM, L"ListBox", L"Номинальная мощность обмоток защиты", 510, 320},
  };
  for (const auto& c : controls) {
    items.push_back({-1, L"Static", WS_VISIBLE, c.label, R(c.x, c.y, 95, 24)});
    items.push_back({c.id, c.kind, kList, L"", R(c.x, c.y + 26, 95, 60)});
  }
  items.push_back({IDC_MT_MEASURE_SNOM_EDIT, L"Edit", kEdit, L"", R(610, 246, 60, 16)});
  items.push_back({IDC_MT_PROTECT_SNOM_EDIT, L"Edit", kEdit, L"", R(610, 346, 60, 16)});
  const struct {
    int id;
    const wchar_t* label;
    int x, y;
  } combos[] = {{IDC_MT_NORM_WORK, L"Нормативный документ по максимальному рабочему току", 10, 320},
                {IDC_MT_NORM_OVERLOAD, L"Нормативный документ по перегрузке в аварийном режиме", 10, 350},
                {IDC_MT_NORM_THERMAL, L"Нормативный документ по термической стойкости", 10, 380},
                {IDC_MT_NORM_DYNAMIC, L"Нормативный документ по динамической стойкости", 10, 410},
                {IDC_MT_MEASURE_NUMBER, L"№ обм.измер", 680, 220},
                {IDC_MT_PROTECT_NUMBER, L"№ обм.защиты", 680, 320}};
  for (const auto& c : combos) {
    items.push_back({-1, L"Static", WS_VISIBLE, c.label, R(c.x, c.y, c.x < 300 ? 200 : 70, 14)});
    items.push_back({c.id, L"ComboBox", kCombo, L"", R(c.x + (c.x < 300 ? 205 : 0), c.y + (c.x < 300 ? 0 : 16), 70, 120)});
  }
  items.push_back({-1, L"Static", WS_VISIBLE, L"УГО", R(680, 380, 60, 14)});
  items.push_back({IDC_UGO_LIST, L"ListBox", kList, L"", R(680, 396, 70, 40)});
  items.push_back({IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", R(600, 396, 70, 40)});
  items.push_back({-1, L"Static", WS_VISIBLE, L"Редактирование записей в таблице редактируемых базовых свойств",
                   R(10, 440, 400, 14)});
  items.push_back({IDC_ADD_RECORD, L"Button", kPush, L"Добавить", R(10, 456, 90, 18)});
  items.push_back({IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", R(110, 456, 90, 18)});
  items.push_back({IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", R(210, 456, 90, 18)});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(560, 456, 90, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(660, 456, 90, 18)});
  KvAddDialogTemplate(module, {IDD_MEASURE_TRANSF_SELECT, L"IDD_MEASURE_TRANSF_SELECT",
                               L"Выбор измерительного трансформатора", kDialog, R(0, 0, 760, 484), std::move(items)});
}

void AddSpecTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> items;
  const struct {
    int show, caption;
    const wchar_t* text;
  } rows[] = {{44042, 1861, L"точность обмоток измерения"},
              {44043, 1862, L"точность обмоток защиты"},
              {44044, 1863, L"ном.ток обмоток измерения"},
              {44045, 1866, L"ном.ток обмоток защиты"}};
  int y = 10;
  for (const auto& r : rows) {
    items.push_back({r.caption, L"Button", kCheck, L"", R(10, y, 14, 14)});
    items.push_back({r.show, L"Button", kCheck, r.text, R(30, y, 250, 14)});
    y += 18;
  }
  items.push_back({-1, L"Static", WS_VISIBLE,
                   L"Кнопки, расположенные слева от кнопок включения/ отключения признаков отображения свойств, "
                   L"включают/ отключают названия этих свойств",
                   R(10, y, 400, 28)});
  y += 36;
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(240, y, 80, 18)});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(330, y, 80, 18)});
  KvAddDialogTemplate(module, {IDD_MEASURE_TRANSF_SPEC_MARKING, L"IDD_MEASURE_TRANSF_SPEC_MARKING",
                               L"Формирование спецификации для измерительных трансформаторов", kDialog,
                               R(0, 0, 420, y + 28), std::move(items)});
}

}  // namespace

void AddVarSchemeResources(HINSTANCE module) {
  AddInsertTemplate(module);
  AddChangeTemplates(module);
  AddSelectTemplate(module);
  AddSpecTemplate(module);
}
