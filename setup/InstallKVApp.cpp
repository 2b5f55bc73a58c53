/*
 * Prepares the common controls and the resource module, then runs the installation dialog as the
 * whole life of the program.
 */
#include "setup/InstallKVApp.h"

#include "platform/win/CommCtrl.h"
#include "setup/InstallKVDlg.h"
#include "setup/SetupResources.h"

CInstallKVApp::CInstallKVApp() : CWinApp(L"InstallKV") {}

BOOL CInstallKVApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CWinApp::InitInstance();
    AfxEnableControlContainer();
    // Has to precede DoModal: the dialog's template is looked up in this module.
    AfxSetResourceHandle(SetupResourceModule());

    CInstallKVDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The program ends when the dialog closes.
    return FALSE;
}
