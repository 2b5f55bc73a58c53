#include "elements/insertion/CCommonsChangeDialog.h"

#include "platform/mfc/DataExchange.h"

IMPLEMENT_DYNAMIC(CCommonsChangeDialog, CDialog)

CCommonsChangeDialog::CCommonsChangeDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CCommonsChangeDialog::~CCommonsChangeDialog() = default;

void CCommonsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The derived templates hold only the check boxes of their kind.
  const struct {
    int nID;
    int CCommonsChangeData::*flag;
  } checks[] = {{622, &CCommonsChangeData::m_bPrimitiveType}, {6661, &CCommonsChangeData::m_bBlock},
                {691, &CCommonsChangeData::m_bBlockScale},    {1604, &CCommonsChangeData::m_bLayerGroup},
                {1802, &CCommonsChangeData::m_bReplacePrimitive}, {1426, &CCommonsChangeData::m_bProjectCode},
                {395, &CCommonsChangeData::m_bCommonExtra}};
  for (const auto& c : checks)
    if (GetDlgItem(c.nID)) DDX_Check(pDX, c.nID, this->*c.flag);
}

void CCommonsChangeDialog::OnOK() {
  m_bAccepted = 1;
  CDialog::OnOK();
}

int CCommonsChangeDialog::HasChanges() const {
  if (!m_bAccepted) return 0;
  if (m_bPrimitiveType || m_bBlock || m_bBlockScale || m_bCommonExtra || m_bLayerGroup || m_bExtra ||
      m_bReplacePrimitive || m_bMarkingPlacement || m_bProjectCode)
    return 1;
  for (int flag : m_bMarkingFields)
    if (flag) return 1;
  return 0;
}
