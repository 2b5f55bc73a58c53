#pragma once
// "Способы прокладки" (503): the laying conditions of one connection as a table, one row per fragment or per
// set of fragments with equal conditions, edited in place.

#include "connections/data/ConnectionLayingCondition.h"
#include "platform/mfc/Dialog.h"
#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"

#define IDD_CONNECTION_LAYING_CONDITION 503
#define IDC_LAYING_CONDITION_LIST 2021
#define IDC_LAYING_ADD 1837
#define IDC_LAYING_COMPACT 1838
#define IDC_LAYING_DELETE 1839
#define IDC_LAYING_COPY_INDIVIDUAL 1653
#define IDC_LAYING_COPY_GROUP 1654
#define IDC_LAYING_COPY_PLACEMENT 2022
#define IDC_LAYING_HELP 975

// The columns: key, fragments, three containers, elevation, length, rise, three rise containers.
enum LayingColumn {
  kLayKey, kLayFragments, kLayIndividual, kLayGroup, kLayPlacement, kLayElevation, kLayLength, kLayRise,
  kLayRiseIndividual, kLayRiseGroup, kLayRisePlacement, kLayColumnCount
};

// The list of dialog 503: after an elevation edit the rise of the row (and of the next) follows; a rise
// container of a row without rise shows "-".
class CConnectionLayingListCtrl : public CKVListCtrl {
 protected:
  void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

// The rows of equal conditions merged: fragments listed "1,3,4", their lengths and rises summed; a row
// without fragment numbers stays a row of its own.
void CompactLayingConditions(const CConnectionLayingConditionArray& in, CConnectionLayingConditionArray& out);

class CConnectionLayingConditionDialog : public CDialog {
 public:
  explicit CConnectionLayingConditionDialog(CWnd* pParent = nullptr);

  CConnectionLayingConditionArray m_Conditions;  // the caller's copy, taken back on OK
  NcDbObjectId m_ConnectionId;
  int m_nLengthMode = 0;   // non-zero: the lengths of a primitive connection are percentages
  double m_dLength = 0.0;  // the set length, metres
  CConnectionLayingListCtrl m_List;
  int m_nCompact = 0;
  int m_nRowCount = 0;
  CString m_strClassName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnAdd();
  void OnDelete();
  void OnCompact();
  void OnCopyIndividual() { CopyColumn(kLayIndividual); }
  void OnCopyGroup() { CopyColumn(kLayGroup); }
  void OnCopyPlacement() { CopyColumn(kLayPlacement); }
  void OnHelp();
  void OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  bool IsConnectObject() const { return m_strClassName == L"ZT_CONNECT"; }
  void CopyColumn(int column);
  void Fill(const CConnectionLayingConditionArray& conditions);
  double Number(int row, int column);
  // The records of the rows into the array; false with the message when the rows do not make one.
  bool TakeRows(CConnectionLayingConditionArray& out, double& total);
};

void AddLayingConditionDialogResources(HINSTANCE module);
