#include "lighting/calculation/InsertInteriorDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"

CInsertInteriorDialog::CInsertInteriorDialog(CWnd* pParent) : CDialog(IDD_INSERT_INTERIOR, pParent) {}

BEGIN_MESSAGE_MAP(CInsertInteriorDialog, CDialog)
END_MESSAGE_MAP()

void CInsertInteriorDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_INTERIOR_RECTANGLE, m_nShape);
  DDX_Number(pDX, IDC_INTERIOR_HEIGHT, m_dHeight, KvDomain::Positive);
}
