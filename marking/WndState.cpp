#include "marking/WndState.h"

#include "platform/mfc/Wnd.h"

void GetWndText(const CWnd& wnd, CString& text) {
  if (wnd.GetSafeHwnd()) wnd.GetWindowText(text);
}

void SetWndText(CWnd& wnd, const CString& text) {
  if (wnd.GetSafeHwnd()) wnd.SetWindowText(text);
}

BOOL IsWndEnabled(const CWnd& wnd) { return wnd.GetSafeHwnd() ? wnd.IsWindowEnabled() : FALSE; }
