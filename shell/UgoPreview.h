#pragma once
// The preview of a symbol drawing in a dialog's picture frame. Without a screen the host shows a drawing's
// preview as the drawing's name in the frame, so what the frame shows can be read and checked.

#include "platform/mfc/String.h"

class CWnd;

// Whether the drawing file exists; a ".dwg" name also stands for the ".dxf" beside it.
bool DrawingFileExists(const CString& strPath);

// Shows the placeholder drawing "ПУСТО" of the Elements folder, then the drawing of the path over it. A path
// whose file does not exist is emptied, and the placeholder stays.
void GetUgoFilePath(CWnd* pControl, CString& strPath);
