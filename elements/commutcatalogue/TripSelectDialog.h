#pragma once
// The catalogue selection of relay-protection and trip units (template 20006): 88 columns of the
// trip-unit table, the adjustable settings of the selected row in sixteen list boxes and three fixed
// values (In is the device's own and the base of the lists in multiples of In), and the acceptance that
// checks the network voltage before it writes the unit and the chosen settings into the device.

#include "elements/commut/CommutSets.h"
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "elements/commutcatalogue/TripSettings.h"

enum : UINT { IDD_TRIP_SELECT = 20006 };

class CTripSelectDialog : public CCommutCommonSelectDialog, public CTripSettingRoutines {
 public:
  enum Setting { kI0, kI1, kI1r, kT1, kI2, kT2On, kT2Off, kI2G, kT2GOn, kT2GOff, kI3, kT3, kI3G, kT3G, kIDn,
                 kSettingCount };
  static const int kSettingIDs[kSettingCount];

  explicit CTripSelectDialog(CWnd* pParent = nullptr);

  CTripSet m_Set;
  CListBox m_lbSetting[kSettingCount];
  CListBox m_lbSTDCurve;  // 1683, bound and never filled

  double& Chosen(Setting s);
  void FillTripList();
  // The evaluation pass over the selected row's record.
  void UpdateSettingLists();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelchangeSetting(UINT nID);
  void OnClickTripList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownTripList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
