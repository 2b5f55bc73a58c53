#pragma once
// The controls of the connection dialog read and set only when the template has them.

#include "platform/mfc/Controls.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Wnd.h"

inline CComboBox* Combo(CWnd* dlg, int id) { return static_cast<CComboBox*>(dlg->GetDlgItem(id)); }

inline void Enable(CWnd* dlg, int id, bool on) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on);
}

inline void Show(CWnd* dlg, int id, const CString& text) {
  if (dlg->GetDlgItem(id)) dlg->SetDlgItemText(id, text);
}

inline CString Text(CWnd* dlg, int id) {
  CString text;
  if (dlg->GetDlgItem(id)) dlg->GetDlgItemText(id, text);
  return text;
}

inline bool Checked(CWnd* dlg, int id) { return dlg->GetDlgItem(id) && dlg->IsDlgButtonChecked(id); }
