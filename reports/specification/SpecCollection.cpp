#include "reports/specification/SpecCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "connections/data/InsertConnectionDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemLists.h"
#include "drawingdata/ElemRecordSet.h"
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
#include "reports/common/SumProbe.h"
#include "reports/specification/SpecCounters.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

namespace {

constexpr const wchar_t* kScheme = L"Схемный элемент";
constexpr const wchar_t* kLuminaireKind = L"Устройство осветительное";

// ---- Holders by kind ---------------------------------------------------------------------------------------

// How a collector reads the holder of its kind; the probe of an element gets only what the
// collector's tests look at (ReadProbe), a row's holder is read whole.
template <class H>
struct Holder {
  static void Read(CElemInsertDialog& h, NcDbObjectId id) { static_cast<H&>(h).ReadElemData(id, id, true); }
};

// The probe of every kind compares what a scheme element's tests compare; of switching devices also the
// device data, of connections also the conductor groups and the calculated-group flag; supports and mounting
// items only what an element's tests compare. A measuring transformer's windings are read whole.
void ReadProbe(CElemInsertDialog& h, CElemRecordSet& recs) { ReadElemProbe(h, recs); }
void ReadProbe(CSchemeElemInsertDialog& h, CElemRecordSet& recs) { ReadSchemeElemProbe(h, recs); }
void ReadProbe(CInsertConnectionDialog& h, CElemRecordSet& recs) {
  ReadConnectionProbe(h, h.m_Lep, recs);
  recs.GetInt(L"KVE_CONDITION", 69, h.m_Lep.GroupCalculated);
}
void ReadProbe(CInsertCommutDialog& h, CElemRecordSet& recs) { ReadCommutProbe(h, recs); }

template <class H>
void ReadShownFlags(H& holder, NcDbObjectId id) {
  holder.CElemSpecMarkingData::ReadFromElem(id);
  if constexpr (std::is_base_of_v<CSchemeElemInsertDialog, H>) holder.CSchemeElemSpecMarkingData::ReadFromElem(id);
}

// A holder is always of the type it was made as: its views are known without asking its type.
template <class H>
void ViewRow(SumRecNode& row, H* holder) {
  row.m_pElem = holder;
  if constexpr (std::is_base_of_v<CSchemeElemInsertDialog, H>) row.m_pSchemeElem = holder;
  else row.m_pSchemeElem = nullptr;
  if constexpr (std::is_base_of_v<CInsertConnectionDialog, H>) row.m_pConnection = &holder->m_Lep;
}

// What a run defers of the devices and their lists' rows until the devices are merged. A device, and a row
// of a device's list, views meanwhile a holder it shares with the devices or rows of its kind whose elements
// gave the same answers to every probe read (what the tests of the collectors and the merging look at); the
// devices that stay and their rows get holders of their own, read whole, and the devices merged into earlier
// ones and their rows stop viewing the shared holders before they are released. The shared holders are the
// run's own.
class CDeferredRows {
 public:
  using ReadFn = void (*)(CElemInsertDialog&, NcDbObjectId);
  using MakeFn = void (*)(SumRecNode&, NcDbObjectId, ReadFn);

  // The default read of a deferred row: the element's whole data into its holder.
  template <class H>
  static void ReadWhole(CElemInsertDialog& h, NcDbObjectId id) {
    static_cast<H&>(h).ReadElemData(id, id, true);
  }

  CDeferredRows() = default;
  CDeferredRows(const CDeferredRows&) = delete;
  CDeferredRows& operator=(const CDeferredRows&) = delete;
  ~CDeferredRows() { Disown(); }

  // What names a collector's answers: the collector, followed by the trace of the probe's reads.
  static std::wstring KeyOf(const void* collector) {
    return std::wstring(reinterpret_cast<const wchar_t*>(&collector), sizeof collector / sizeof(wchar_t));
  }

  // The row of the element views the shared holder of the collector for its answers (made from the element
  // the first time); the probe, read from the element already, is read again for the answers.
  template <class H>
  void AddShared(SumRecNode& row, NcDbObjectId id, const void* collector, H& probe, ReadFn read = &ReadWhole<H>) {
    std::wstring key = KeyOf(collector);
    {
      CElemRecordSet recs(id, &key);
      ReadProbe(probe, recs);
    }
    AddShared<H>(row, id, std::move(key), read);
  }
  // The same for a probe read from the element with its trace: key is KeyOf the collector and that trace.
  template <class H>
  void AddShared(SumRecNode& row, NcDbObjectId id, std::wstring key, ReadFn read = &ReadWhole<H>) {
    auto [it, added] = m_shared.try_emplace(std::move(key));
    if (added) {
      auto holder = std::make_unique<H>();
      {
        CElemRecordSet recs(id);
        ReadProbe(*holder, recs);
      }
      ReadShownFlags(*holder, id);
      it->second = std::move(holder);
    }
    ViewRow(row, static_cast<H*>(it->second.get()));
    m_rows.emplace(&row, Row{id, read, &Make<H>});
  }

  // The merged devices and their rows read whole.
  void Complete(const SpecDevList& merged) {
    for (const auto& d : merged) {
      Complete(*d);
      for (SpecRows* l : {&d->m_lstSources, &d->m_lstConverters, &d->m_lstCommuts, &d->m_lstMeasureTransfs,
                          &d->m_lstVarSchemeElems, &d->m_lstMountElems, &d->m_lstCabelSupports, &d->m_lstConnections})
        for (auto& r : *l) Complete(*r);
    }
  }
  // The rows left stop viewing the shared holders.
  void Disown() {
    for (auto& entry : m_rows) {
      SumRecNode& row = *entry.first;
      row.m_pElem = nullptr;
      row.m_pSchemeElem = nullptr;
      row.m_pConnection = nullptr;
    }
    m_rows.clear();
  }

 private:
  struct Row {
    NcDbObjectId id;
    ReadFn read;
    MakeFn make;
  };
  // The row's own holder, read whole.
  template <class H>
  static void Make(SumRecNode& r, NcDbObjectId id, ReadFn read) {
    auto whole = std::make_unique<H>();
    read(*whole, id);
    ViewRow(r, whole.release());
  }
  void Complete(SumRecNode& r) {
    auto it = m_rows.find(&r);
    if (it == m_rows.end()) return;
    const Row d = it->second;
    d.make(r, d.id, d.read);
    m_rows.erase(it);
  }

  std::unordered_map<std::wstring, std::unique_ptr<CElemInsertDialog>> m_shared;
  std::unordered_map<SumRecNode*, Row> m_rows;
};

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

// The devices of a run indexed once by their extents in a grid, for the device that holds an element last
// in the list: each cell knows the devices whose extents reach it, and an element is tested only against the
// devices of the cell of its lower corner (a device holding it holds that corner). Embedded elements are
// found by their host.
class CDevicePlaces {
 public:
  CDevicePlaces(const SpecDevList& devices, bool extentsOnly) : m_devices(devices), m_extentsOnly(extentsOnly) {
    bool any = false;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const SpecDevNode& d = *devices[i];
      if (!d.m_bHasExtents) continue;
      if (!Finite(d.m_ptMin) || !Finite(d.m_ptMax)) {
        m_untiled.push_back(i);
        continue;
      }
      m_lo = any ? NcGePoint3d(std::min(m_lo.x, d.m_ptMin.x), std::min(m_lo.y, d.m_ptMin.y), 0) : d.m_ptMin;
      m_hi = any ? NcGePoint3d(std::max(m_hi.x, d.m_ptMax.x), std::max(m_hi.y, d.m_ptMax.y), 0) : d.m_ptMax;
      any = true;
    }
    m_n = any ? std::clamp(static_cast<int>(std::sqrt(static_cast<double>(devices.size()))), 1, 256) : 0;
    m_cells.resize(static_cast<std::size_t>(m_n) * m_n);
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const SpecDevNode& d = *devices[i];
      if (!d.m_bHasExtents || !Finite(d.m_ptMin) || !Finite(d.m_ptMax)) continue;
      const int x0 = Cell(d.m_ptMin.x, m_lo.x, m_hi.x), x1 = Cell(d.m_ptMax.x, m_lo.x, m_hi.x);
      const int y0 = Cell(d.m_ptMin.y, m_lo.y, m_hi.y), y1 = Cell(d.m_ptMax.y, m_lo.y, m_hi.y);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_cells[static_cast<std::size_t>(y) * m_n + x].push_back(i);
    }
  }

  SpecDevNode* LastHolding(const ElemPlace& p) const {
    const std::size_t none = m_devices.size();
    std::size_t found = none;
    auto consider = [&](std::size_t i) {
      if ((found == none || i > found) && BelongsTo(p, *m_devices[i], m_extentsOnly)) found = i;
    };
    if (p.entity && p.hasExtents && m_n > 0 && Finite(p.lower)) {
      const int x = Cell(p.lower.x, m_lo.x, m_hi.x), y = Cell(p.lower.y, m_lo.y, m_hi.y);
      for (std::size_t i : m_cells[static_cast<std::size_t>(y) * m_n + x]) consider(i);
      for (std::size_t i : m_untiled) consider(i);
    } else if (!p.entity || p.hasExtents) {
      for (std::size_t i = 0; i < m_devices.size(); ++i) consider(i);
    }
    return found == none ? nullptr : m_devices[found].get();
  }

 private:
  static bool Finite(const NcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
  int Cell(double v, double lo, double hi) const {
    if (!(hi > lo)) return 0;
    return std::clamp(static_cast<int>(std::floor((v - lo) / (hi - lo) * m_n)), 0, m_n - 1);
  }

  const SpecDevList& m_devices;
  bool m_extentsOnly;
  NcGePoint3d m_lo, m_hi;
  int m_n = 0;
  std::vector<std::vector<std::size_t>> m_cells;  // device indexes, ascending
  std::vector<std::size_t> m_untiled;             // devices whose extents are not finite
};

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
  bool wholeProbe = false;
};

// The element's records, opened for its probe, serve the counts too.
void Count(SumRecNode& row, const ads_name elem, const CollectorKind& k, CElemRecordSet& recs) {
  if (k.length) AddElemLength(row, elem, recs);
  if (k.poles) AddElemPolusCount(row, elem, recs);
  if (k.count) AddElemCount(row, recs);
  AddElemDesignation(row, recs);
}

void Insert(SpecRows& rows, std::unique_ptr<SumRecNode> row, Order order) {
  auto at = rows.end();
  if (order == Order::Mount)
    at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return MountGoesBefore(*row->m_pElem, *r->m_pElem); });
  else if (order == Order::Lep)
    at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return LepGoesBefore(*row, *r); });
  rows.insert(at, std::move(row));
}

template <class H>
bool Skipped(const H& h) {
  if (!h.m_bDesigned) return true;
  if constexpr (std::is_base_of_v<CInsertConnectionDialog, H>) return h.m_Lep.GroupCalculated != 0;
  return false;
}

// The rows of the collector's elements (the list is released here).
template <class H, class Same>
SpecRows Collect(resbuf* elems, int composeMode, SpecDevList& devices, const CollectorKind& kind, Same same,
                 CDeferredRows* deferred) {
  SpecRows result;
  if (!elems) {
    ncutPrintf(kind.none);
    return result;
  }
  std::unique_ptr<H> probe(new H());
  H& scratch = *probe;
  const CDevicePlaces places(devices, kind.extentsOnly);
  // A probe that may name a shared holder is read with its trace, once.
  const bool keyed = deferred && !kind.wholeProbe;
  std::wstring key;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (id.isNull()) continue;
    // The element's records stay open for its counts; they are closed before a row's holder is read.
    std::optional<CElemRecordSet> recs;
    if (keyed) {
      key = CDeferredRows::KeyOf(&kind);
      recs.emplace(id, &key);
      ReadProbe(scratch, *recs);
      recs->EndTrace();
    } else if (kind.wholeProbe) {
      scratch.ReadElemData(id, id, true);
      recs.emplace(id);
    } else {
      recs.emplace(id);
      ReadProbe(scratch, *recs);
    }
    if (Skipped(scratch)) continue;
    SpecRows* target = &result;
    if (composeMode != 1) {
      if (SpecDevNode* dev = places.LastHolding(PlaceOf(rb->resval.rlname))) target = &((*dev).*kind.list);
    }
    auto equal = std::find_if(target->begin(), target->end(), [&](const auto& row) { return same(*row, scratch); });
    if (equal != target->end()) {
      Count(**equal, rb->resval.rlname, kind, *recs);
      continue;
    }
    auto row = std::make_unique<SumRecNode>();
    Count(*row, rb->resval.rlname, kind, *recs);
    recs.reset();
    if (keyed && target != &result) {
      deferred->AddShared<H>(*row, id, std::move(key));
    } else {
      ViewRow(*row, new H());
      Holder<H>::Read(*row->m_pElem, id);
    }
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


// ---- The collectors ----

namespace {

// Each collector: what it gathers, and the run over its elements' list with its holder and equality test.
struct Collector {
  CollectorKind kind;
  SpecRows (*run)(resbuf* elems, int composeMode, SpecDevList& devices, const CollectorKind& kind,
                  CDeferredRows* deferred);

  SpecRows operator()(resbuf* elems, int composeMode, SpecDevList& devices, CDeferredRows& deferred) const {
    return run(elems, composeMode, devices, kind, &deferred);
  }
  SpecRows operator()(const std::vector<NcDbDatabase*>& dbs, int composeMode, const ads_name ss,
                      SpecDevList& devices) const {
    return run(GetElemList(dbs, ss, kind.embedded, 1, kind.filter, false, {}), composeMode, devices, kind, nullptr);
  }
};

template <class H, auto Same>
SpecRows Run(resbuf* elems, int composeMode, SpecDevList& devices, const CollectorKind& kind, CDeferredRows* deferred) {
  return Collect<H>(elems, composeMode, devices, kind, Same, deferred);
}

bool SameSchemeData(const SumRecNode& r, const CSchemeElemInsertDialog& h) { return IsSameSchemeElemData(r, h); }
bool SameElemData(const SumRecNode& r, const CElemInsertDialog& h) { return IsSameElemData(r, h); }
bool SameMeasureTransf(const SumRecNode& r, const CInsertVarSchemeElemDialog& h) { return IsSameMeasureTransfData(r, h); }
bool SameCommut(const SumRecNode& r, const CInsertCommutDialog& h) { return IsSameCommutSpecData(r, h); }
bool SameConnection(const SumRecNode& r, const CInsertConnectionDialog& h) {
  return r.m_pConnection && IsSameConnectionData(r, h, h.m_Lep);
}

const Collector& Converters() {
  static const Collector c{{Filter(kScheme, kConverterGroup), false, false, &SpecDevNode::m_lstConverters, false, true,
                            false, Order::Append, L"\nСпецификация: Нет преобразователей"},
                           Run<CInsertTransformeDialog, SameSchemeElem>};
  return c;
}
const Collector& Sources() {
  static const Collector c{{Filter(kScheme, kSourceRole), false, false, &SpecDevNode::m_lstSources, false, true, false,
                            Order::Append, L"\nСпецификация: Нет источников"},
                           Run<CInsertSourceDialog, SameSchemeElem>};
  return c;
}
const Collector& MeasureTransfs() {
  static const Collector c{{Filter(kScheme, kScheme, L"Измерительный трансформатор"), true, false,
                            &SpecDevNode::m_lstMeasureTransfs, false, true, false, Order::Append,
                            L"\nСпецификация: Нет измерительных трансформаторов", true},
                           Run<CInsertVarSchemeElemDialog, SameMeasureTransf>};
  return c;
}
const Collector& CabelSupports() {
  static const Collector c{{Filter(kCabelSupportPurpose, kCabelSupportGroup), true, false,
                            &SpecDevNode::m_lstCabelSupports, true, false, true, Order::Append,
                            L"\nСпецификация: Нет монтажных кабеленесущих элементов"},
                           Run<CInsertCabelSupportDialog, SameElemData>};
  return c;
}
const Collector& VarSchemeElems() {
  static const Collector c{{Filter(kScheme, kScheme, L"-Измерительный трансформатор"), true, false,
                            &SpecDevNode::m_lstVarSchemeElems, true, true, false, Order::Append,
                            L"\nСпецификация: Нет схемных элементов различного назначения"},
                           Run<CInsertVarSchemeElemDialog, SameSchemeData>};
  return c;
}
const Collector& MountElems() {
  static const Collector c{{Filter(kWiringAccessorePurpose, kWiringAccessoreGroup), true, false,
                            &SpecDevNode::m_lstMountElems, true, false, true, Order::Mount,
                            L"\nСпецификация: Нет монтажных элементов"},
                           Run<CInsertWiringAccessoreDialog, SameElemData>};
  return c;
}
const Collector& Commuts() {
  static const Collector c{{Filter(kScheme, L"Аппарат защиты и управления"), true, true, &SpecDevNode::m_lstCommuts,
                            false, true, false, Order::Append, L"\nСпецификация: Нет коммутаторов"},
                           Run<CInsertCommutDialog, SameCommut>};
  return c;
}
const Collector& Leps() {
  static const Collector c{{Filter(kScheme, L"Соединение"), true, true, &SpecDevNode::m_lstConnections, true, false,
                            false, Order::Lep, L"\nСпецификация: Нет кабелей и проводов"},
                           Run<CInsertConnectionDialog, SameConnection>};
  return c;
}

ElemFilterTexts DeviceFilter() { return Filter(kScheme, kDistribDevGroup); }
ElemFilterTexts ReceiverFilter() {
  ElemFilterTexts filter = Filter(kScheme, kReceiverGroup);
  filter.role = kReceiverGroup;
  return filter;
}

void CollectDevices(resbuf* elems, SpecDevList& devices, CDeferredRows* deferred);
void CollectReceivers(resbuf* elems, SpecCollection& c);

}  // namespace

SpecRows GetSpecConverterList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                              SpecDevList& devices) {
  return Converters()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecSourceList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                           SpecDevList& devices) {
  return Sources()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecMeasureTransfList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                  SpecDevList& devices) {
  return MeasureTransfs()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecCabelSupportList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                 SpecDevList& devices) {
  return CabelSupports()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecVarSchemeElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                                  SpecDevList& devices) {
  return VarSchemeElems()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecMountElemList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                              SpecDevList& devices) {
  return MountElems()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecCommutList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss,
                           SpecDevList& devices) {
  return Commuts()(dbs, composeMode, ss, devices);
}

SpecRows GetSpecLepList(std::vector<NcDbDatabase*> dbs, int composeMode, int, const ads_name ss, SpecDevList& devices) {
  return Leps()(dbs, composeMode, ss, devices);
}

// ---- Devices, receivers, merging ---------------------------------------------------------------------------

namespace {

// A device's holder is what the merging compares of it (its probe and shown flags) until the merge, and
// read whole then when deferred; at once otherwise.
void ReadDeviceWhole(CElemInsertDialog& h, NcDbObjectId id) {
  static_cast<CInsertDistribDevDialog&>(h).CSchemeElemInsertDialog::ReadElemData(id, id, true);
}

void CollectDevices(resbuf* elems, SpecDevList& devices, CDeferredRows* deferred) {
  if (!elems) {
    ncutPrintf(L"\nСпецификация: Нет РУ");
    return;
  }
  CInsertDistribDevDialog probe;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (id.isNull()) continue;
    CElemRecordSet(id).GetInt(L"KVE_CONDITION", 68, probe.m_bDesigned);
    if (!probe.m_bDesigned) continue;
    auto node = std::make_unique<SpecDevNode>();
    if (deferred) {
      static const int kDevices = 0;
      deferred->AddShared(*node, id, &kDevices, probe, &ReadDeviceWhole);
    } else {
      auto* holder = new CInsertDistribDevDialog();
      ViewRow(*node, holder);
      ReadDeviceWhole(*holder, id);
    }
    AddElemPolusCount(*node, rb->resval.rlname);
    AddElemDesignation(*node, rb->resval.rlname);
    CopyEName(node->m_enDevice, rb->resval.rlname);
    node->m_bHasExtents = GetEntExtents(id, node->m_ptMin, node->m_ptMax);
    devices.push_back(std::move(node));
  }
  FreeRb(elems);
}

void CollectReceivers(resbuf* elems, SpecCollection& c) {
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

}  // namespace

void CollectSpecDevices(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecDevList& devices) {
  CollectDevices(GetElemList(dbs, ss, true, 1, DeviceFilter(), false, {}), devices, nullptr);
}

void CollectSpecReceivers(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecCollection& c) {
  CollectReceivers(GetElemList(dbs, ss, true, 1, ReceiverFilter(), false, {}), c);
}

namespace {

// The merging; the devices merged into others stay in the list.
void MergeDevices(SpecDevList& devices, SpecDevList& merged) {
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

}  // namespace

void MergeSpecDevices(SpecDevList& devices, SpecDevList& merged) {
  MergeDevices(devices, merged);
  devices.clear();
}

void CollectSpecification(const std::vector<NcDbDatabase*>& dbs, int composeMode, int, const ads_name ss,
                          SpecCollection& c) {
  // The kinds in the order of a run, their lists found in one walk of the drawings: nothing the run does
  // changes what they hold.
  const Collector* kinds[] = {&Sources(), &Converters(), &VarSchemeElems(), &MeasureTransfs(),
                              &MountElems(), &CabelSupports(), &Commuts(), &Leps()};
  SpecRows* rows[] = {&c.sources, &c.converters, &c.varSchemeElems, &c.measureTransfs,
                      &c.mountElems, &c.cabelSupports, &c.commuts, &c.connections};
  std::vector<ElemListFilter> filters = {{true, DeviceFilter()}};
  for (const Collector* k : kinds) filters.push_back({k->kind.embedded, k->kind.filter});
  filters.push_back({true, ReceiverFilter()});
  std::vector<resbuf*> lists = GetElemLists(dbs, ss, 1, filters, false, {});
  CDeferredRows deferred;
  CollectDevices(lists.front(), c.devices, &deferred);
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    *rows[i] = (*kinds[i])(lists[i + 1], composeMode, c.devices, deferred);
  CollectReceivers(lists.back(), c);
  MergeDevices(c.devices, c.merged);
  deferred.Complete(c.merged);
  deferred.Disown();
  c.devices.clear();
}
