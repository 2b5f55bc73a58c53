#include "module/NetworkWiring.h"

#include "calculations/network/FullScheme.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/LoadsHar.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/VirtualReceivers.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireNetworkCalculation() {
  AddNetworkResources(ShellResourceModule());
  AddLoadSheetResources(ShellResourceModule());
  SetCommandHandler(L"CalcScheme", CalcScheme);
  SetCommandHandler(L"CalcSchemeStart", CalcSchemeStart);
  SetCommandHandler(L"CalcLoadsHar", CalcLoadsHar);
  SetCommandHandler(L"VEPD", VEPD);
}
