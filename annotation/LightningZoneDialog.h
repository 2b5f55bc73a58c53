#pragma once
// Dialog 505 "Установка зоны молниезащиты": the rods' heights (one row per rod, edited in place, at most two),
// the zone height, the protection category and the normative document of a lightning-protection zone.

#include <cstdint>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"

#define IDD_LIGHTNING_ZONE 505
#define IDC_LPZ_ZONE_HEIGHT 1839
#define IDC_LPZ_CATEGORY_A 1840
#define IDC_LPZ_CATEGORY_B 1841
#define IDC_LPZ_HEIGHTS 1842
#define IDC_LPZ_DOCUMENT_1 1843
#define IDC_LPZ_DOCUMENT_2 1844
#define IDC_LPZ_CATEGORY_C 1845
#define IDC_LPZ_ADD_ROD 1846

class CLightningProtectZoneDialog : public CDialog {
 public:
  explicit CLightningProtectZoneDialog(CWnd* pParent = nullptr);

  std::int16_t m_nRodCount = 1;  // a new zone starts with one rod
  double m_dRodHeights[2] = {10.0, 10.0};
  double m_dZoneHeight = 5.0;
  int m_nCategory = 1;
  int m_nDocument = 0;
  CKVListCtrl m_Heights;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAddRod();
  DECLARE_MESSAGE_MAP()

 private:
  void AddRow(int row, double height);
};

// The command: a new zone through the dialog, its rods picked.
void LPZ();
// The edit of the first zone of the array.
void RedactLightningProtectZone(const std::vector<NcDbObjectId>& ids);
// The dialog's values into a zone (its element records made when missing; rods the dialog adds are picked).
void SetLightningProtectZoneData(CLightningProtectZoneDialog& dlg, NcDbObjectId zone);
// A zone's values into the dialog.
void GetLightningProtectZoneData(CLightningProtectZoneDialog& dlg, NcDbObjectId zone);
