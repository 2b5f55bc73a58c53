// The node page of the load result sheet: the load calculation's values of the current node, its values
// from the network calculation's phasors, the reactive power to compensate, the ratios stored into the
// node's board, and the request for a load table of the nodes chosen in the sheet's node list.
#include <cmath>

#include "calculations/loads/Complex.h"
#include "calculations/network/LoadSheetPages.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/NodeBoard.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/LinkState.h"
#include "shell/NumberTexts.h"

namespace {

// The tangent above which the reactive power is to be compensated.
constexpr double kCompensatedTan = 0.25;

CString Magnitude(double v) { return FormatDouble(v, GetDecimalCount(v)); }
CString Fixed(double v) { return FormatDouble(v, 3); }

// The fields of one row of five: maximum, sum (or average), L1, L2, L3.
struct RowFields {
  int ids[5];
};
constexpr RowFields kPInst{{IDC_KNOT_PINST_MAX, IDC_KNOT_PINST_SUM, IDC_KNOT_PINST_A, IDC_KNOT_PINST_B, IDC_KNOT_PINST_C}};
constexpr RowFields kQInst{{IDC_KNOT_QINST_MAX, IDC_KNOT_QINST_SUM, IDC_KNOT_QINST_A, IDC_KNOT_QINST_B, IDC_KNOT_QINST_C}};
constexpr RowFields kPCalc{{IDC_KNOT_PCALC_MAX, IDC_KNOT_PCALC_SUM, IDC_KNOT_PCALC_A, IDC_KNOT_PCALC_B, IDC_KNOT_PCALC_C}};
constexpr RowFields kQCalc{{IDC_KNOT_QCALC_MAX, IDC_KNOT_QCALC_SUM, IDC_KNOT_QCALC_A, IDC_KNOT_QCALC_B, IDC_KNOT_QCALC_C}};
constexpr RowFields kSCalc{{IDC_KNOT_SCALC_MAX, IDC_KNOT_SCALC_SUM, IDC_KNOT_SCALC_A, IDC_KNOT_SCALC_B, IDC_KNOT_SCALC_C}};
constexpr RowFields kICalc{{IDC_KNOT_ICALC_MAX, IDC_KNOT_ICALC_AVG, IDC_KNOT_ICALC_A, IDC_KNOT_ICALC_B, IDC_KNOT_ICALC_C}};
constexpr RowFields kPNet{{IDC_KNOT_PNET_MAX, IDC_KNOT_PNET_SUM, IDC_KNOT_PNET_A, IDC_KNOT_PNET_B, IDC_KNOT_PNET_C}};
constexpr RowFields kQNet{{IDC_KNOT_QNET_MAX, IDC_KNOT_QNET_SUM, IDC_KNOT_QNET_A, IDC_KNOT_QNET_B, IDC_KNOT_QNET_C}};
constexpr RowFields kSNet{{IDC_KNOT_SNET_MAX, IDC_KNOT_SNET_SUM, IDC_KNOT_SNET_A, IDC_KNOT_SNET_B, IDC_KNOT_SNET_C}};
constexpr RowFields kINet{{IDC_KNOT_INET_MAX, IDC_KNOT_INET_AVG, IDC_KNOT_INET_A, IDC_KNOT_INET_B, IDC_KNOT_INET_C}};

// A five-place value of the load node (total, equivalent, A, B, C) into a row shown maximum first.
void ShowRow(CWnd& page, const RowFields& row, const double v[5], CString (*format)(double)) {
  page.SetDlgItemText(row.ids[0], format(v[kNodeEq]));
  page.SetDlgItemText(row.ids[1], format(v[kNodeTotal]));
  for (int i = 0; i < 3; ++i) page.SetDlgItemText(row.ids[2 + i], format(v[kNodeA + i]));
}

double Modulus(Complex z) { return std::hypot(z.re, z.im); }

// The text of a decimal edit field: empty is 0; false for anything that is no whole number.
bool ReadRatio(const CString& text, double& value) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) {
    value = 0;
    return true;
  }
  return ReadWholeNumber(trimmed, value);
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewPowerCalcKnotPrPage, CLoadSheetPage)
  ON_BN_CLICKED(IDC_KNOT_MAKE_TABLE, &CViewPowerCalcKnotPrPage::OnMakeLoadTable)
  ON_BN_CLICKED(IDC_KNOT_SAVE_TO_BOARD, &CViewPowerCalcKnotPrPage::OnSaveToDevice)
END_MESSAGE_MAP()

CViewPowerCalcKnotPrPage::CViewPowerCalcKnotPrPage() : CLoadSheetPage(IDD_LOAD_KNOT_PAGE) {}

void CViewPowerCalcKnotPrPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_KNOT_KP, m_KP);
  DDX_Control(pDX, IDC_KNOT_KQ, m_KQ);
}

BOOL CViewPowerCalcKnotPrPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_bCreated = true;
  m_ChosenNodes.clear();
  m_bChosen = false;
  ShowNode();
  return FALSE;
}

void CViewPowerCalcKnotPrPage::ShowNode() {
  const LoadNode* node = m_pLoadNode;
  if (!node || !m_hWnd) return;
  ShowRow(*this, kPInst, node->dPInst, Magnitude);
  ShowRow(*this, kQInst, node->dQInst, Magnitude);
  ShowRow(*this, kPCalc, node->dPCalc, Fixed);
  ShowRow(*this, kQCalc, node->dQCalc, Fixed);
  ShowRow(*this, kSCalc, node->dSCalc, Fixed);
  ShowRow(*this, kICalc, node->dICalc, Magnitude);
  SetDlgItemText(IDC_KNOT_COS, Fixed(node->dCosCalc));
  SetDlgItemText(IDC_KNOT_TAN, Fixed(node->dTanCalc));
  const double compensate =
      node->dTanCalc > kCompensatedTan ? node->dPCalc[kNodeEq] * (node->dTanCalc - kCompensatedTan) : 0.0;
  SetDlgItemText(IDC_KNOT_QKRM, Magnitude(compensate));
  m_KP.SetWindowText(Fixed(node->dKPRatio));
  m_KQ.SetWindowText(Fixed(node->dKQEqRatio));
  ShowNetValues();
}

void CViewPowerCalcKnotPrPage::ShowNetValues() {
  const RowFields* rows[] = {&kPNet, &kQNet, &kSNet, &kINet};
  // Without a network result for the node the lower half stays empty rather than showing another node's.
  for (const RowFields* row : rows)
    for (int id : row->ids) SetDlgItemText(id, L"");
  SetDlgItemText(IDC_KNOT_INET_N, L"");
  const PowerCalcKnot* knot = m_pNetNode;
  if (!knot) return;
  const Complex U[3] = {knot->UA, knot->UB, knot->UC}, I[3] = {knot->IA, knot->IB, knot->IC};
  double P[3], Q[3], S[3], current[3];
  double sumP = 0, sumQ = 0, sumS = 0, sumI = 0;
  for (int i = 0; i < 3; ++i) {
    CalcComplexPower(U[i], I[i], &P[i], &Q[i], &S[i]);
    P[i] /= 1000, Q[i] /= 1000, S[i] /= 1000;
    current[i] = Modulus(I[i]);
    sumP += P[i], sumQ += Q[i], sumS += S[i], sumI += current[i];
  }
  char state[kLinkStateCount] = {};
  GetElemLinkState(m_pLoadNode->elem, state);
  const int n = (state[0] ? 1 : 0) + (state[1] ? 1 : 0) + (state[2] ? 1 : 0);
  int m = 0;
  if (S[1] > S[m]) m = 1;
  if (S[2] > S[m]) m = 2;
  const double maxValues[4] = {P[m] * n, Q[m] * n, S[m] * n, current[m]};
  const double sums[4] = {sumP, sumQ, sumS, sumI};
  const double* phases[4] = {P, Q, S, current};
  for (int r = 0; r < 4; ++r) {
    SetDlgItemText(rows[r]->ids[0], Magnitude(maxValues[r]));
    for (int i = 0; i < 3; ++i) SetDlgItemText(rows[r]->ids[2 + i], Magnitude(phases[r][i]));
    if (r < 3) SetDlgItemText(rows[r]->ids[1], Magnitude(sums[r]));
  }
  // No linked phase pole gives no average current.
  SetDlgItemText(IDC_KNOT_INET_AVG, n > 0 ? Magnitude(sumI / n) : CString());
  SetDlgItemText(IDC_KNOT_INET_N, Magnitude(Modulus(knot->IN)));
}

void CViewPowerCalcKnotPrPage::OnMakeLoadTable() {
  if (!m_pNodeList || m_pNodeList->GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны узлы", MB_OK);
    return;
  }
  m_ChosenNodes.clear();
  m_bChosen = true;
  for (int row = m_pNodeList->GetNextItem(-1, LVNI_SELECTED); row >= 0;
       row = m_pNodeList->GetNextItem(row, LVNI_SELECTED)) {
    ads_name elem = {0, 0};
    GetENameFromListCtrl(m_pNodeList, row, 3, elem);
    for (LoadNode* node = m_pLoadNodes; node; node = node->next)
      if (IsEqualEName(node->elem, elem)) {
        m_ChosenNodes.push_back(node);
        break;
      }
  }
  static_cast<CPropertySheet*>(GetParent())->EndDialog(10);
}

void CViewPowerCalcKnotPrPage::OnSaveToDevice() {
  if (!m_pLoadNode) return;
  CString kpText, kqText;
  m_KP.GetWindowText(kpText);
  m_KQ.GetWindowText(kqText);
  double kp = 0, kq = 0;
  const bool kpRead = ReadRatio(kpText, kp);
  if (!kpRead || !ReadRatio(kqText, kq)) {
    CString message;
    message.Format(L"В поле \"%s\" должно быть число с точкой в качестве разделителя. Ничего не сохранено.",
                   kpRead ? L"Qрасч/Qуст" : L"Ррасч/Руст");
    AfxMessageBox(message, MB_OK);
    return;
  }
  // A negative ratio would be stored and then taken for an unset one (0, an empty field, is unset).
  if (kp < 0 || kq < 0) {
    AfxMessageBox(L"Отношение расчётной мощности к установленной не может быть отрицательным. Ничего не сохранено.",
                  MB_OK);
    return;
  }
  ads_name board = {0, 0};
  if (!FindNodeBoard(m_pBoards, m_pLoadNode->elem, board)) {
    AfxMessageBox(L"Распределительное устройство узла не найдено. Ничего не сохранено.", MB_OK);
    return;
  }
  ModRealInExtDic(board, L"KVE_CONDITION", 148, kp);
  ModRealInExtDic(board, L"KVE_CONDITION", 149, kq);
  CString designation, message;
  GetElemString(board, L"KVE_DRAW", 2, designation);
  message.Format(L"Отношения Ррасч/Руст %s и Qрасч/Qуст %s сохранены в РУ %s", FormatDouble(kp, 3).GetString(),
                 FormatDouble(kq, 3).GetString(), designation.GetString());
  AfxMessageBox(message, MB_OK);
}
