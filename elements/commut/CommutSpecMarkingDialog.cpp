#include "elements/commut/CommutSpecMarkingDialog.h"

#include "platform/mfc/DataExchange.h"

const int CCommutSpecMarkingDialog::kCheckIds[CCommutMarkingSpecData::kCount] = {44042, 44043, 44047,
                                                                                 44044, 44045, 44046};

IMPLEMENT_DYNAMIC(CCommutSpecMarkingDialog, CSchemeElemSpecMarkingDialog)

CCommutSpecMarkingDialog::CCommutSpecMarkingDialog(CWnd* pParent)
    : CSchemeElemSpecMarkingDialog(IDD_COMMUT_SPEC_MARKING, pParent) {}

BOOL CCommutSpecMarkingDialog::OnInitDialog() {
  CSchemeElemSpecMarkingDialog::OnInitDialog();
  return TRUE;
}

void CCommutSpecMarkingDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemSpecMarkingDialog::DoDataExchange(pDX);
  if (!m_pDataOwner) return;
  for (int i = 0; i < CCommutMarkingSpecData::kCount; ++i)
    DDX_Check(pDX, kCheckIds[i], m_pDataOwner->FirstFlags[i]);
}
