// Cable supports, wiring accessories and metalware: their dialog templates in the module's resources, the
// commands that place cable-carrying products and wiring accessories and load a tray, the editors and the
// label builders of both, and the connection dialog's catalogue choice of strip, rod and busbars.

#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbObjectId.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"
#include "supports/cablesupports/CabelSupportChangeDialog.h"
#include "supports/cablesupports/CabelSupportCommands.h"
#include "supports/metalware/MetalwareSelectDialogs.h"
#include "supports/trayload/CabelSupportCalcDialog.h"
#include "supports/trayload/TrayLoadResources.h"
#include "supports/wiringaccessories/WiringAccessoreCommands.h"
#include "supports/wiringaccessories/WiringAccessoreResources.h"

void WireSupports() {
  AddCabelSupportResources(ShellResourceModule());
  AddTrayLoadResources(ShellResourceModule());
  AddWiringAccessoreResources(ShellResourceModule());
  InstallMetalwareSelection();
  SetCommandHandler(L"InsertCabelSupport", InsertCabelSupport);
  SetCommandHandler(L"CabelSupportCalc", CabelSupportCalc);
  g_ElemEditors.redactCabelSupport = [](ElemIds& list, ElemIds& sources) {
    EditIdArrays(RedactCabelSupport, list, sources);
  };
  g_RecListBuilders.cabelSupport = MakeCabelSupportRecList;
  SetCommandHandler(L"InsertWiringAccessore", InsertWiringAccessore);
  g_ElemEditors.redactWiringAccessore = [](ElemIds& list, ElemIds& sources) {
    EditIdArrays(RedactWiringAccessore, list, sources);
  };
  g_RecListBuilders.wiringAccessore = MakeWiringAccessoreRecList;
}
