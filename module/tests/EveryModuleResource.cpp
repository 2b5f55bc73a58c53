#include "module/tests/EveryModuleResource.h"

// The folders' resource functions (their headers, all together, clash in their control ids).
void AddAnnotationResources(HINSTANCE module);
void AddBreakerSelectResources(HINSTANCE module);
void AddCabJurControlResources(HINSTANCE module);
void AddCabelSupportResources(HINSTANCE module);
void AddCableJournalResources(HINSTANCE module);
void AddCableScheduleResources(HINSTANCE module);
void AddCalcShortResources(HINSTANCE module);
void AddCatalogueResources(HINSTANCE module);
void AddChangeKnotConditionsResources(HINSTANCE module);
void AddChangeMarkingPlacementsResources(HINSTANCE module);
void AddChangePhaseResources(HINSTANCE module);
void AddChangeRecInDicResources(HINSTANCE module);
void AddChartFrameResources(HINSTANCE module);
void AddCommutCalcResources(HINSTANCE module);
void AddCommutCatalogueResources(HINSTANCE module);
void AddCommutDialogsResources(HINSTANCE module);
void AddCommutResources(HINSTANCE module);
void AddConnectControlResources(HINSTANCE module);
void AddConnectLineResources(HINSTANCE module);
void AddConnectPointResources(HINSTANCE module);
void AddConnectionDataResources(HINSTANCE module);
void AddConnectionDialogsResources(HINSTANCE module);
void AddConnectionEditingResources(HINSTANCE module);
void AddContinueConnectionResources(HINSTANCE module);
void AddElemAddedResources(HINSTANCE module);
void AddElemConnectDialogResources(HINSTANCE module);
void AddElemCopyResources(HINSTANCE module);
void AddElemMoveResources(HINSTANCE module);
void AddElementListResources(HINSTANCE module);
void AddElementsInfoResources(HINSTANCE module);
void AddFragmentPropertyResources(HINSTANCE module);
void AddGraphicDialogResources(HINSTANCE module);
void AddInsertConnectionResources(HINSTANCE module);
void AddInsertionResources(HINSTANCE module);
void AddKnotConditionResources(HINSTANCE module);
void AddLayersResources(HINSTANCE module);
void AddLayingConditionDialogResources(HINSTANCE module);
void AddLayingDialogResources(HINSTANCE module);
void AddLepGroupDialogResources(HINSTANCE module);
void AddLepIDopCorrectionResources(HINSTANCE module);
void AddLightStatementResources(HINSTANCE module);
void AddLightingCalcResources(HINSTANCE module);
void AddLoadSheetResources(HINSTANCE module);
void AddLoadTableResources(HINSTANCE module);
void AddLoadsResources(HINSTANCE module);
void AddMainRecordResources(HINSTANCE module);
void AddMarkingCompResources(HINSTANCE module);
void AddMarkingPlaceResources(HINSTANCE module);
void AddMarkingValueResources(HINSTANCE module);
void AddNetParamResources(HINSTANCE module);
void AddNetworkResources(HINSTANCE module);
void AddNomogramResources(HINSTANCE module);
void AddPlanSchemeExchangeResources(HINSTANCE module);
void AddPreferenceMarkingResources(HINSTANCE module);
void AddPreferencesResources(HINSTANCE module);
void AddReceiverResources(HINSTANCE module);
void AddRenameResources(HINSTANCE module);
void AddReportsCommonResources(HINSTANCE module);
void AddRoomPlanResources(HINSTANCE module);
void AddSchemeRegimeResources(HINSTANCE module);
void AddSelElDvigResources(HINSTANCE module);
void AddSelectCondImageResources(HINSTANCE module);
void AddSelectRoomResources(HINSTANCE module);
void AddSelectivityChartResources(HINSTANCE module);
void AddShellResources(HINSTANCE module);
void AddShortConditionResources(HINSTANCE module);
void AddShortReportResources(HINSTANCE module);
void AddSpecConditionResources(HINSTANCE module);
void AddSpecControlResources(HINSTANCE module);
void AddSpecMarkingResources(HINSTANCE module);
void AddSupplyResources(HINSTANCE module);
void AddTableControlResources(HINSTANCE module);
void AddTrayLoadResources(HINSTANCE module);
void AddVarSchemeResources(HINSTANCE module);
void AddViewElemPropResources(HINSTANCE module);
void AddWiringAccessoreResources(HINSTANCE module);

namespace {

// Each folder's resources: those the module adds at load and those its commands add when first run.
void (*const kAddResources[])(HINSTANCE) = {
  &AddAnnotationResources,
  &AddBreakerSelectResources,
  &AddCabJurControlResources,
  &AddCabelSupportResources,
  &AddCableJournalResources,
  &AddCableScheduleResources,
  &AddCalcShortResources,
  &AddCatalogueResources,
  &AddChangeKnotConditionsResources,
  &AddChangeMarkingPlacementsResources,
  &AddChangePhaseResources,
  &AddChangeRecInDicResources,
  &AddChartFrameResources,
  &AddCommutCalcResources,
  &AddCommutCatalogueResources,
  &AddCommutDialogsResources,
  &AddCommutResources,
  &AddConnectControlResources,
  &AddConnectLineResources,
  &AddConnectPointResources,
  &AddConnectionDataResources,
  &AddConnectionDialogsResources,
  &AddConnectionEditingResources,
  &AddContinueConnectionResources,
  &AddElemAddedResources,
  &AddElemConnectDialogResources,
  &AddElemCopyResources,
  &AddElemMoveResources,
  &AddElementListResources,
  &AddElementsInfoResources,
  &AddFragmentPropertyResources,
  &AddGraphicDialogResources,
  &AddInsertConnectionResources,
  &AddInsertionResources,
  &AddKnotConditionResources,
  &AddLayersResources,
  &AddLayingConditionDialogResources,
  &AddLayingDialogResources,
  &AddLepGroupDialogResources,
  &AddLepIDopCorrectionResources,
  &AddLightStatementResources,
  &AddLightingCalcResources,
  &AddLoadSheetResources,
  &AddLoadTableResources,
  &AddLoadsResources,
  &AddMainRecordResources,
  &AddMarkingCompResources,
  &AddMarkingPlaceResources,
  &AddMarkingValueResources,
  &AddNetParamResources,
  &AddNetworkResources,
  &AddNomogramResources,
  &AddPlanSchemeExchangeResources,
  &AddPreferenceMarkingResources,
  &AddPreferencesResources,
  &AddReceiverResources,
  &AddRenameResources,
  &AddReportsCommonResources,
  &AddRoomPlanResources,
  &AddSchemeRegimeResources,
  &AddSelElDvigResources,
  &AddSelectCondImageResources,
  &AddSelectRoomResources,
  &AddSelectivityChartResources,
  &AddShellResources,
  &AddShortConditionResources,
  &AddShortReportResources,
  &AddSpecConditionResources,
  &AddSpecControlResources,
  &AddSpecMarkingResources,
  &AddSupplyResources,
  &AddTableControlResources,
  &AddTrayLoadResources,
  &AddVarSchemeResources,
  &AddViewElemPropResources,
  &AddWiringAccessoreResources,
};

}  // namespace

void AddEveryModuleResource(HINSTANCE module) {
  for (auto add : kAddResources) add(module);
}
