#include "calculations/protection/nomograms/NomogramCalc.h"
#include "calculations/protection/nomograms/NomogramDigitising.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kLabel = WS_VISIBLE;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kDropEdit = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;

void Label(std::vector<KvDialogItem>& n, const wchar_t* text, RECT r) { n.push_back({-1, L"Static", kLabel, text, r}); }

void OkCancel(std::vector<KvDialogItem>& n, int y, int right) {
  n.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {right - 200, y, right - 110, y + 24}});
  n.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {right - 100, y, right, y + 24}});
}

}  // namespace

void AddNomogramResources(HINSTANCE module) {
  KvDialogTemplate line{IDD_NOMOGRAM_LINE, L"IDD_NOMOGRAM_LINE", L"Линия номограммы", kDialog, {0, 0, 330, 160}, {}};
  auto& l = line.items;
  Label(l, L"Параметр", {10, 10, 150, 28});
  l.push_back({1655, L"Edit", kEdit, L"", {150, 10, 320, 28}});
  Label(l, L"Слои групп элементов", {10, 38, 150, 56});
  l.push_back({37550, L"ComboBox", kDropList, L"", {150, 38, 320, 56}});
  l.push_back({1653, L"Button", kPush, L"Состав", {10, 70, 120, 94}});
  l.push_back({1654, L"Button", kPush, L"Размещение", {130, 70, 240, 94}});
  OkCancel(l, 125, 320);
  KvAddDialogTemplate(module, line);

  KvDialogTemplate info{IDD_NOMOGRAM_LINE_INFO, L"IDD_NOMOGRAM_LINE_INFO", L"Состав надписи линии номограммы", kDialog,
                        {0, 0, 330, 190}, {}};
  auto& i = info.items;
  i.push_back({-1, L"Button", kGroup, L"Обозначение", {10, 10, 160, 140}});
  i.push_back({43003, L"Button", kRadio | WS_GROUP, L"не отображать", {20, 25, 150, 42}});
  i.push_back({43004, L"Button", kRadio, L"отображать", {20, 44, 150, 61}});
  i.push_back({318, L"ComboBox", kDropList | WS_GROUP, L"", {20, 70, 150, 88}});
  i.push_back({-1, L"Button", kGroup, L"Класс", {170, 10, 320, 140}});
  i.push_back({43007, L"Button", kRadio | WS_GROUP, L"не отображать", {180, 25, 310, 42}});
  i.push_back({43008, L"Button", kRadio, L"отображать", {180, 44, 310, 61}});
  i.push_back({457, L"ComboBox", kDropList | WS_GROUP, L"", {180, 70, 310, 88}});
  OkCancel(i, 155, 320);
  KvAddDialogTemplate(module, info);

  KvDialogTemplate save{IDD_NOMOGRAM_SAVE_CONDITION, L"IDD_NOMOGRAM_SAVE_CONDITION", L"Таблица номограммы", kDialog,
                        {0, 0, 360, 150}, {}};
  auto& s = save.items;
  const struct {
    int id;
    const wchar_t* caption;
  } lists[] = {{1208, L"Класс"}, {514, L"Номограмма"}, {1207, L"Таблица"}};
  int y = 10;
  for (const auto& e : lists) {
    Label(s, e.caption, {10, y, 110, y + 18});
    s.push_back({e.id, L"ComboBox", kDropList | CBS_SORT, L"", {110, y, 350, y + 18}});
    y += 28;
  }
  OkCancel(s, 115, 350);
  KvAddDialogTemplate(module, save);

  KvDialogTemplate calc{IDD_NOMOGRAM_CALC, L"IDD_NOMOGRAM_CALC", L"Расчёт по номограмме", kDialog,
                        {0, 0, 620, 330}, {}};
  auto& c = calc.items;
  Label(c, L"Класс", {10, 10, 110, 28});
  c.push_back({1208, L"ComboBox", kDropEdit, L"", {110, 10, 320, 28}});
  Label(c, L"Номограмма", {10, 36, 110, 54});
  c.push_back({514, L"ComboBox", kDropEdit, L"", {110, 36, 320, 54}});
  c.push_back({-1, L"Button", kGroup, L"Описание", {330, 5, 610, 60}});
  c.push_back({1314, L"Static", kLabel, L"", {340, 20, 600, 55}});
  Label(c, L"Испарительные градирни", {10, 70, 300, 88});
  Label(c, L"Вентиляторные градирни", {310, 70, 610, 88});
  const struct {
    int id;
    const wchar_t* caption;
    int x, y;
  } inputs[] = {{1207, L"Темп. воздуха ТЕТ", 10, 95},   {670, L"Относ. влажность FI", 10, 120},
                {672, L"Перепад температ dt", 10, 145}, {671, L"Тепловая нагрзка qdT", 10, 170},
                {673, L"Плотность орошения q", 310, 170}};
  for (const auto& e : inputs) {
    Label(c, e.caption, {e.x, e.y, e.x + 150, e.y + 18});
    c.push_back({e.id, L"ComboBox", kDropEdit, L"", {e.x + 150, e.y, e.x + 290, e.y + 18}});
  }
  c.push_back({1653, L"Button", kPush, L"расчёт->", {10, 205, 120, 229}});
  c.push_back({-1, L"Button", kGroup, L"Промежуточный контроль", {130, 195, 610, 255}});
  const struct {
    int id;
    const wchar_t* caption;
    int x, y;
  } outputs[] = {{1025, L"абстр. X", 140, 210}, {1667, L"абстр. Y", 300, 210}, {1656, L"поправка dt", 460, 210},
                 {1658, L"T2 без попр", 140, 265}, {2019, L"T2 с попр", 300, 265}};
  for (const auto& e : outputs) {
    Label(c, e.caption, {e.x, e.y, e.x + 70, e.y + 18});
    c.push_back({e.id, L"Edit", kEdit, L"", {e.x + 70, e.y, e.x + 150, e.y + 18}});
  }
  OkCancel(c, 295, 610);
  KvAddDialogTemplate(module, calc);
}
