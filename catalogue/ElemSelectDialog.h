#pragma once
// The element selection dialog, base of every catalogue choice: it lists the rows of the class's
// catalogue table, keeps the catalogue recordset on the current row, fills the condition combos from
// it, and on OK hands the chosen conditions to the owner (the insertion dialog). It also adds rows to
// the class's table of editable base properties and changes and deletes rows.

#include <vector>

#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemCatalogData.h"
#include "catalogue/ElemSet.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

// Dialog template and controls.
#define IDD_ELEM_SELECT 196
#define IDC_ELEM_LIST 2021
#define IDC_INST_PLACE 1222
#define IDC_INST_DEVICE 1224
#define IDC_PROT_RATE 1223
#define IDC_CLIMA_EXECUTION 1725
#define IDC_UGO_LIST 976
#define IDC_UGO_PREVIEW 35999
#define IDC_ADD_RECORD 1814
#define IDC_CHANGE_RECORD 1813
#define IDC_DELETE_RECORD 1815
#define IDD_ELEMENTS_REDACT_MESSAGE 473
#define IDC_REDACT_COUNT 1655
#define IDC_REDACT_FAILED 1864

// What a selection dialog reads and writes of the insertion dialog that opened it. The insertion
// dialogs (a later subsystem) derive from it; the selection dialogs know their owner only so.
class CElemSelectOwner {
 public:
  virtual ~CElemSelectOwner() = default;
  // Redraws the owner's symbol preview after the selection changed its symbol.
  virtual void RepaintUgo() {}

  CString m_strCatalogTable;     // the class's table of base properties, the one the list shows
  CDatabaseEx m_ElemDb;          // connected to the kind's database file
  CElemCatalogData m_ElemData;   // its ClassName names the element class
  CStringArray m_ClassNames;     // "Классы", index for index
  CStringArray m_ClassTables;
  CString m_strUgoName;
  CString m_strUgoPath;
  CWnd* m_pMarkWnd = nullptr;    // shows Mark
  int m_nFromCatalog = 0;        // set to 1 by OK
};

// The list of the selection dialogs: a right click on a column shows that column's hint.
class CSelectListCtrl : public CKVListCtrl {
 public:
  CStringArray m_Texts;
  CStringArray m_Hints;  // one per column, empty for none

 protected:
  void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CElemSelectDialog : public CDialog {
 public:
  explicit CElemSelectDialog(UINT nIDTemplate = IDD_ELEM_SELECT, CWnd* pParent = nullptr);
  ~CElemSelectDialog() override = default;

  // Column slots: the list column that shows a catalogue value, -1 when there is none.
  enum Slot {
    SlotSeria, SlotExSeria, SlotMark, SlotDescription, SlotProtRate, SlotClimaExecution, SlotInstPlace,
    SlotFactory, SlotCountry, SlotCatalog, SlotCatalogNumber, SlotStandard, SlotUgo, SlotRecordNumber,
    SlotCount = 24
  };

  CElemSelectOwner* m_pOwner = nullptr;
  CElemSet* m_pCatalogSet = nullptr;
  CString m_strEditTable;
  CString m_strEditTableSQL;
  // The values of the '?' markers of g_strSQL for OpenPropertyTable, in order.
  std::vector<CString> m_SQLParams;
  int m_nSlots[SlotCount];
  int m_nCurrentRow = 0;
  int m_nCurrentRecord = 0;
  CSelectListCtrl m_List;
  CListBox m_UgoList;
  CComboBox m_InstPlaceCombo;
  CComboBox m_InstDeviceCombo;
  CComboBox m_ProtRateCombo;
  CComboBox m_ClimaCombo;
  CString m_strInstPlace;
  CString m_strInstDevice;
  CString m_strProtRate;
  CString m_strClimaExecution;
  CString m_strUgoName;
  CString m_strUgoPath;
  CStatic m_Preview;

  // For derived dialogs.
  BOOL OpenPropertyTable();
  void FinishListFill();
  void FillConditionCombos();
  void FillRowCatalogColumns(CElemSet* pSet, int nRow);
  BOOL SelectCurrentRecord(CElemSet* pSet);
  BOOL MoveToSelectedRecord(CElemSet* pSet, int& nRow);
  void DeleteSelectedRecord(CElemSet* pSet);
  BOOL BeginAddRecord(CElemSet* pEditSet, int& nRow);
  // Starts editing the current record; a database exception is shown to the user and gives FALSE.
  BOOL EditRecord(CElemSet* pSet);
  BOOL UpdateRecord(CElemSet* pSet, BOOL bAdded, CString strTable);
  BOOL UpdateRecord(CElemSet* pSet, BOOL bAdded) { return UpdateRecord(pSet, bAdded, m_strEditTable); }
  BOOL TableExists(CString strTable);

  // The owner's value checked against a catalogue list text ("Нет" or empty: none); set-first puts
  // a value that is not in the list on the list's first item. Items are read on the step grid.
  static BOOL CheckValueInList(const CString& strList, double& dValue, double dFactor, double dStep, BOOL bSetFirst);
  static BOOL CheckValueInList(const CString& strList, double& dValue, double dFactor, BOOL bSetFirst) {
    return CheckValueInList(strList, dValue, dFactor, 0.01, bSetFirst);
  }
  static BOOL CheckValueInList(const CString& strList, double& dValue, BOOL bSetFirst) {
    return CheckValueInList(strList, dValue, 1.0, 0.01, bSetFirst);
  }
  static BOOL CheckStringInList(const CString& strList, CString& strValue, BOOL bSetFirst);

  DECLARE_DYNAMIC(CElemSelectDialog)

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnPaint();
  void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSelchangeProtRate();
  void OnSelchangeCondCombo();
  void OnSelchangeInstPlace();
  void OnSelchangeInstDevice();
  void OnSelchangeUgoList();
  DECLARE_MESSAGE_MAP()

 private:
  void FollowCurrentRow();
  BOOL MoveToRow(CElemSet* pSet, int nRow);
  int RowRecordNumber(int nRow);
};

// The question group editing asks before it saves properties that contradict the catalogue: 6 saves
// catalogue and other properties, 7 only the others, 2 returns to editing.
class CElementsRedactMessageDialog : public CDialog {
 public:
  explicit CElementsRedactMessageDialog(CWnd* pParent = nullptr) : CDialog(IDD_ELEMENTS_REDACT_MESSAGE, pParent) {}
  int m_nElemCount = 0;
  int m_nFailedCount = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnSaveAll() { EndDialog(6); }
  void OnSaveOther() { EndDialog(7); }
  DECLARE_MESSAGE_MAP()
};

// The templates and strings of the catalogue dialogs, added to a module's resources.
void AddCatalogueResources(HINSTANCE module);
