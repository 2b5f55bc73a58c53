/*
 * Restricts in-place editing to the block column and checks what was typed there. The begin
 * handler saves the cell's text, and the end handler either rewrites the number in two digits or
 * puts the saved text back. Both rely on the base class for the edited row and column.
 */
#include "elements/insertion/MarkingListCtrl.h"

#include <cwchar>

#include "platform/mfc/MessageBox.h"

BEGIN_MESSAGE_MAP(CMarkingListCtrl, CKVListCtrl)
  ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, &CMarkingListCtrl::OnBeginLabelEdit)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &CMarkingListCtrl::OnEndLabelEdit)
END_MESSAGE_MAP()

CString BlockNumberText(int number) {
  CString text;
  text.Format(L"%02d", number);
  return text;
}

bool ParseWholeInt(const CString& text, int& value) {
  CString trimmed = text;
  trimmed.Trim();
  if (trimmed.IsEmpty()) return false;
  wchar_t* end = nullptr;
  // An overflowing number comes back as the limit of long and fails the range test. "12a" fails
  // because the end is not reached; value is untouched on failure.
  const long parsed = std::wcstol(trimmed.GetString(), &end, 10);
  if (!end || *end != L'\0' || parsed < -1000000 || parsed > 1000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

void CMarkingListCtrl::SetBlockColumn(int column) {
  m_nBlockColumn = column;
  m_EditColumns.RemoveAll();
  m_EditColumns.Add(column);
}

void CMarkingListCtrl::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  CKVListCtrl::OnBeginLabelEdit(pNMHDR, pResult);
  if (m_nEditColumn == m_nBlockColumn && m_nBlockColumn >= 0)
    m_strBlockBeforeEdit = GetItemText(m_nEditedRow, m_nBlockColumn);
}

void CMarkingListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  // Row and column are taken before the base handler runs, so the check does not depend on what it
  // leaves in them.
  const bool onBlock = m_nEditColumn == m_nBlockColumn && m_nBlockColumn >= 0;
  const int row = m_nEditedRow;
  CKVListCtrl::OnEndLabelEdit(pNMHDR, pResult);
  if (!onBlock) return;
  int number = 0;
  // The cell is read after the base handler: "7" becomes "07", while "21" brings the message and
  // the old text.
  if (ParseWholeInt(GetItemText(row, m_nBlockColumn), number) && number >= 1 && number <= 20) {
    SetItemText(row, m_nBlockColumn, BlockNumberText(number));
    return;
  }
  AfxMessageBox(L"Номер текстового блока должен быть в интервале 1..20");
  SetItemText(row, m_nBlockColumn, m_strBlockBeforeEdit);
}
