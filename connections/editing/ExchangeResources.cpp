// The templates of the plan-scheme exchange dialogs 282 and 202.
#include "connections/editing/PlanSchemeExchange.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kHiddenPush = WS_TABSTOP | BS_PUSHBUTTON;
// Has neither WS_VISIBLE nor WS_TABSTOP, so each radio adds what it needs.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
// For the first radio of a group: WS_GROUP opens the group, which runs until the next control that
// has WS_GROUP. The radio groups therefore depend on the order of the push_back calls.
constexpr DWORD kFirst = WS_GROUP | WS_TABSTOP;
constexpr int kStatic = -1;

// Fills the item list and registers the finished template last. The rectangles are left, top,
// right, bottom: {20, 24, 180, 40} is 160 wide and 16 high.
void AddRejimeTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_EXCHANGE_REJIME, L"IDD_EXCHANGE_REJIME", L"Режимы обмена", kDialog, {0, 0, 560, 300}, {}};
  auto& c = t.items;
  c.push_back({kStatic, L"Static", WS_VISIBLE, L"Обмен будет выполнен между указанными группами схемы и группами плана",
               {10, 6, 550, 20}});
  c.push_back({IDC_EXCHANGE_KIND, L"Button", WS_VISIBLE | kRadio | kFirst, L"одноимёнными ", {20, 24, 180, 40}});
  // Not shown, yet it holds the second place of its group: with ids counted from
  // IDC_EXCHANGE_KIND, "всеми" stays at offset 2. Removing this item would shift the place of the
  // next radio in the group.
  c.push_back({IDC_EXCHANGE_KIND + 1, L"Button", kRadio, L"указанными", {190, 24, 350, 40}});
  c.push_back({IDC_EXCHANGE_KIND + 2, L"Button", WS_VISIBLE | kRadio, L"всеми", {360, 24, 520, 40}});
  // WS_GROUP on the frame ends the radio group above, so choosing a source of plans does not clear
  // the chosen kind of exchange.
  c.push_back({kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX | WS_GROUP, L"Источник планов", {10, 50, 270, 170}});
  // The radios in the order of their values; "фрагмент рабочего файла" is drawn above "рабочий файл".
  c.push_back({IDC_EXCHANGE_SOURCE, L"Button", kRadio | kFirst, L"не формировать", {20, 66, 260, 82}});
  c.push_back({IDC_EXCHANGE_SOURCE_WORK, L"Button", WS_VISIBLE | kRadio, L"рабочий файл", {20, 106, 260, 122}});
  c.push_back({IDC_EXCHANGE_SOURCE_FRAGMENT, L"Button", WS_VISIBLE | kRadio, L"фрагмент рабочего файла",
               {20, 86, 260, 102}});
  c.push_back({IDC_EXCHANGE_SOURCE_FILES, L"Button", WS_VISIBLE | kRadio, L"дополнительные файлы", {20, 126, 260, 142}});
  c.push_back({IDC_EXCHANGE_SOURCE_ALL, L"Button", WS_VISIBLE | kRadio, L"все файлы", {20, 146, 260, 162}});
  // WS_GROUP here closes the group of source radios after "все файлы".
  c.push_back({kStatic, L"Static", WS_VISIBLE | WS_GROUP, L"Дополнительные файлы", {280, 50, 550, 64}});
  c.push_back({IDC_GROUPS_FILES, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL |
               LBS_HASSTRINGS | LBS_NOTIFY, L"", {280, 66, 550, 230}});
  c.push_back({IDC_GROUPS_FILES_ADD, L"Button", kPush, L"Добавить", {280, 236, 400, 258}});
  c.push_back({IDC_GROUPS_FILES_DELETE, L"Button", kPush, L"Удалить", {430, 236, 550, 258}});
  // BS_PUSHBUTTON is 0, so or-ing BS_DEFPUSHBUTTON into kPush makes this the default button, which
  // Enter presses.
  c.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"Принять", {150, 268, 270, 290}});
  c.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {290, 268, 410, 290}});
  KvAddDialogTemplate(module, t);
}

void AddExchangeTemplate(HINSTANCE module) {
  KvDialogTemplate t{IDD_EXCHANGE_GROUPS, L"IDD_EXCHANGE_GROUPS", L"Обмен свойствами групповых сетей плана и схемы",
                     kDialog, {0, 0, 1200, 560}, {}};
  auto& c = t.items;
  // LVS_SHOWSELALWAYS keeps the marked groups visible when the focus moves from a table to one of
  // the buttons between the tables.
  const DWORD list = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  c.push_back({kStatic, L"Static", WS_VISIBLE, L"Группы на схеме", {10, 6, 400, 20}});
  c.push_back({IDC_SCHEME_GROUPS, L"SysListView32", list, L"", {10, 22, 470, 500}});
  c.push_back({kStatic, L"Static", WS_VISIBLE, L"Группы на плане", {720, 6, 1190, 20}});
  c.push_back({IDC_LEP_GROUP_TABLE, L"SysListView32", list, L"", {720, 22, 1190, 500}});
  c.push_back({kStatic, L"Static", WS_VISIBLE, L"Свойства соединений", {480, 22, 710, 36}});
  // The middle column from top to bottom. A null text stands for the heading "Свойства ЭП" instead
  // of a button, and shown = false gives a button that is created but hidden.
  const struct {
    int id;
    const wchar_t* text;
    bool shown;
  } buttons[] = {
      {IDC_MARK_TO_PLAN, L"Марка --------------->", true},
      {IDC_NAME_TO_PLAN, L"Имя группы  ----->", true},
      {IDC_NAME_TO_SCHEME, L"<---------- Имя группы", true},
      {IDC_SERIES_TO_PLAN, L"Серия ----------------------------->", true},
      {IDC_SECTION_TO_PLAN, L"Сечение--------------------------->", true},
      {IDC_COMPOSITION_TO_PLAN, L"Состав жил (однож/многож)-->", true},
      {IDC_CORES_PER_POLE_TO_PLAN, L"Количество жил на полюс---->", true},
      {IDC_LINE_MARK, L"<----------   Марка", true},
      {IDC_LINE_LENGTH, L"<----------   Длина", true},
      {IDC_LINE_LAYING, L"<---  Условия прокладки", true},
      {kStatic, nullptr, true},
      {IDC_RECEIVER_ALL, L"<---- Все                          ", true},
      {IDC_RECEIVER_BASICS, L"<----- Основные              ", true},
      {IDC_RECEIVER_COMPOSITION, L"<----- Состав ЭП             ", true},
      {IDC_RECEIVER_PURPOSE, L"<----- Назначение          ", true},
      {IDC_RECEIVER_PLACEMENT, L"<----- Размещение         ", true},
      {IDC_RECEIVER_ROOMS, L"<----- Помещения         ", true},
      {535, L"Парам. ЭП  ---------->", false},
  };
  // y is the top of the next row: ten buttons of 24 take it from 40 to 280, the heading of 18 to
  // 298, and seven more buttons, the hidden one included, to 466, where the "cos" row lies. A new
  // entry moves everything below it, and the tables on both sides end at 500.
  int y = 40;
  for (const auto& b : buttons) {
    if (!b.text) {
      c.push_back({kStatic, L"Static", WS_VISIBLE, L"Свойства ЭП", {480, y, 710, y + 14}});
      y += 18;
      continue;
    }
    c.push_back({b.id, L"Button", b.shown ? kPush : kHiddenPush, b.text, {480, y, 710, y + 20}});
    y += 24;
  }
  // The label and the edit field 225 lack WS_VISIBLE, so both are created hidden.
  c.push_back({kStatic, L"Static", 0, L"cos", {480, y, 520, y + 14}});
  c.push_back({225, L"Edit", WS_TABSTOP | WS_BORDER, L"", {530, y, 600, y + 14}});
  c.push_back({kStatic, L"Static", WS_VISIBLE, L"Дополнительные", {10, 506, 200, 520}});
  c.push_back({kStatic, L"Static", WS_VISIBLE,
               L"Марка линии питания: - серия - сечение - состав прводников - кол-во жил на полюс", {210, 506, 900, 520}});
  c.push_back({IDCANCEL, L"Button", kPush | WS_GROUP, L"Выход", {1070, 526, 1190, 548}});
  KvAddDialogTemplate(module, t);
}

}  // namespace

void AddPlanSchemeExchangeResources(HINSTANCE module) {
  AddRejimeTemplate(module);
  AddExchangeTemplate(module);
}
