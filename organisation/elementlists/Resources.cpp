/*
 * Builds the templates of two dialogs in memory and registers them for a module: the list of
 * element complects and the element-set dialog. The second is laid out from kElemGroupRows with a
 * running y, so its height follows the number of rows.
 */
#include "organisation/elementlists/ElementComplects.h"
#include "organisation/elementlists/ElemGroupRows.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

void AddElementListResources(HINSTANCE module) {
  // This template is registered last, so finding it means both are already there and a repeated
  // call does nothing.
  if (KvFindDialogTemplate(module, IDD_REDACT_ELEM_GROUP)) return;
  {
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    std::vector<KvDialogItem> kits = {
        {IDC_COMPLECTS_LIST, L"SysListView32", WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
         L"", {10, 10, 650, 300}},
        {1653, L"Button", kButton, L"Выделить", {10, 310, 100, 330}},
        {1654, L"Button", kButton, L"Снять выделение", {110, 310, 230, 330}},
        {IDOK, L"Button", kButton | BS_DEFPUSHBUTTON, L"OK", {450, 310, 545, 330}},
        {IDCANCEL, L"Button", kButton, L"Отказаться", {555, 310, 650, 330}},
    };
    KvAddDialogTemplate(module, {IDD_ELEMENT_COMPLECTS, L"IDD_ELEMENT_COMPLECTS", L"Комплекты элементов",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 660, 340}, std::move(kits)});
  }
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  std::vector<KvDialogItem> items;
  int y = 10;
  for (const ElemGroupRow& r : kElemGroupRows) {
    // Rows from 28 on get a box that is created but not visible; they still take up a line of the
    // layout.
    const DWORD style = r.row >= 28 ? kCheck & ~static_cast<DWORD>(WS_VISIBLE) : kCheck;
    items.push_back({r.box, L"Button", style, r.caption, {10, y, 200, y + 14}});
    if (r.kindCombo) {
      // The height of a combo box includes its drop-down list, hence 122 units in a row only 18
      // high.
      items.push_back({r.kindCombo, L"ComboBox", kCombo, L"", {205, y - 2, 380, y + 120}});
      items.push_back({r.classCombo, L"ComboBox", kCombo, L"", {385, y - 2, 560, y + 120}});
    }
    // Boxes are 14 high, so the first runs from 10 to 24 and the next starts at 28.
    y += 18;
  }
  items.push_back({IDC_GROUP_SCHEME, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"Все схемные элементы", {10, y, 200, y + 14}});
  y += 20;
  items.push_back({IDC_EMBEDDED_FRAME, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Встроенные элементы", {10, y, 560, y + 40}});
  // WS_GROUP opens the radio group here and the next WS_GROUP, on the button that ticks all
  // groups, ends it. The three radio buttons must stay together in this order, since DDX_Radio
  // stores their position.
  items.push_back({IDC_EMBEDDED_NONE, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON,
                   L"не возвращать", {20, y + 16, 180, y + 30}});
  items.push_back({IDC_EMBEDDED_ALSO, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"возвращать основные и встроенные",
                   {185, y + 16, 380, y + 30}});
  items.push_back({IDC_EMBEDDED_ONLY, L"Button", BS_AUTORADIOBUTTON, L"возвращать только встроенные",
                   {385, y + 16, 555, y + 30}});
  y += 50;
  items.push_back({IDC_GROUPS_ALL_ON, L"Button", kPush | WS_GROUP, L"Включить все группы", {10, y, 150, y + 20}});
  items.push_back({IDC_GROUPS_ALL_OFF, L"Button", kPush, L"Отключить все группы", {155, y, 295, y + 20}});
  items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {330, y, 440, y + 20}});
  items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {450, y, 560, y + 20}});
  // The buttons end at y + 20, which leaves a margin of 10 below them.
  KvAddDialogTemplate(module, {IDD_REDACT_ELEM_GROUP, L"IDD_REDACT_ELEM_GROUP", L"Формирование набора элементов",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, {0, 0, 570, y + 30},
                               std::move(items)});
}
