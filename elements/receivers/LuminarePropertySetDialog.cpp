#include "elements/receivers/LuminarePropertySetDialog.h"

#include <cwchar>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CLuminarePropertySetDialog, CDialog)
  ON_BN_CLICKED(IDC_LUM_LONG_ROTATION_HELP, &CLuminarePropertySetDialog::OnRotationHelp)
END_MESSAGE_MAP()

CLuminarePropertySetDialog::CLuminarePropertySetDialog(CWnd* pParent) : CDialog(IDD_LUMINARE_PROPERTIES, pParent) {}

void CLuminarePropertySetDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_LUM_LONG_ROTATION, m_bLongRotation);
  DDX_Text(pDX, IDC_LUM_EXTENSION, m_dExtensionHeight);
  DDX_Text(pDX, IDC_LUM_LONG_AZIMUTH, m_dLongAzimuth);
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
  const struct {
    int id;
    double* value;
  } shown[] = {{IDC_LUM_MAINTENANCE, &m_dMaintenance}, {IDC_LUM_TILT, &m_dTilt}, {IDC_LUM_AZIMUTH, &m_dAzimuth}};
  double read[3];
  for (int i = 0; i < 3; ++i) {
    read[i] = *shown[i].value;
    if (!KvReadDlgNumber(this, shown[i].id, read[i])) return;
  }
  if (!UpdateData(TRUE)) return;
  for (int i = 0; i < 3; ++i) *shown[i].value = read[i];
  EndDialog(IDOK);
}

void CLuminarePropertySetDialog::OnRotationHelp() {
  AfxMessageBox(L"При включённой кнопке наклон оптической оси выполняется в продольной плоскости, при выключенной - "
                L"перпендикулярно продольной плоскости");
}
