#include "elements/insertion/CCommonsChangeDialog.h"

#include <algorithm>
#include <iterator>

#include "elements/insertion/ChangeMarkingPlacementsDialog.h"
#include "platform/mfc/DataExchange.h"
#include "shell/TemporaryResourceOverride.h"

IMPLEMENT_DYNAMIC(CCommonsChangeDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonsChangeDialog, CDialog)
  ON_BN_CLICKED(IDC_CHANGE_MARKING_FORMAT, &CCommonsChangeDialog::OnMarkingFormat)
END_MESSAGE_MAP()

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

// The fifty flags go through the dialog and come back on OK; any one set makes the group change write the
// placement (the fields whose flag is clear keep each element's own values).
void CCommonsChangeDialog::OnMarkingFormat() {
  CTemporaryResourceOverride resources;
  CChangeMarkingPlacementsDialog dlg(this);
  std::copy(std::begin(m_bMarkingFields), std::end(m_bMarkingFields), dlg.m_bFlags);
  if (dlg.DoModal() != IDOK) return;
  std::copy(std::begin(dlg.m_bFlags), std::end(dlg.m_bFlags), m_bMarkingFields);
  m_bMarkingPlacement =
      std::any_of(std::begin(m_bMarkingFields), std::end(m_bMarkingFields), [](int f) { return f != 0; });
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
