#pragma once
// The catalogue selection of contactors and starters (template 20003): the rows of the device's class,
// the coil voltages, additional contacts and signalling devices of the current row, and the mark its
// template composes from the coil voltage, additional contacts and climatic execution. Starters also
// list the starter table's own columns. The chosen row gives the device data, the coil voltage, the
// row's whole protection degree, scheme, drive and additional contacts, the rated current of the
// device's utilisation category at its voltage and the composed mark.

#include "elements/commutcatalogue/CommutCommonSelectDialog.h"

enum : int { IDC_COMMUT_COIL_UNOM = 1737 };

class CContactorSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CContactorSelectDialog(CWnd* pParent = nullptr);
  CContactorSet m_Set;
  CString m_strCoilText;
  int m_nCoilColumn = 0;
  CComboBox m_CoilUnom;  // 1737 "Напряжение катушки"

  void FillList();
  // The coil-voltage combo from a comma list: the held coil voltage, or the first entry taken.
  void FillCoilVoltageCombo(const CString& strList);
  // The "Марка" cell of the current row: the record's template with the chosen options.
  void RefreshMarkCell();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSelchangeCoil();
  void OnSelchangeContacts();
  void OnSelchangeClima();
  void OnClickContactorList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownContactorList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()

 private:
  // The combos of the current record after the current row changed.
  void RefreshRow();
  bool m_bStarter = false;
};
