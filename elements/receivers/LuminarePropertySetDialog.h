#pragma once
// The luminaire parameters dialog (3008 "Установка параметров светильников"): maintenance factor and the
// optical axis (tilt, azimuth, the longitudinal axis azimuth, the turn in the longitudinal plane and the
// extension height).

#include "platform/mfc/Dialog.h"

enum : int {
  IDD_LUMINARE_PROPERTIES = 3008,
  IDC_LUM_LONG_ROTATION = 1291,
  IDC_LUM_LONG_ROTATION_HELP = 1292,
  IDC_LUM_EXTENSION = 1293,
  IDC_LUM_MAINTENANCE = 1221,
  IDC_LUM_TILT = 1242,
  IDC_LUM_AZIMUTH = 1241,
  IDC_LUM_LONG_AZIMUTH = 644,
};

class CLuminarePropertySetDialog : public CDialog {
 public:
  explicit CLuminarePropertySetDialog(CWnd* pParent = nullptr);

  int m_bLongRotation = 0;
  double m_dExtensionHeight = 0.0;  // m
  double m_dMaintenance = 0.0;
  double m_dTilt = 0.0;  // degrees
  double m_dAzimuth = 0.0;
  double m_dLongAzimuth = 0.0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRotationHelp();
  DECLARE_MESSAGE_MAP()
};
