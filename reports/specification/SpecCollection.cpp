#include "reports/specification/SpecCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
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
    std::wstring key;
    StartKey(collector, key);
    return key;
  }
  static void StartKey(const void* collector, std::wstring& key) {
    key.assign(reinterpret_cast<const wchar_t*>(&collector), sizeof collector / sizeof(wchar_t));
  }

  // The shared holder of the answers key names (KeyOf the collector, then the trace of the probe's reads), made
  // from the element the first time; recs are the element's, their trace ended.
  template <class H>
  H& Share(NcDbObjectId id, const std::wstring& key, CElemRecordSet& recs) {
    auto [it, added] = m_shared.try_emplace(key);
    if (added) {
      auto holder = std::make_unique<H>();
      ReadProbe(*holder, recs);
      ReadShownFlags(*holder, id);
      it->second = std::move(holder);
    }
    return static_cast<H&>(*it->second);
  }
  // The row of the element views a shared holder until the merge.
  template <class H>
  void View(SumRecNode& row, NcDbObjectId id, H& shared, ReadFn read = &ReadWhole<H>) {
    ViewRow(row, &shared);
    m_rows.emplace(&row, Row{id, read, &Make<H>});
  }
  // The row of the element views the shared holder of the collector for its answers, the probe read from the
  // element for them.
  template <class H>
  void AddShared(SumRecNode& row, NcDbObjectId id, const void* collector, H& probe, ReadFn read = &ReadWhole<H>) {
    std::wstring key = KeyOf(collector);
    CElemRecordSet recs(id, &key);
    ReadProbe(probe, recs);
    recs.EndTrace();
    View(row, id, Share<H>(id, key, recs), read);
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

  // The keys are long (every text an element gave): hashed eight bytes at a step.
  struct KeyHash {
    std::size_t operator()(const std::wstring& key) const {
      const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
      std::size_t n = key.size() * sizeof(wchar_t);
      std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
      for (; n >= 8; bytes += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
      }
      for (; n > 0; ++bytes, --n) h = (h ^ *bytes) * 0x100000001B3ull;
      return static_cast<std::size_t>(h ^ (h >> 32));
    }
  };
  std::unordered_map<std::wstring, std::unique_ptr<CElemInsertDialog>, KeyHash> m_shared;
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

// An element of a collector's list as the walk met it: what its row needs, read while the walk had the
// element's records at hand, so that the rows are made after the walk (once the devices are known) without
// meeting the element again.
template <class H>
struct MetElem {
  ads_name name;
  ElemPlace place;
  // The shared holder of the element's answers, or the element's own whole probe.
  H* probe = nullptr;
  std::unique_ptr<H> own;
  int count = 0;       // pieces, per pole where counted so
  double length = 0;   // by conductors
  std::size_t designationAt = 0, designationLength = 0;  // in the run's texts
};

// One collector's run: Meet at each element of its list in the walk, then Rows.
class CCollectorRun {
 public:
  virtual ~CCollectorRun() = default;
  virtual void Meet(NcDbObjectId id, const ads_name name) = 0;
  // The walk failed: nothing met stands.
  virtual void Forget() = 0;
  // The rows of the elements met, the devices' lists taking theirs; the kind's message when none was listed.
  virtual SpecRows Rows(SpecDevList& devices) = 0;
};

// A run of the collector's kind. Every probe but a whole one is read with its trace and named by the holder
// shared for its answers (the run's own when the collector runs alone), which its tests read
// after the walk; the rows of devices' lists view the shared holders until the merge when deferred.
template <class H, class Same>
class CKindRun final : public CCollectorRun {
 public:
  CKindRun(const CollectorKind& kind, Same same, int composeMode, CDeferredRows* deferred)
      : m_kind(kind), m_same(same), m_composeMode(composeMode), m_deferred(deferred),
        m_probes(deferred ? *deferred : m_ownProbes) {}

  void Meet(NcDbObjectId id, const ads_name name) override {
    m_listed = true;
    if (id.isNull()) return;
    MetElem<H> m;
    if (m_kind.wholeProbe) {
      m.own = std::make_unique<H>();
      m.own->ReadElemData(id, id, true);
      if (Skipped(*m.own)) return;
      m.probe = m.own.get();
      CElemRecordSet recs(id);
      Count(m, name, recs);
    } else {
      // The scratch probe takes the numbers Skipped looks at; its texts are read only into a new shared holder.
      CDeferredRows::StartKey(&m_kind, m_key);
      CElemRecordSet recs(id, &m_key);
      recs.TraceTextsOnly();
      ReadProbe(m_scratch, recs);
      recs.EndTrace();
      if (Skipped(m_scratch)) return;
      m.probe = &m_probes.template Share<H>(id, m_key, recs);
      Count(m, name, recs);
    }
    ads_name_set(name, m.name);
    if (m_composeMode != 1) m.place = PlaceOf(name);
    m_met.push_back(std::move(m));
  }

  void Forget() override {
    m_said.clear();
    m_met.clear();
    m_texts.clear();
    m_listed = false;
  }

  SpecRows Rows(SpecDevList& devices) override {
    SpecRows result;
    if (!m_listed) {
      ncutPrintf(m_kind.none);
      return result;
    }
    const CDevicePlaces places(devices, m_kind.extentsOnly);
    for (MetElem<H>& m : m_met) {
      SpecRows* target = &result;
      if (m_composeMode != 1) {
        if (SpecDevNode* dev = places.LastHolding(m.place)) target = &((*dev).*m_kind.list);
      }
      auto equal = std::find_if(target->begin(), target->end(), [&](const auto& row) { return Equal(*row, m); });
      if (equal != target->end()) {
        Add(**equal, m);
        continue;
      }
      auto row = std::make_unique<SumRecNode>();
      Add(*row, m);
      const NcDbObjectId id = IdFromEName(m.name);
      if (m.own) {
        // The whole probe is the row's holder as its own read would make it.
        ViewRow(*row, m.own.release());
      } else if (m_deferred && target != &result) {
        m_deferred->View(*row, id, *m.probe);
      } else {
        ViewRow(*row, new H());
        Holder<H>::Read(*row->m_pElem, id);
      }
      Insert(*target, std::move(row), m_kind.order);
    }
    Forget();
    return result;
  }

 private:
  // What the element adds to its row, from the records its probe opened.
  void Count(MetElem<H>& m, const ads_name name, CElemRecordSet& recs) {
    if (m_kind.length) m.length = ElemLength(name, recs);
    if (m_kind.poles) m.count += ElemPolusCount(name, recs);
    if (m_kind.count) m.count += ElemPieceCount(recs);
    const CString designation = ElemDesignation(recs);
    m.designationAt = m_texts.size();
    m.designationLength = static_cast<std::size_t>(designation.GetLength());
    m_texts.append(designation.GetString(), m.designationLength);
  }
  // The test of the row and the element. A shared probe is tested once against each holder a row views: the
  // test reads nothing of the row but its holder, and neither changes while the rows are made.
  bool Equal(const SumRecNode& row, const MetElem<H>& m) {
    if (m.own) return m_same(row, *m.probe);
    const auto [it, added] = m_said.try_emplace({row.m_pElem, m.probe}, false);
    if (added) it->second = m_same(row, *m.probe);
    return it->second;
  }
  void Add(SumRecNode& row, const MetElem<H>& m) const {
    if (m_kind.length) row.m_dQuantity += m.length;
    row.m_nCount += m.count;
    AddElemDesignation(row, std::wstring_view(m_texts).substr(m.designationAt, m.designationLength));
  }

  const CollectorKind& m_kind;
  Same m_same;
  int m_composeMode;
  CDeferredRows* m_deferred;
  CDeferredRows m_ownProbes;
  CDeferredRows& m_probes;
  H m_scratch;
  std::wstring m_key;
  std::vector<MetElem<H>> m_met;
  std::wstring m_texts;  // the designations met, one after another
  bool m_listed = false;
  struct PairHash {
    std::size_t operator()(const std::pair<const void*, const void*>& p) const {
      const auto a = reinterpret_cast<std::uintptr_t>(p.first), b = reinterpret_cast<std::uintptr_t>(p.second);
      return std::hash<std::uintptr_t>()(a * 0x9E3779B97F4A7C15u ^ b);
    }
  };
  std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> m_said;
};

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

// Each collector: what it gathers, and the run of its holder and equality test.
struct Collector {
  CollectorKind kind;
  std::unique_ptr<CCollectorRun> (*make)(const CollectorKind& kind, int composeMode, CDeferredRows* deferred);

  std::unique_ptr<CCollectorRun> Start(int composeMode, CDeferredRows* deferred) const {
    return make(kind, composeMode, deferred);
  }
  // The collector on its own: its list walked for it alone.
  SpecRows operator()(const std::vector<NcDbDatabase*>& dbs, int composeMode, const ads_name ss,
                      SpecDevList& devices) const {
    std::unique_ptr<CCollectorRun> run = Start(composeMode, nullptr);
    if (!VisitElemLists(dbs, ss, 1, {{kind.embedded, kind.filter}}, false, {},
                        [&run](std::size_t, NcDbObjectId id, const ads_name name) { run->Meet(id, name); }))
      run->Forget();
    return run->Rows(devices);
  }
};

template <class H, auto Same>
std::unique_ptr<CCollectorRun> Run(const CollectorKind& kind, int composeMode, CDeferredRows* deferred) {
  return std::make_unique<CKindRun<H, decltype(Same)>>(kind, Same, composeMode, deferred);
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

// The entities of a list, as the walk gave them.
struct Listed {
  NcDbObjectId id;
  ads_name name;
};
using ListedElems = std::vector<Listed>;

void Append(ListedElems& list, NcDbObjectId id, const ads_name name) {
  Listed& l = list.emplace_back();
  l.id = id;
  ads_name_set(name, l.name);
}

// The list of one filter (none when the walk failed).
ListedElems ListOf(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, const ElemFilterTexts& filter) {
  ListedElems listed;
  if (!VisitElemLists(dbs, ss, 1, {{true, filter}}, false, {},
                      [&listed](std::size_t, NcDbObjectId id, const ads_name name) { Append(listed, id, name); }))
    listed.clear();
  return listed;
}

void CollectDevices(const ListedElems& elems, SpecDevList& devices, CDeferredRows* deferred);
void CollectReceivers(const ListedElems& elems, SpecCollection& c);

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

void CollectDevices(const ListedElems& elems, SpecDevList& devices, CDeferredRows* deferred) {
  if (elems.empty()) {
    ncutPrintf(L"\nСпецификация: Нет РУ");
    return;
  }
  CInsertDistribDevDialog probe;
  for (const Listed& elem : elems) {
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
      ViewRow(*node, holder);
      ReadDeviceWhole(*holder, id);
    }
    AddElemPolusCount(*node, elem.name);
    AddElemDesignation(*node, elem.name);
    CopyEName(node->m_enDevice, elem.name);
    node->m_bHasExtents = GetEntExtents(id, node->m_ptMin, node->m_ptMax);
    devices.push_back(std::move(node));
  }
}

void CollectReceivers(const ListedElems& elems, SpecCollection& c) {
  if (elems.empty()) {
    ncutPrintf(L"\nСпецификация: Нет электроприёмников");
    return;
  }
  CInsertReceiverDialog probe;
  for (const Listed& elem : elems) {
    const NcDbObjectId id = elem.id;
    if (id.isNull()) continue;
    probe.ReadElemData(id, id, true);
    if (!probe.m_bDesigned || probe.m_nCalcGroupLoad != 0) continue;
    if (probe.m_sKind == kLuminaireKind) {
      AddReceiverRow(c.luminaires, probe, id, elem.name);
      AddLampRow(c.lamps, probe, id);
    } else {
      AddReceiverRow(c.receivers, probe, id, elem.name);
    }
  }
}

}  // namespace

void CollectSpecDevices(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecDevList& devices) {
  CollectDevices(ListOf(dbs, ss, DeviceFilter()), devices, nullptr);
}

void CollectSpecReceivers(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, SpecCollection& c) {
  CollectReceivers(ListOf(dbs, ss, ReceiverFilter()), c);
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
  // The kinds in the order of a run, their lists found in one walk of the drawings (nothing the run does
  // changes what they hold); each kind reads its elements as the walk meets them.
  const Collector* kinds[] = {&Sources(), &Converters(), &VarSchemeElems(), &MeasureTransfs(),
                              &MountElems(), &CabelSupports(), &Commuts(), &Leps()};
  SpecRows* rows[] = {&c.sources, &c.converters, &c.varSchemeElems, &c.measureTransfs,
                      &c.mountElems, &c.cabelSupports, &c.commuts, &c.connections};
  constexpr std::size_t kKinds = std::size(kinds);
  std::vector<ElemListFilter> filters = {{true, DeviceFilter()}};
  for (const Collector* k : kinds) filters.push_back({k->kind.embedded, k->kind.filter});
  filters.push_back({true, ReceiverFilter()});
  CDeferredRows deferred;
  std::unique_ptr<CCollectorRun> runs[kKinds];
  for (std::size_t i = 0; i < kKinds; ++i) runs[i] = kinds[i]->Start(composeMode, &deferred);
  ListedElems devices, receivers;
  const auto meet = [&](std::size_t list, NcDbObjectId id, const ads_name name) {
    if (list == 0 || list == kKinds + 1) Append(list == 0 ? devices : receivers, id, name);
    else runs[list - 1]->Meet(id, name);
  };
  if (!VisitElemLists(dbs, ss, 1, filters, false, {}, meet)) {
    devices.clear();
    receivers.clear();
    for (auto& run : runs) run->Forget();
  }
  CollectDevices(devices, c.devices, &deferred);
  for (std::size_t i = 0; i < kKinds; ++i) *rows[i] = runs[i]->Rows(c.devices);
  CollectReceivers(receivers, c);
  MergeDevices(c.devices, c.merged);
  deferred.Complete(c.merged);
  deferred.Disown();
  c.devices.clear();
}
