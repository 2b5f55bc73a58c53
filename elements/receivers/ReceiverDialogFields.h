#pragma once
// Reading the receiver dialog's fields: the text of an edit (trimmed), a check box's state.

#include "platform/mfc/Wnd.h"

inline CString ItemText(const CWnd* dlg, int id) {
  CString text;
  if (const CWnd* w = dlg->GetDlgItem(id)) w->GetWindowText(text);
  text.Trim();
  return text;
}
inline bool IsItemChecked(const CWnd* dlg, int id) {
  return dlg->GetDlgItem(id) && dlg->IsDlgButtonChecked(id) == BST_CHECKED;
}
