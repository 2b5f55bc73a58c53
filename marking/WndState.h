#pragma once
// A control's text and enabled state read and set without first testing that its window exists: dialog
// data routines call these on controls a template may not create, or before the dialog window exists.

#include "platform/mfc/String.h"
#include "platform/win/WinDef.h"

class CWnd;

// The window text into text; text unchanged when the object has no window.
void GetWndText(const CWnd& wnd, CString& text);
// The window's text; nothing when the object has no window.
void SetWndText(CWnd& wnd, const CString& text);
// Whether the window is enabled; FALSE when the object has no window.
BOOL IsWndEnabled(const CWnd& wnd);
