// The page templates of the load result sheet: the node as a whole (154), its groups (153) and its
// structures (160).
#include "calculations/network/LoadSheetResources.h"

#include <vector>

#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Resources.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_SETFONT;
constexpr DWORD kValue = WS_VISIBLE | WS_BORDER;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;

// A labelled row of value fields 40 wide from x.
void AddRow(std::vector<KvDialogItem>& items, int x, int y, const wchar_t* label, std::initializer_list<int> ids) {
  items.push_back({-1, L"Static", kStatic, label, R(x, y, 60, 10)});
  int at = x + 62;
  for (int id : ids) {
    items.push_back({id, L"Static", kValue, L"", R(at, y, 40, 10)});
    at += 42;
  }
}

void AddHeads(std::vector<KvDialogItem>& items, int x, int y, std::initializer_list<const wchar_t*> heads) {
  int at = x + 62;
  for (const wchar_t* head : heads) {
    items.push_back({-1, L"Static", kStatic, head, R(at, y, 40, 10)});
    at += 42;
  }
}

KvDialogTemplate KnotPage() {
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Расчётные параметры при номинальном напряжении на элементах схемы", R(5, 3, 300, 10)},
      {-1, L"Static", kStatic, L"(без учёта потерь напряжения на элементах схемы)", R(5, 13, 300, 10)},
      {-1, L"Button", kGroupBox, L"Установленная мощность", R(5, 24, 290, 38)},
  };
  AddHeads(items, 8, 32, {L"Макс", L"Сум", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 42, L"Активная",
         {IDC_KNOT_PINST_MAX, IDC_KNOT_PINST_SUM, IDC_KNOT_PINST_A, IDC_KNOT_PINST_B, IDC_KNOT_PINST_C});
  AddRow(items, 8, 52, L"Реактивная",
         {IDC_KNOT_QINST_MAX, IDC_KNOT_QINST_SUM, IDC_KNOT_QINST_A, IDC_KNOT_QINST_B, IDC_KNOT_QINST_C});
  items.push_back({-1, L"Button", kGroupBox, L"Расчётная мощность", R(5, 64, 290, 48)});
  AddHeads(items, 8, 72, {L"Макс", L"Сум", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 82, L"Активная",
         {IDC_KNOT_PCALC_MAX, IDC_KNOT_PCALC_SUM, IDC_KNOT_PCALC_A, IDC_KNOT_PCALC_B, IDC_KNOT_PCALC_C});
  AddRow(items, 8, 92, L"Реактивная",
         {IDC_KNOT_QCALC_MAX, IDC_KNOT_QCALC_SUM, IDC_KNOT_QCALC_A, IDC_KNOT_QCALC_B, IDC_KNOT_QCALC_C});
  AddRow(items, 8, 102, L"Полная",
         {IDC_KNOT_SCALC_MAX, IDC_KNOT_SCALC_SUM, IDC_KNOT_SCALC_A, IDC_KNOT_SCALC_B, IDC_KNOT_SCALC_C});
  items.push_back({-1, L"Button", kGroupBox, L"Расчётный ток", R(5, 114, 290, 28)});
  AddHeads(items, 8, 122, {L"Макс", L"Ср", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 132, L"Полный",
         {IDC_KNOT_ICALC_MAX, IDC_KNOT_ICALC_AVG, IDC_KNOT_ICALC_A, IDC_KNOT_ICALC_B, IDC_KNOT_ICALC_C});
  const std::vector<KvDialogItem> middle = {
      {-1, L"Button", kGroupBox, L"Коэфф. мощности", R(300, 24, 95, 38)},
      {-1, L"Static", kStatic, L"cos", R(305, 34, 20, 10)},
      {IDC_KNOT_COS, L"Static", kValue, L"", R(330, 34, 60, 10)},
      {-1, L"Static", kStatic, L"tg", R(305, 46, 20, 10)},
      {IDC_KNOT_TAN, L"Static", kValue, L"", R(330, 46, 60, 10)},
      {-1, L"Button", kGroupBox, L"Компенсация Qрасч", R(300, 64, 95, 24)},
      {-1, L"Static", kStatic, L"Qкрм", R(305, 74, 20, 10)},
      {IDC_KNOT_QKRM, L"Static", kValue, L"", R(330, 74, 60, 10)},
      {-1, L"Static", kStatic, L"Ррасч/Руст", R(300, 92, 45, 10)},
      {IDC_KNOT_KP, L"Edit", kEdit, L"", R(347, 91, 48, 12)},
      {-1, L"Static", kStatic, L"Qрасч/Qуст", R(300, 106, 45, 10)},
      {IDC_KNOT_KQ, L"Edit", kEdit, L"", R(347, 105, 48, 12)},
      {IDC_KNOT_SAVE_TO_BOARD, L"Button", kPush, L"Сохр. в РУ", R(300, 120, 95, 14)},
      {-1, L"Static", kStatic, L"Расчётные параметры при фактическом напряжении на элементах схемы", R(5, 146, 300, 10)},
      {-1, L"Static", kStatic, L"(с учётом потерь напряжения на элементах схемы)", R(5, 156, 300, 10)},
      {-1, L"Button", kGroupBox, L"Расчётная мощность", R(5, 167, 290, 48)},
  };
  items.insert(items.end(), middle.begin(), middle.end());
  AddHeads(items, 8, 175, {L"Макс", L"Сум", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 185, L"Активная",
         {IDC_KNOT_PNET_MAX, IDC_KNOT_PNET_SUM, IDC_KNOT_PNET_A, IDC_KNOT_PNET_B, IDC_KNOT_PNET_C});
  AddRow(items, 8, 195, L"Реактивная",
         {IDC_KNOT_QNET_MAX, IDC_KNOT_QNET_SUM, IDC_KNOT_QNET_A, IDC_KNOT_QNET_B, IDC_KNOT_QNET_C});
  AddRow(items, 8, 205, L"Полная",
         {IDC_KNOT_SNET_MAX, IDC_KNOT_SNET_SUM, IDC_KNOT_SNET_A, IDC_KNOT_SNET_B, IDC_KNOT_SNET_C});
  items.push_back({-1, L"Button", kGroupBox, L"Расчётный ток", R(5, 217, 330, 28)});
  AddHeads(items, 8, 225, {L"Макс", L"Ср", L"L1 (L+)", L"L2 (L-)", L"L3", L"N"});
  AddRow(items, 8, 235, L"Полный",
         {IDC_KNOT_INET_MAX, IDC_KNOT_INET_AVG, IDC_KNOT_INET_A, IDC_KNOT_INET_B, IDC_KNOT_INET_C, IDC_KNOT_INET_N});
  const std::vector<KvDialogItem> rest = {
      {-1, L"Static", 0, L"Макс. фаза", R(340, 225, 50, 10)},
      {IDC_KNOT_MAX_PHASE, L"Static", WS_BORDER, L"", R(340, 235, 50, 10)},
      {IDC_KNOT_MAKE_TABLE, L"Button", kPush, L"Сформировать таблицу нагрузок для выделенных узлов",
       R(5, 250, 220, 14)},
  };
  items.insert(items.end(), rest.begin(), rest.end());
  return {IDD_LOAD_KNOT_PAGE, L"IDD_LOAD_KNOT_PAGE", L"Узел в целом", kPage, R(0, 0, 400, 270), std::move(items)};
}

KvDialogTemplate GroupPage() {
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"====================В ЦЕЛОМ ПО ГРУППАМ====================", R(5, 3, 390, 10)},
      {-1, L"Button", kGroupBox, L"Установленная мощность", R(5, 14, 230, 38)},
  };
  AddHeads(items, 8, 22, {L"Сум", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 32, L"Активная", {IDC_GROUP_PINST_SUM, IDC_GROUP_PINST_A, IDC_GROUP_PINST_B, IDC_GROUP_PINST_C});
  AddRow(items, 8, 42, L"Реактивная", {IDC_GROUP_QINST_SUM, IDC_GROUP_QINST_A, IDC_GROUP_QINST_B, IDC_GROUP_QINST_C});
  items.push_back({-1, L"Button", kGroupBox, L"Расчётная мощность", R(5, 54, 230, 38)});
  AddHeads(items, 8, 62, {L"Сум", L"L1 (L+)", L"L2 (L-)", L"L3"});
  AddRow(items, 8, 72, L"Активная", {IDC_GROUP_PCALC_SUM, IDC_GROUP_PCALC_A, IDC_GROUP_PCALC_B, IDC_GROUP_PCALC_C});
  AddRow(items, 8, 82, L"Реактивная", {IDC_GROUP_QCALC_SUM, IDC_GROUP_QCALC_A, IDC_GROUP_QCALC_B, IDC_GROUP_QCALC_C});
  const std::vector<KvDialogItem> rest = {
      {-1, L"Static", kStatic, L"Профиль", R(240, 32, 60, 10)},
      {IDC_GROUP_PROFILE, L"Static", kValue, L"", R(300, 32, 95, 10)},
      {-1, L"Static", kStatic, L"Коэффиц. участия", R(240, 46, 60, 10)},
      {IDC_GROUP_PARTICIPATION, L"Static", kValue, L"", R(300, 46, 95, 10)},
      {-1, L"Static", kStatic, L"==================== ПО ГРУППАМ И ПОДГРУППАМ====================", R(5, 96, 390, 10)},
      {IDC_GROUP_LIST, L"SysListView32", kReport, L"", R(5, 108, 390, 155)},
  };
  items.insert(items.end(), rest.begin(), rest.end());
  return {IDD_LOAD_GROUP_PAGE, L"IDD_LOAD_GROUP_PAGE", L"Групповые нагрузки", kPage, R(0, 0, 400, 270),
          std::move(items)};
}

KvDialogTemplate BuildPage() {
  return {IDD_LOAD_BUILD_PAGE, L"IDD_LOAD_BUILD_PAGE", L"Соор.(встроен. помещ.)", kPage, R(0, 0, 400, 270),
          {{IDC_BUILD_LIST, L"SysListView32", kReport, L"", R(5, 5, 390, 258)}}};
}

}  // namespace

void AddLoadSheetResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_LOAD_KNOT_PAGE)) return;
  KvAddDialogTemplate(module, KnotPage());
  KvAddDialogTemplate(module, GroupPage());
  KvAddDialogTemplate(module, BuildPage());
}
