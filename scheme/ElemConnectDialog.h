#pragma once
// The connection check dialog: rows pairing a point (input or output and its number) of a group-1 element
// with a point of a group-2 element, their poles and voltages, the poles to connect and the poles linked
// now. The user edits points and poles, adds linked or touching partners, and writes or deletes links;
// every write and delete goes into the drawing at once.

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

enum { IDD_ELEM_CONNECT = 324 };
constexpr int IDC_CONNECT_ROWS = 1766;

class CElemConnectDialog : public CDialog {
 public:
  explicit CElemConnectDialog(CWnd* pParent = nullptr);
  ~CElemConnectDialog() override;

  // 0 rows as given; 1 each group-1 element also gets rows for its linked partners; 2 for its graphic
  // contacts. The group chains stay the opening command's.
  int m_nOpenMode = 0;
  const resbuf* m_pGroup1 = nullptr;
  const resbuf* m_pGroup2 = nullptr;

  // The pole line texts of the supply of an input or output (index from 0).
  static CString GetPolusText(const ads_name elem, bool output, int index);
  static CString GetNetText(const ads_name elem, bool output, int index);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

  CListCtrl m_List;

 private:
  void FillToConnect(int row);
  void FillConnected(int row);
  void ConnectRow(int row);
  void SetPointRole(bool group1, bool output);
  void StepPointNumber(bool output, bool up, bool group1);
  void EditToConnect(const wchar_t* tokens, int position);
  void EditConnected(const wchar_t* blank, int position);
  void AddLinkedElems(bool group1);
  void AddContactElems(bool group1);
  void AddRowsForElem(bool group1, int row, int mode);
  void ChangeSelected();
  void SelectPhaseConnected();
  void ConnectSelected();
  void OnButton(UINT id);

  // Row data read back from the list.
  bool RowElem(int row, bool group1, ads_name elem) const;
  bool RowOutput(int row, bool group1) const;
  int RowNumber(int row, bool group1) const;
  bool HasBothElems(int row) const;
  bool PointsMatch(int row) const;
  void WritePoint(int row, bool group1, bool output, int number);
  bool HasRowFor(bool group1, const ads_name elem, const ads_name partner) const;
  // The selected rows in order; a message box and none when nothing is selected.
  std::vector<int> SelectedRows(const wchar_t* none) const;

  CListCtrl m_Hidden[3];
};

// Adds the dialog's template to a resource module (once).
void AddElemConnectDialogResources(HINSTANCE module);

// The dialog on a chain of elements with their linked partners (the EditPolusConnects form).
void ShowElemConnectDialog(const resbuf* elems);
