#include "calculations/network/LoadsHar.h"

#include "calculations/loads/SchemeLoads.h"
#include "calculations/network/FullScheme.h"
#include "calculations/network/LoadSheet.h"
#include "calculations/network/Recalculation.h"
#include "calculations/network/SourceNetworks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "scheme/CircuitFileList.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SourceCircuits.h"
#include "shell/DocData.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

LoadTableServices Defaults() {
  LoadTableServices s;
  s.RunLoadTableDialog = [](const std::vector<LoadNode*>&) { return false; };
  return s;
}

LoadTableServices& Services() {
  static LoadTableServices services = Defaults();
  return services;
}

// Saves and closes the side drawings when the scheme spans several.
void CloseSideDrawings(bool several) {
  if (several) OpenCircuitFiles(true);
}

}  // namespace

void SetLoadTableServices(const LoadTableServices& services) {
  if (services.RunLoadTableDialog) Services().RunLoadTableDialog = services.RunLoadTableDialog;
}

void ResetLoadTableServices() { Services() = Defaults(); }

bool RunLoadTableDialog(const std::vector<LoadNode*>& nodes) { return Services().RunLoadTableDialog(nodes); }

void CalcLoadsHar() {
  CTemporaryResourceOverride resources;
  bool several = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 178, several);
  if (several && !GetCircuitFileList(true)) return;
  RecalcStart start;
  if (!StartRecalculation(start, [](const ads_name source) {
        return LoadResultList && IsEqualEName(LoadResultList->source, source);
      })) {
    CloseSideDrawings(several);
    return;
  }
  const ads_name& source = start.source;
  const bool recalculate = start.recalculate;
  if (!recalculate && !NetResultList) NetResultList = CalcSourceNetworks(0, nullptr, nullptr);
  if (recalculate) {
    FreeStoredNetResults();
    // The networks' walks read the links the load calculation's formings read and set.
    CCircuitFormings formings;
    LoadResultList = CalcSourceLoads(&formings);
    if (!LoadResultList) {
      CloseSideDrawings(several);
      return;
    }
    NetResultList = CalcSourceNetworks(0, nullptr, nullptr, &formings);
  }

  SourceLoadEntry* loads = FindSourceLoadEntry(LoadResultList, source);
  SourceNetEntry* net = loads && loads->nodes ? FindSourceNetEntry(NetResultList, source) : nullptr;
  if (net) {
    resbuf* boards = GetSchemeBoardList();
    {
      CViewPowerCalcPrSheet sheet(L"Результаты расчёта нагрузок", nullptr, 0);
      sheet.m_pLoadNodes = loads->nodes;
      sheet.m_pNetResult = net->result;
      sheet.m_pBoards = boards;
      sheet.m_KnotPage.m_pLoadNodes = loads->nodes;
      if (sheet.DoModal() == 10 && sheet.m_KnotPage.m_bChosen) RunLoadTableDialog(sheet.m_KnotPage.m_ChosenNodes);
    }
    if (recalculate) {
      AskRefreshSchemeLabels(false);
      AskSchemeBaseLayer();
    }
    FreeRb(boards);
  }
  CloseSideDrawings(several);
}
