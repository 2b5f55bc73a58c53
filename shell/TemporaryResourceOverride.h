#pragma once
// The scoped switch of the window framework's resource handle to the module's own resources, put on the
// stack of every command that shows a dialog or loads a string or bitmap of the module.

#include "platform/win/WinDef.h"

class CTemporaryResourceOverride {
 public:
  // Saves the current resource handle and makes g_hModuleInstance (or the given handle) current.
  CTemporaryResourceOverride();
  explicit CTemporaryResourceOverride(HINSTANCE hInstNew);
  // Makes the saved handle current again.
  virtual ~CTemporaryResourceOverride();
  CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
  CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

 private:
  HINSTANCE m_hInstOld;
};

// The resource handle now current (the window framework's AfxGetResourceHandle).
HINSTANCE CurrentResourceHandle();
