#pragma once
// The catalogue selection of load switches (template 20002): 41 columns of the load-switch table, the
// options of the current row (drive, placement and plane of the mechanism, connection side and design,
// earthing contacts, built-in protection, additional contacts) and the mark its template composes from
// them; the chosen row gives the device data, its options, the rated current of the device's
// utilisation category at its voltage and the composed mark.

#include "elements/commutcatalogue/CommutCommonSelectDialog.h"

class CSwitchSelectDialog : public CCommutCommonSelectDialog {
 public:
  // The option combos, in the order of the option texts.
  enum Option { kDrive, kPlace, kPlane, kSide, kConstruct, kEarth, kProtect, kOptionCount };
  static const int kOptionIDs[kOptionCount];

  explicit CSwitchSelectDialog(CWnd* pParent = nullptr);
  CSwitchSet m_Set;
  CString m_strOption[kOptionCount];
  CComboBox m_cbOption[kOptionCount];
  int m_nOptionColumn[kOptionCount] = {};

  void FillList();
  // The option combos (and at a row change the additional contacts) from the current row's cells.
  void FillOptionCombos(bool withAddContacts);
  // The "Марка" cell of the current row: the record's template with the chosen options.
  void RefreshMarkCell();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelchangeClima();
  // 1732 to 1740: the option combos and, among them, the additional contacts (1738).
  void OnSelchangeOption(UINT nID);
  void OnClickSwitchList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownSwitchList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
