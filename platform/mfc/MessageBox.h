#pragma once
// The framework offers here: AfxMessageBox, a message box captioned with the application's name.
// Our stand-in: the same request to the current user as MessageBoxW (platform/win/MessageBox.h); the
// caption is empty and the help context id is ignored.

#include "platform/win/MessageBox.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The same box with a text from the string table of the current resource module (an id without a
// string shows an empty box).
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
