#pragma once
// The module's application object: the host's messages reach its handlers through the framework's
// dispatcher; initialisation, unload and drawing load do the module's own work.

#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NrxApp.h"
#include "platform/win/WinDef.h"

class CKolvardApp : public NrxApp {
 public:
  NcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  NcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  NcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override;
  NcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override;
  void RegisterServerComponents() override {}
};

extern CKolvardApp theApp;
// The module's instance handle, stored at process attach: the module's resources.
extern HINSTANCE g_hModuleInstance;
// The leader editor reactor, owned from initialisation to unload; null when it could not be made.
extern NcEditorReactor* g_pMLeaderEdReactor;

// The module's part of the library entry point: on process attach (reason 1) stores the instance handle.
BOOL KolvardLibraryEntry(HINSTANCE hInstance, DWORD dwReason);

// The drawing-load steps for the working database (message 3 after the framework's part).
void LoadDrawingSteps();

// What the host calls.
extern "C" NcRx::AppRetCode ncrxEntryPoint(NcRx::AppMsgCode msg, void* pkt);
