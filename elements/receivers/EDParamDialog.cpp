#include "elements/receivers/EDParamDialog.h"

#include <cmath>

#include "catalogue/SelElDvigDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CEDParamDialog, CDialog)
  ON_BN_CLICKED(IDC_ED_CATALOG, &CEDParamDialog::OnMotorCatalog)
END_MESSAGE_MAP()

CEDParamDialog::CEDParamDialog(CWnd* pParent) : CDialog(IDD_ED_PARAM, pParent) {}

void CEDParamDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Number(pDX, IDC_ED_SYNC_SPEED, m_dNst, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_ED_NOMINAL_SPEED, m_dNnt, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_ED_TORQUE_RATIO, m_dCmp, KvDomain::NonNegative);
}

void CEDParamDialog::OnMotorCatalog() {
  CSelElDvigDialog dlg(this);
  dlg.m_pDatabase = m_pDatabase;
  dlg.m_dRequestedU = m_nPhaseValue2 == 1 && m_nPhaseValue1 == 0 ? m_dSupplyU / std::sqrt(3.0) : m_dSupplyU;
  dlg.m_strMark = m_strMotorMark;
  dlg.m_dUnom = m_dMotorUnom;
  dlg.m_dPnom = m_dPnom;
  dlg.m_dCosFi = m_dCosFi;
  dlg.m_dNst = m_dNst;
  dlg.m_dNnt = m_dNnt;
  dlg.m_dEkpd = m_dEkpd;
  dlg.m_dKpu = m_nKpu;
  dlg.m_dCmp = m_dCmp;
  if (dlg.DoModal() != IDOK) return;
  m_dNst = dlg.m_dNst;
  m_dNnt = dlg.m_dNnt;
  m_dCmp = dlg.m_dCmp;
  m_strMotorMark = dlg.m_strMark;
  m_dMotorUnom = dlg.m_dUnom;
  m_dPnom = dlg.m_dPnom;
  m_dCosFi = dlg.m_dCosFi;
  m_dEkpd = dlg.m_dEkpd;
  m_nKpu = static_cast<int>(dlg.m_dKpu);
  m_dMotorInom = dlg.m_dInom;
  SetDlgItemText(IDC_ED_NOMINAL_SPEED, FormatDouble(m_dNnt, 2));
  SetDlgItemText(IDC_ED_SYNC_SPEED, FormatDouble(m_dNst, 2));
  SetDlgItemText(IDC_ED_TORQUE_RATIO, FormatDouble(m_dCmp, 2));
}
