#pragma once
// The catalogue selection of circuit breakers (template 118): 119 columns of the breaker table with the
// breaking capacities at the device's voltage, the breaker the device has preselected, and the
// adjustable settings of the selected row's releases in seventeen list boxes and three fixed values,
// evaluated again on every change because one setting can be a multiple of another. The acceptance
// checks the network voltage before it writes the breaker and the chosen settings into the device.
// Without a window the class serves as the holder of the setting routines.

#include "catalogue/CircuitBreakerSet.h"
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "elements/commutcatalogue/TripSettings.h"

enum : UINT { IDD_CIRCUIT_BREAKER_SELECT = 118 };

class CCircuitBreakerSelectDialog : public CCommutCommonSelectDialog, public CTripSettingRoutines {
 public:
  // The setting list boxes, in the order of the evaluation pass.
  enum Setting { kIn, kI0, kI1, kI1r, kT1, kI2, kT2On, kT2Off, kI2G, kT2GOn, kT2GOff, kI3, kT3, kI3G, kT3G,
                 kI3Rez, kIDn, kSettingCount };
  static const int kSettingIDs[kSettingCount];

  explicit CCircuitBreakerSelectDialog(CWnd* pParent = nullptr);

  CCircuitBreakerSet m_Set;
  CListBox m_lbSetting[kSettingCount];
  CListBox m_lbSTDCurve;  // 1683, bound and never filled

  // The chosen value a setting's list box stands for.
  double& Chosen(Setting s);
  void FillBreakerList();
  // The evaluation pass over the selected row's cells.
  void UpdateSettingLists();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelchangeSetting(UINT nID);
  void OnClickBreakerList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownBreakerList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  CString Cell(int nRow, int nColumn) const;
  // The rated voltage of the row against the network's; the message when it does not fit.
  bool CheckVoltage();
};

// Whether the breaker row is the one the device has: its catalogue data, setting lists, release mark
// and coefficients agree; a row without a mark is never the device's.
bool IsBreakerRowOfDevice(CInsertCommutDialog& dlg, const CCircuitBreakerSet& rs);

// The messages of a rated voltage below the network's.
extern const wchar_t* const kMsgVarUnomMismatch;
extern const wchar_t* const kMsgConstUnomMismatch;
// The voltage check of a breaker or trip-unit row: the network's kind of current (mode below 20 AC, above
// 20 DC) against the row's rated voltage of that kind; an unset voltage passes. Null when it fits.
const wchar_t* VoltageMismatch(int nNetMode, double dNetUnom, double dVarUnom, double dConstUnom);
