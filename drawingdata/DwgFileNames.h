#pragma once
// The choice of drawing files in the system's file-open dialog, and the file the working drawing was opened
// from.

#include "platform/mfc/Array.h"
#include "platform/mfc/String.h"

// Empties files, asks for existing drawing files ("Файл dwg", several at once) and fills files with the full
// paths chosen, in order; nothing when the user cancels.
void GetDwgFileNames(CStringArray& files);

// The file the working drawing was opened from; empty for a drawing never saved.
CString GetWorkingFileName();
