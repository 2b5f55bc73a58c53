#include "module/ShortCircuitWiring.h"

#include "calculations/shortcircuit/CalcShortDialog.h"
#include "calculations/shortcircuit/ShortReportTable.h"
#include "calculations/shortcircuit/commands/ShortCommands.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireShortCircuitCommands() {
  AddCalcShortResources(ShellResourceModule());
  AddShortReportResources(ShellResourceModule());
  SetCommandHandler(L"CalcIKZ", CalcIKZ);
  SetCommandHandler(L"CalcKZ", CalcKZ);
}
