// The lighting calculation: calculation zones with their command and editor (also the zone of a room),
// interior objects with their command and editor, the point calculation commands, the lighting statement and the
// test commands of the point method.

#include "elements/receivers/LightingServices.h"
#include "lighting/photometry/nlight/LumBeamServices.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/InteriorObjects.h"
#include "lighting/calculation/LightRay.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/calculation/LightTestCommands.h"
#include "lighting/calculation/PointCalcCommands.h"
#include "lighting/calculation/ZoneCommands.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireLightingCalc() {
  AddLightingCalcResources(ShellResourceModule());
  SetCommandHandler(L"InsertCalcZone", InsertCalcZone);
  SetCommandHandler(L"InsertInterior", InsertInterior);
  SetCommandHandler(L"ic", ic);
  SetCommandHandler(L"vp", vp);
  SetCommandHandler(L"CalcByPtMethodInPoint", CalcByPtMethodInPoint);
  SetCommandHandler(L"CalcByPtMethodInPoints", CalcByPtMethodInPoints);
  SetCommandHandler(L"DrawLightTehVed", DrawLightTehVed);
  g_ElemEditors.redactInterior = [](const ElemIds& list, const ads_name source) { RedactInterior(list, source); };
  g_ElemEditors.redactCalcZone = [](const ElemIds& list, const ads_name) {
    const NcDbObjectIdArray zones(list.begin(), list.end());
    ads_name current = {0, 0};
    RedactCalcZone(zones, current);
  };
  LightingServices lighting;
  lighting.InsertCalcZone = InsertRoomCalcZone;
  lighting.RedactCalcZone = [](const NcDbObjectIdArray& embedded, bool) {
    ads_name current = {0, 0};
    RedactCalcZone(embedded, current);
  };
  SetLightingServices(lighting);
  LumBeamServices beams;
  beams.IsBeamFreeOfConstructions = IsBeamFreeOfInterior;
  SetLumBeamServices(beams);
}
