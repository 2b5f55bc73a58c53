#include "reports/specification/SpecCollection.h"

#include <memory>
#include <tuple>

#include "drawingdata/ElemLists.h"
#include "reports/specification/SpecCollectors.h"
#include "reports/specification/SpecDeferredRows.h"
#include "reports/specification/SpecDeviceMerging.h"
#include "reports/specification/SpecDevices.h"
#include "reports/specification/SpecListedElems.h"
#include "reports/specification/SpecReceivers.h"

bool SpecDevNode::HasComposition() const {
  for (const SpecRows* l : {&m_lstSources, &m_lstConverters, &m_lstCommuts, &m_lstMeasureTransfs, &m_lstVarSchemeElems,
                            &m_lstMountElems, &m_lstCabelSupports, &m_lstConnections})
    if (!l->empty()) return true;
  return false;
}

void CollectSpecification(const std::vector<NcDbDatabase*>& dbs, int composeMode, int, const ads_name ss,
                          SpecCollection& c) {
  // The kinds in the order of a run, their lists found in one walk of the drawings (nothing the run does
  // changes what they hold); each kind reads its elements as the walk meets them.
  const SpecRunKinds& kinds = SpecRunCollectors();
  SpecRows* rows[] = {&c.sources, &c.converters, &c.varSchemeElems, &c.measureTransfs,
                      &c.mountElems, &c.cabelSupports, &c.commuts, &c.connections};
  constexpr std::size_t kKinds = std::tuple_size_v<SpecRunKinds>;
  std::vector<ElemListFilter> filters = {{true, SpecDeviceFilter()}};
  for (const SpecCollector* k : kinds) filters.push_back({k->kind.embedded, k->kind.filter});
  filters.push_back({true, SpecReceiverFilter()});
  CDeferredRows deferred;
  std::unique_ptr<CCollectorRun> runs[kKinds];
  for (std::size_t i = 0; i < kKinds; ++i) runs[i] = kinds[i]->Start(composeMode, &deferred);
  ListedElems devices, receivers;
  const auto meet = [&](std::size_t list, NcDbObjectId id, const ads_name name) {
    if (list == 0 || list == kKinds + 1) AppendListed(list == 0 ? devices : receivers, id, name);
    else runs[list - 1]->Meet(id, name);
  };
  if (!VisitElemLists(dbs, ss, 1, filters, false, {}, meet)) {
    devices.clear();
    receivers.clear();
    for (auto& run : runs) run->Forget();
  }
  CollectListedDevices(devices, c.devices, &deferred);
  for (std::size_t i = 0; i < kKinds; ++i) *rows[i] = runs[i]->Rows(c.devices);
  CollectListedReceivers(receivers, c);
  MergeSpecDeviceList(c.devices, c.merged);
  deferred.Complete(c.merged);
  deferred.Disown();
  c.devices.clear();
}
