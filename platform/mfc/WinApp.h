#pragma once
// The framework offers here: CWinApp, the one application object of a program, whose InitInstance
// the framework's WinMain calls at start; a FALSE answer ends the program, TRUE runs its message loop.
// Our stand-in: AfxWinMain does the same for an application object the program's main makes; there
// is no message loop (every window here is a modal dialog or has none), so Run ends at once with
// ExitInstance's code.

#include "platform/mfc/Wnd.h"

class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    LPCTSTR m_pszAppName = nullptr;
    CWnd* m_pMainWnd = nullptr;
};

// The application object made last and still alive, or null.
CWinApp* AfxGetApp();

// The framework's start of a program: InitInstance, then Run when it answered TRUE, else
// ExitInstance; the program's exit code.
int AfxWinMain(CWinApp& app);

// The framework's container for ActiveX controls; none are hosted here.
void AfxEnableControlContainer();
