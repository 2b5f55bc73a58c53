#pragma once
// The choice of the overload-zone characteristic of a device: the names of the catalogue's
// time-current characteristics, each once (with the data of its first row), read from the element
// database of the device's insert dialog.

#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

class CElemInsertDialog;

enum { IDD_TCC_NAME_SELECT = 499, IDC_TCC_LIST = 1820 };

class CTCCNameSelectDialog : public CDialog {
 public:
  explicit CTCCNameSelectDialog(CWnd* pParent = nullptr);
  ~CTCCNameSelectDialog() override = default;

  // Set by the caller before DoModal: the dialog whose element database holds the curves.
  CElemInsertDialog* m_pInsertDialog = nullptr;
  // On entry the name to select, on OK the name chosen (empty when no line was selected).
  CString m_strCurveName;
  CKVListCtrl m_List;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
