// The library's load hook: the module's instance handle, and its wiring, before the host's first message.

#include "module/ModuleWiring.h"
#include "shell/KolvardApp.h"

#include "shell/ShellResources.h"

namespace {

__attribute__((constructor)) void OnLibraryLoad() {
  WireModule();
  // The module's resources are its instance: the shell's templates are in it from the start.
  KolvardLibraryEntry(ShellResourceModule(), 1);
}

}  // namespace
