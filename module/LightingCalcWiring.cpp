// The lighting calculation: interior objects with their command and editor, and the test commands of the
// point method.

#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/InteriorObjects.h"
#include "lighting/calculation/LightTestCommands.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireLightingCalc() {
  AddLightingCalcResources(ShellResourceModule());
  SetCommandHandler(L"InsertInterior", InsertInterior);
  SetCommandHandler(L"ic", ic);
  SetCommandHandler(L"vp", vp);
  g_ElemEditors.redactInterior = [](const ElemIds& list, const ads_name source) { RedactInterior(list, source); };
}
