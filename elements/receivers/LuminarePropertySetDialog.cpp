/*
 * Edits the luminaire parameters in the dialog's public members, which the caller fills before
 * opening and reads after acceptance. The longitudinal turn, its azimuth and the extension height
 * go through the data exchange, while maintenance factor, tilt and azimuth are written as text on
 * opening and parsed on acceptance.
 */
#include "elements/receivers/LuminarePropertySetDialog.h"

#include <cwchar>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"
#include "platform/mfc/NumberDomain.h"

BEGIN_MESSAGE_MAP(CLuminarePropertySetDialog, CDialog)
  ON_BN_CLICKED(IDC_LUM_LONG_ROTATION_HELP, &CLuminarePropertySetDialog::OnRotationHelp)
END_MESSAGE_MAP()

CLuminarePropertySetDialog::CLuminarePropertySetDialog(CWnd* pParent) : CDialog(IDD_LUMINARE_PROPERTIES, pParent) {}

void CLuminarePropertySetDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_LUM_LONG_ROTATION, m_bLongRotation);
  // 0: the axis is not extended.
  DDX_Number(pDX, IDC_LUM_EXTENSION, m_dExtensionHeight, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LUM_LONG_AZIMUTH, m_dLongAzimuth, KvDomain::Angle);
}

BOOL CLuminarePropertySetDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_LUM_MAINTENANCE, FormatDouble(m_dMaintenance, 2));
  SetDlgItemText(IDC_LUM_TILT, FormatDouble(m_dTilt, 2));
  SetDlgItemText(IDC_LUM_AZIMUTH, FormatDouble(m_dAzimuth, 2));
  return TRUE;
}

void CLuminarePropertySetDialog::OnOK() {
  // These three are shown with two decimals and read as strictly as the others: "0,8" is refused, not 0.
  // A maintenance factor is at least 1 (a lamp's flux only falls); angles are in degrees.
  const struct {
    int id;
    double* value;
    KvNumberDomain domain;
  } shown[] = {{IDC_LUM_MAINTENANCE, &m_dMaintenance, {1.0, 10.0}},
               {IDC_LUM_TILT, &m_dTilt, {-180.0, 180.0}},
               {IDC_LUM_AZIMUTH, &m_dAzimuth, KvDomain::Angle}};
  double read[3];
  for (int i = 0; i < 3; ++i) {
    read[i] = *shown[i].value;
    // Values are parsed into read first, so a refused azimuth leaves the maintenance factor and
    // tilt members as they were.
    if (!KvReadDlgNumber(this, shown[i].id, shown[i].domain, read[i])) return;
  }
  if (!UpdateData(TRUE)) return;
  // Stored after the data exchange has passed as well, since a refusal there also keeps the dialog
  // open.
  for (int i = 0; i < 3; ++i) *shown[i].value = read[i];
  EndDialog(IDOK);
}

void CLuminarePropertySetDialog::OnRotationHelp() {
  AfxMessageBox(L"При включённой кнопке наклон оптической оси выполняется в продольной плоскости, при выключенной - "
                L"перпендикулярно продольной плоскости");
}
