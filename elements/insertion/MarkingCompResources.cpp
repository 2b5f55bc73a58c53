/*
 * Builds the templates of two dialogs in code and registers them with the module, in place of a
 * resource script. The first is the large form with the profile row, the property list, a column
 * of buttons beside it and the options below. The second is a small list box with a cancel button.
 * Each rectangle is given as left, top, right, bottom, and the ids are the link to the dialog
 * code, so an id changed here must change there too.
 */
#include "elements/insertion/ElemMarkingCompDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
}  // namespace

void AddMarkingCompResources(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  KvDialogTemplate comp{IDD_MARKING_COMP, L"IDD_MARKING_COMP", L"Состав справочных записей", kDialog,
                        {0, 0, 900, 560}, {}};
  auto& items = comp.items;
  items.push_back({-1, L"Static", WS_VISIBLE, L"Профили маркировки", {10, 10, 200, 26}});
  // The height of a drop-down combo covers its opened list, so this rectangle reaches over the
  // rows below without hiding them while closed. The style has no CBS_SORT, so strings stay in the
  // order they were added and an index can stand for a profile.
  items.push_back({582, L"ComboBox", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, L"", {10, 30, 300, 200}});
  items.push_back({-1, L"Static", WS_VISIBLE, L"Описание", {310, 10, 500, 26}});
  items.push_back({583, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {310, 30, 600, 50}});
  items.push_back({405, L"Button", kPush, L"Установить", {610, 30, 700, 54}});
  items.push_back({584, L"Button", kPush, L"Сохранить/ Сохранить как..", {10, 60, 200, 84}});
  items.push_back({586, L"Button", kPush, L"Добавить", {210, 60, 300, 84}});
  items.push_back({682, L"Button", kPush, L"Удалить", {310, 60, 400, 84}});
  items.push_back({1622, L"Button", kPush, L"Сохранить как профиль по умолчанию", {410, 60, 700, 84}});
  // LVS_EDITLABELS is what lets a cell be edited in place and makes the control send the
  // label-edit notifications. LVS_SHOWSELALWAYS keeps the selected rows visible while the focus is
  // on one of the buttons.
  items.push_back({567, L"SysListView32", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
                   {10, 95, 700, 480}});
  const struct {
    int id;
    const wchar_t* text;
  } buttons[] = {{1617, L"Вверх"},
                 {1618, L"Вниз"},
                 {1620, L"В начало"},
                 {1621, L"В конец"},
                 {1619, L"Установить номер блока для выбраных свойств"},
                 {1477, L"Нумеровать блоки для выбраных свойств"},
                 {1640, L"Отключить все"},
                 {65002, L"Вкл.заголовки"},
                 {65003, L"Откл.заголовки"},
                 {65004, L"Вкл.размерность"},
                 {65005, L"Откл.размерность"}};
  // The eleven buttons start level with the list and step by 28, so the last one ends at 399 and y
  // leaves the loop at 403. The two number rows then take 403 and 427 and end above the list's
  // bottom at 480; another button moves both down by 28.
  int y = 95;
  for (const auto& b : buttons) {
    items.push_back({b.id, L"Button", kPush, b.text, {710, y, 890, y + 24}});
    y += 28;
  }
  items.push_back({-1, L"Static", WS_VISIBLE, L"номер", {710, y, 780, y + 16}});
  items.push_back({585, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {790, y, 890, y + 20}});
  y += 24;
  items.push_back({-1, L"Static", WS_VISIBLE, L"нач. номер", {710, y, 780, y + 16}});
  items.push_back({1474, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {790, y, 890, y + 20}});
  items.push_back({36007, L"Button", kCheck, L"отображать заголовки", {10, 490, 250, 506}});
  items.push_back({36008, L"Button", kCheck, L"отображать размерность", {260, 490, 500, 506}});
  items.push_back({36009, L"Button", kCheck, L"объединить текстовые блоки", {510, 490, 750, 506}});
  items.push_back({1797, L"Static", WS_VISIBLE, L"Список видов", {10, 515, 120, 531}});
  items.push_back({1850, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {130, 512, 500, 532}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {700, 520, 790, 544}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {800, 520, 890, 544}});
  KvAddDialogTemplate(module, comp);

  KvDialogTemplate variants{IDD_MARKING_PROPVAR, L"IDD_MARKING_PROPVAR", L"", kDialog,
                            {0, 0, 320, 240}, {}};
  // LBS_NOTIFY makes the list box report selection changes and double clicks to the dialog; the
  // template has no IDOK button.
  variants.items.push_back({IDC_MARKING_PROP_LIST, L"ListBox", WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOTIFY, L"",
                            {10, 10, 310, 200}});
  variants.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {220, 205, 310, 229}});
  KvAddDialogTemplate(module, variants);
}

