#pragma once
// The launcher KVStart: reads the registered installation, notes the start in the installation's load
// report and starts the start program that matches the registered CAD version, then ends.

#include "platform/mfc/String.h"
#include "platform/mfc/WinApp.h"

// The product's edition key below "SOFTWARE\Kolvard".
extern CString g_strEditionKey;

class CKVStartApp : public CWinApp
{
public:
    CKVStartApp();
    BOOL InitInstance() override;
};

// The start program for a registered version text: the last row of the table whose key the text
// holds, in the installation's System folder; without one, the host's own executable in the CAD's
// folder.
CString ChooseStartProgram(const CString& versionText, const CString& installFolder, const CString& cadFolder);

// Whether the chosen program is the host and is to open its window (--gui): where there is a display for
// it (DISPLAY or WAYLAND_DISPLAY); otherwise the host works at the terminal.
bool StartsHostWindow(const CString& program, const CString& cadFolder);
