#pragma once
// The setup program's application object: its one run is the installation dialog.

#include "platform/mfc/WinApp.h"

class CInstallKVApp : public CWinApp
{
public:
    CInstallKVApp();
    BOOL InitInstance() override;
};
