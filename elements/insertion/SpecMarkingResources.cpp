/*
 * Lays out and registers two specification dialogs, one for plain elements and one for scheme
 * elements. Each is a single vertical list of check box rows, framed by specification column.
 * AddSpecMarkingChecks walks kColumns and kColumnOrder side by side while y moves down the dialog,
 * and the scheme variant appends a frame of electrical properties. AddSpecMarkingResources then
 * measures how far the rows reach and puts the note and the buttons below them.
 */
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// The value box texts of the catalogue properties, by property (none for property 20).
const wchar_t* const kCatalogTexts[CElemSpecMarkingData::kCount] = {
    L"обозначение", L"список обозначений", L"позиция", L"вид", L"класс", L"серия", L"марка", L"описание",
    L"материал конструкции", L"климатическое исполнение", L"степень защиты оболочки", L"материал покрытия",
    L"маркировка взрывозащиты", L"класс пожарной безопасности", L"степень пожарной безопасности",
    L"время сопротивления пламени", L"степень выделения дыма", L"степень выделения коррозионных в-в",
    L"степень выделения токсичных в-в", L"диапазон рабочих температур", nullptr, L"место установки",
    L"элемент установки", L"х-ки среды установки", L"среда установки", L"блочный состав", L"наружные габариты",
    L"внутренние габариты", L"прозводитель", L"страна", L"нормы", L"каталог", L"каталожный номер", L"назначение",
    L"цвет", L"наружная конструкция", L"внутренняя конструкция", L"силовое воздействие", L"степень прочности",
    L"значение прочности", L"степень ударной прочности", L"значение ударной прочности"};

// Paired by index with CSchemeElemSpecMarkingData::kProperties, so both must keep the same order.
const wchar_t* const kSchemeTexts[CSchemeElemSpecMarkingData::kCount] = {
    L"номинальное напряжение", L"номинальный ток", L"номинальная мощность", L"кол-во полюсов",
    L"материал проводника", L"материал изоляции", L"ток термической стойкости", L"ток динамической стойкости"};

// The columns of the equipment specification form and how many of the properties in kColumnOrder each
// shows. Plain constants: the templates are made while the module loads, before dynamic initialisers may
// have run.
struct Column {
  const wchar_t* title;
  int count;
};

// The counts add up to 41, the length of kColumnOrder. A property added there needs the count of
// its column raised too, or the later columns shift and the last one is left unread.
constexpr Column kColumns[] = {{L"Г Р А Ф А 1", 3},  {L"Г Р А Ф А  2", 32}, {L"Г Р А Ф А 3", 2},
                               {L"Г Р А Ф А 4", 1},  {L"Г Р А Ф А 5", 2},   {L"Г Р А Ф А 9", 1}};
// Property 20 is left out because it has no text. The order is that of the form, not of the index:
// after the first 35 entries, column 3 takes 31 and 32, column 4 takes 33.
constexpr int kColumnOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  11, 9,  10, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                                22, 23, 24, 25, 26, 27, 34, 35, 36, 37, 38, 39, 40, 41, 31, 32, 33, 28, 29, 30};

// Boxes are 14 high, so this step leaves a gap of 4 between rows.
constexpr int kRow = 18;

// A value box with its name box to its left.
void AddPair(std::vector<KvDialogItem>& items, int x, int y, int show, int name, const wchar_t* text) {
  // A name id of 0 means the property has no name box; the value box keeps its x, so the value
  // boxes stay aligned.
  if (name) items.push_back({name, L"Button", kCheck, L"", {x, y, x + 14, y + 14}});
  items.push_back({show, L"Button", kCheck, text, {x + 18, y, x + 250, y + 14}});
}

}  // namespace

void AddSpecMarkingChecks(std::vector<KvDialogItem>& items, bool scheme, int left, int top) {
  int y = top;
  const int* next = kColumnOrder;
  for (const Column& column : kColumns) {
    // The frame can be added only after its rows, when its height is known, so its top is kept
    // here. From a top of 10, the three rows of the first column lie at 28, 46 and 64, the frame
    // ends at 86 and the next column starts at 92.
    const int first = y;
    y += kRow;
    // The pointer carries on from column to column and is not reset, so the second column starts
    // at the fourth entry.
    for (const int* end = next + column.count; next != end; ++next) {
      const int i = *next;
      // A copy, so that the changed id below stays out of the shared table, which also serves the
      // plain template.
      SpecMarkingProperty p = CElemSpecMarkingData::kProperties[i];
      // In a scheme template the rated voltage takes the strength's box; the strength moves to 44047.
      if (scheme && p.showCheck == CSchemeElemSpecMarkingData::kProperties[0].showCheck) p.showCheck = 44047;
      AddPair(items, left + 10, y, p.showCheck, p.nameCheck, kCatalogTexts[i]);
      y += kRow;
    }
    items.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, column.title, {left, first, left + 280, y + 4}});
    y += 10;
  }
  if (scheme) AddSchemeSpecMarkingChecks(items, left, y);
}

// Adds one framed block of scheme properties at top and returns the lower edge of its frame, from
// which a caller can go on placing items.
int AddSchemeSpecMarkingChecks(std::vector<KvDialogItem>& items, int left, int top) {
  int y = top;
  const int first = y;
  y += kRow;
  for (int i = 0; i < CSchemeElemSpecMarkingData::kCount; ++i) {
    const SpecMarkingProperty& p = CSchemeElemSpecMarkingData::kProperties[i];
    AddPair(items, left + 10, y, p.showCheck, p.nameCheck, kSchemeTexts[i]);
    y += kRow;
  }
  items.push_back({-1, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Электрические свойства", {left, first, left + 280, y + 4}});
  return y + 4;
}

void AddSpecMarkingResources(HINSTANCE module) {
  for (const bool scheme : {false, true}) {
    std::vector<KvDialogItem> items;
    AddSpecMarkingChecks(items, scheme, 10, 10);
    // The two templates differ in height, so the lower edge is taken from the items themselves;
    // their order in the list does not matter.
    int bottom = 0;
    for (const KvDialogItem& item : items) bottom = std::max<int>(bottom, item.rect.bottom);
    items.push_back({-1, L"Static", WS_VISIBLE,
                     L"Кнопки, расположенные слева от кнопок включения/ отключения признаков отображения свойств, "
                     L"включают/ отключают названия этих свойств",
                     {10, bottom + 10, 290, bottom + 50}});
    items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {10, bottom + 60, 100, bottom + 82}});
    items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {110, bottom + 60, 200, bottom + 82}});
    const UINT id = scheme ? IDD_SCHEME_ELEM_SPEC_MARKING : IDD_ELEM_SPEC_MARKING;
    // The items are moved out here, so nothing may read them afterwards; the height uses the
    // bottom measured earlier.
    KvAddDialogTemplate(module, {id, scheme ? L"IDD_SCHEME_ELEM_SPEC_MARKING" : L"IDD_ELEM_SPEC_MARKING",
                                 L"Формирование спецификации", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 {0, 0, 300, bottom + 92}, std::move(items)});
  }
}
