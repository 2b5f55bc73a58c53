// The templates of the circuit-breaker (118) and trip-unit (20006) selection dialogs.
#include "elements/commutcatalogue/BreakerResources.h"

#include "elements/commutcatalogue/BreakerSelectDialog.h"
#include "elements/commutcatalogue/TripSelectDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY;

// A caption of two lines (the settings') or of one (the conditions' and the row actions').
void Label(KvDialogTemplate& t, const wchar_t* text, int x, int y, int w, int h = 28) {
  t.items.push_back({-1, L"Static", kStatic, text, R(x, y, w, h)});
}

// A setting list box under its caption: column c of the setting grid, line l.
void Setting(KvDialogTemplate& t, int id, const wchar_t* caption, int c, int l) {
  const int x = 10 + 92 * c, y = 290 + 150 * l;
  Label(t, caption, x, y, 88);
  // The list ends above the fixed value of the setting under it.
  t.items.push_back({id, L"ListBox", kList, L"", R(x, y + 30, 88, 100)});
}

void Fixed(KvDialogTemplate& t, int id, int c, int l) {
  t.items.push_back({id, L"Static", kStatic, L"", R(10 + 92 * c, 276 + 150 * l, 88, 14)});
}

KvDialogTemplate SelectionTemplate(UINT id, const wchar_t* name, const wchar_t* caption) {
  KvDialogTemplate t{id, name, caption, kDialog, R(0, 0, 1200, 0), {}};
  t.items.push_back({IDC_ELEM_LIST, L"SysListView32",
                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                         LVS_EDITLABELS,
                     L"", R(10, 10, 1180, 250)});
  return t;
}

// The condition combos, the symbol choice, the row actions and the two buttons below the settings.
void Finish(KvDialogTemplate& t, int top) {
  Label(t, L"Способ установки", 10, top, 240, 14);
  t.items.push_back({IDC_INST_PLACE, L"ComboBox", kCombo, L"", R(10, top + 16, 240, 120)});
  Label(t, L"Степень защиты", 260, top, 240, 14);
  t.items.push_back({IDC_PROT_RATE, L"ComboBox", kCombo, L"", R(260, top + 16, 240, 120)});
  Label(t, L"Климатическое исполнение", 510, top, 240, 14);
  t.items.push_back({IDC_CLIMA_EXECUTION, L"ComboBox", kCombo, L"", R(510, top + 16, 240, 120)});
  Label(t, L"УГО", 960, top, 100, 14);
  t.items.push_back({IDC_UGO_LIST, L"ListBox", kList, L"", R(960, top + 16, 100, 80)});
  t.items.push_back({IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", R(1070, top, 120, 96)});
  const int bottom = top + 110;
  Label(t, L"Редактирование записей в таблице редактируемых базовых свойств", 10, bottom, 500, 14);
  t.items.push_back({IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", R(10, bottom + 20, 90, 20)});
  t.items.push_back({IDC_ADD_RECORD, L"Button", kPush, L"Добавить", R(110, bottom + 20, 90, 20)});
  t.items.push_back({IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", R(210, bottom + 20, 90, 20)});
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(1000, bottom + 20, 90, 20)});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(1100, bottom + 20, 90, 20)});
  t.rect.bottom = bottom + 50;
}

// The release settings both dialogs offer, by their groups.
void Releases(KvDialogTemplate& t) {
  Setting(t, 507, L"Базовые токи", 1, 0);
  Setting(t, 431, L"Длительная временная задержка: номинальный (пороговый)", 2, 0);
  Setting(t, 1588, L"регулиру- емый", 3, 0);
  Fixed(t, 517, 4, 0);
  Setting(t, 513, L"Времена для тока", 4, 0);
  Setting(t, 508, L"Короткая временная задержка", 5, 0);
  Fixed(t, 518, 6, 0);
  Setting(t, 509, L"Времена зависимой задержки для тока", 6, 0);
  Setting(t, 510, L"Времена независимой задержки", 7, 0);
  Setting(t, 776, L"по земле", 5, 1);
  Fixed(t, 777, 6, 1);
  Setting(t, 519, L"T2G зависимой", 6, 1);
  Setting(t, 520, L"T2G независимой", 7, 1);
  Setting(t, 511, L"Мгновенное расцепление: основ ного", 8, 0);
  Setting(t, 522, L"Времена основного", 9, 0);
  Setting(t, 720, L"I3G по земле", 8, 1);
  Setting(t, 523, L"T3G по земле", 9, 1);
  Setting(t, 514, L"Токи утечки", 11, 0);
  Label(t, L"Кривая", 102, 440, 88);
  t.items.push_back({1683, L"ListBox", kList, L"", R(102, 470, 88, 60)});
  t.items.push_back({1005, L"Edit", WS_TABSTOP | WS_BORDER, L"", R(10, 540, 40, 14)});
  t.items.push_back({1006, L"Edit", WS_TABSTOP | WS_BORDER, L"", R(60, 540, 40, 14)});
}

}  // namespace

void AddBreakerSelectResources(HINSTANCE module) {
  KvDialogTemplate breaker =
      SelectionTemplate(IDD_CIRCUIT_BREAKER_SELECT, L"IDD_CIRCUIT_BREAKER_SELECT", L"Выбор автоматического выключателя");
  Setting(breaker, 521, L"Номиналь- ные токи расцепи- теля", 0, 0);
  Releases(breaker);
  Setting(breaker, 512, L"резерв ного", 10, 0);
  breaker.items.push_back({IDC_COMMUT_TCC_LIST, L"ListBox", kList, L"", R(10, 470, 88, 60)});
  breaker.items.push_back({IDC_COMMUT_TCC_SET, L"Button", kPush, L"Задать", R(10, 535, 88, 20)});
  Finish(breaker, 600);
  KvAddDialogTemplate(module, breaker);

  KvDialogTemplate trip = SelectionTemplate(IDD_TRIP_SELECT, L"IDD_TRIP_SELECT", L"Выбор блока релейной защиты");
  Releases(trip);
  Finish(trip, 600);
  KvAddDialogTemplate(module, trip);

}
