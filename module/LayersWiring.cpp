// Layer groups and element groups: the layer of new elements and the shown test of the insert dialogs
// and commands, the group queries of the labels, the scheme's contact search and the element editors, the
// project codes and their dialog, the base-layer moves of the calculations, the two layer commands, the
// label lines of drawing sheets, the sheet commands with their editor and plots, and the text-style choice.

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/network/FullScheme.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/receivers/LumParamDialog.h"
#include "marking/ElemRecList.h"
#include "organisation/layers/DocLayerManagerDialog.h"
#include "organisation/layers/ElemLGroupManagerDialog.h"
#include "organisation/layers/DraftList.h"
#include "organisation/layers/LayerCommands.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/PageCommands.h"
#include "organisation/layers/PageFields.h"
#include "organisation/layers/PagePlots.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/TxtRedactDialog.h"
#include "scheme/ElemEditDispatch.h"
#include "scheme/GraphContact.h"
#include "shell/ModuleServices.h"
#include "shell/ShellResources.h"

namespace {

std::vector<CString> ProjectCodes() {
  std::vector<CString> codes;
  resbuf* list = GetProjectCodeList();
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1 && rb->resval.rstring) codes.emplace_back(rb->resval.rstring);
  FreeRb(list);
  return codes;
}

}  // namespace

void WireLayers() {
  AddLayersResources(ShellResourceModule());
  SetCommandHandler(L"SetBaseLayer", SetBaseLayer);
  SetCommandHandler(L"MoveToCurLayer", MoveToCurLayer);
  SetCommandHandler(L"InsertPage", InsertPage);
  SetCommandHandler(L"ChangePage", ChangePage);
  SetCommandHandler(L"PagesManager", PagesManager);
  SetCommandHandler(L"DocLayerManager", DocLayerManager);
  SetCommandHandler(L"DocElemGroupLayersManager", DocElemGroupLayersManager);
  SetCommandHandler(L"DLC", DLC);
  SetCommandHandler(L"PlotPages", PlotPages);
  SetCommandHandler(L"PlotToOnePDF", PlotToOnePDF);
  SetCommandHandler(L"Plot2", Plot2);
  SetCommandHandler(L"plotSet", plotSet);
  g_ElemEditors.redactPage = [](const ElemIds& pages, const ads_name) {
    ads_name first = {0, 0};
    RedactPage(NcDbObjectIdArray(pages.begin(), pages.end()), first);
  };
  g_pfnChooseTextStyle = ChooseTextStyle;

  InsertionServices insertion;
  insertion.GetElemGroupNames = GetElemGroupNames;
  insertion.GetNewElemLayer = [](const CString& group, const wchar_t* category, CString& layer) {
    return GetNewElemLayer(group, category, layer);
  };
  insertion.CheckCurLayerGroupShown = CheckCurLayerGroupShown;
  insertion.CheckNewLayerGroupShown = CheckNewLayerGroupShown;
  insertion.GetElemGroupName = [](NcDbObjectId elem) { return GetElemGroupName(elem); };
  insertion.GetElemGroupLayerName = GetElemGroupLayerName;
  insertion.GetProjectCodes = ProjectCodes;
  insertion.EditProjectCodes = EditProjectCodes;
  SetInsertionServices(insertion);

  SetSameLayerGroupFn(CheckLayersInOneLayerGroup);

  LoadCalcServices calc;
  calc.MoveElemToBaseLayer = MoveElemToBaseLayer;
  SetLoadCalcServices(calc);
  g_RecListBuilders.page = MakePageRecList;

  FullSchemeServices scheme;
  scheme.SetBaseLayer = SetBaseLayer;
  SetFullSchemeServices(scheme);
}
