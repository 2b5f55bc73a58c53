#pragma once
// The preview of a symbol drawing in a dialog's picture frame: the drawing's picture painted into the frame
// (its model space as a plot draws it), and the drawing's name as the frame's text, so that what the frame
// shows can be read and checked without a screen.

#include "platform/mfc/String.h"

class CWnd;

// Whether the drawing file exists; a ".dwg" name also stands for the ".dxf" beside it.
bool DrawingFileExists(const CString& strPath);

// Shows the placeholder drawing "ПУСТО" of the Elements folder, then the drawing of the path over it. A path
// whose file does not exist is emptied, and the placeholder stays.
void GetUgoFilePath(CWnd* pControl, CString& strPath);
