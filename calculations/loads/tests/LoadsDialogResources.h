#pragma once
// The load calculation's dialog templates current for the length of a test.

#include "calculations/loads/LoadsResources.h"
#include "platform/mfc/Resources.h"

struct LoadsDialogResources {
  LoadsDialogResources() {
    AddLoadsResources(module);
    AfxSetResourceHandle(module);
  }
  ~LoadsDialogResources() { AfxSetResourceHandle(previous); }
  HINSTANCE previous = AfxGetResourceHandle();
  HINSTANCE module = KvCreateResourceModule(L"loads-test");
};
