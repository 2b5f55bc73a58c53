#include "module/ShortCircuitWiring.h"

#include "calculations/shortcircuit/commands/ShortCommands.h"
#include "shell/ModuleServices.h"

void WireShortCircuitCommands() {
  SetCommandHandler(L"CalcIKZ", CalcIKZ);
  SetCommandHandler(L"CalcKZ", CalcKZ);
}
