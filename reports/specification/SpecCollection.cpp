#include "reports/specification/SpecCollection.h"

#include <algorithm>

#include "connections/data/InsertConnectionDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/specification/SpecCounters.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

namespace {

constexpr const wchar_t* kScheme = L"Схемный элемент";
constexpr const wchar_t* kLuminaireKind = L"Устройство осветительное";

// ---- Holders by kind ---------------------------------------------------------------------------------------

// How a collector makes, reads and views the holder of its kind.
template <class H>
struct Holder {
  static CElemInsertDialog* New() { return new H(); }
  static void Read(CElemInsertDialog& h, NcDbObjectId id) { static_cast<H&>(h).ReadElemData(id, id, true); }
};

void ViewRow(SumRecNode& row, CElemInsertDialog* holder) {
  row.m_pElem = holder;
  row.m_pSchemeElem = dynamic_cast<CSchemeElemInsertDialog*>(holder);
  if (auto* lep = dynamic_cast<CInsertConnectionDialog*>(holder)) row.m_pConnection = &lep->m_Lep;
}

// ---- Membership --------------------------------------------------------------------------------------------

// What the device tests need of one element, taken once: its extents (an entity) or its host (an element
// embedded in another).
struct ElemPlace {
  bool entity = false;
  bool hasExtents = false;
  NcGePoint3d lower, upper;
  bool embedded = false;
  ads_name host = {0, 0};
};

ElemPlace PlaceOf(const ads_name elem) {
  ElemPlace p;
  p.entity = GetObjKind(elem) == 1;
  if (p.entity) p.hasExtents = GetEntExtents(elem, p.lower, p.upper);
  else p.embedded = GetEmbedHostElem(elem, p.host);
  return p;
}

// The whole extents of the element inside the device's (X and Y, edges inside); or, unless only extents
// count, the element embedded in the device.
bool BelongsTo(const ElemPlace& p, const SpecDevNode& dev, bool extentsOnly) {
  if (p.entity) {
    return p.hasExtents && dev.m_bHasExtents && dev.m_ptMin.x <= p.lower.x && dev.m_ptMin.y <= p.lower.y &&
           p.upper.x <= dev.m_ptMax.x && p.upper.y <= dev.m_ptMax.y;
  }
  return !extentsOnly && p.embedded && IsEqualEName(p.host, dev.m_enDevice);
}

// ---- Orders ------------------------------------------------------------------------------------------------

wchar_t First(const CString& text) { return text.IsEmpty() ? L'\0' : text[0]; }

// The new row goes before r (mounting order): r of the same kind, and the new row's first letter of the
// first differing of class and series not below r's.
bool MountGoesBefore(const CElemInsertDialog& n, const CElemInsertDialog& r) {
  if (n.m_sKind != r.m_sKind) return false;
  if (n.ClassName != r.ClassName) return First(n.ClassName) >= First(r.ClassName);
  if (n.Seria != r.Seria) return First(n.Seria) >= First(r.Seria);
  return true;
}

// The new row goes before r (connection order): r's first letter of the first differing of class and series
// not below the new row's; with both equal, r's main conductor count not below the new row's.
bool LepGoesBefore(const SumRecNode& n, const SumRecNode& r) {
  const CElemInsertDialog &a = *n.m_pElem, &b = *r.m_pElem;
  if (a.ClassName != b.ClassName) return First(b.ClassName) >= First(a.ClassName);
  if (a.Seria != b.Seria) return First(b.Seria) >= First(a.Seria);
  return r.m_pConnection->Count >= n.m_pConnection->Count;
}

enum class Order { Append, Mount, Lep };

// What one collector does differently from the others.
struct CollectorKind {
  ElemFilterTexts filter;
  bool embedded;
  bool extentsOnly;
  SpecRows SpecDevNode::*list;
  bool length, poles, count;
  Order order;
  const wchar_t* none;
};

void Count(SumRecNode& row, const ads_name elem, const CollectorKind& k) {
  if (k.length) AddElemLength(row, elem);
  if (k.poles) AddElemPolusCount(row, elem);
  if (k.count) AddElemCount(row, elem);
  AddElemDesignation(row, elem);
}

void Insert(SpecRows& rows, std::unique_ptr<SumRecNode> row, Order order) {
  auto at = rows.end();
  if (order == Order::Mount)
    at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return MountGoesBefore(*row->m_pElem, *r->m_pElem); });
  else if (order == Order::Lep)
    at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return LepGoesBefore(*row, *r); });
  rows.insert(at, std::move(row));
}

bool Skipped(const CElemInsertDialog& h) {
  if (!h.m_bDesigned) return true;
  const auto* lep = dynamic_cast<const CInsertConnectionDialog*>(&h);
  return lep && lep->m_Lep.GroupCalculated != 0;
}

template <class H, class Same>
SpecRows Collect(const std::vector<NcDbDatabase*>& dbs, int composeMode, const ads_name ss, SpecDevList& devices,
                 const CollectorKind& kind, Same same) {
  SpecRows result;
  resbuf* elems = GetElemList(dbs, ss, kind.embedded, 1, kind.filter, false, {});
  if (!elems) {
    ncutPrintf(kind.none);
    return result;
  }
  std::unique_ptr<CElemInsertDialog> probe(Holder<H>::New());
  const H& scratch = static_cast<const H&>(*probe);
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (id.isNull()) continue;
    Holder<H>::Read(*probe, id);
    if (Skipped(*probe)) continue;
    SpecRows* target = &result;
    if (composeMode != 1) {
      const ElemPlace place = PlaceOf(rb->resval.rlname);
      for (auto& dev : devices)
        if (BelongsTo(place, *dev, kind.extentsOnly)) target = &((*dev).*kind.list);
    }
    auto equal = std::find_if(target->begin(), target->end(), [&](const auto& row) { return same(*row, scratch); });
    if (equal != target->end()) {
      Count(**equal, rb->resval.rlname, kind);
      continue;
    }
    auto row = std::make_unique<SumRecNode>();
    ViewRow(*row, Holder<H>::New());
    Holder<H>::Read(*row->m_pElem, id);
    Count(*row, rb->resval.rlname, kind);
    Insert(*target, std::move(row), kind.order);
  }
  FreeRb(elems);
  return result;
}

ElemFilterTexts Filter(const wchar_t* purpose, const wchar_t* group, const wchar_t* kind = nullptr) {
  ElemFilterTexts f;
  f.purpose = purpose;
  f.group = group;
  f.kind = kind;
  return f;
}

bool SameSchemeElem(const SumRecNode& row, const CSchemeElemInsertDialog& h) { return IsSameSpecSchemeElem(row, h); }

// ---- Device merging ----------------------------------------------------------------------------------------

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

// A receiver row: added to the first equal row of the list, or a new row of its own holder.
void AddReceiverRow(SpecRows& rows, const CInsertReceiverDialog& probe, NcDbObjectId id, const ads_name elem) {
  auto equal = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return IsSameSpecSchemeElem(*r, probe); });
  if (equal != rows.end()) {
    AddElemPolusCount(**equal, elem);
    return;
  }
  auto row = std::make_unique<SumRecNode>();
  auto* holder = new CInsertReceiverDialog();
  ViewRow(*row, holder);
  holder->ReadElemData(id, id, true);
  AddElemPolusCount(*row, elem);
  rows.push_back(std::move(row));
}

void AddLampRow(SpecRows& lamps, const CInsertReceiverDialog& probe, NcDbObjectId id) {
  auto equal = std::find_if(lamps.begin(), lamps.end(), [&](const auto& r) { return IsSameLampData(*r, probe); });
  if (equal != lamps.end()) {
    (*equal)->m_nCount += probe.LampCount;
    return;
  }
  auto row = std::make_unique<SumRecNode>();
  auto* holder = new CInsertReceiverDialog();
  ViewRow(*row, holder);
  holder->ReadElemData(id, id, true);
  row->m_nCount = probe.LampCount;
  lamps.push_back(std::move(row));
}

}  // namespace

bool SpecDevNode::HasComposition() const {
  for (const SpecRows* l : {&m_lstSources, &m_lstConverters, &m_lstCommuts, &m_lstMeasureTransfs, &m_lstVarSchemeElems,
                            &m_lstMountElems, &m_lstCabelSupports, &m_lstConnections})
    if (!l->empty()) return true;
  return false;
}


// ---- The collectors ----------------------------------------------------------------------------------------

SpecRows GetSpecConverterList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                              SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, kConverterGroup), false, false, &SpecDevNode::m_lstConverters, false, true,
                        false, Order::Append, L"\nСпецификация: Нет преобразователей"};
  return Collect<CInsertTransformeDialog>(dbs, composeMode, ss, devices, k, SameSchemeElem);
}

SpecRows GetSpecSourceList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                           SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, kSourceRole), false, false, &SpecDevNode::m_lstSources, false, true, false,
                        Order::Append, L"\nСпецификация: Нет источников"};
  return Collect<CInsertSourceDialog>(dbs, composeMode, ss, devices, k, SameSchemeElem);
}

SpecRows GetSpecMeasureTransfList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                  SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, kScheme, L"Измерительный трансформатор"), true, false,
                        &SpecDevNode::m_lstMeasureTransfs, false, true, false, Order::Append,
                        L"\nСпецификация: Нет измерительных трансформаторов"};
  return Collect<CInsertVarSchemeElemDialog>(dbs, composeMode, ss, devices, k,
                                             [](const SumRecNode& r, const CInsertVarSchemeElemDialog& h) {
                                               return IsSameMeasureTransfData(r, h);
                                             });
}

SpecRows GetSpecCabelSupportList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                 SpecDevList& devices) {
  const CollectorKind k{Filter(kCabelSupportPurpose, kCabelSupportGroup), true, false, &SpecDevNode::m_lstCabelSupports,
                        true, false, true, Order::Append, L"\nСпецификация: Нет монтажных кабеленесущих элементов"};
  return Collect<CInsertCabelSupportDialog>(dbs, composeMode, ss, devices, k,
                                            [](const SumRecNode& r, const CElemInsertDialog& h) {
                                              return IsSameElemData(r, h);
                                            });
}

SpecRows GetSpecVarSchemeElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                  SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, kScheme, L"-Измерительный трансформатор"), true, false,
                        &SpecDevNode::m_lstVarSchemeElems, true, true, false, Order::Append,
                        L"\nСпецификация: Нет схемных элементов различного назначения"};
  return Collect<CInsertVarSchemeElemDialog>(dbs, composeMode, ss, devices, k,
                                             [](const SumRecNode& r, const CSchemeElemInsertDialog& h) {
                                               return IsSameSchemeElemData(r, h);
                                             });
}

SpecRows GetSpecMountElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                              SpecDevList& devices) {
  const CollectorKind k{Filter(kWiringAccessorePurpose, kWiringAccessoreGroup), true, false,
                        &SpecDevNode::m_lstMountElems, true, false, true, Order::Mount,
                        L"\nСпецификация: Нет монтажных элементов"};
  return Collect<CInsertWiringAccessoreDialog>(dbs, composeMode, ss, devices, k,
                                               [](const SumRecNode& r, const CElemInsertDialog& h) {
                                                 return IsSameElemData(r, h);
                                               });
}

SpecRows GetSpecCommutList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                           SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, L"Аппарат защиты и управления"), true, true, &SpecDevNode::m_lstCommuts, false,
                        true, false, Order::Append, L"\nСпецификация: Нет коммутаторов"};
  return Collect<CInsertCommutDialog>(dbs, composeMode, ss, devices, k,
                                      [](const SumRecNode& r, const CInsertCommutDialog& h) {
                                        return IsSameCommutSpecData(r, h);
                                      });
}

SpecRows GetSpecLepList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss, SpecDevList& devices) {
  const CollectorKind k{Filter(kScheme, L"Соединение"), true, true, &SpecDevNode::m_lstConnections, true, false, false,
                        Order::Lep, L"\nСпецификация: Нет кабелей и проводов"};
  return Collect<CInsertConnectionDialog>(dbs, composeMode, ss, devices, k,
                                          [](const SumRecNode& r, const CInsertConnectionDialog& h) {
                                            return r.m_pConnection && IsSameConnectionData(r, h, h.m_Lep);
                                          });
}

// ---- Devices, receivers, merging ---------------------------------------------------------------------------

void CollectSpecDevices(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecDevList& devices) {
  resbuf* elems = GetElemList(dbs, ss, true, 1, Filter(kScheme, kDistribDevGroup), false, {});
  if (!elems) {
    ncutPrintf(L"\nСпецификация: Нет РУ");
    return;
  }
  CInsertDistribDevDialog probe;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (id.isNull()) continue;
    probe.CSchemeElemInsertDialog::ReadElemData(id, id, true);
    if (!probe.m_bDesigned) continue;
    auto node = std::make_unique<SpecDevNode>();
    auto* holder = new CInsertDistribDevDialog();
    ViewRow(*node, holder);
    holder->CSchemeElemInsertDialog::ReadElemData(id, id, true);
    AddElemPolusCount(*node, rb->resval.rlname);
    AddElemDesignation(*node, rb->resval.rlname);
    CopyEName(node->m_enDevice, rb->resval.rlname);
    node->m_bHasExtents = GetEntExtents(id, node->m_ptMin, node->m_ptMax);
    devices.push_back(std::move(node));
  }
  FreeRb(elems);
}

void CollectSpecReceivers(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecCollection& c) {
  ElemFilterTexts filter = Filter(kScheme, kReceiverGroup);
  filter.role = kReceiverGroup;
  resbuf* elems = GetElemList(dbs, ss, true, 1, filter, false, {});
  if (!elems) {
    ncutPrintf(L"\nСпецификация: Нет электроприёмников");
    return;
  }
  CInsertReceiverDialog probe;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (id.isNull()) continue;
    probe.ReadElemData(id, id, true);
    if (!probe.m_bDesigned || probe.m_nCalcGroupLoad != 0) continue;
    if (probe.m_sKind == kLuminaireKind) {
      AddReceiverRow(c.luminaires, probe, id, rb->resval.rlname);
      AddLampRow(c.lamps, probe, id);
    } else {
      AddReceiverRow(c.receivers, probe, id, rb->resval.rlname);
    }
  }
  FreeRb(elems);
}

void MergeSpecDevices(SpecDevList& devices, SpecDevList& merged) {
  for (auto& n : devices) {
    auto e = std::find_if(merged.begin(), merged.end(), [&](const auto& m) { return DevicesMerge(*m, *n); });
    if (e == merged.end()) {
      merged.push_back(std::move(n));
      continue;
    }
    ++(*e)->m_nCount;
    AddElemDesignation(**e, n->m_enDevice);
  }
  devices.clear();
}

void CollectSpecification(const std::vector<NcDbDatabase*>& dbs, int composeMode, int source, const ads_name ss,
                          SpecCollection& c) {
  CollectSpecDevices(dbs, ss, c.devices);
  c.sources = GetSpecSourceList(dbs, composeMode, source, ss, c.devices);
  c.converters = GetSpecConverterList(dbs, composeMode, source, ss, c.devices);
  c.varSchemeElems = GetSpecVarSchemeElemList(dbs, composeMode, source, ss, c.devices);
  c.measureTransfs = GetSpecMeasureTransfList(dbs, composeMode, source, ss, c.devices);
  c.mountElems = GetSpecMountElemList(dbs, composeMode, source, ss, c.devices);
  c.cabelSupports = GetSpecCabelSupportList(dbs, composeMode, source, ss, c.devices);
  c.commuts = GetSpecCommutList(dbs, composeMode, source, ss, c.devices);
  c.connections = GetSpecLepList(dbs, composeMode, source, ss, c.devices);
  CollectSpecReceivers(dbs, ss, c);
  MergeSpecDevices(c.devices, c.merged);
}
