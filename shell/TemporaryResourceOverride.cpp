/*
 * Swaps the framework's current resource handle in the constructor and restores the saved one in
 * the destructor, so overlapping overrides must end in reverse order of creation.
 */
#include "shell/TemporaryResourceOverride.h"

#include "shell/KolvardApp.h"

#include "platform/mfc/Resources.h"

CTemporaryResourceOverride::CTemporaryResourceOverride() : CTemporaryResourceOverride(g_hModuleInstance) {}

CTemporaryResourceOverride::CTemporaryResourceOverride(HINSTANCE hInstNew) : m_hInstOld(AfxGetResourceHandle()) {
  AfxSetResourceHandle(hInstNew);
}

CTemporaryResourceOverride::~CTemporaryResourceOverride() { AfxSetResourceHandle(m_hInstOld); }

HINSTANCE CurrentResourceHandle() { return AfxGetResourceHandle(); }
