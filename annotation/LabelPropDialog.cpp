/*
 * Fills the group list, ties the two mode choices to radio buttons and, on OK, keeps the chosen
 * group's name for the caller.
 */
#include "annotation/LabelPropDialog.h"

#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"

CLabelPropDialog::CLabelPropDialog(CWnd* pParent) : CDialog(IDD_LABEL_PROP, pParent) {}

void CLabelPropDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LABEL_GROUP, m_Groups);
  DDX_Radio(pDX, IDC_LABEL_ELEM_PICK, m_nElemMode);
  DDX_Radio(pDX, IDC_LABEL_ENT_PICK, m_nLabelMode);
}

BOOL CLabelPropDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const CString& group : GetInsertionServices().GetElemGroupNames()) m_Groups.AddString(group);
  // Preselecting the first group gives OnOK a valid index; with an empty list GetCurSel answers
  // -1.
  m_Groups.SetCurSel(0);
  return TRUE;
}

void CLabelPropDialog::OnOK() {
  const int sel = m_Groups.GetCurSel();
  if (sel >= 0)
    m_Groups.GetLBText(sel, m_strElemGroup);
  else
    AfxMessageBox(L"Не выбран слой");
  CDialog::OnOK();
}
