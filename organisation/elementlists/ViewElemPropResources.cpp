// Template 210: the boxes of kViewElemPropBoxes laid out in columns by their group boxes (a box that belongs
// to the one before it under that one, indented), each help button beside what it explains, the record, tag
// and parameter fields, and the two buttons.

#include <map>
#include <vector>

#include "organisation/elementlists/ViewElemPropDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr int kColumnWidth = 250;
// A check box is 10 units high, 12 apart; an edit 12 high, 14 apart.
constexpr int kRowHeight = 12;
constexpr int kEditRowHeight = 14;
constexpr int kColumnBottom = 540;

// Help buttons by the box (or sub-heading) they stand beside.
const std::map<int, int> kHelpBeside = {{1170, 1828}, {1250, 1829}, {1251, 1830}, {1171, 1832}, {1470, 1834},
                                        {1471, 1835}, {1811, 1831}, {1248, 1833}, {1249, 1836}, {1246, 1838},
                                        {1320, 1837}, {1247, 1839}};

struct Layout {
  std::vector<KvDialogItem> items;
  int x = 10, y = 10, lastRowY = 10;
  // Goes on to the next column when what follows, this high, does not fit under what is there.
  void fit(int height) {
    if (y + height > kColumnBottom) {
      x += kColumnWidth;
      y = 10;
    }
  }
  void row(int height = kRowHeight) {
    fit(height);
    lastRowY = y;
    y += height;
  }
};

// The lines a group's boxes take (a power's caption and the service record take one more each).
int GroupRows(const wchar_t* group) {
  int rows = 0;
  for (const ViewElemPropBox& box : kViewElemPropBoxes)
    if (box.group == group) rows += box.id == 1320 || box.id == 1247 || box.id == 1363 ? 2 : 1;
  return rows;
}

}  // namespace

void AddViewElemPropResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_VIEW_ELEM_PROP)) return;
  constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  Layout l;
  const wchar_t* group = nullptr;
  std::size_t frame = 0;  // the open group box's item
  auto closeGroup = [&] {
    if (group) l.items[frame].rect.bottom = l.y + 2;
    group = nullptr;
  };
  // A group stays in one column, its frame round all its lines.
  auto openGroup = [&](const wchar_t* name, int rows, int id = -1, int rowHeight = kRowHeight) {
    closeGroup();
    l.fit(kRowHeight + 4 + rows * rowHeight + 2);
    l.row(kRowHeight + 4);
    frame = l.items.size();
    l.items.push_back({id, L"Button", WS_VISIBLE | BS_GROUPBOX, name, {l.x, l.lastRowY, l.x + kColumnWidth - 10, 0}});
    group = name;
  };
  auto help = [&](int beside) {
    const auto h = kHelpBeside.find(beside);
    if (h != kHelpBeside.end())
      l.items.push_back({h->second, L"Button", kPush, L"?", {l.x + 215, l.lastRowY, l.x + 235, l.lastRowY + 10}});
  };
  for (const ViewElemPropBox& box : kViewElemPropBoxes) {
    if (box.group != group && !box.beside) {
      if (box.group) openGroup(box.group, GroupRows(box.group), box.group == kServiceGroup ? IDC_VEP_SERVICE_FRAME : -1);
      else closeGroup();
    }
    if (box.id == 1320 || box.id == 1247) {
      l.row();
      l.items.push_back({-1, L"Static", WS_VISIBLE,
                         box.id == 1320 ? L"Установленная суммарная мощность" : L"Расчётная суммарная мощность",
                         {l.x + 6, l.lastRowY, l.x + 210, l.lastRowY + 10}});
      help(box.id);
    }
    DWORD style = kCheck;
    if (box.initial & kBoxHidden) style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (box.initial & kBoxDisabled) style |= WS_DISABLED;
    // A box that belongs to the one before it stands under it, indented, with its own help button.
    const int indent = box.beside ? 20 : 6;
    l.row();
    l.items.push_back({box.id, L"Button", style, box.text, {l.x + indent, l.lastRowY, l.x + 200, l.lastRowY + 10}});
    if (box.id != 1320 && box.id != 1247) help(box.id);
    if (box.id == 1363) {
      // The service box also holds the user record's name and code.
      l.row(kEditRowHeight);
      l.items.push_back({IDC_VEP_RECORD, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, L"",
                         {l.x + 6, l.lastRowY, l.x + 150, l.lastRowY + 100}});
      l.items.push_back({IDC_VEP_CODE, L"Edit", kEdit, L"", {l.x + 155, l.lastRowY, l.x + 200, l.lastRowY + 12}});
    }
  }
  for (int set = 0; set < 2; ++set) {
    openGroup(set == 0 ? L"Теги атрибутов блоков" : L"Параметры динам.блоков", 3, -1, kEditRowHeight);
    for (int i = 0; i < 3; ++i) {
      l.row(kEditRowHeight);
      const int id = (set == 0 ? IDC_VEP_FIRST_TAG : IDC_VEP_FIRST_PARAM) + i;
      l.items.push_back({id, L"Edit", kEdit, L"", {l.x + 6, l.lastRowY, l.x + 200, l.lastRowY + 12}});
    }
  }
  closeGroup();
  l.row(24);
  l.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Приинять", {l.x + 6, l.lastRowY, l.x + 110, l.lastRowY + 20}});
  l.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {l.x + 120, l.lastRowY, l.x + 230, l.lastRowY + 20}});
  KvAddDialogTemplate(module, {IDD_VIEW_ELEM_PROP, L"IDD_VIEW_ELEM_PROP", L"",
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               {0, 0, l.x + kColumnWidth, kColumnBottom + 20}, std::move(l.items)});
}
