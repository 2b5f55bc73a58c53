#include "reports/specification/SpecDeviceMerging.h"

#include <algorithm>

#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "reports/specification/SpecCounters.h"
#include "reports/specification/SpecHolders.h"

namespace {

template <class H>
const H* HolderAs(const SumRecNode& row) {
  return dynamic_cast<const H*>(row.m_pElem);
}

// Every row of ln has a row of le that its test finds equal, with the same quantity.
template <class Test>
bool ListPasses(const SpecRows& ln, const SpecRows& le, Test test, bool byLength = false) {
  if (ln.empty() != le.empty()) return false;
  return std::all_of(ln.begin(), ln.end(), [&](const auto& a) {
    return std::any_of(le.begin(), le.end(), [&](const auto& b) {
      const bool sameQuantity = byLength ? a->m_dQuantity == b->m_dQuantity : a->m_nCount == b->m_nCount;
      return sameQuantity && test(*a, *b);
    });
  });
}

bool DevicesMerge(const SpecDevNode& e, const SpecDevNode& n) {
  const auto* nh = HolderAs<CSchemeElemInsertDialog>(n);
  if (!nh || !IsSameSpecSchemeElem(e, *nh)) return false;
  auto scheme = [](const SumRecNode& a, const SumRecNode& b) {
    const auto* h = HolderAs<CSchemeElemInsertDialog>(b);
    return h && a.m_pSchemeElem && IsSameSpecSchemeElem(a, *h);
  };
  auto varScheme = [](const SumRecNode& a, const SumRecNode& b) {
    const auto* h = HolderAs<CSchemeElemInsertDialog>(b);
    return h && a.m_pSchemeElem && IsSameSchemeElemData(a, *h);
  };
  auto elem = [](const SumRecNode& a, const SumRecNode& b) { return IsSameElemData(a, *b.m_pElem); };
  auto commut = [](const SumRecNode& a, const SumRecNode& b) {
    const auto* h = HolderAs<CInsertCommutDialog>(b);
    return h && IsSameCommutSpecData(a, *h);
  };
  auto measure = [](const SumRecNode& a, const SumRecNode& b) {
    const auto* h = HolderAs<CInsertVarSchemeElemDialog>(b);
    return h && IsSameMeasureTransfData(a, *h);
  };
  auto lep = [](const SumRecNode& a, const SumRecNode& b) {
    const auto* h = HolderAs<CInsertConnectionDialog>(b);
    return h && a.m_pConnection && IsSameConnectionData(a, *h, h->m_Lep);
  };
  return ListPasses(n.m_lstCommuts, e.m_lstCommuts, commut) &&
         ListPasses(n.m_lstConverters, e.m_lstConverters, scheme) &&
         ListPasses(n.m_lstSources, e.m_lstSources, scheme) &&
         ListPasses(n.m_lstVarSchemeElems, e.m_lstVarSchemeElems, varScheme) &&
         ListPasses(n.m_lstMountElems, e.m_lstMountElems, elem) &&
         ListPasses(n.m_lstCabelSupports, e.m_lstCabelSupports, elem) &&
         ListPasses(n.m_lstMeasureTransfs, e.m_lstMeasureTransfs, measure) &&
         ListPasses(n.m_lstConnections, e.m_lstConnections, lep, true);
}

}  // namespace

void MergeSpecDeviceList(SpecDevList& devices, SpecDevList& merged) {
  for (auto& n : devices) {
    auto e = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return DevicesMerge(*m, *n); });
    if (e == merged.end()) {
      merged.push_back(std::move(n));
      continue;
    }
    ++(*e)->m_nCount;
    AddElemDesignation(**e, n->m_enDevice);
  }
}

void MergeSpecDevices(SpecDevList& devices, SpecDevList& merged) {
  MergeSpecDeviceList(devices, merged);
  devices.clear();
}
