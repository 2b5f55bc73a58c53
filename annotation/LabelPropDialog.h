#pragma once
// Dialog 284 "Режимы установки ярлыков": the element group whose "Ярлыки" layer receives new labels, and how
// the elements (picked on the drawing or chosen in the element list) and the label entities (picked or made
// as copies of a prototype) are given.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

#define IDD_LABEL_PROP 284
#define IDC_LABEL_GROUP_CAPTION 881
#define IDC_LABEL_GROUP 37550
#define IDC_LABEL_ELEM_BOX 1301
#define IDC_LABEL_ELEM_PICK 1296
#define IDC_LABEL_ELEM_LIST 1297
#define IDC_LABEL_ENT_BOX 1300
#define IDC_LABEL_ENT_PICK 1298
#define IDC_LABEL_ENT_PROTOTYPE 1299

class CLabelPropDialog : public CDialog {
 public:
  explicit CLabelPropDialog(CWnd* pParent = nullptr);

  CComboBox m_Groups;
  int m_nElemMode = 0;   // 0 picked on the drawing, 1 chosen in the element list
  int m_nLabelMode = 0;  // 0 picked on the drawing, 1 copies of a prototype
  CString m_strElemGroup;
  CString m_strLabelsLayer;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
