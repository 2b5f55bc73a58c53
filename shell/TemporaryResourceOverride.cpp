#include "shell/TemporaryResourceOverride.h"

#include "shell/KolvardApp.h"

#if __has_include("platform/mfc/Resources.h")
#include "platform/mfc/Resources.h"
#else
// Until the window framework's resources exist, the current resource handle is kept here.
namespace {
HINSTANCE g_hResourceInterim = nullptr;
}
static HINSTANCE AfxGetResourceHandle() { return g_hResourceInterim; }
static void AfxSetResourceHandle(HINSTANCE h) { g_hResourceInterim = h; }
#endif

CTemporaryResourceOverride::CTemporaryResourceOverride() : CTemporaryResourceOverride(g_hModuleInstance) {}

CTemporaryResourceOverride::CTemporaryResourceOverride(HINSTANCE hInstNew) : m_hInstOld(AfxGetResourceHandle()) {
  AfxSetResourceHandle(hInstNew);
}

CTemporaryResourceOverride::~CTemporaryResourceOverride() { AfxSetResourceHandle(m_hInstOld); }

HINSTANCE CurrentResourceHandle() { return AfxGetResourceHandle(); }
