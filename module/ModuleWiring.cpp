#include "module/ModuleWiring.h"
#include "module/PreferenceNetworkWiring.h"

#include "catalogue/ElemSelectDialog.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SelElDvigDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "catalogue/SelectCondImageDialog.h"
#include "connections/data/LepResistViewDialog.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/editing/VertexDeletion.h"
#include "connections/object/ConnectCourse.h"
#include "connections/object/ConvertToLep.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/Prompts.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "marking/ElemMarkingEntities.h"
#include "scheme/ElemCopy.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemMove.h"
#include "scheme/ElemReactors.h"
#include "scheme/SchemeRegime.h"
#include "shell/ModuleServices.h"
#include "shell/ReSmls.h"
#include "shell/ShellResources.h"
#include "shell/commands/ChangeRecInDicDialog.h"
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

void WireConnectionCommands();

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
  AddConnectionDataResources(resources);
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
  // The repairs of every load follow the set-up.
  g_pfnUpdateDrawingFirstPass = UpdateDrawingFirstPass;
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
  g_pfnGetLepSecantLine = GetLepSecantLine;
  g_pfnDelLepVertsInWindow = DelLepVertsInWindow;
  SetCommandHandler(L"AddVertPoint", AddVertPointCommand);
  SetCommandHandler(L"DelVertPoint", DelVertPointCommand);
  SetCommandHandler(L"SetArcFragment", SetArcFragmentCommand);
  SetCommandHandler(L"SetLineFragment", SetLineFragmentCommand);
  SetCommandHandler(L"vpt", VptCommand);
  SetCommandHandler(L"ibl", IblCommand);
  AddChangeRecInDicResources(resources);
  SetCommandHandler(L"sel", SelCommand);
  SetCommandHandler(L"selp", SelpCommand);
  SetCommandHandler(L"rroot", RrootCommand);
  SetCommandHandler(L"CleanFile", CleanFileCommand);
  SetCommandHandler(L"CleanTxtFormatSymbols", CleanTxtFormatSymbolsCommand);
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
  SetCommandHandler(L"rl", rl);
  SetCommandHandler(L"ConvertToLepObject", ConvertToLepObject);
  WireConnectionCommands();
}

// The connection insert dialog and the connection commands.
#include "connections/data/ConnectionCommands.h"
#include "connections/data/InsertConnectionDialog.h"

void WireConnectionCommands() {
  AddInsertConnectionResources(ShellResourceModule());
  SetCommandHandler(L"InsertConnection", InsertConnection);
  SetCommandHandler(L"SetStartPoint", SetStartPoint);
  SetCommandHandler(L"AddVertexPoint", AddVertexPoint);
  // Until the element-edit dispatcher is built, it edits the connections of the selection.
  SetCommandHandler(L"ElemGEdit", RedactConnectionCommand);
}
