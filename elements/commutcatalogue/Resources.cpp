// The templates of the switching-device selection dialogs.
#include "elements/commutcatalogue/Resources.h"

#include <algorithm>

#include "elements/commutcatalogue/BreakerResources.h"
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/Resources.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;

// A labelled combo in the option grid below the list: column c, line l.
void AddCombo(KvDialogTemplate& t, int id, const wchar_t* label, int c, int l) {
  const int x = 10 + 250 * c, y = 290 + 40 * l;
  t.items.push_back({-1, L"Static", kStatic, label, R(x, y, 240, 14)});
  t.items.push_back({id, L"ComboBox", kCombo, L"", R(x, y + 16, 240, 120)});
}

// The list, the symbol choice and preview, the condition combos, the row actions and the two buttons
// of every device selection template.
KvDialogTemplate SelectTemplate(UINT id, const wchar_t* name, int optionLines) {
  KvDialogTemplate t{id, name, L"Выбор выключателя нагрузки", kDialog, R(0, 0, 1000, 0), {}};
  t.items.push_back({IDC_ELEM_LIST, L"SysListView32",
                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                         LVS_EDITLABELS,
                     L"", R(10, 10, 980, 270)});
  AddCombo(t, IDC_INST_PLACE, L"Способ установки", 0, 0);
  AddCombo(t, IDC_PROT_RATE, L"Степень защиты", 1, 0);
  AddCombo(t, IDC_CLIMA_EXECUTION, L"Климатическое исполнение", 2, 0);
  AddCombo(t, IDC_COMMUT_SIGNAL_DEVICE, L"Сигнальное устройство", 0, 1);
  // The row actions come under the option lines and under the symbol list and preview (which end at 406).
  const int bottom = std::max(290 + 40 * (optionLines + 2), 412);
  t.items.push_back({-1, L"Static", kStatic, L"УГО", R(760, 290, 100, 14)});
  t.items.push_back({IDC_UGO_LIST, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, L"",
                     R(760, 306, 100, 100)});
  t.items.push_back({IDC_UGO_PREVIEW, L"Static", WS_VISIBLE | SS_BLACKFRAME, L"", R(870, 290, 120, 116)});
  t.items.push_back({-1, L"Static", kStatic, L"Редактирование записей в таблице редактируемых базовых свойств",
                     R(10, bottom, 500, 14)});
  t.items.push_back({IDC_CHANGE_RECORD, L"Button", kPush, L"Изменить", R(10, bottom + 16, 90, 20)});
  t.items.push_back({IDC_ADD_RECORD, L"Button", kPush, L"Добавить", R(110, bottom + 16, 90, 20)});
  t.items.push_back({IDC_DELETE_RECORD, L"Button", kPush, L"Удалить", R(210, bottom + 16, 90, 20)});
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", R(800, bottom + 16, 90, 20)});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", R(900, bottom + 16, 90, 20)});
  t.rect.bottom = bottom + 46;
  return t;
}

// The templates of contactors and starters, fuses, overload relays and residual-current devices.
void AddKindSelectTemplates(HINSTANCE module) {
  auto tcc = [](KvDialogTemplate& t) {
    t.items.push_back({-1, L"Static", kStatic, L"Время-токовая х-ка", R(260, 330, 240, 14)});
    t.items.push_back({IDC_COMMUT_TCC_LIST, L"ListBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, L"",
                       R(260, 346, 170, 56)});
    t.items.push_back({IDC_COMMUT_TCC_SET, L"Button", kPush, L"Задать", R(440, 346, 60, 20)});
  };
  auto settings = [](KvDialogTemplate& t, int c, int l) {
    AddCombo(t, 1739, L"Токи настройки", c, l);
    t.items.back().style |= CBS_SORT;
  };
  KvDialogTemplate contactor = SelectTemplate(IDD_CONTACTOR_SELECT, L"IDD_CONTACTOR_SELECT", 1);
  contactor.caption = L"Выбор контакторов/пускателей";
  AddCombo(contactor, 1737, L"Напряжение катушки", 1, 1);
  AddCombo(contactor, IDC_COMMUT_ADD_CONTACTS, L"Доп.контакты", 2, 1);
  KvAddDialogTemplate(module, contactor);
  KvDialogTemplate fuse = SelectTemplate(IDD_FUZELINK_SELECT, L"IDD_FUZELINK_SELECT", 2);
  fuse.caption = L"Выбор предохранителя/плавкой вставки";
  tcc(fuse);
  KvAddDialogTemplate(module, fuse);
  KvDialogTemplate relay = SelectTemplate(IDD_RELAY_SELECT, L"IDD_RELAY_SELECT", 2);
  relay.caption = L"Выбор реле";
  tcc(relay);
  AddCombo(relay, IDC_COMMUT_ADD_CONTACTS, L"Доп.контакты", 2, 1);
  settings(relay, 2, 2);
  KvAddDialogTemplate(module, relay);
  KvDialogTemplate vdt = SelectTemplate(IDD_VDT_SELECT, L"IDD_VDT_SELECT", 1);
  vdt.caption.clear();
  AddCombo(vdt, IDC_COMMUT_ADD_CONTACTS, L"Доп.контакты", 1, 1);
  settings(vdt, 2, 1);
  KvAddDialogTemplate(module, vdt);
}

}  // namespace

void AddCommutCatalogueResources(HINSTANCE module) {
  KvAddDialogTemplate(module, SelectTemplate(IDD_EL_INSTALL_SWITCH_SELECT, L"IDD_EL_INSTALL_SWITCH_SELECT", 0));

  AddKindSelectTemplates(module);

  KvDialogTemplate load = SelectTemplate(IDD_SWITCH_SELECT, L"IDD_SWITCH_SELECT", 3);
  AddCombo(load, 1732, L"Привод мех-ма переключения", 1, 1);
  AddCombo(load, 1733, L"Размещ. мех-ма переключения", 2, 1);
  AddCombo(load, 1734, L"Плоскость оперирования", 0, 2);
  AddCombo(load, 1735, L"Сторона присоединения внешних проводников", 1, 2);
  AddCombo(load, 1736, L"Конструкция присоединения внешних проводников", 2, 2);
  AddCombo(load, IDC_COMMUT_ADD_CONTACTS, L"Дополнительные контакты", 0, 3);
  AddCombo(load, 1739, L"Заземляющие контакты", 1, 3);
  AddCombo(load, 1740, L"Встроенная защита", 2, 3);
  KvAddDialogTemplate(module, load);
  AddBreakerSelectResources(module);
}
