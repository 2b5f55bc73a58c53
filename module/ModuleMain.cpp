// The library's load hook: the module's instance handle, and its wiring, before the host's first message.

#include "module/ModuleWiring.h"
#include "shell/KolvardApp.h"

#if __has_include("platform/mfc/Resources.h")
#include "platform/mfc/Resources.h"
#endif

namespace {

HINSTANCE ModuleInstance() {
#if __has_include("platform/mfc/Resources.h")
  return KvCreateResourceModule(L"Kolvard_DO22_x64_2022");
#else
  static char anchor;
  return reinterpret_cast<HINSTANCE>(&anchor);
#endif
}

__attribute__((constructor)) void OnLibraryLoad() {
  WireModule();
  KolvardLibraryEntry(ModuleInstance(), 1);
}

}  // namespace
