#pragma once
// The review of a cable journal placed as a drawing table (CabJurControl): its rows read into a list beside
// a list of the drawing's data, chosen fields of cables or groups of the same name carried from the drawing's
// list into the table's, header rows hidden, and the table's list written back into the table on OK.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"

enum {
  IDD_CAB_JUR_CONTROL = 310,
  IDC_CAB_JUR_TABLE_LIST = 2021,
  IDC_CAB_JUR_DRAWING_LIST = 431,
  IDC_CAB_JUR_TAKE_NAME = 598,
  IDC_CAB_JUR_TAKE_LENGTH = 1879,
  IDC_CAB_JUR_TAKE_MARK = 588,
  IDC_CAB_JUR_TAKE_LAYING = 421,
  IDC_CAB_JUR_TAKE_START = 622,
  IDC_CAB_JUR_TAKE_END = 495,
  IDC_CAB_JUR_HEADER_ROWS = 1655,
  IDC_CAB_JUR_REBUILD = 1653,
  IDC_CAB_JUR_CARRY = 1654,
  IDC_CAB_JUR_ALL_FIELDS = 1439,
  IDC_CAB_JUR_HIDE_HEADERS = 2022,
};

// One row of either list, in the journal's column order; texts are held whole, however long.
struct CableJournalListRow {
  static constexpr int kFields = 6;
  CableJournalListRow* next = nullptr;
  CString fields[kFields];
};
CableJournalListRow* NewCableJournalListRow();
// Releases every row of the list; the head becomes null.
void FreeCableJournalListRows(CableJournalListRow*& head);

class CCabJurControlDialog : public CDialog {
 public:
  explicit CCabJurControlDialog(CWnd* pParent = nullptr);
  ~CCabJurControlDialog() override;

  CKVListCtrl m_listTable;
  CKVListCtrl m_listDrawing;
  NcDbObjectId m_tableId;
  CableJournalListRow* m_pDrawingRows = nullptr;
  CableJournalListRow* m_pTableRows = nullptr;
  BYTE m_bRebuild = 0;
  CButton m_checkFields[CableJournalListRow::kFields];  // by column: name, start, end, laying, mark, length
  CEdit m_editHeaderRows;
  BYTE m_bFinished = 0;
  int m_nHeaderRows = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnRebuild();
  void OnCarry();
  void OnAllFields();
  void OnHideHeaders();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList(CKVListCtrl& list, const CableJournalListRow* rows, int skip);
  CableJournalListRow* TableRow(int item) const;
  CableJournalListRow* DrawingRow(int item) const;
  void CarryFields(const CableJournalListRow& from, int tableItem);
};

void CabJurControl();

void AddCabJurControlResources(HINSTANCE module);
