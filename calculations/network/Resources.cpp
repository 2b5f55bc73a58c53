// The template of the network calculation's result dialog: nodes, loads, per-pole values, the load's voltage
// level, the check of all loads and the lines back to the source.
#include "calculations/network/NetworkResources.h"

#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Resources.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinUser.h"

namespace {

using namespace KvDialogStyle;
constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

// A group of three value statics after the labels given, at (x, y).
void AddTriple(std::vector<KvDialogItem>& items, int x, int y, const int ids[3], const wchar_t* const labels[3]) {
  for (int i = 0; i < 3; ++i) {
    items.push_back({-1, L"Static", kStatic, labels[i], R(x, y + 12 * i, 22, 10)});
    items.push_back({ids[i], L"Static", kStatic, L"", R(x + 24, y + 12 * i, 60, 10)});
  }
}
}  // namespace

void AddNetworkResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_FULL_CALC)) return;
  std::vector<KvDialogItem> items = {
      {-1, L"Static", kStatic, L"Узлы", R(7, 7, 100, 10)},
      {IDC_NET_KNOT_LIST, L"SysListView32", kReport, L"", R(7, 18, 200, 120)},
      {-1, L"Static", kStatic, L"Нагрузки", R(7, 142, 100, 10)},
      {IDC_NET_LOAD_LIST, L"ListBox", kList, L"", R(7, 153, 200, 100)},
      {-1, L"Static", kStatic, L"Напряжения и токи ", R(215, 7, 80, 10)},
      {IDC_NET_VALUES_TITLE, L"Static", kStatic, L"", R(297, 7, 80, 10)},
  };
  const wchar_t* const u[3] = {L"Ua=", L"Ur=", L"Um="};
  const wchar_t* const i[3] = {L"Ia=", L"Ir=", L"Im="};
  const wchar_t* const n[3] = {L"Ina=", L"Inr=", L"Inm="};
  struct Pair {
    const wchar_t* group;
    int ids[3];
  };
  const Pair pairs[3] = {
      {L"Напряжения между полюсами L1 и L2 ( L+ и L-)", {IDC_NET_U12_RE, IDC_NET_U12_IM, IDC_NET_U12_MOD}},
      {L"Напряжения между полюсами L2 и L3", {IDC_NET_U23_RE, IDC_NET_U23_IM, IDC_NET_U23_MOD}},
      {L"Напряжения между полюсами L3 и L1", {IDC_NET_U31_RE, IDC_NET_U31_IM, IDC_NET_U31_MOD}}};
  for (int k = 0; k < 3; ++k) {
    items.push_back({-1, L"Button", kGroupBox, pairs[k].group, R(215 + 130 * k, 20, 125, 50)});
    AddTriple(items, 220 + 130 * k, 32, pairs[k].ids, u);
  }
  struct Pole {
    const wchar_t* group;
    int u[3];
    int i[3];
  };
  const Pole poles[3] = {
      {L"Напряжения и токи в полюсе L1 ( L+)",
       {IDC_NET_UA_RE, IDC_NET_UA_IM, IDC_NET_UA_MOD},
       {IDC_NET_IA_RE, IDC_NET_IA_IM, IDC_NET_IA_MOD}},
      {L"Напряжения и токи в полюсе L2 ( L-)",
       {IDC_NET_UB_RE, IDC_NET_UB_IM, IDC_NET_UB_MOD},
       {IDC_NET_IB_RE, IDC_NET_IB_IM, IDC_NET_IB_MOD}},
      {L"Напряжения и токи в полюсе L3",
       {IDC_NET_UC_RE, IDC_NET_UC_IM, IDC_NET_UC_MOD},
       {IDC_NET_IC_RE, IDC_NET_IC_IM, IDC_NET_IC_MOD}}};
  for (int k = 0; k < 3; ++k) {
    items.push_back({-1, L"Button", kGroupBox, poles[k].group, R(215 + 130 * k, 75, 125, 90)});
    AddTriple(items, 220 + 130 * k, 87, poles[k].u, u);
    AddTriple(items, 220 + 130 * k, 125, poles[k].i, i);
  }
  const int neutral[3] = {IDC_NET_IN_RE, IDC_NET_IN_IM, IDC_NET_IN_MOD};
  items.push_back({-1, L"Button", kGroupBox, L"Токи в полюсе N", R(215, 170, 125, 50)});
  AddTriple(items, 220, 182, neutral, n);
  const std::vector<KvDialogItem> rest = {
      {-1, L"Static", kStatic, L"Уровень напряжения", R(345, 172, 80, 10)},
      {IDC_NET_LEVEL, L"Static", kStatic, L"выше нормы", R(345, 184, 80, 10)},
      {IDC_NET_DEVIATION, L"Static", kStatic, L"", R(430, 184, 40, 10)},
      {-1, L"Static", kStatic, L"%", R(472, 184, 10, 10)},
      {-1, L"Static", kStatic,
       L"Знак \"+\" в окне \"%\" означает превышение напряжения над номиналом, \"-\" уменьшение относительно номинала",
       R(345, 198, 250, 20)},
      {IDC_NET_PHASOR_MODE, L"Button", kPush, L"Отображать в виде разнонаправленных векторов", R(215, 225, 200, 14)},
      {IDC_NET_CHECK_NORMAL, L"Button", kPush, L"Контроль Uэп в нормальном режиме", R(7, 260, 140, 14)},
      {IDC_NET_CHECK_EMERGENCY, L"Button", kPush, L"Контроль Uэп в аварийном режиме", R(150, 260, 140, 14)},
      {IDC_NET_CHECK_LIST, L"SysListView32", kReport, L"", R(7, 278, 283, 80)},
      {-1, L"Static", kStatic, L"Список ЛЭП до источника питания", R(300, 248, 200, 10)},
      {IDC_NET_LINE_LIST, L"SysListView32", kReport, L"", R(300, 260, 300, 80)},
      {IDC_NET_SHOW_UNDESIGNED, L"Button", kCheck, L"отображать непроектируемые", R(300, 344, 140, 12)},
      {IDC_NET_SHOW_UNPROTECTED, L"Button", kCheck, L"отображать не защищаемые от перегрузки", R(445, 344, 160, 12)},
      {IDC_NET_SECTION_UP, L"Button", kPush, L"Увеличить сечение", R(300, 360, 72, 14)},
      {IDC_NET_SECTION_DOWN, L"Button", kPush, L"Уменьшить сечение", R(375, 360, 72, 14)},
      {IDC_NET_COUNT_UP, L"Button", kPush, L"Увеличить количество", R(450, 360, 75, 14)},
      {IDC_NET_COUNT_DOWN, L"Button", kPush, L"Уменьшить количество", R(528, 360, 75, 14)},
      {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Выход", R(7, 365, 60, 14)}};
  items.insert(items.end(), rest.begin(), rest.end());
  KvAddDialogTemplate(module, {IDD_FULL_CALC, L"IDD_FULL_CALC", L"Расчёт напряжений и токов на узлах и нагрузках",
                               kDialog, R(0, 0, 610, 385), std::move(items)});
}
