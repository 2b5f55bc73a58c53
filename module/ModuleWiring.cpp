#include "module/ModuleWiring.h"
#include "module/PreferenceNetworkWiring.h"
#include "module/LoadsWiring.h"
#include "module/NetworkWiring.h"
#include "module/ShortCircuitWiring.h"
#include "module/PrimitiveWiring.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/LepIDopCorrection.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SelElDvigDialog.h"
#include "catalogue/SelectRoomDialog.h"
#include "catalogue/SelectCondImageDialog.h"
#include "connections/data/ConnectionCommands.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepResistViewDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/editing/VertexDeletion.h"
#include "connections/object/ConnectCourse.h"
#include "connections/object/ContinueConnection.h"
#include "connections/object/LepPoints.h"
#include "connections/object/ConvertToLep.h"
#include "connections/object/ZT_Connect.h"
#include "connections/object/ZT_Spider.h"
#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/Prompts.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/UpgradeDriver.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "elements/insertion/ChangeKnotConditionsDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/InsertionServices.h"
#include "scheme/EditPolusConnects.h"
#include "connections/editing/LepCaptureZone.h"
#include "scheme/ConnectControl.h"
#include "scheme/ElemConnectDialog.h"
#include "scheme/GraphContact.h"
#include "scheme/KnotconditionDialog.h"
#include "calculations/shortcircuit/CalcShortDialog.h"
#include "calculations/shortcircuit/ElementShortConditionDialog.h"
#include "calculations/shortcircuit/ShortReportTable.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/ReportTable.h"
#include "scheme/ReportTemplateInsert.h"
#include "scheme/PolusConnectCommands.h"
#include "scheme/LinkGeometry.h"
#include "scheme/LinkRepair.h"
#include "scheme/RestoreElemLinks.h"
#include "scheme/SymbolInsert.h"
#include "marking/CalcTexts.h"
#include "scheme/ChangePhaseComposition.h"
#include "scheme/ConnectLines.h"
#include "scheme/ElemCopy.h"
#include "scheme/ElemEditDispatch.h"
#include "scheme/ElemEditServices.h"
#include "scheme/ElemMove.h"
#include "scheme/ElemReactors.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SchemeRegime.h"
#include "scheme/SpravRecCopy.h"
#include "shell/ModuleServices.h"
#include "shell/ReSmls.h"
#include "shell/ShellResources.h"
#include "shell/commands/ChangeRecInDicDialog.h"
#include "shell/commands/PreferenceMarking.h"
#include "shell/commands/Preferences.h"
#include "shell/commands/SchemeSwitches.h"
#include "shell/commands/UtilityCommands.h"
#include "elements/commut/CommutCommands.h"
#include "elements/commut/CommutResources.h"
#include "elements/supply/BuildProfilDialog.h"
#include "elements/supply/ConnectPointDialog.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/SupplyResources.h"
#include "elements/supply/VarSchemeCommands.h"
#include "elements/commutcatalogue/CommutCatalogServices.h"
#include "elements/commutcatalogue/Resources.h"

namespace {

// A connection's vertices and the lead points of its two ends, for graphic contact.
bool ConnectFeelerPoints(const NcDbEntity* ent, std::vector<NcGePoint3d>& vertices, std::vector<NcGePoint3d>& starts,
                         std::vector<NcGePoint3d>& ends) {
  const ZT_Connect* connect = ZT_Connect::cast(ent);
  if (!connect) return false;
  connect->GetVertices(vertices);
  connect->GetStartFeelerPoints(starts);
  connect->GetEndFeelerPoints(ends);
  return true;
}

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
void WireSupplyCommands();
void WireVarSchemeCommands();
void WireProtection();
void WireConnectPoints();
void WireMarking();
void WireDigitising();
void WireConnectionEditing();
void WireRooms();
void WireRoomPlan();
void WireAnnotation();
void WireLightingCalc();
void WireSupports();
void WireUpgrade();
void WireReports();
void WireElementLists();
void WireLayers();

void WireModule() {
  g_MainCatalogue = {OpenMainCatalogue, CloseMainCatalogue};
  g_pfnNewCommandRecordsReactor = []() -> NcEditorReactor* { return new CCommandRecordsReactor; };
  // A catalogue file is looked for below the drawing's own catalogue folder before the Base folder.
  g_pfnGetDrawingCatalogFolder = ReadDrawingCatalogFolder;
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
  AddConnectionDialogsResources(resources);
  g_ModuleClasses[0] = {&ZT_Connect::rxInit, &ZT_Connect::desc, &ZT_Spider::rxInit, &ZT_Spider::desc};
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
  // The repairs of every load follow the set-up, then the data-version upgrade.
  g_pfnUpdateDrawingFirstPass = UpdateDrawingFirstPass;
  g_pfnUpdateDrawing = UpdateDrawing;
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
  // Pole and link records: removing a pole or an input or output of an element takes its links along.
  SetDropPolusLinksFn(DeleteAbsentPolusNders);
  SetClearPolusInSuppliesFn(ClearPolusInSupplies);
  SetCommandHandler(L"EditPolusConnects", EditPolusConnects);
  AddChangeKnotConditionsResources(resources);
  SetCommandHandler(L"as", as);
  // Scheme editing: phase change and the check lines of the links.
  AddChangePhaseResources(resources);
  AddConnectLineResources(resources);
  SetCommandHandler(L"ChangePhaseComposition", ChangePhaseComposition);
  SetCommandHandler(L"InsertConnectLine", InsertConnectLine);
  SetCommandHandler(L"DeleteConnectLine", DeleteConnectLine);
  SetCommandHandler(L"DeleteElemLabelLine", DeleteConnectLine);
  // Reference-record layouts, the edit of each kind through its editor, composite elements.
  SetCommandHandler(L"SpravRecCopy", SpravRecCopy);
  SetCommandHandler(L"ReplaceAndChangeSprawRec", ReplaceAndChangeSprawRec);
  SetCommandHandler(L"mt", mt);
  SetCommandHandler(L"cep", cep);
  SetCommandHandler(L"ElemGEdit", ElemGEdit);
  SetCommandHandler(L"ElemGroupEdit", ElemGroupEdit);
  SetCommandHandler(L"InsertComplexSchemElement", InsertComplexSchemElement);
  AddContinueConnectionResources(resources);
  SetCommandHandler(L"ContinueConnection", ContinueConnection);
  // Element copy, move, stretch and rotate, with the reactors of elements.
  AddElemCopyResources(resources);
  AddElemMoveResources(resources);
  g_ModuleClasses[4] = {ZT_PersistentObjReactor::rxInit, ZT_PersistentObjReactor::desc};
  g_ModuleClasses[5] = {ZT_ElemCopyReactor::rxInit, ZT_ElemCopyReactor::desc};
  SetCommandHandler(L"ElemCopy", ElemCopy);
  SetCommandHandler(L"ElemMove", ElemMove);
  SetCommandHandler(L"ElemStretch", ElemStretch);
  SetCommandHandler(L"ElemRotate", ElemRotate);
  SetCommandHandler(L"rl", rl);
  SetCommandHandler(L"ConvertToLepObject", ConvertToLepObject);
  // The insert dialogs erase a chosen primitive's old labels with the marking subsystem's eraser, and place
  // symbols and hand elements over to new primitives with the scheme subsystem's operations.
  InsertionServices insertion;
  insertion.InsertCondImageBlock = [](const CString& name, const CString& file, bool pick, const ads_point point,
                                      double scale, const wchar_t*, ads_name result) {
    double at[3] = {0, 0, 0};
    if (point) at[0] = point[0], at[1] = point[1], at[2] = point[2];
    double scales[3] = {scale, scale, scale};
    return InsertCondImageBlock(name, file, pick, true, at, 0.0, scales, CString(), result);
  };
  insertion.ReplaceElemBlock = ReplaceCondImageBlock;
  insertion.RestoreElemLinks = [](const ads_name oldPrimitive, const ads_name elem, const ads_name newPrimitive) {
    ads_name owner, replaced;
    ads_name_set(elem, owner);
    ads_name_set(oldPrimitive, replaced);
    return RestoreElemLinks(owner, replaced, newPrimitive);
  };
  SetInsertionServices(insertion);
  // Graphic contact, the connection check dialog, the pole connection commands and the node dialogs.
  SetConnectFeelerPointsFn(ConnectFeelerPoints);
  SetElemInLepCaptureZoneFn(IsElemInLepCaptureZone);
  AddElemConnectDialogResources(resources);
  AddConnectControlResources(resources);
  AddKnotConditionResources(resources);
  AddShortConditionResources(resources);
  AddCalcShortResources(resources);
  AddShortReportResources(resources);
  AddReportsCommonResources(resources);
  ReportTableServices reportTables;
  reportTables.InsertTemplate = InsertReportTemplate;
  SetReportTableServices(reportTables);
  SetShowElemConnectDialogFn(ShowElemConnectDialog);
  SetCommandHandler(L"GraphPolusConnects", GraphPolusConnects);
  SetCommandHandler(L"PolusConnects", PolusConnects);
  SetCommandHandler(L"RestoreConnects", RestoreConnects);
  SetCommandHandler(L"DeleteAllPolusConnects", DeleteAllPolusConnects);
  SetCommandHandler(L"ConnectControl", ConnectControl);
  // Switching devices on the scheme: their dialogs, insertion, and their editor in the element editing.
  AddCommutResources(resources);
  SetCommandHandler(L"InsertCommut", InsertCommut);
  g_ElemEditors.redactCommut = [](ElemIds& list, ElemIds& sources) { EditIdArrays(RedactCommut, list, sources); };
  // The catalogue selection of switching devices: its dialogs, the series refresh and the re-match.
  AddCommutCatalogueResources(resources);
  InstallCommutCatalogServices();
  // The scheme insert dialog's contact-condition and node buttons open the scheme subsystem's dialogs.
  InsertionServices schemeConditions;
  schemeConditions.EditContactConditions = EditSchemeElemContactConditions;
  schemeConditions.EditKnotConditions = EditSchemeElemKnotConditions;
  schemeConditions.EditShortConditions = EditSchemeElemShortConditions;
  SetInsertionServices(schemeConditions);
  WireConnectionCommands();
  WireLoadCalculations();
  WireNetworkCalculation();
  WireShortCircuitCommands();
  WireSupplyCommands();
  WireVarSchemeCommands();
  WireProtection();
  WireConnectPoints();
  WireDigitising();
  // The label texts of calculated values, for the label builders of the subsystems below the marking.
  InstallCalcTexts();
  WireMarking();
  WireConnectionEditing();
  WireRooms();
  WireRoomPlan();
  WireAnnotation();
  WireLightingCalc();
  WireSupports();
  WireUpgrade();
  WireReports();
  WireElementLists();
  WireLayers();
}

// Power sources and transformers: their dialogs, insertion, and their editors in the element editing.
void WireSupplyCommands() {
  AddSupplyResources(ShellResourceModule());
  SetCommandHandler(L"InsertSource", InsertSource);
  SetCommandHandler(L"InsertTransforme", InsertTransforme);
  g_ElemEditors.redactSource = [](const ElemIds& list, NcDbObjectId source) {
    RedactSource(NcDbObjectIdArray(list.begin(), list.end()), source);
  };
  g_ElemEditors.redactTransforme = [](const ElemIds& list, NcDbObjectId source) {
    RedactTransforme(NcDbObjectIdArray(list.begin(), list.end()), source);
  };
  SetCommandHandler(L"InsertDistribDev", InsertDistribDev);
  SetSetBuildProfilFn(RunSetBuildProfil);
  g_ElemEditors.redactDistribDev = [](ElemIds& list, ElemIds& sources) {
    EditIdArrays(RedactDistribDev, list, sources);
  };
}

// The connection insert dialog and the connection commands.
void WireConnectionCommands() {
  AddInsertConnectionResources(ShellResourceModule());
  SetCommandHandler(L"InsertConnection", InsertConnection);
  SetCommandHandler(L"SetStartPoint", SetStartPoint);
  g_ElemEditors.redactConnection = [](ElemIds& list, ElemIds& sources) { RedactConnectionList(list, sources); };
  // The insert dialogs' connection mode lays the new connection from its branch point, every lead option off.
  InsertionServices laying;
  laying.CreateConnectObject = [](const ads_point branch, ads_name result) {
    return LayLepFromPoint(NcGePoint3d(branch[0], branch[1], branch[2]), ConnectCreateOptions{}, result) == 1;
  };
  SetInsertionServices(laying);
  WirePrimitiveConversions();
}

// Connection points to other drawings: their command and their editor (their templates come with the supply
// resources).
void WireConnectPoints() {
  SetCommandHandler(L"InsertFileConnectPoint", InsertFileConnectPoint);
  g_ElemEditors.redactConnectPoint = [](ElemIds& list, ElemIds& sources) {
    EditIdArrays(RedactConnectPoint, list, sources);
  };
}

// The scheme elements of various purpose: their dialogs, their command and their editor in the element editing.
void WireVarSchemeCommands() {
  AddVarSchemeResources(ShellResourceModule());
  SetCommandHandler(L"InsertDopSchemeElem", InsertDopSchemeElem);
  g_ElemEditors.redactVarSchemeElem = [](ElemIds& list, ElemIds& sources) {
    EditIdArrays(RedactVarSchemeElem, list, sources);
  };
}
