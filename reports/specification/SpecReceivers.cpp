#include "reports/specification/SpecReceivers.h"

#include <algorithm>
#include <memory>

#include "drawingdata/ElemRecordSet.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/specification/SpecCounters.h"
#include "reports/specification/SpecHolders.h"

namespace {

constexpr const wchar_t* kLuminaireKind = L"Устройство осветительное";

// A receiver row: added to the first equal row of the list, or a new row of its own holder.
void AddReceiverRow(SpecRows& rows, const CInsertReceiverDialog& probe, NcDbObjectId id, const ads_name elem) {
  auto equal = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return IsSameSpecSchemeElem(*r, probe); });
  if (equal != rows.end()) {
    AddElemPolusCount(**equal, elem);
    return;
  }
  auto row = std::make_unique<SumRecNode>();
  auto* holder = new CInsertReceiverDialog();
  ViewSpecRow(*row, holder);
  holder->ReadElemData(id, id, true);
  AddElemPolusCount(*row, elem);
  rows.push_back(std::move(row));
}

// A luminaire's lamps: its lamp count for each of the luminaires the element stands for.
void AddLampRow(SpecRows& lamps, const CInsertReceiverDialog& probe, NcDbObjectId id, const ads_name elem) {
  CElemRecordSet recs(id);
  const int count = probe.LampCount * ElemPolusCount(elem, recs);
  auto equal = std::find_if(lamps.begin(), lamps.end(), [&](const auto& r) { return IsSameLampData(*r, probe); });
  if (equal != lamps.end()) {
    (*equal)->m_nCount += count;
    return;
  }
  auto row = std::make_unique<SumRecNode>();
  auto* holder = new CInsertReceiverDialog();
  ViewSpecRow(*row, holder);
  holder->ReadElemData(id, id, true);
  row->m_nCount = count;
  lamps.push_back(std::move(row));
}

}  // namespace

ElemFilterTexts SpecReceiverFilter() {
  ElemFilterTexts filter = SpecFilter(kSpecScheme, kReceiverGroup);
  filter.role = kReceiverGroup;
  return filter;
}

void CollectListedReceivers(const ListedElems& elems, SpecCollection& c) {
  if (elems.empty()) {
    ncutPrintf(L"\nСпецификация: Нет электроприёмников");
    return;
  }
  CInsertReceiverDialog probe;
  for (const SpecListedElem& elem : elems) {
    const NcDbObjectId id = elem.id;
    if (id.isNull()) continue;
    probe.ReadElemData(id, id, true);
    if (!probe.m_bDesigned || probe.m_nCalcGroupLoad != 0) continue;
    if (probe.m_sKind == kLuminaireKind) {
      AddReceiverRow(c.luminaires, probe, id, elem.name);
      AddLampRow(c.lamps, probe, id, elem.name);
    } else {
      AddReceiverRow(c.receivers, probe, id, elem.name);
    }
  }
}

void CollectSpecReceivers(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecCollection& c) {
  CollectListedReceivers(SpecListOf(dbs, ss, SpecReceiverFilter()), c);
}
