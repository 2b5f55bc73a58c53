#pragma once
// The catalogue selection dialogs of switching devices: their common base lists the rows of the device's
// class, series and supply poles, offers the signalling devices, additional contacts and overload
// characteristics of the current row, copies the chosen row into the device dialog, and changes, adds
// and deletes catalogue rows. The device dialog is the owner; the base selection dialog sees it through
// a CCommutSelectOwner made when the dialog opens.

#include <functional>
#include <map>
#include <memory>

#include "catalogue/SchemeElemSelectDialog.h"
#include "elements/commut/CommutSets.h"
#include "platform/mfc/Controls.h"

class CInsertCommutDialog;
class CCommutElemData;

enum : UINT {
  IDD_CONTACTOR_SELECT = 20003,
  IDD_EL_INSTALL_SWITCH_SELECT = 20008,
  IDD_FUZELINK_SELECT = 439,
  IDD_RELAY_SELECT = 20004,
  IDD_SWITCH_SELECT = 20002,
  IDD_VDT_SELECT = 20007,
  IDC_COMMUT_SIGNAL_DEVICE = 1729,
  IDC_COMMUT_ADD_CONTACTS = 1738,
  IDC_COMMUT_TCC_LIST = 1682,
  IDC_COMMUT_TCC_SET = 1833,
};

// The device dialog as the base selection dialog reads it: its table, class tables, catalogue data and
// supplies, with a connection of its own to the device dialog's database.
class CCommutSelectOwner : public CSchemeElemSelectOwner {
 public:
  explicit CCommutSelectOwner(CInsertCommutDialog& dlg);
  ~CCommutSelectOwner() override;
};

class CCommutCommonSelectDialog : public CSchemeElemSelectDialog {
 public:
  CCommutCommonSelectDialog(UINT nIDTemplate, CWnd* pParent);
  ~CCommutCommonSelectDialog() override;

  // The device dialog whose data the selection reads and fills; set by the caller.
  CInsertCommutDialog* m_pInsertDialog = nullptr;
  // The derived dialog's own recordset; set by its OnInitDialog before this class's.
  CCommutCommonSet* m_pCommutSet = nullptr;

  CComboBox m_cbSignalDevice;  // 1729
  CComboBox m_cbAddContacts;   // 1738
  CListBox m_lbTCC;            // 1682
  int m_nInomColumn = 0;
  CString m_strTCCName;
  CString m_strSignalDevice;
  int m_nSignalDeviceColumn = 0;  // 0: the list has no such column
  int m_nAddContactsColumn = 0;
  CString m_strAddContacts;

  // The comma-list fills: entries of the text, the held string selected (or the first entry taken).
  void FillSignalDeviceCombo(const CString& strList);
  void FillAddContactsCombo(const CString& strList);
  void FillTCCList(const CString& strList);
  void RefreshRowCombos();
  static void FillComboFromList(CComboBox& combo, const CString& strList, CString& strHeld);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Copies the current record into the device dialog and closes with IDOK (the derived acceptances
  // select the record and clear the device's catalogue data first).
  void OnOK() override;

  // The device data the selection reads and fills.
  CCommutElemData& Device();
  // The family query of the device's class, series and supply poles into the shared SQL string, opened
  // with its values as parameters; the base's questions when nothing matches. FALSE: the dialog ends.
  // The poles column and an ORDER BY list are the family's (breakers: PolusCount, by mark and rating).
  BOOL OpenCommutCatalog(const wchar_t* polesColumn = L"SupplyPolusCnt", const wchar_t* orderBy = nullptr);
  // Row actions on the dialog's recordset: "Изменить", "Добавить" with a second recordset of the
  // family, and "Удалить" after the question.
  void ChangeRecord();
  void AddRecord(CCommutCommonSet& added, const std::function<void()>& copyRecord);
  bool DeleteRecord();
  // The catalogue cells edited in place back into the recordset (on the row's record); a "Марка" cell
  // that still shows the mark composed for the row keeps the record's template.
  void ReadRowCells(int nRow);
  int RowRecord(int nRow);
  // Makes the selected row current, its record the recordset's, when a key moved the selection without
  // telling the list handler; true when it did (the caller refreshes the row's choices).
  bool FollowSelectedRow();
  // The accepted row's "Марка" cell as the device's mark, shown in the device dialog.
  void TakeRowMark(int nRow);

  void OnSelchangeSignalDevice();
  void OnSelchangeAddContacts();
  void OnSelchangeTCC();
  void OnSetTCC();
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CCommutSelectOwner> m_owner;
  // The marks composed into "Марка" cells, by record number.
  std::map<int, CString> m_ComposedMarks;
};

// The number of supply poles the device's catalogue rows are filtered by.
int GetCommutSupplyPoles(CInsertCommutDialog& dlg);
