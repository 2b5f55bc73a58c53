/*
 * Presents a finished network calculation: the user picks a knot, then one of its loads, and reads
 * voltages and currents by pole and by pair of poles. The chosen knot decides the load list, and
 * the display mode decides whether the value fields follow the load or the knot. The element
 * chosen last is also kept as the start element and the line list is refilled after it changes.
 * The load pointer aims into a list the dialog owns and rebuilds for each knot, so the two must
 * change together.
 */
#include "calculations/network/FullCalcDialog.h"

#include <algorithm>
#include <cmath>

#include "calculations/network/LoadVoltage.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/NodeBoard.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "shell/NumberTexts.h"

namespace {

// The value fields of one pole: voltage real, imaginary, modulus, then current.
struct PoleFields {
  int u[3];
  int i[3];
};
// Indexed by pole in the same order as PoleSet, so row p here always goes with U[p] and I[p]
// there.
constexpr PoleFields kPoleFields[3] = {
    {{IDC_NET_UA_RE, IDC_NET_UA_IM, IDC_NET_UA_MOD}, {IDC_NET_IA_RE, IDC_NET_IA_IM, IDC_NET_IA_MOD}},
    {{IDC_NET_UB_RE, IDC_NET_UB_IM, IDC_NET_UB_MOD}, {IDC_NET_IB_RE, IDC_NET_IB_IM, IDC_NET_IB_MOD}},
    {{IDC_NET_UC_RE, IDC_NET_UC_IM, IDC_NET_UC_MOD}, {IDC_NET_IC_RE, IDC_NET_IC_IM, IDC_NET_IC_MOD}}};
// Row k belongs to the pair from pole k to pole (k + 1) % 3, so the last row is L3-L1.
constexpr int kPairFields[3][3] = {{IDC_NET_U12_RE, IDC_NET_U12_IM, IDC_NET_U12_MOD},
                                   {IDC_NET_U23_RE, IDC_NET_U23_IM, IDC_NET_U23_MOD},
                                   {IDC_NET_U31_RE, IDC_NET_U31_IM, IDC_NET_U31_MOD}};
constexpr int kNeutralFields[3] = {IDC_NET_IN_RE, IDC_NET_IN_IM, IDC_NET_IN_MOD};
// Turns that bring a balanced system onto the real axis: poles L1, L2, L3, then pairs L1-L2, L2-L3, L3-L1.
constexpr double kPoleTurn[3] = {0, 120, 240};
// The angles follow from taking a pair as second pole minus first. With L1 at 0 and L2 at -120
// degrees, U(L2) - U(L1) lies at -150, and a turn of 150 brings it to 0. L2-L3 lies at 90 and
// needs 270; L3-L1 lies at -30 and needs 30.
constexpr double kPairTurn[3] = {150, 270, 30};

double Modulus(Complex z) { return std::hypot(z.re, z.im); }

// Two decimals; a value that rounds to nothing shows as 0 whatever its sign.
CString ValueText(double v) {
  CString text = FormatDouble(v, 2);
  if (text == L"-0") text = L"0";
  return text;
}

// The poles of a knot or load as the dialog shows them.
struct PoleSet {
  bool has[3] = {false, false, false};
  Complex U[3], I[3], IN;
};

PoleSet PolesOf(const PowerCalcKnot& k) {
  PoleSet p;
  p.has[0] = k.hasA, p.has[1] = k.hasB, p.has[2] = k.hasC;
  p.U[0] = k.UA, p.U[1] = k.UB, p.U[2] = k.UC;
  p.I[0] = k.IA, p.I[1] = k.IB, p.I[2] = k.IC;
  p.IN = k.IN;
  return p;
}

PoleSet PolesOf(const PowerCalcReceiver& r) {
  PoleSet p;
  p.has[0] = r.onA, p.has[1] = r.onB, p.has[2] = r.onC;
  p.U[0] = r.UA, p.U[1] = r.UB, p.U[2] = r.UC;
  p.I[0] = r.IA, p.I[1] = r.IB, p.I[2] = r.IC;
  p.IN = r.IN;
  return p;
}

// Only entity name entries are compared, since the value union of other entries holds no name. An
// empty chain holds nothing.
bool ChainHolds(const resbuf* chain, const ads_name elem) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == RTENAME && IsEqualEName(chain->resval.rlname, elem)) return true;
  return false;
}

bool CalcChainsHold(const CalcChain* chains, const ads_name elem) {
  for (; chains; chains = chains->next)
    for (const CalcChainElem* e = chains->elems; e; e = e->next)
      if (IsEqualEName(e->elem, elem)) return true;
  return false;
}

}  // namespace

// True for the knot itself, its direct children on any phase and the elements of its calculation
// chains. A child knot therefore also matches its parent, and a search that stops at the first hit
// depends on the list order.
bool KnotHoldsElem(const PowerCalcKnot* knot, const ads_name elem) {
  if (!knot) return false;
  return IsEqualEName(knot->elem, elem) || ChainHolds(knot->childrenA, elem) || ChainHolds(knot->childrenB, elem) ||
         ChainHolds(knot->childrenC, elem) || CalcChainsHold(knot->chainsA, elem) ||
         CalcChainsHold(knot->chainsB, elem) || CalcChainsHold(knot->chainsC, elem);
}

BEGIN_MESSAGE_MAP(CFullCalcDialog, CDialog)
  ON_NOTIFY(NM_CLICK, IDC_NET_KNOT_LIST, &CFullCalcDialog::OnClickKnotList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_NET_KNOT_LIST, &CFullCalcDialog::OnKeydownKnotList)
  ON_LBN_SELCHANGE(IDC_NET_LOAD_LIST, &CFullCalcDialog::OnSelchangeLoadList)
  ON_BN_CLICKED(IDC_NET_PHASOR_MODE, &CFullCalcDialog::OnPhasorMode)
  ON_BN_CLICKED(IDC_NET_CHECK_NORMAL, &CFullCalcDialog::OnCheckNormal)
  ON_BN_CLICKED(IDC_NET_CHECK_EMERGENCY, &CFullCalcDialog::OnCheckEmergency)
  ON_NOTIFY(NM_CLICK, IDC_NET_CHECK_LIST, &CFullCalcDialog::OnClickCheckList)
  ON_BN_CLICKED(IDC_NET_SHOW_UNDESIGNED, &CFullCalcDialog::OnLineFilter)
  ON_BN_CLICKED(IDC_NET_SHOW_UNPROTECTED, &CFullCalcDialog::OnLineFilter)
  ON_BN_CLICKED(IDC_NET_SECTION_UP, &CFullCalcDialog::OnSectionUp)
  ON_BN_CLICKED(IDC_NET_SECTION_DOWN, &CFullCalcDialog::OnSectionDown)
  ON_BN_CLICKED(IDC_NET_COUNT_UP, &CFullCalcDialog::OnCountUp)
  ON_BN_CLICKED(IDC_NET_COUNT_DOWN, &CFullCalcDialog::OnCountDown)
END_MESSAGE_MAP()

CFullCalcDialog::CFullCalcDialog(CWnd* pParent) : CDialog(IDD_FULL_CALC, pParent) {}

// Only the receiver list and the line list are released here. The network result and the fault are
// read by the dialog but not freed by it.
CFullCalcDialog::~CFullCalcDialog() {
  FreeCalcTextList(m_pReceivers);
  FreeRb(m_pLines);
}

void CFullCalcDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_NET_KNOT_LIST, m_KnotList);
  DDX_Control(pDX, IDC_NET_LOAD_LIST, m_LoadList);
  DDX_Control(pDX, IDC_NET_PHASOR_MODE, m_PhasorMode);
  DDX_Control(pDX, IDC_NET_CHECK_LIST, m_CheckList);
  DDX_Control(pDX, IDC_NET_LINE_LIST, m_LineList);
}

// The order matters: the knot is chosen first because FillKnotList highlights it and FillLoadList
// builds the loads from it. FillLoadList in turn sets m_pLoad, which ShowValues and the start
// element need before the lines are filled.
BOOL CFullCalcDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FreeCalcTextList(m_pReceivers);
  m_pLoad = nullptr;
  m_pKnot = m_pNetResult ? m_pNetResult->phaseKnots : nullptr;
  // Opens on the first knot that holds the faulted element. Without a fault or a match, the first
  // knot of the result stays chosen.
  if (m_pFault && m_pNetResult)
    for (const PowerCalcKnot* k = m_pNetResult->phaseKnots; k; k = k->next)
      if (KnotHoldsElem(k, m_pFault->Elem)) {
        m_pKnot = k;
        break;
      }
  CheckDlgButton(IDC_NET_SHOW_UNDESIGNED, BST_CHECKED);
  CheckDlgButton(IDC_NET_SHOW_UNPROTECTED, BST_CHECKED);
  m_KnotList.SetExtendedStyle(m_KnotList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_KnotList.GetClientRect(&rect);
  const int third = rect.Width() / 3;
  m_KnotList.InsertColumn(0, L"Узел", LVCFMT_CENTER, third);
  m_KnotList.InsertColumn(1, L"РУ", LVCFMT_LEFT, third);
  m_KnotList.InsertColumn(2, L"Уровень", LVCFMT_LEFT, third);
  m_CheckList.SetExtendedStyle(m_CheckList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_CheckList.GetClientRect(&rect);
  m_CheckList.InsertColumn(0, L"ЭП", LVCFMT_CENTER, rect.Width() / 2);
  // The integer division gives a width of 0 in any list narrower than 1000 pixels, so the two ID
  // columns hold text without being seen.
  m_CheckList.InsertColumn(1, L"ID0", LVCFMT_LEFT, rect.Width() / 1000);
  m_CheckList.InsertColumn(2, L"ID1", LVCFMT_LEFT, rect.Width() / 1000);
  m_LineList.SetExtendedStyle(m_LineList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_LineList.GetClientRect(&rect);
  const int w = rect.Width();
  m_LineList.InsertColumn(0, L"Обозначение", LVCFMT_CENTER, w / 5);
  m_LineList.InsertColumn(m_nCountCol, L"Кол-во", LVCFMT_LEFT, w / 10);
  m_LineList.InsertColumn(m_nSectionCol, L"Сечение", LVCFMT_CENTER, w / 6);
  m_LineList.InsertColumn(m_nLengthCol, L"Длина,м", LVCFMT_CENTER, w / 5);
  m_LineList.InsertColumn(m_nLossCol, L"Потери,%", LVCFMT_CENTER, w / 5);
  m_LineList.InsertColumn(m_nUnomCol, L"Uном", LVCFMT_CENTER, w / 8);
  m_LineList.InsertColumn(m_nConstructionCol, L"Констр.", LVCFMT_CENTER, w / 5);
  FillKnotList();
  FillLoadList();
  SetDlgItemText(IDC_NET_VALUES_TITLE, L"на нагрузках");
  ShowValues();
  // m_StartElem means something only while this flag is set. A knot without loads opens with no
  // start element.
  m_bHasStart = m_pLoad != nullptr;
  if (m_pLoad) CopyEName(m_StartElem, m_pLoad->elem);
  FillLineList();
  return TRUE;
}

// Rows follow the order of the knot list exactly. ChooseKnotRow relies on this when it turns a row
// number back into a knot.
void CFullCalcDialog::FillKnotList() {
  m_KnotList.DeleteAllItems();
  int row = 0;
  for (const PowerCalcKnot* k = m_pNetResult ? m_pNetResult->phaseKnots : nullptr; k; k = k->next, ++row) {
    m_KnotList.InsertItem(row, k->name ? k->name : L"");
    m_KnotList.SetItemText(row, 1, NodeBoardDesignation(m_pBoards, k->elem));
    m_KnotList.SetItemText(row, 2, FormatInt(k->level));
    if (k == m_pKnot) m_KnotList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }
}

// Rebuilds the loads of the current knot. The old list is freed first, so m_pLoad is cleared at
// once to keep it from pointing into freed memory; it stays null when there is no knot or no
// receiver.
void CFullCalcDialog::FillLoadList() {
  FreeCalcTextList(m_pReceivers);
  m_pLoad = nullptr;
  m_LoadList.ResetContent();
  if (!m_pKnot) return;
  m_pReceivers = CalcKnotReceivers(m_pNetResult, m_pKnot, m_pFault, false, m_nCalcMode, m_pCalcChain, nullptr);
  m_pLoad = m_pReceivers;
  // The first load is the default. The loop goes on after a match with the faulted element, so if
  // that element occurs at entries 1 and 3, entry 3 is selected. Box index and list position must
  // agree, because OnSelchangeLoadList counts along the list by index.
  int select = 0, index = 0;
  for (const PowerCalcReceiver* r = m_pReceivers; r; r = r->next, ++index) {
    m_LoadList.AddString(r->text ? r->text : L"");
    if (m_pFault && IsEqualEName(r->elem, m_pFault->Elem)) {
      m_pLoad = r;
      select = index;
    }
  }
  m_LoadList.SetCurSel(select);
}

// Mode 0 shows the chosen load, any other mode the chosen knot. With nothing chosen the fields are
// left as they are.
void CFullCalcDialog::ShowValues() {
  PoleSet poles;
  if (m_nDisplayMode == 0) {
    if (!m_pLoad) return;
    poles = PolesOf(*m_pLoad);
  } else {
    if (!m_pKnot) return;
    poles = PolesOf(*m_pKnot);
  }
  const bool aligned = m_nPhasorMode == 0;
  auto show = [&](const int ids[3], Complex z, double turn) {
    // Turning changes only the real and imaginary parts. The modulus is the same for both views
    // and is taken from the unturned value.
    const Complex shown = aligned ? RotateComplex(z, turn) : z;
    SetDlgItemText(ids[0], ValueText(shown.re));
    SetDlgItemText(ids[1], ValueText(shown.im));
    SetDlgItemText(ids[2], ValueText(Modulus(z)));
  };
  auto clear = [&](const int ids[3]) {
    for (int k = 0; k < 3; ++k) SetDlgItemText(ids[k], L"");
  };
  // Starts above any expected voltage so that the first pole present replaces it. The weakest pole
  // then decides the level.
  double lowest = 1e9;
  int present = 0;
  for (int p = 0; p < 3; ++p) {
    if (!poles.has[p]) {
      clear(kPoleFields[p].u);
      clear(kPoleFields[p].i);
      continue;
    }
    show(kPoleFields[p].u, poles.U[p], kPoleTurn[p]);
    show(kPoleFields[p].i, poles.I[p], kPoleTurn[p]);
    lowest = std::min(lowest, Modulus(poles.U[p]));
    ++present;
  }
  // L1-L2 is U(L2) − U(L1), L2-L3 is U(L3) − U(L2), L3-L1 is U(L1) − U(L3).
  Complex pairU{};
  bool pairFound = false;
  // A pair is shown only when both its poles are present. pairU keeps the first such pair; with
  // exactly two poles it is the only one, for instance L3-L1 when L2 is absent.
  for (int k = 0; k < 3; ++k) {
    const int from = k, to = (k + 1) % 3;
    if (!poles.has[from] || !poles.has[to]) {
      clear(kPairFields[k]);
      continue;
    }
    const Complex u = poles.U[to] - poles.U[from];
    show(kPairFields[k], u, kPairTurn[k]);
    if (!pairFound) pairU = u, pairFound = true;
  }
  show(kNeutralFields, poles.IN, 0);

  // The level and the deviation are judged for loads only, so both fields are emptied for a knot.
  if (m_nDisplayMode != 0) {
    SetDlgItemText(IDC_NET_LEVEL, L"");
    SetDlgItemText(IDC_NET_DEVIATION, L"");
    return;
  }
  const LoadNominal nominal = GetLoadNominal(m_pLoad->elem);
  double U = nominal.phase;
  // The deviation limit starts at 5.0, and the element's own value is looked up only for a load
  // that is not itself a knot.
  double d = 5.0;
  if (!m_pLoad->isKnot) GetElemReal(m_pLoad->elem, L"KVE_CONDITION", 45, d);
  double V = lowest;
  // A load on two poles is judged by the voltage between them against the line nominal, if the net
  // mode is 0 and it is not in the calculation chain. Two poles of 220 set 120 degrees apart give
  // about 381. In other cases the lowest pole is compared with the phase nominal.
  if (present == 2 && nominal.netMode == 0 && !ChainHolds(m_pCalcChain, m_pLoad->elem)) {
    U = nominal.line;
    V = Modulus(pairU);
  }
  SetDlgItemText(IDC_NET_LEVEL, IsBelowNorm(U, V, d) ? L"Ниже нормы" : L"В норме");
  SetDlgItemText(IDC_NET_DEVIATION, ValueText(VoltageDeviation(U, V)));
}

// Row 2 means two steps along the list; a row past its end changes nothing. The knot must be set
// before FillLoadList, which reads it. Callers set the display mode beforehand, since ShowValues
// depends on it. The start element is the knot, although FillLoadList also picks a load.
void CFullCalcDialog::ChooseKnotRow(int row) {
  const PowerCalcKnot* k = m_pNetResult ? m_pNetResult->phaseKnots : nullptr;
  for (int i = 0; k && i < row; ++i) k = k->next;
  if (!k) return;
  m_pKnot = k;
  CopyEName(m_StartElem, k->elem);
  m_bHasStart = true;
  FillLoadList();
  ShowValues();
  FillLineList();
}

void CFullCalcDialog::OnClickKnotList(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  m_nDisplayMode = 1;
  SetDlgItemText(IDC_NET_VALUES_TITLE, L"на узлах");
  const int row = m_KnotList.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) ChooseKnotRow(row);
}

// Works out the new row itself and refreshes the dialog for it. A move off either end is ignored:
// with 5 rows, Down on row 4 gives 5 and returns with nothing changed. The same happens when no
// row is selected.
void CFullCalcDialog::OnKeydownKnotList(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  const int count = m_KnotList.GetItemCount();
  const int row = m_KnotList.GetNextItem(-1, LVNI_SELECTED);
  int target = -1;
  switch (key->wVKey) {
    case VK_UP: target = row - 1; break;
    case VK_DOWN: target = row + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: *pResult = 1; return;
  }
  *pResult = 0;
  if (row < 0 || target < 0 || target >= count) return;
  // Item -1 addresses all rows, so the old selection is gone before the new one is set and
  // GetNextItem cannot find the former row first.
  m_KnotList.SetItemState(-1, 0, LVIS_SELECTED);
  m_KnotList.SetItemState(target, LVIS_SELECTED, LVIS_SELECTED);
  m_KnotList.EnsureVisible(target, FALSE);
  m_nDisplayMode = 1;
  SetDlgItemText(IDC_NET_VALUES_TITLE, L"на узлах");
  ChooseKnotRow(target);
}

// Switches the fields to load values and makes the load the start element. The position is found
// by counting along m_pReceivers. With no selection the previous load stays in force and is shown
// again.
void CFullCalcDialog::OnSelchangeLoadList() {
  m_nDisplayMode = 0;
  SetDlgItemText(IDC_NET_VALUES_TITLE, L"на нагрузках");
  const int index = m_LoadList.GetCurSel();
  if (index >= 0) {
    const PowerCalcReceiver* r = m_pReceivers;
    for (int i = 0; r && i < index; ++i) r = r->next;
    if (r) {
      m_pLoad = r;
      CopyEName(m_StartElem, r->elem);
      m_bHasStart = true;
    }
  }
  ShowValues();
  FillLineList();
}

// Flips between turned (0) and unturned (1) phasors. Only the display changes: ShowValues reads
// the stored values again and nothing is recalculated.
void CFullCalcDialog::OnPhasorMode() {
  m_nPhasorMode = m_nPhasorMode == 0 ? 1 : 0;
  m_PhasorMode.SetWindowText(m_nPhasorMode == 1 ? L"Отображать в виде однонаправленных векторов"
                                                : L"Отображать в виде разнонаправленных векторов");
  ShowValues();
}
