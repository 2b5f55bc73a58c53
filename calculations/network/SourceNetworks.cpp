#include "calculations/network/SourceNetworks.h"

#include <vector>

#include "calculations/loads/ElemZWarnings.h"
#include "calculations/network/FullNet.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/NeutralPath.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SchemeNavigation.h"

SourceLoadEntry* LoadResultList = nullptr;
SourceNetEntry* NetResultList = nullptr;

void FreeSourceNetList(SourceNetEntry*& head) {
  while (head) {
    SourceNetEntry* next = head->next;
    FreePowerCalcResult(head->result);
    FreeRb(head->receivers);
    delete head;
    head = next;
  }
}

void FreeStoredNetResults() {
  FreeSourceLoadList(LoadResultList);
  FreeSourceNetList(NetResultList);
}

SourceNetEntry* FindSourceNetEntry(SourceNetEntry* list, const ads_name source) {
  for (; list; list = list->next)
    if (IsEqualEName(list->source, source)) return list;
  return nullptr;
}

SourceLoadEntry* FindSourceLoadEntry(SourceLoadEntry* list, const ads_name source) {
  for (; list; list = list->next)
    if (IsEqualEName(list->source, source)) return list;
  return nullptr;
}

void ResetNetWarnings() {
  SetElemZWarningsOn();
  warnNeutralNotInBoard = true;
  warnNoBoardForNeutral = true;
}

namespace {

// A new entry of the source; its network when the load calculation gave the source nodes, with the receivers'
// records its walks read.
// formings: the command's, taken by the first calculation alone and null after it.
SourceNetEntry* CalcEntry(const ads_name source, int mode, const ShortFaultTask* fault, std::FILE* log,
                          NetReceiverRecords& records, CCircuitFormings*& formings) {
  auto* entry = new SourceNetEntry;
  CopyEName(entry->source, source);
  if (const SourceLoadEntry* loads = FindSourceLoadEntry(LoadResultList, source)) {
    entry->result =
        CalcFullNet(source, loads->nodes, fault, false, mode, &entry->receivers, log, &records, formings);
    formings = nullptr;
  }
  return entry;
}

}  // namespace

SourceNetEntry* CalcSourceNetworks(int mode, const ShortFaultTask* fault, std::FILE* log,
                                   CCircuitFormings* formings) {
  ResetNetWarnings();
  ads_name active = {0, 0};
  if (!GetActiveSource(active)) return nullptr;
  bool every = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 65, every);
  SourceNetEntry* head = nullptr;
  // Per entry, in the list's order: the receivers' records its calculation read, kept for its knots below.
  std::vector<NetReceiverRecords> records;
  if (!every) {
    head = CalcEntry(active, mode, fault, log, records.emplace_back(), formings);
  } else {
    SourceNetEntry** tail = &head;
    ElemFilterTexts filter;
    filter.role = L"Источник питания";
    resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      CString designation;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
      ncutPrintf(L"\nРасчёт для источника питания %s", designation.GetString());
      *tail = CalcEntry(rb->resval.rlname, mode, fault, log, records.emplace_back(), formings);
      tail = &(*tail)->next;
    }
    FreeRb(list);
    CheckSchemeSources(L"F", true, true, 1);
  }
  std::size_t place = 0;
  for (const SourceNetEntry* e = head; e; e = e->next, ++place) {
    if (!e->result) continue;
    const CKnotReceiverLookup lookup(e->result, e->receivers, &records[place]);
    for (const PowerCalcKnot* knot = e->result->phaseKnots; knot; knot = knot->next) {
      PowerCalcReceiver* receivers = CalcKnotReceivers(e->result, knot, fault, mode, lookup, log);
      FreeCalcTextList(receivers);
    }
  }
  return head;
}
