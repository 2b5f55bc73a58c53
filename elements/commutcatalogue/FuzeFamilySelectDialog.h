#pragma once
// The selection frame that the fuse, overload-relay and residual-current dialogs share: their lead and
// closing list columns, the list fill with the device's own row made current, the row refresh after a
// click or a key, the mark composed from the row's template with the chosen signalling device and
// climatic execution, the acceptance frame and the row actions. Each family gives its own columns,
// current-row test, row refresh and acceptance.

#include <vector>

#include "elements/commutcatalogue/CommutCommonSelectDialog.h"
#include "elements/commutcatalogue/ListColumns.h"

enum : int { IDC_COMMUT_SETTINGS = 1739 };

class CFuzeFamilySelectDialog : public CCommutCommonSelectDialog {
 public:
  CFuzeFamilySelectDialog(UINT nIDTemplate, CWnd* pParent);

  // The chosen setting of a relay (its setting current) or residual-current device (its IΔn).
  CString m_strSettingsText;
  CComboBox m_Settings;  // 1739 "Токи настройки"; the fuse template has none

  void FillList();
  // The "Марка" cell of the current row: the current record's template with the chosen options.
  void RefreshMarkCell();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  // Columns 0 to 8 ("Класс" to "Сопряжение"), each a share 1/divisor of the list; the signalling-device
  // column registered or not.
  std::vector<CommutListColumn> LeadColumns(int divisor, bool signalColumn);
  // After the derived start took its texts: the columns, the query, the list, the current row's combos.
  BOOL StartSelection(std::vector<CommutListColumn> columns);

  // The family's current-row test on the record the recordset stands on.
  virtual bool IsDeviceRecord() = 0;
  // The family's cells after "Сопряжение" of the record the recordset stands on.
  virtual std::vector<CString> FamilyCells() = 0;
  // The family's lists from the current record: at the start, and after a click or a key.
  virtual void RefreshFamilyRow(bool atStart) = 0;
  // The family's data from the accepted row into the device, after the common copy.
  virtual void AcceptRow(int nRow) = 0;
  virtual void AddFamilyRecord() = 0;

  void OnSelchangeClima();
  void OnSelchangeSignal();
  void OnClickFamilyList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownFamilyList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord() { AddFamilyRecord(); }
  void OnDeleteRecord();
  void OnSelchangeSettings();
  DECLARE_MESSAGE_MAP()

  // The setting combo from a comma list, each entry without an ampere letter after its first character
  // when asked: the held setting selected, or the first entry taken.
  void FillSettingCombo(const CString& strList, bool stripAmpere);

 private:
  void RefreshRow();
};
