#include "calculations/protection/charts/ChartRefresh.h"

#include <functional>
#include <memory>
#include <vector>

#include "calculations/protection/charts/GraphCurves.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

std::vector<NcDbObjectId> Charts() {
  std::vector<NcDbObjectId> out;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return out;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForRead);
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (ms.openStatus() != Nc::eOk || ms->newIterator(raw) != Nc::eOk) return out;
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk && id.objectClass() &&
        id.objectClass()->isDerivedFrom(ZT_SelectivityGraph::desc()))
      out.push_back(id);
  }
  return out;
}

// Each chart open for write in turn; one another writer holds is left alone.
void ForEachChart(const std::function<void(ZT_SelectivityGraph&)>& fn) {
  for (NcDbObjectId id : Charts()) {
    NcDbObjectPointer<ZT_SelectivityGraph> chart(id, NcDb::kForWrite);
    if (chart.openStatus() == Nc::eOk) fn(*chart.object());
  }
}

}  // namespace

void RefreshCharts() {
  // The charts' devices share their catalogues: each is opened, and each curve read, once per refresh.
  CChartCatalogues catalogues;
  ForEachChart([&](ZT_SelectivityGraph& g) {
    CalcGraphCurves(g, catalogues);
    MakeGraphCurveLabels(g);
  });
}

void ReplaceChartElem(NcDbObjectId oldElem, NcDbObjectId newElem) {
  ForEachChart([&](ZT_SelectivityGraph& g) {
    for (CommutCurveRec* r : g.CurveRecs)
      if (r->Device == oldElem) r->Device = newElem;
  });
}
