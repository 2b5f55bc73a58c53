#include "connections/data/LepResistViewDialog.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kReadOnly = WS_VISIBLE | WS_BORDER | ES_READONLY;

// The labels of the resistance view, in the order of its values.
const wchar_t* const kResistLabels[CLepResistViewDialog::kValueCount] = {
    L"R осн.жил",
    L"R 1-х доп.жил",
    L"R 2-х доп.жил",
    L"R0",
    L"R1",
    L"X0",
    L"X1",
    L"X50",
    L"R петли \"фаза-проводник\"",
    L"X петли \"фаза-проводник\"",
    L"Z петли \"фаза-проводник\"",
    L"R петли \"фаза-осн. жилы\"",
    L"R петли \"фаза-1-е доп. жилы\"",
    L"R петли \"фаза-2-е доп. жилы\"",
    L"X петли \"фаза-осн. жилы\"",
    L"X петли \"фаза-1-е доп. жилы\"",
    L"X петли \"фаза-2-е доп. жилы\"",
    L"Z петли \"фаза-осн. жилы\"",
    L"Z петли \"фаза-1-е доп. жилы\"",
    L"Z петли \"фаза-2-е доп. жилы\"",
    L"R петли \"фаза-экран\"",
    L"X петли \"фаза-экран\"",
    L"Z петли \"фаза-экран\"",
    L"R петли \"фаза-оболочка\"",
    L"X петли \"фаза-оболочка\"",
    L"Z петли \"фаза-оболочка\"",
    L"R обол.",
    L"R экрана",
};

}  // namespace

void AddConnectionDataResources(HINSTANCE module) {
  KvDialogTemplate view{IDD_LEP_RESIST_VIEW, L"IDD_LEP_RESIST_VIEW", L"Сопротивления соединения, Ом/км", kDialog,
                        {0, 0, 560, 390}, {}};
  // Two columns of fourteen rows: a label and its value.
  for (int i = 0; i < CLepResistViewDialog::kValueCount; ++i) {
    int column = i / 14, row = i % 14;
    int x = 10 + column * 275, y = 10 + row * 24;
    view.items.push_back({-1, L"Static", WS_VISIBLE, kResistLabels[i], {x, y + 2, x + 180, y + 18}});
    view.items.push_back(
        {CLepResistViewDialog::kEditIds[i], L"Edit", kReadOnly, L"", {x + 185, y, x + 265, y + 20}});
  }
  view.items.push_back({IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Выход",
                           {470, 350, 550, 374}});
  KvAddDialogTemplate(module, view);
}

namespace {

// A row of a group-change template: the caption and the Ф, И, П buttons of one mark.
void AddMark(KvDialogTemplate& t, int& y, const wchar_t* caption, const int (&ids)[3]) {
  t.items.push_back({-1, L"Static", WS_VISIBLE, caption, {10, y, 300, y + 16}});
  for (int i = 0; i < 3; ++i)
    t.items.push_back({ids[i], L"Button", DWORD(WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0)),
                       i == 0 ? L"Ф" : i == 1 ? L"И" : L"П", {310 + 40 * i, y, 345 + 40 * i, y + 16}});
  y += 20;
}

void AddCheck(KvDialogTemplate& t, int& y, int id, const wchar_t* caption) {
  t.items.push_back({id, L"Button", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, caption,
                     {10, y, 420, y + 16}});
  y += 20;
}

void AddChangeButtons(KvDialogTemplate& t, int y) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  t.items.push_back({-1, L"Static", WS_VISIBLE | WS_GROUP, L"для всех свойств", {10, y, 300, y + 16}});
  t.items.push_back({38050, L"Button", kPush, L"Ф", {310, y, 345, y + 20}});
  t.items.push_back({38051, L"Button", kPush, L"И", {350, y, 385, y + 20}});
  t.items.push_back({38052, L"Button", kPush, L"П", {390, y, 425, y + 20}});
  t.items.push_back({IDC_CHANGE_MARKING_FORMAT, L"Button", kPush, L"формат", {435, y, 505, y + 20}});
  y += 30;
  t.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {250, y, 330, y + 24}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {340, y, 430, y + 24}});
  t.rect = {0, 0, 515, y + 40};
}

const int kClassIds[3] = {38038, 38039, 38040};
const int kSeriaIds[3] = {38008, 38009, 38010};
const int kMarkIdsOfMark[3] = {38029, 38030, 38031};
const int kSizesIds[3] = {38023, 38024, 38025};
const int kUnomIds[3] = {38056, 38057, 38058};
const int kConductFormIds[3] = {38153, 38154, 38155};
const int kLongNormIds[3] = {38156, 38157, 38158};
const int kThermalNormIds[3] = {38159, 38160, 38161};
const int kMediaIds[3] = {1723, 1724, 1725};

void AddGroupChangeTemplates(HINSTANCE module) {
  KvDialogTemplate cables{IDD_CONNECTIONS_CHANGE, L"IDD_CONNECTIONS_CHANGE",
                          L"Редактирование группы кабельных изделий", kDialog, {}, {}};
  int y = 10;
  AddMark(cables, y, L"класс", kClassIds);
  AddMark(cables, y, L"серия", kSeriaIds);
  AddMark(cables, y, L"марка", kMarkIdsOfMark);
  AddMark(cables, y, L"Uном", kUnomIds);
  AddMark(cables, y, L"форма жил", kConductFormIds);
  AddMark(cables, y, L"нормы по длительно допустимому току", kLongNormIds);
  AddMark(cables, y, L"нормы по току термической стойкости", kThermalNormIds);
  AddMark(cables, y, L"среда прокладки", kMediaIds);
  AddCheck(cables, y, 717, L"1 полюс");
  const wchar_t* const marks[kConnectionMarkCount] = {
      L"сечение основных жил",          L"сечение 1-х дополнительных жил", L"сечение 2-х дополнительных жил",
      L"сечение экрана",                L"кол-во основных жил",            L"кол-во 1-х дополнительных жил",
      L"кол-во 2-х дополнительных жил"};
  for (int m = 0; m < kConnectionMarkCount; ++m)
    AddMark(cables, y, marks[m], CConnectionsChangeDialog::kMarkIds[m]);
  const wchar_t* const checks[kConnectionCheckCount] = {
      L"температура жил", L"способы прокладки", L"высоты прокладки", L"начальный элемент",
      L"тип PE-проводника", L"расстояния между одножильными кабелями", L"размещение кабелей",
      L"поправочный коэф. на  допустимый ток", L"выбор расчётом", L"расчётная.групп.ЛЭП",
      L"защита от перегрузки", L"формат марки"};
  for (int c = 0; c < kConnectionCheckCount; ++c)
    AddCheck(cables, y, CConnectionsChangeDialog::kCheckIds[c], checks[c]);
  cables.items.push_back({IDC_CONNECTIONS_SYMBOL, L"Button", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON,
                          L"УГО-объект", {10, y, 120, y + 20}});
  y += 26;
  AddChangeButtons(cables, y + 10);
  KvAddDialogTemplate(module, cables);

  KvDialogTemplate metal{IDD_METALWARE_CHANGE, L"IDD_METALWARE_CHANGE", L"Редактирование группы шин", kDialog,
                         {}, {}};
  y = 10;
  AddMark(metal, y, L"класс", kClassIds);
  AddMark(metal, y, L"серия", kSeriaIds);
  AddMark(metal, y, L"марка", kMarkIdsOfMark);
  AddMark(metal, y, L"габариты", kSizesIds);
  AddChangeButtons(metal, y + 10);
  KvAddDialogTemplate(module, metal);
}

}  // namespace

void AddConnectionDialogsResources(HINSTANCE module) {
  constexpr DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
  constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  KvDialogTemplate wire{IDD_PROTECT_WIRE, L"IDD_PROTECT_WIRE", L"Нулевой защитный проводник", kDialog,
                        {0, 0, 470, 330}, {}};
  struct Radio {
    int id;
    bool visible;
    const wchar_t* text;
  };
  const Radio radios[] = {
      {1883, true, L"проводник в составе кабеля (осн жилы)"},
      {1884, true, L"проводник в составе кабеля (1-е доп. жилы)"},
      {1885, true, L"проводник в составе кабеля (2-е доп. жилы)"},
      {1886, true, L"проводящая оболочка кабеля"},
      {1888, false, L"проводник в составе кабеля(осн. жилы)+оболочка кабеля"},
      {1820, false, L"проводник в составе кабеля (1-е доп. жилы)+оболочка кабеля"},
      {1821, false, L"проводник в составе кабеля (2-е доп. жилы)+оболочка кабеля"},
      {1887, false, L"броня"},
      {1889, false, L"проводник в составе кабеля (осн. жилы)+броня кабеля"},
      {1868, false, L"проводник в составе кабеля (1-е доп. жилы)+броня кабеля"},
      {1869, false, L"проводник в составе кабеля (2-е доп. жилы)+броня кабеля"},
      {1877, true, L"отдельный проводник"},
  };
  int y = 10;
  for (const Radio& r : radios) {
    DWORD style = kRadio | (r.visible ? WS_VISIBLE : 0) | (r.id == 1883 ? WS_GROUP : 0);
    wire.items.push_back({r.id, L"Button", style, r.text, {10, y, 450, y + 16}});
    if (r.visible) y += 20;
  }
  wire.items.push_back({1083, L"Static", WS_VISIBLE | WS_GROUP, L"расстояние до отдельного проводника, м",
                        {30, y, 300, y + 16}});
  wire.items.push_back({1890, L"Edit", WS_VISIBLE | WS_BORDER | WS_TABSTOP, L"", {310, y, 400, y + 18}});
  y += 24;
  wire.items.push_back({1878, L"Static", WS_VISIBLE, L"", {30, y, 450, y + 16}});
  y += 22;
  wire.items.push_back({1880, L"Button", WS_VISIBLE | kCheck, L"в формате встроенного", {30, y, 300, y + 16}});
  wire.items.push_back({1879, L"Button", kCheck, L"переназначить", {310, y, 450, y + 16}});
  wire.items.push_back({IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {260, 290, 350, 314}});
  wire.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {360, 290, 450, 314}});
  KvAddDialogTemplate(module, wire);
  AddGroupChangeTemplates(module);
}
