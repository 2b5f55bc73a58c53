#include "connections/data/LepResistViewDialog.h"

const int CLepResistViewDialog::kEditIds[kValueCount] = {1813, 1656, 1657, 1661, 1659, 1662, 1660, 1658, 1677, 1678,
                                                         1679, 1680, 1665, 1666, 1681, 1667, 1668, 1682, 1676, 1675,
                                                         1671, 1672, 1673, 1669, 1670, 1674, 1663, 1664};

CLepResistViewDialog::CLepResistViewDialog(CWnd* pParent) : CDialog(IDD_LEP_RESIST_VIEW, pParent) {}

BOOL CLepResistViewDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < kValueCount; ++i) {
    CString text;
    text.Format(L"%.4f", m_Values[i]);
    SetDlgItemText(kEditIds[i], text);
  }
  return TRUE;
}
