#include "connections/editing/EditingDialogs.h"

#include <vector>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;

constexpr int kStatic = -1;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

void AddFeelersRedactTemplate(HINSTANCE module) {
  std::vector<KvDialogItem> c = {
      {kStatic, L"Static", WS_VISIBLE, L"Кнопки рядом с параметрами означают редактирование для выделеннолй группы ЛЭП",
       {10, 4, 560, 16}},
      {kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Клеммы", {10, 20, 280, 80}},
      {IDC_FEELER_TERM_IN, L"Button", kCheck, L"на входе", {30, 34, 140, 48}},
      {IDC_FEELER_TERM_OUT, L"Button", kCheck, L"на выходе", {160, 34, 270, 48}},
      {IDC_FEELER_TERM_SIZE, L"Edit", kEdit, L"", {30, 54, 130, 68}},
      {kStatic, L"Button", WS_VISIBLE | BS_GROUPBOX, L"Разделка", {300, 20, 570, 80}},
      {IDC_FEELER_DRESS_IN, L"Button", kCheck, L"на входе", {320, 34, 430, 48}},
      {IDC_FEELER_DRESS_OUT, L"Button", kCheck, L"на выходе", {450, 34, 560, 48}},
      {IDC_FEELER_DRESS_SIZE, L"Edit", kEdit, L"", {320, 54, 420, 68}},
      {kStatic, L"Static", WS_VISIBLE, L"Начальные точки", {10, 90, 190, 102}},
      {kStatic, L"Static", WS_VISIBLE, L"Конечные точки", {300, 90, 480, 102}},
      {IDC_FEELER_ALL_START, L"Button", kCheck, L"все", {200, 90, 280, 102}},
      {IDC_FEELER_ALL_END, L"Button", kCheck, L"все", {490, 90, 570, 102}},
  };
  const wchar_t* groups[3] = {L"Фазы", L"1-й нейтр пров.", L"2-й нейтр. пров."};
  for (int k = 0; k < 6; ++k) {
    const int y = 108 + k * 18;
    // A group's caption stands beside both its lines.
    if (k % 2 == 0) c.push_back({kStatic, L"Static", WS_VISIBLE, groups[k / 2], {10, y, 66, y + 32}});
    for (int axis = 0; axis < 2; ++axis) {
      const int x = 70 + axis * 100;
      c.push_back({kFeelerStartEdits[k][axis], L"Edit", kEdit, L"", {x, y, x + 70, y + 14}});
      c.push_back({kFeelerGroupBoxes[8 + 2 * k + axis], L"Button", kCheck, L"", {x + 74, y, x + 88, y + 14}});
      c.push_back({kFeelerEndEdits[k][axis], L"Edit", kEdit, L"", {x + 290, y, x + 360, y + 14}});
      c.push_back({kFeelerGroupBoxes[20 + 2 * k + axis], L"Button", kCheck, L"", {x + 364, y, x + 378, y + 14}});
    }
  }
  const int boxes[6][2] = {{0, 30}, {1, 160}, {2, 150}, {3, 320}, {4, 450}, {5, 440}};
  for (const auto& [index, x] : boxes) {
    const int y = index == 2 || index == 5 ? 54 : 34;
    c.push_back({kFeelerGroupBoxes[index], L"Button", kCheck, L"", {x - 16, y, x - 2, y + 14}});
  }
  // The split leads have their boxes in the template, not shown.
  c.push_back({kFeelerGroupBoxes[6], L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"", {10, 230, 24, 244}});
  c.push_back({kFeelerGroupBoxes[7], L"Button", WS_TABSTOP | BS_AUTOCHECKBOX, L"", {30, 230, 44, 244}});
  c.push_back({IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {180, 250, 270, 270}});
  c.push_back({IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {300, 250, 390, 270}});
  KvAddDialogTemplate(module, {IDD_FEELERS_REDACT, L"IDD_FEELERS_REDACT", L"Редактирование кабельных разделок",
                               kDialog, {0, 0, 580, 280}, c});
}

}  // namespace

const int kFeelerStartEdits[6][2] = {{1655, 1864}, {2018, 2019}, {1656, 1865}, {2020, 2021}, {1657, 1866}, {2022, 2023}};
const int kFeelerEndEdits[6][2] = {{778, 1867}, {2024, 2025}, {779, 1868}, {2026, 2027}, {780, 1869}, {2028, 2029}};
const int kFeelerPointOrder[6] = {0, 3, 1, 4, 2, 5};
const int kFeelerGroupBoxes[32] = {709, 714, 710, 711, 715, 712, 623, 628, 624, 625, 631, 632, 633, 634, 635, 638,
                                   639, 640, 641, 642, 643, 644, 645, 646, 647, 648, 649, 650, 651, 652, 653, 654};

void AddConnectionEditingResources(HINSTANCE module) {
  if (!KvFindDialogTemplate(module, IDD_FEELERS_REDACT)) AddFeelersRedactTemplate(module);
  if (KvFindDialogTemplate(module, IDD_MOVE_VERTEX_REGIME)) return;
  KvAddDialogTemplate(
      module,
      {IDD_MOVE_VERTEX_REGIME, L"IDD_MOVE_VERTEX_REGIME", L"Режимы перемещения вершин", kDialog, {0, 0, 280, 220},
       {{IDC_MOVE_TO_POINT, L"Button", kFirstRadio, L"в точку", {10, 10, 130, 24}},
        {IDC_MOVE_TO_LINE, L"Button", kRadio, L"на линию", {140, 10, 270, 24}},
        {IDC_MOVE_ALONG, L"Button", kFirstRadio, L"в указанном направлении", {10, 40, 270, 54}},
        {IDC_MOVE_HORIZONTAL, L"Button", kRadio, L"горизонтально", {10, 58, 270, 72}},
        {IDC_MOVE_VERTICAL, L"Button", kRadio, L"вертикально", {10, 76, 270, 90}},
        {IDC_MOVE_PERPENDICULAR, L"Button", kRadio, L"перпендикулярно", {10, 94, 270, 108}},
        {IDC_MOVE_LINE_EXISTING, L"Button", kFirstRadio, L"существующую", {10, 124, 130, 138}},
        {IDC_MOVE_LINE_VIRTUAL, L"Button", kRadio, L"виртуальную", {140, 124, 270, 138}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 170, 120, 190}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {150, 170, 240, 190}}}});
}

CMoveVertexRegimeDialog::CMoveVertexRegimeDialog(CWnd* pParent) : CDialog(IDD_MOVE_VERTEX_REGIME, pParent) {}

CFeelersRedactDialog::CFeelersRedactDialog(CWnd* pParent) : CDialog(IDD_FEELERS_REDACT, pParent) {}

void CFeelersRedactDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_FEELER_TERM_IN, m_nTermIn);
  DDX_Check(pDX, IDC_FEELER_TERM_OUT, m_nTermOut);
  DDX_Number(pDX, IDC_FEELER_TERM_SIZE, m_dTermSize, KvDomain::NonNegative);
  DDX_Check(pDX, IDC_FEELER_DRESS_IN, m_nDressIn);
  DDX_Check(pDX, IDC_FEELER_DRESS_OUT, m_nDressOut);
  DDX_Number(pDX, IDC_FEELER_DRESS_SIZE, m_dDressSize, KvDomain::NonNegative);
  for (int k = 0; k < 6; ++k)
    for (int axis = 0; axis < 2; ++axis) {
      DDX_Number(pDX, kFeelerStartEdits[k][axis], m_dStart[k][axis], KvDomain::Finite);
      DDX_Number(pDX, kFeelerEndEdits[k][axis], m_dEnd[k][axis], KvDomain::Finite);
    }
  for (int g = 0; g < 32; ++g) DDX_Check(pDX, kFeelerGroupBoxes[g], m_nGroup[g]);
  DDX_Check(pDX, IDC_FEELER_ALL_START, m_nAllStart);
  DDX_Check(pDX, IDC_FEELER_ALL_END, m_nAllEnd);
}

void CMoveVertexRegimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MOVE_TO_POINT, m_nTarget);
  DDX_Radio(pDX, IDC_MOVE_ALONG, m_nDirection);
  DDX_Radio(pDX, IDC_MOVE_LINE_EXISTING, m_nLine);
}
