// Cable supports, wiring accessories and metalware: their dialog templates in the module's resources, and
// the connection dialog's catalogue choice of strip, rod and busbars.

#include "shell/ShellResources.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/metalware/MetalwareSelectDialogs.h"

void WireSupports() {
  AddCabelSupportResources(ShellResourceModule());
  InstallMetalwareSelection();
}
