#include "module/ModuleWiring.h"
#include "module/PreferenceNetworkWiring.h"

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SelElDvigDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "catalogue/SelectCondImageDialog.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/Prompts.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "marking/ElemMarkingEntities.h"
#include "scheme/ElemCopy.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemMove.h"
#include "scheme/ElemReactors.h"
#include "scheme/SchemeRegime.h"
#include "shell/ModuleServices.h"
#include "shell/ReSmls.h"
#include "shell/ShellResources.h"
#include "shell/commands/PreferenceMarking.h"
#include "shell/commands/Preferences.h"
#include "shell/commands/SchemeSwitches.h"
#include "shell/commands/UtilityCommands.h"

namespace {

bool OpenMainCatalogue(const CString& connect, DWORD options, bool& opened, CString& error) {
  opened = false;
  try {
    opened = g_db.OpenEx(connect, options) != FALSE;
  } catch (CDBException* e) {
    error = e->m_strError;
    e->Delete();
    return false;
  }
  return true;
}

void CloseMainCatalogue() {
  if (g_db.IsOpen()) g_db.Close();
}

// The shell's own step (the document's entry in its opened-drawing list) comes first, then the set-up.
void (*g_pfnShellDrawingEntry)() = nullptr;
void SetUpDrawing() {
  if (g_pfnShellDrawingEntry) g_pfnShellDrawingEntry();
  InitDrawingSchema();
}

}  // namespace

void WireModule() {
  g_MainCatalogue = {OpenMainCatalogue, CloseMainCatalogue};
  // The catalogue's dialog templates join the module's resources, where its commands look for them.
  HINSTANCE resources = ShellResourceModule();
  AddCatalogueResources(resources);
  AddLepIDopCorrectionResources(resources);
  AddNetParamResources(resources);
  AddSelElDvigResources(resources);
  AddSelectRoomResources(resources);
  AddInsertionResources(resources);
  AddPreferenceMarkingResources(resources);
  AddPreferencesResources(resources);
  g_ModuleClasses[0] = {&ZT_Connect::rxInit, &ZT_Connect::desc};
  const struct {
    const wchar_t* key;
    NcRxFunctionPtr handler;
  } commands[] = {
      {L"MoveOneLepVertPoint", MoveOneLepVertPoint},
      {L"AddMoveNextLepVertPoint", AddMoveNextLepVertPoint},
      {L"AddMoveNextLepVertPoints", AddMoveNextLepVertPoints},
      {L"AddMovePrevLepVertPoint", AddMovePrevLepVertPoint},
      {L"AddMovePrevLepVertPoints", AddMovePrevLepVertPoints},
      {L"MoveEdgePointWithAllFeelers", MoveEdgePointWithAllFeelers},
      {L"MoveEdgePointWithMiddleFeelers", MoveEdgePointWithMiddleFeelers},
      {L"MoveEdgePointWithoutFeelers", MoveEdgePointWithoutFeelers},
  };
  for (const auto& c : commands) SetCommandHandler(c.key, c.handler);
  g_ModuleClasses[7] = {CElemEditByAcadPrReactor::rxInit, CElemEditByAcadPrReactor::desc};
  SetCommandHandler(L"sbbc", SetBlockBasePointCommand);
  if (g_pfnInitDrawingSchema != SetUpDrawing) {
    g_pfnShellDrawingEntry = g_pfnInitDrawingSchema;
    g_pfnInitDrawingSchema = SetUpDrawing;
  }
  InstallReSmlsHandlers();
  SetCommandHandler(L"SchemeRegime", SchemeRegime);
  SetCommandHandler(L"SetTrueDerect", SetTrueDerect);
  InstallSchemeSwitchHandlers();
  SetCommandHandler(L"SetPreferenceMarking", SetPreferenceMarking);
  SetCommandHandler(L"SetPreferense", SetPreferense);
  SetCommandHandler(L"set", set);
  SetCommandHandler(L"lepProt", LepProtCommand);
  SetCommandHandler(L"KVElemDelete", KVElemDeleteCommand);
  SetCommandHandler(L"DelLargeCoordEntity", DelLargeCoordEntityCommand);
  SetCommandHandler(L"ConvertToMText", ConvertToMTextCommand);
  SetCommandHandler(L"ets", StretchInWindowsCommand);
  SetCommandHandler(L"GetArributList", GetArributListCommand);
  AddSelectCondImageResources(resources);
  WirePreferenceNetwork();
  // Element copy, move, stretch and rotate, with the reactors of elements.
  AddElemCopyResources(resources);
  AddElemMoveResources(resources);
  g_ModuleClasses[4] = {ZT_PersistentObjReactor::rxInit, ZT_PersistentObjReactor::desc};
  g_ModuleClasses[5] = {ZT_ElemCopyReactor::rxInit, ZT_ElemCopyReactor::desc};
  g_ElemEditServices.eraseElemMarkingEntities = EraseElemMarkingEntities;
  SetCommandHandler(L"ElemCopy", ElemCopy);
  SetCommandHandler(L"ElemMove", ElemMove);
  SetCommandHandler(L"ElemStretch", ElemStretch);
  SetCommandHandler(L"ElemRotate", ElemRotate);
  // The insert dialogs erase a chosen primitive's old labels with the marking subsystem's eraser.
  InsertionServices insertion;
  insertion.EraseElemMarkingEntities = EraseElemMarkingEntities;
  SetInsertionServices(insertion);
}
