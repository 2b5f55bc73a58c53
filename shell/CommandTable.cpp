/*
 * Turns one static table into registrations on the host's command stack and decides which function
 * each command runs. Subsystems install their functions by key through SetCommandHandler;
 * RegisterCommands then resolves each row's key to a function pointer and hands it to the stack.
 * The two share the key-to-function map, so installation has to come first: a handler installed
 * after registration changes the map but not the pointer already handed over. Keys that match no
 * row are collected in a list that can be read back. A row whose key has no handler is still
 * registered, with a function that says so.
 */
#include "shell/CommandTable.h"

#include <map>
#include <string>
#include <string_view>

#include "platform/nrx/NcEdOutput.h"
#include "shell/AboutDialog.h"
#include "shell/ModuleServices.h"

namespace {

// The handler key, not the command name, links a row to its function, and rows may share a key:
// ets and dpl both use "ets", so one installed handler serves both. The two GoFromLabelToElem rows
// have one global name but different keys, while ConnectControl appears twice with the same key.
// Flags pass to the host unchanged; as bits, 7 is 4+2+1 and 5 is 4+1, and bit 1 is set in every
// row. A key must be spelled here exactly as its subsystem passes it, since the comparison is
// case-sensitive.
const KvCommandRow kCommands[] = {
    {L"AboutKolvard", nullptr, 1, L"AboutKolvard"},
    {L"ElemMarking", nullptr, 3, L"ElemMarking"},
    {L"ip", nullptr, 1, L""},
    {L"InsertReceiver", nullptr, 3, L"InsertReceiver"},
    {L"InsertConnection", nullptr, 3, L"InsertConnection"},
    {L"InsertTransforme", nullptr, 3, L"InsertTransforme"},
    {L"InsertDistribDev", nullptr, 3, L"InsertDistribDev"},
    {L"InsertSource", nullptr, 3, L"InsertSource"},
    {L"InsertComplexSchemElement", nullptr, 1, L"InsertComplexSchemElement"},
    {L"InsertCommut", nullptr, 3, L"InsertCommut"},
    {L"InsertIOPoint", nullptr, 1, L""},
    {L"InsertDopSchemeElem", nullptr, 3, L"InsertDopSchemeElem"},
    {L"InsertCabelSupport", nullptr, 3, L"InsertCabelSupport"},
    {L"InsertWiringAccessore", nullptr, 3, L"InsertWiringAccessore"},
    {L"InsertPage", nullptr, 3, L"InsertPage"},
    {L"InsertFileConnectPoint", nullptr, 3, L"InsertFileConnectPoint"},
    {L"ElemGEdit", L"ElemEdit", 7, L"ElemGEdit"},
    {L"ElemGroupEdit", nullptr, 3, L"ElemGroupEdit"},
    {L"ElemCopy", nullptr, 3, L"ElemCopy"},
    {L"ElemMove", nullptr, 3, L"ElemMove"},
    {L"ElemStretch", nullptr, 3, L"ElemStretch"},
    {L"cep", nullptr, 3, L"cep"},
    {L"ElemRotate", nullptr, 3, L"ElemRotate"},
    {L"SpravRecCopy", nullptr, 3, L"SpravRecCopy"},
    {L"AddVertexPoint", nullptr, 3, L""},
    {L"AddVertexToConnection", nullptr, 3, L"AddVertexToConnection"},
    {L"Add2VertexToConnection", nullptr, 3, L"Add2VertexToConnection"},
    {L"MoveVertex", nullptr, 3, L"MoveVertex"},
    {L"ContinueConnection", nullptr, 3, L"ContinueConnection"},
    {L"rl", nullptr, 3, L"rl"},
    {L"RedactLepFeelers", nullptr, 3, L"RedactLepFeelers"},
    {L"ReductLepFragmProperty", nullptr, 3, L"ReductLepFragmProperty"},
    {L"SetZeroH", nullptr, 3, L"SetZeroH"},
    {L"ConvertToMText", nullptr, 3, L"ConvertToMText"},
    {L"RoundBarrier", nullptr, 3, L"RoundBarrier"},
    {L"RoundBarrierByAvtom", nullptr, 3, L"RoundBarrierByAvtom"},
    {L"DelVertexFromConnection", nullptr, 3, L"DelVertexFromConnection"},
    {L"ControlIsSameVert", nullptr, 3, L"ControlIsSameVert"},
    {L"BreakConnection", nullptr, 3, L"BreakConnection"},
    {L"SetLepFragmVisible", nullptr, 3, L"SetLepFragmVisible"},
    {L"SetLepFragmUnVisible", nullptr, 3, L"SetLepFragmUnVisible"},
    {L"SetLepFragmConteiner", nullptr, 3, L"SetLepFragmConteiner"},
    {L"SetStartPoint", nullptr, 3, L"SetStartPoint"},
    {L"ConvertToLepObject", nullptr, 3, L"ConvertToLepObject"},
    {L"SplitLepFragments", nullptr, 3, L"SplitLepFragments"},
    {L"SetElemFragmLinetype", nullptr, 3, L"SetElemFragmLinetype"},
    {L"re", nullptr, 3, L"re"},
    {L"MoveOneLepVertPoint", nullptr, 3, L"MoveOneLepVertPoint"},
    {L"AddMoveNextLepVertPoint", nullptr, 3, L"AddMoveNextLepVertPoint"},
    {L"AddMoveNextLepVertPoints", nullptr, 3, L"AddMoveNextLepVertPoints"},
    {L"AddMovePrevLepVertPoint", nullptr, 3, L"AddMovePrevLepVertPoint"},
    {L"AddMovePrevLepVertPoints", nullptr, 3, L"AddMovePrevLepVertPoints"},
    {L"MoveEdgePointWithAllFeelers", nullptr, 3, L"MoveEdgePointWithAllFeelers"},
    {L"MoveEdgePointWithMiddleFeelers", nullptr, 3, L"MoveEdgePointWithMiddleFeelers"},
    {L"MoveEdgePointWithoutFeelers", nullptr, 3, L"MoveEdgePointWithoutFeelers"},
    {L"AddVertPoint", nullptr, 3, L"AddVertPoint"},
    {L"DelVertPoint", nullptr, 3, L"DelVertPoint"},
    {L"SetArcFragment", nullptr, 3, L"SetArcFragment"},
    {L"SetLineFragment", nullptr, 3, L"SetLineFragment"},
    {L"RedactAllCatalogElements", nullptr, 1, L""},
    {L"PolusConnects", nullptr, 1, L"PolusConnects"},
    {L"EditPolusConnects", nullptr, 1, L"EditPolusConnects"},
    {L"RestoreConnects", nullptr, 1, L"RestoreConnects"},
    {L"ChangePhaseComposition", nullptr, 1, L"ChangePhaseComposition"},
    {L"ConnectControl", nullptr, 1, L"ConnectControl"},
    {L"DeleteAllPolusConnects", nullptr, 1, L"DeleteAllPolusConnects"},
    {L"GraphPolusConnects", nullptr, 1, L"GraphPolusConnects"},
    {L"InsertConnectLine", nullptr, 1, L"InsertConnectLine"},
    {L"DeleteConnectLine", nullptr, 1, L"DeleteConnectLine"},
    {L"SetTrueDerect", nullptr, 1, L"SetTrueDerect"},
    {L"ConnectControl", nullptr, 1, L"ConnectControl"},
    {L"test", nullptr, 1, L""},
    {L"CalcLoadsHar", nullptr, 1, L"CalcLoadsHar"},
    {L"CalcScheme", nullptr, 1, L"CalcScheme"},
    {L"CalcSchemeStart", nullptr, 1, L"CalcSchemeStart"},
    {L"CalcKZ", nullptr, 1, L"CalcKZ"},
    {L"CalcIKZ", nullptr, 1, L"CalcIKZ"},
    {L"SetMaxCalcI", nullptr, 1, L"SetMaxCalcI"},
    {L"SetMinMaxReceiverU", nullptr, 1, L"SetMinMaxReceiverU"},
    {L"SetMinMaxShort", nullptr, 1, L"SetMinMaxShort"},
    {L"SetCalcForAllIP", nullptr, 1, L"SetCalcForAllIP"},
    {L"SchemeRegime", nullptr, 1, L"SchemeRegime"},
    {L"CalcSchemeUnom", nullptr, 1, L""},
    {L"CalcIDvigPusk", nullptr, 1, L""},
    {L"SelectLepByInom", nullptr, 1, L"SelectLepByInom"},
    {L"CalcLepTermShort", nullptr, 1, L"CalcLepTermShort"},
    {L"CommutCalc", nullptr, 1, L"CommutCalc"},
    {L"MeasureTransformerCalc", nullptr, 1, L"MeasureTransformerCalc"},
    {L"CabelSupportCalc", nullptr, 1, L"CabelSupportCalc"},
    {L"VEPD", nullptr, 1, L"VEPD"},
    {L"LPZ", nullptr, 1, L"LPZ"},
    {L"SetPreferense", nullptr, 1, L"SetPreferense"},
    {L"SetPreferenceMarking", nullptr, 1, L"SetPreferenceMarking"},
    // Keeps the pick-first set its selection buttons make (redraw).
    {L"ElementsInfo", nullptr, 5, L"ElementsInfo"},
    {L"AddLabel", nullptr, 1, L"AddLabel"},
    {L"LabelControl", nullptr, 1, L"LabelControl"},
    {L"InsertElemLabelLine", nullptr, 1, L"InsertElemLabelLine"},
    {L"DeleteElemLabelLine", nullptr, 1, L"DeleteElemLabelLine"},
    {L"GoFromLabelToElem", nullptr, 1, L"GoFromLabelToElem"},
    {L"GoFromLabelToElem", nullptr, 1, L"GoFromLabelToElem2"},
    {L"DelLargeCoordEntity", nullptr, 1, L"DelLargeCoordEntity"},
    {L"InsertNomorgammLine", nullptr, 1, L"InsertNomorgammLine"},
    {L"SaveNomogrammDataInBase", L"gtd", 1, L"SaveNomogrammDataInBase"},
    {L"NomogramCalc", nullptr, 1, L"NomogramCalc"},
    {L"DrawNomogrammLine", nullptr, 1, L"DrawNomogrammLine"},
    {L"GetArributList", nullptr, 1, L"GetArributList"},
    {L"set", nullptr, 1, L"set"},
    {L"sel", nullptr, 1, L"sel"},
    {L"selp", nullptr, 1, L"selp"},
    {L"CleanTxtFormatSymbols", nullptr, 3, L"CleanTxtFormatSymbols"},
    {L"TextBloclControl", nullptr, 3, L"TextBloclControl"},
    {L"mt", nullptr, 1, L"mt"},
    {L"CleanFile", nullptr, 1, L"CleanFile"},
    {L"rroot", nullptr, 1, L"rroot"},
    {L"vpt", nullptr, 3, L"vpt"},
    {L"plotSet", nullptr, 1, L"plotSet"},
    {L"lepProt", nullptr, 1, L"lepProt"},
    {L"ets", nullptr, 1, L"ets"},
    {L"dpl", nullptr, 1, L"ets"},
    {L"PlotToOnePDF", nullptr, 1, L"PlotToOnePDF"},
    {L"PlotPages", nullptr, 1, L"PlotPages"},
    {L"Plot2", nullptr, 1, L"Plot2"},
    {L"KVElemDelete", nullptr, 1, L"KVElemDelete"},
    {L"ibl", nullptr, 3, L"ibl"},
    {L"insBl1", nullptr, 3, L""},
    {L"mat", nullptr, 3, L""},
    {L"as", nullptr, 3, L"as"},
    {L"smls", nullptr, 3, L"smls"},
    {L"AcadTableControl", nullptr, 3, L"AcadTableControl"},
    {L"sbbc", nullptr, 1, L"sbbc"},
    {L"InsertRoom", nullptr, 3, L"InsertRoom"},
    {L"SetDrawScale", nullptr, 3, L"SetDrawScale"},
    {L"InsertCalcZone", nullptr, 3, L"InsertCalcZone"},
    {L"DelCalcPointMark", nullptr, 3, L"DelCalcPointMark"},
    {L"SetCurrentRoom", nullptr, 3, L"SetCurrentRoom"},
    {L"DelCurrentRoom", nullptr, 3, L"DelCurrentRoom"},
    {L"ViewTet", nullptr, 3, L"ViewTet"},
    {L"InsertCtrlPoint", nullptr, 3, L"InsertCtrlPoint"},
    {L"RoomNumbering", nullptr, 3, L"RoomNumbering"},
    {L"ChangeRooms", nullptr, 3, L"ChangeRooms"},
    {L"DrawLightTehVed", nullptr, 3, L"DrawLightTehVed"},
    {L"DrawSpecification", nullptr, 3, L"DrawSpecification"},
    {L"InsertSpravRecord", nullptr, 3, L"InsertSpravRecord"},
    {L"CabJurControl", nullptr, 3, L"CabJurControl"},
    {L"SpecControl", nullptr, 3, L"SpecControl"},
    {L"DrawTrassKabJur", nullptr, 3, L"DrawTrassKabJur"},
    {L"DrawPipeJur", nullptr, 3, L""},
    {L"DrawCabelVed", nullptr, 3, L"DrawCabelVed"},
    {L"ReplaceAndChangeSprawRec", nullptr, 3, L"ReplaceAndChangeSprawRec"},
    {L"InsertLeader", nullptr, 3, L"InsertLeader"},
    {L"PagesManager", nullptr, 5, L"PagesManager"},
    {L"DLC", nullptr, 1, L"DLC"},
    {L"ChangeLeader", nullptr, 3, L"ChangeLeader"},
    {L"ChangePage", nullptr, 3, L"ChangePage"},
    {L"UpdateLeader", nullptr, 3, L"UpdateLeader"},
    {L"UpdateLeader2", nullptr, 3, L"UpdateLeader2"},
    {L"DocLayerManager", nullptr, 3, L"DocLayerManager"},
    {L"DocElemGroupLayersManager", nullptr, 3, L"DocElemGroupLayersManager"},
    {L"SetBaseLayer", nullptr, 3, L"SetBaseLayer"},
    {L"MoveToCurLayer", nullptr, 3, L"MoveToCurLayer"},
    {L"TimeCurrentZone", nullptr, 3, L""},
    {L"InsertGraphNet", nullptr, 3, L"InsertGraphNet"},
    {L"INet", nullptr, 3, L""},
    {L"InsertMainRecord", nullptr, 3, L"InsertMainRecord"},
    {L"ElementsExplode", nullptr, 3, L"ElementsExplode"},
    {L"CalcByPtMethodInPoint", nullptr, 3, L"CalcByPtMethodInPoint"},
    {L"CalcByPtMethodInPoints", nullptr, 3, L"CalcByPtMethodInPoints"},
    {L"InsertRecElemLine", nullptr, 3, L"InsertRecElemLine"},
    {L"RoomExplication", nullptr, 3, L"RoomExplication"},
    {L"InsertMarkPoint", nullptr, 3, L"InsertMarkPoint"},
    {L"PolarStartPoint", nullptr, 3, L"PolarStartPoint"},
    {L"DecartStartPoint", nullptr, 3, L"DecartStartPoint"},
    {L"AddPolarCurve", nullptr, 3, L"AddPolarCurve"},
    {L"AddDecartCurve", nullptr, 3, L"AddDecartCurve"},
    {L"AddLtuFileDataToBase", nullptr, 3, L""},
    {L"InsertCommutCurveStartPoint", nullptr, 3, L"InsertCommutCurveStartPoint"},
    {L"InsertCommutCurveXPoint", nullptr, 3, L"InsertCommutCurveXPoint"},
    {L"InsertCommutCurveYPoint", nullptr, 3, L"InsertCommutCurveYPoint"},
    {L"InsertCommutCurveNet", nullptr, 3, L"InsertCommutCurveNet"},
    {L"DelCommutCurveNet", nullptr, 3, L"DelCommutCurveNet"},
    {L"AddCommutCurve", nullptr, 3, L"AddCommutCurve"},
    {L"ckcc", nullptr, 3, L"ckcc"},
    {L"PlanSchemeGroupsExchange", nullptr, 3, L"PlanSchemeGroupsExchange"},
    {L"rd", nullptr, 3, L"rd"},
    {L"ic", nullptr, 3, L"ic"},
    {L"vp", nullptr, 3, L"vp"},
    {L"InsertInterior", nullptr, 3, L"InsertInterior"},
    {L"LEPGroupsInfo", nullptr, 3, L"LEPGroupsInfo"},
    {L"AddToLEPGroup", nullptr, 3, L"AddToLEPGroup"},
    {L"ShowLEPGroup", nullptr, 3, L"ShowLEPGroup"},
    {L"HideLEPGroup", nullptr, 3, L"HideLEPGroup"},
    {L"ElementGroupsInfo", nullptr, 3, L"ElementGroupsInfo"},
};

// A function-local static is constructed on the first call, so the map is ready even if a handler
// is installed during another source file's static initialisation. The map owns its key strings,
// so the caller's text need not outlive the call.
std::map<std::wstring, NcRxFunctionPtr>& handlers() {
  static std::map<std::wstring, NcRxFunctionPtr> map;
  return map;
}

// An empty key is settled first, then the shell's own key, and only then the map. INet, for
// example, has an empty key and silently does nothing, while CalcKZ gets the "not implemented"
// function if nothing was installed under "CalcKZ" before registration. The key must not be null,
// as its first character is read at once.
NcRxFunctionPtr handlerOf(const wchar_t* key) {
  if (!*key) return EmptyCommand;
  // The shell's own command; every other handler is installed by its subsystem.
  if (std::wstring_view(key) == L"AboutKolvard") return AboutKolvard;
  // Using find instead of operator[] keeps a lookup from adding an empty entry, which would make
  // the next lookup return a null pointer instead of NotBuiltCommand.
  auto it = handlers().find(key);
  return it == handlers().end() ? NotBuiltCommand : it->second;
}

}  // namespace

// Gives the static array itself, which the caller must not free. The count covers every row,
// including repeated names and rows with an empty key.
const KvCommandRow* CommandTable(int& count) {
  count = static_cast<int>(std::size(kCommands));
  return kCommands;
}

std::vector<std::wstring>& refused() {
  static std::vector<std::wstring> keys;
  return keys;
}

// Accepts a handler only when some row carries the key, so a misspelt key shows up at
// installation. The test is against handlerKey: "dpl" is refused although it is a command name,
// because its row uses "ets", while "GoFromLabelToElem2" is accepted although no command has that
// name. An empty key is refused too, as rows without a key are passed over.
bool SetCommandHandler(const wchar_t* key, NcRxFunctionPtr handler) {
  for (const auto& row : kCommands)
    if (*row.handlerKey && std::wstring(row.handlerKey) == key) {
      // Installing under the same key again replaces the earlier handler. The first matching row
      // is enough, since all rows with that key read the same map entry at registration.
      handlers()[key] = handler;
      return true;
    }
  // Each refused call adds an entry, so a key tried twice is listed twice, in call order.
  refused().push_back(key);
  return false;
}

// This is the live list, not a snapshot: a later refusal appears in it and may reallocate it, so
// iterators must not be kept across SetCommandHandler calls.
const std::vector<std::wstring>& RefusedCommandHandlerKeys() { return refused(); }

// One function stands in for many commands, so it has to ask the editor which one is running. It
// takes the last entry of the active list; with an empty list the message is printed without a
// name.
void NotBuiltCommand() {
  const auto& active = ncedEditor()->activeCommands();
  ncutPrintf(L"\nКоманда %s ещё не реализована", active.empty() ? L"" : active.back().c_str());
}

// Registered for rows with an empty key, so the name is still handed to the host but running it
// prints nothing, unlike NotBuiltCommand.
void EmptyCommand() {}

// Each handler is resolved at the moment its row is added. ElemGEdit goes in with the global name
// "ElemGEdit", the local name "ElemEdit" and flags 7; ElemCopy has a null local name, so
// "ElemCopy" is passed for both.
void RegisterCommands() {
  NcEdCommandStack* stack = GetCommandStack();
  for (const auto& row : kCommands)
    stack->addCommand(KV_COMMAND_GROUP, row.global, row.local ? row.local : row.global, row.flags,
                      handlerOf(row.handlerKey));
}

// Works by group name, so it relies on RegisterCommands using the same macro. The handler map is
// left alone, and a later RegisterCommands resolves the same handlers again.
void RemoveCommands() { GetCommandStack()->removeGroup(KV_COMMAND_GROUP); }
