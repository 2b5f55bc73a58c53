#include "lighting/calculation/ChangeCalcZonesDialog.h"

#include "platform/mfc/DataExchange.h"

BEGIN_MESSAGE_MAP(CChangeCalcZonesDialog, CDialog)
END_MESSAGE_MAP()

CChangeCalcZonesDialog::CChangeCalcZonesDialog(CWnd* pParent) : CDialog(IDD_CHANGE_CALC_ZONES, pParent) {}

void CChangeCalcZonesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CHANGE_ZONE_MOUNT_HEIGHT, m_bMountHeight);
  DDX_Check(pDX, IDC_CHANGE_ZONE_ALL_CALC, m_bAllCalc);
  DDX_Check(pDX, IDC_CHANGE_ZONE_REFLECTION, m_bReflection);
  DDX_Check(pDX, IDC_CHANGE_ZONE_MAINTENANCE, m_bMaintenance);
  DDX_Check(pDX, IDC_CHANGE_ZONE_VARIANTS, m_bVariants);
}
