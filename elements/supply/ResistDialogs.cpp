#include "elements/supply/ResistDialogs.h"

#include <cmath>
#include <utility>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

CString Fixed3(double v) {
  CString text;
  text.Format(L"%.3f", v);
  return text;
}

void Show(CWnd* dlg, int id, const CString& text) {
  if (dlg->GetDlgItem(id)) dlg->SetDlgItemText(id, text);
}

void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on);
}

// What a resistance dialog accepts: impedances in milliohms, the short-circuit current in kiloamperes and the
// R/X ratio, none of them negative.
constexpr double kMaxImpedance = 1e9, kMaxShortCurrent = 1000, kMaxRatio = 1000;

// The edit read strictly into the value and checked against [0, most]; a refused text shows the framework's
// message and leaves the value as it was.
void ExchangeNonNegative(CDataExchange* pDX, int id, double& value, double most) {
  DDX_Number(pDX, id, value, KvNumberDomain{0.0, most});
}

// Reads the edit strictly into the value, within [0, most]; the value stays when the text is refused.
bool ReadEdit(CDialog* dlg, int id, double& value, double most) {
  return KvReadDlgNumber(dlg, id, KvNumberDomain{0.0, most}, value);
}

}  // namespace

void CalcSourceResistance(double u, double i, double k, double& r, double& x) {
  const double z = i != 0.0 ? u / (std::sqrt(3.0) * i) : 0.0;
  x = z / std::sqrt(1.0 + k * k);
  r = k * x;
}

void CalcTransNetResistance(double uH, double uL, double i, double k, double& r, double& x) {
  const double zH = i != 0.0 && uH != 0.0 ? (uH / 1000.0) / (std::sqrt(3.0) * i) : 0.0;
  const double z = uH != 0.0 ? (uL / uH) * (uL / uH) * 1000.0 * zH : 0.0;
  x = z / std::sqrt(1.0 + k * k);
  r = k * x;
}

BEGIN_MESSAGE_MAP(CResistSourceDialog, CDialog)
  ON_BN_CLICKED(IDC_RESIST_CALCULATE, &CResistSourceDialog::OnCalculate)
END_MESSAGE_MAP()

CResistSourceDialog::CResistSourceDialog(CWnd* pParent) : CDialog(IDD_RESIST_SOURCE, pParent) {}

void CResistSourceDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The values are shown with their own decimals (OnInitDialog) and read back strictly.
  if (!pDX->m_bSaveAndValidate) return;
  // An impedance shown rounded and left as it was keeps its exact value (1e-10, "not given", among them).
  for (auto [id, value] : {std::pair{IDC_RESIST_R1, &m_dR1}, {IDC_RESIST_X1, &m_dX1}, {IDC_RESIST_R0, &m_dR0},
                           {IDC_RESIST_X0, &m_dX0}}) {
    CString text;
    GetDlgItemText(id, text);
    if (text != FormatDouble(*value, 4)) ExchangeNonNegative(pDX, id, *value, kMaxImpedance);
  }
  ExchangeNonNegative(pDX, IDC_RESIST_SHORT3, m_dShort3, kMaxShortCurrent);
  ExchangeNonNegative(pDX, IDC_RESIST_RX, m_dRX, kMaxRatio);
}

BOOL CResistSourceDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  Show(this, IDC_RESIST_R1, FormatDouble(m_dR1, 4));
  Show(this, IDC_RESIST_X1, FormatDouble(m_dX1, 4));
  Show(this, IDC_RESIST_R0, FormatDouble(m_dR0, 4));
  Show(this, IDC_RESIST_X0, FormatDouble(m_dX0, 4));
  Show(this, IDC_RESIST_SHORT3, FormatDouble(m_dShort3, 3));
  Show(this, IDC_RESIST_RX, FormatDouble(m_dRX, 3));
  for (int id : {IDC_RESIST_SHORT3, IDC_RESIST_RX, IDC_RESIST_CALCULATE}) Enable(this, id, m_bPowerSystem);
  return TRUE;
}

void CResistSourceDialog::OnCalculate() {
  // Only a three-phase network has a three-phase short circuit to estimate from.
  if (m_nNetMode != 0 && m_nNetMode != 1) return;
  double i = m_dShort3, k = m_dRX;
  if (!ReadEdit(this, IDC_RESIST_SHORT3, i, kMaxShortCurrent) || !ReadEdit(this, IDC_RESIST_RX, k, kMaxRatio)) return;
  double r = 0, x = 0;
  CalcSourceResistance(m_dUnom, i, k, r, x);
  Show(this, IDC_RESIST_X1, FormatDouble(x, 4));
  Show(this, IDC_RESIST_R1, FormatDouble(r, 4));
}

const int CResistAGenerDialog::kIds[9] = {1655, 1864, 1866, 1867, 1868, 1869, 1870, 1656, 1865};

CResistAGenerDialog::CResistAGenerDialog(CWnd* pParent) : CDialog(IDD_RESIST_GENER, pParent) {}

BOOL CResistAGenerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 9; ++i) Show(this, kIds[i], FormatDouble(m_dValues[i], 4));
  if (CWnd* ok = GetDlgItem(IDOK)) ok->ShowWindow(SW_HIDE);
  return TRUE;
}

const int CTransNetResistDialog::kWindingIds[10] = {1663, 1664, 1814, 1815, 1665, 1667, 1668, 1666, 1816, 1817};

BEGIN_MESSAGE_MAP(CTransNetResistDialog, CDialog)
  ON_BN_CLICKED(IDC_TRANS_CALCULATE, &CTransNetResistDialog::OnCalculate)
END_MESSAGE_MAP()

CTransNetResistDialog::CTransNetResistDialog(CWnd* pParent) : CDialog(IDD_TRANS_NET_RESIST, pParent) {}

void CTransNetResistDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < 10; ++i)
    if (GetDlgItem(kWindingIds[i])) DDX_Number(pDX, kWindingIds[i], m_dWindings[i], KvDomain::NonNegative);
  if (!pDX->m_bSaveAndValidate) return;
  ExchangeNonNegative(pDX, IDC_TRANS_NET_R, m_dNetR, kMaxImpedance);
  ExchangeNonNegative(pDX, IDC_TRANS_NET_X, m_dNetX, kMaxImpedance);
  ExchangeNonNegative(pDX, IDC_RESIST_SHORT3, m_dShort3, kMaxShortCurrent);
  ExchangeNonNegative(pDX, IDC_RESIST_RX, m_dRX, kMaxRatio);
}

BOOL CTransNetResistDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  Show(this, IDC_TRANS_NET_R, Fixed3(m_dNetR));
  Show(this, IDC_TRANS_NET_X, Fixed3(m_dNetX));
  Show(this, IDC_RESIST_SHORT3, FormatDouble(m_dShort3, 3));
  Show(this, IDC_RESIST_RX, Fixed3(m_dRX));
  return TRUE;
}

void CTransNetResistDialog::OnCalculate() {
  double i = m_dShort3, k = m_dRX;
  if (!ReadEdit(this, IDC_RESIST_SHORT3, i, kMaxShortCurrent) || !ReadEdit(this, IDC_RESIST_RX, k, kMaxRatio)) return;
  double r = 0, x = 0;
  CalcTransNetResistance(m_dUnomH, m_dUnomL, i, k, r, x);
  Show(this, IDC_TRANS_NET_R, Fixed3(r));
  Show(this, IDC_TRANS_NET_X, Fixed3(x));
}
