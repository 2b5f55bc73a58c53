#include "reports/specification/SpecDevices.h"

#include <memory>

#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/specification/SpecCounters.h"
#include "reports/specification/SpecDeferredRows.h"

namespace {

// A device's holder is what the merging compares of it (its probe and shown flags) until the merge, and
// read whole then when deferred; at once otherwise.
void ReadDeviceWhole(CElemInsertDialog& h, NcDbObjectId id) {
  static_cast<CInsertDistribDevDialog&>(h).CSchemeElemInsertDialog::ReadElemData(id, id, true);
}

}  // namespace

ElemFilterTexts SpecDeviceFilter() { return SpecFilter(kSpecScheme, kDistribDevGroup); }

void CollectListedDevices(const ListedElems& elems, SpecDevList& devices, CDeferredRows* deferred) {
  if (elems.empty()) {
    ncutPrintf(L"\nСпецификация: Нет РУ");
    return;
  }
  CInsertDistribDevDialog probe;
  for (const SpecListedElem& elem : elems) {
    const NcDbObjectId id = elem.id;
    if (id.isNull()) continue;
    CElemRecordSet(id).GetInt(L"KVE_CONDITION", 68, probe.m_bDesigned);
    if (!probe.m_bDesigned) continue;
    auto node = std::make_unique<SpecDevNode>();
    if (deferred) {
      static const int kDevices = 0;
      deferred->AddShared(*node, id, &kDevices, probe, &ReadDeviceWhole);
    } else {
      auto* holder = new CInsertDistribDevDialog();
      ViewSpecRow(*node, holder);
      ReadDeviceWhole(*holder, id);
    }
    AddElemPolusCount(*node, elem.name);
    AddElemDesignation(*node, elem.name);
    CopyEName(node->m_enDevice, elem.name);
    node->m_bHasExtents = GetEntExtents(id, node->m_ptMin, node->m_ptMax);
    devices.push_back(std::move(node));
  }
}

void CollectSpecDevices(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecDevList& devices) {
  CollectListedDevices(SpecListOf(dbs, ss, SpecDeviceFilter()), devices, nullptr);
}
