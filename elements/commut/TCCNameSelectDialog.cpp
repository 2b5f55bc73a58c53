#include "elements/commut/TCCNameSelectDialog.h"

#include "elements/commut/CommutCurvesSet.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "platform/mfc/DataExchange.h"

CTCCNameSelectDialog::CTCCNameSelectDialog(CWnd* pParent) : CDialog(IDD_TCC_NAME_SELECT, pParent) {}

void CTCCNameSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TCC_LIST, m_List);
}

BOOL CTCCNameSelectDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  m_List.GetClientRect(&rc);
  const int width = rc.right - rc.left;
  m_List.InsertColumn(0, L"Имя", LVCFMT_CENTER, width / 4);
  m_List.InsertColumn(1, L"Сост.контактов", LVCFMT_LEFT, width / 4);
  m_List.InsertColumn(2, L"Фазы", LVCFMT_LEFT, width / 8);
  m_List.InsertColumn(3, L"Серии", LVCFMT_LEFT, width / 4);
  m_List.InsertColumn(4, L"Iн расц-ля", LVCFMT_LEFT, width / 4);
  if (!m_pInsertDialog) return TRUE;

  CCommutCurvesSet set(&m_pInsertDialog->m_db);
  m_List.DeleteAllItems();
  g_strSQL = L"SELECT * FROM \"Время-токовые характеристики\"";
  if (set.OpenSQL(g_strSQL) != 1) return TRUE;

  int selected = -1;
  for (; !set.IsEOF(); set.MoveNext()) {
    bool known = false;
    for (int i = 0; i < m_List.GetItemCount() && !known; ++i) known = m_List.GetItemText(i, 0) == set.CurveName;
    if (known) continue;
    const int item = m_List.InsertItem(m_List.GetItemCount(), set.CurveName);
    m_List.SetItemText(item, 1, set.HotCond);
    CString phases;
    phases.Format(L"%d", set.PhaseCnt);
    m_List.SetItemText(item, 2, phases);
    m_List.SetItemText(item, 3, set.Serias);
    m_List.SetItemText(item, 4, set.Ibns);
    if (selected < 0 && set.CurveName == m_strCurveName) selected = item;
  }
  set.Close();
  for (int col = 0; col < 5; ++col) m_List.SetColumnWidth(col, LVSCW_AUTOSIZE_USEHEADER);
  if (m_List.GetItemCount() > 0) {
    if (selected < 0) selected = 0;
    m_List.SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_List.EnsureVisible(selected, FALSE);
  }
  return TRUE;
}

void CTCCNameSelectDialog::OnOK() {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  m_strCurveName = pos ? m_List.GetItemText(m_List.GetNextSelectedItem(pos), 0) : CString();
  CDialog::OnOK();
}
