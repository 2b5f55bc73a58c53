#pragma once
// Reading an optional number field of a dialog at its OK check.

#include "platform/mfc/Wnd.h"

// 1 with the field's number in value, or for a control without a window; 0 for an empty field, value
// unchanged; -1 for a text that is not wholly a number (a decimal comma, trailing characters), refused with
// the framework's message, value unchanged.
int GetCtrlDouble(CWnd* pCtrl, double& value);
