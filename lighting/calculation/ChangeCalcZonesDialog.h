#pragma once
// The choice of what a group edit of calculation zones changes (346 "Редактирование группы расчетных
// зон"): each flag is 1 when its box is ticked, and the zones then get the dialog's values of it.

#include "platform/mfc/Dialog.h"

enum : int {
  IDD_CHANGE_CALC_ZONES = 346,
  IDC_CHANGE_ZONE_MOUNT_HEIGHT = 968,
  IDC_CHANGE_ZONE_LEVEL = 969,
  IDC_CHANGE_ZONE_ALL_CALC = 1595,
  IDC_CHANGE_ZONE_REFLECTION = 1594,
  IDC_CHANGE_ZONE_MAINTENANCE = 1593,
  IDC_CHANGE_ZONE_VARIANTS = 1592,
};

class CChangeCalcZonesDialog : public CDialog {
 public:
  explicit CChangeCalcZonesDialog(CWnd* pParent = nullptr);
  ~CChangeCalcZonesDialog() override = default;

  int m_bMountHeight = 0;  // the mounting height
  int m_bAllCalc = 0;      // the layout, the reflection factors and the maintenance factor
  int m_bReflection = 0;   // the reflection factors
  int m_bMaintenance = 0;  // the maintenance factor
  int m_bVariants = 0;     // bound, without a part in the edit

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
