// Receivers, rooms and luminaire placement: the receiver commands and editor, the room command and editor, the
// room label builder, the luminaire image object, the control point, the curve listing and digitising, the
// luminaire and lamp choices and the luminaire light data of the photometry and the outline geometry of the
// lighting calculation.

#include "elements/receivers/InsertRoomDialog.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/LumGroups.h"
#include "elements/receivers/ReceiverCommands.h"
#include "elements/receivers/RoomCommands.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/photometry/nlight/CtrlPoint.h"
#include "lighting/photometry/nlight/LumImage.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "lighting/photometry/curves/CurveDigitising.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "lighting/photometry/curves/CurveListing.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "lighting/photometry/lightdata/LumCatalog.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "lighting/photometry/luminairecatalogue/LightCatalogueChoice.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "marking/ElemRecList.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

void WireRooms() {
  AddReceiverResources(ShellResourceModule());
  AddLumSelectTemplate(ShellResourceModule());
  SetCommandHandler(L"InsertRoom", InsertRoom);
  SetCommandHandler(L"InsertReceiver", InsertReceiver);
  SetCommandHandler(L"ViewTet", ViewTet);
  g_ElemEditors.redactReceiver = [](ElemIds& list, ElemIds& sources) { EditIdArrays(RedactReceiver, list, sources); };
  g_ElemEditors.redactRoom = [](const ElemIds& list, const ads_name source) { RedactRoom(list, source); };
  g_RecListBuilders.room = MakeRoomRecList;
  g_ModuleClasses[1] = {&N_Light::rxInit, &N_Light::desc, &CtrlPoint::rxInit, &CtrlPoint::desc};
  SetCommandHandler(L"InsertCtrlPoint", InsertCtrlPoint);
  SetCommandHandler(L"ckcc", ListCurveFluxes);
  SetCommandHandler(L"DecartStartPoint", DecartStartPoint);
  SetCommandHandler(L"PolarStartPoint", PolarStartPoint);
  SetCommandHandler(L"AddDecartCurve", AddDecartCurve);
  SetCommandHandler(L"AddPolarCurve", AddPolarCurve);
  LightingServices lighting;
  lighting.MakeLumImageObject = MakeLumImageObject;
  lighting.ReadLumImageObject = ReadLumImageObject;
  lighting.UpdateLumImageObject = UpdateLumImageObject;
  lighting.GetCurveAreaAndLength = GetCurveAreaAndLength;
  lighting.GetPlineVertList = GetPlineVertList;
  lighting.GetVertListXRangeAtY = GetVertListXRangeAtY;
  lighting.CalcLumGrid = CalcLumGrid;
  lighting.GetCurvesFromLdtFile = GetCurvesFromLdtFile;
  lighting.GetCurvesFromIesFile = GetCurvesFromIesFile;
  lighting.ReadLumRecord = ReadLumRecord;
  lighting.ChooseLightCatalogueRow = ChooseLightCatalogueRow;
  SetLightingServices(lighting);
  LumGroupServices lums;
  lums.GetLumLightData = GetLumLightData;
  lums.GetRoomLumList = GetRoomLumList;
  lums.FreeLumDataList = FreeLumDataList;
  lums.ResetReaderReports = ResetCurveReaderFlags;
  SetLumGroupServices(lums);
}
