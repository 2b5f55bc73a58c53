#include "reports/specification/SpecCollectors.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/ElemLists.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/Geometry.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/specification/SpecCounters.h"
#include "reports/specification/SpecDeferredRows.h"
#include "reports/specification/SpecDeviceMembership.h"
#include "reports/specification/SpecHolders.h"
#include "reports/specification/SpecListedElems.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

namespace {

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

void Insert(SpecRows& rows, std::unique_ptr<SumRecNode> row, SpecOrder order) {
  auto at = rows.end();
  if (order == SpecOrder::Mount)
    at = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return MountGoesBefore(*row->m_pElem, *r->m_pElem); });
  else if (order == SpecOrder::Lep)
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
  CString composition;  // a connection's designation with its conductor composition
  std::size_t designationAt = 0, designationLength = 0;  // in the run's texts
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
      ReadSpecProbe(m_scratch, recs);
      recs.EndTrace();
      if (Skipped(m_scratch)) return;
      m.probe = &m_probes.template Share<H>(id, m_key, recs);
      Count(m, name, recs);
    }
    ads_name_set(name, m.name);
    if (m_composeMode != 1) m.place = SpecElemPlace(name);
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
      row->m_strComposition = m.composition;
      const NcDbObjectId id = IdFromEName(m.name);
      if (m.own) {
        // The whole probe is the row's holder as its own read would make it.
        ViewSpecRow(*row, m.own.release());
      } else if (m_deferred && target != &result) {
        m_deferred->View(*row, id, *m.probe);
      } else {
        ViewSpecRow(*row, new H());
        ReadSpecWhole<H>(*row->m_pElem, id);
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
    if constexpr (std::is_base_of_v<CInsertConnectionDialog, H>) GetLepCompositionText(recs, name, true, m.composition);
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
    // Connections of one catalogue cable laid otherwise (cables per pole, cores by poles) are written apart.
    if (row.m_strComposition != m.composition) return false;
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

bool SameSchemeElem(const SumRecNode& row, const CSchemeElemInsertDialog& h) { return IsSameSpecSchemeElem(row, h); }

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

const SpecCollector& Converters() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, kConverterGroup), false, false, &SpecDevNode::m_lstConverters, false, true,
                            false, SpecOrder::Append, L"\nСпецификация: Нет преобразователей"},
                           Run<CInsertTransformeDialog, SameSchemeElem>};
  return c;
}
const SpecCollector& Sources() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, kSourceRole), false, false, &SpecDevNode::m_lstSources, false, true, false,
                            SpecOrder::Append, L"\nСпецификация: Нет источников"},
                           Run<CInsertSourceDialog, SameSchemeElem>};
  return c;
}
const SpecCollector& MeasureTransfs() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, kSpecScheme, L"Измерительный трансформатор"), true, false,
                            &SpecDevNode::m_lstMeasureTransfs, false, true, false, SpecOrder::Append,
                            L"\nСпецификация: Нет измерительных трансформаторов", true},
                           Run<CInsertVarSchemeElemDialog, SameMeasureTransf>};
  return c;
}
const SpecCollector& CabelSupports() {
  static const SpecCollector c{{SpecFilter(kCabelSupportPurpose, kCabelSupportGroup), true, false,
                            &SpecDevNode::m_lstCabelSupports, true, false, true, SpecOrder::Append,
                            L"\nСпецификация: Нет монтажных кабеленесущих элементов"},
                           Run<CInsertCabelSupportDialog, SameElemData>};
  return c;
}
const SpecCollector& VarSchemeElems() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, kSpecScheme, L"-Измерительный трансформатор"), true, false,
                            &SpecDevNode::m_lstVarSchemeElems, true, true, false, SpecOrder::Append,
                            L"\nСпецификация: Нет схемных элементов различного назначения"},
                           Run<CInsertVarSchemeElemDialog, SameSchemeData>};
  return c;
}
const SpecCollector& MountElems() {
  static const SpecCollector c{{SpecFilter(kWiringAccessorePurpose, kWiringAccessoreGroup), true, false,
                            &SpecDevNode::m_lstMountElems, true, false, true, SpecOrder::Mount,
                            L"\nСпецификация: Нет монтажных элементов"},
                           Run<CInsertWiringAccessoreDialog, SameElemData>};
  return c;
}
const SpecCollector& Commuts() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, L"Аппарат защиты и управления"), true, true, &SpecDevNode::m_lstCommuts,
                            false, true, false, SpecOrder::Append, L"\nСпецификация: Нет коммутаторов"},
                           Run<CInsertCommutDialog, SameCommut>};
  return c;
}
const SpecCollector& Leps() {
  static const SpecCollector c{{SpecFilter(kSpecScheme, L"Соединение"), true, true, &SpecDevNode::m_lstConnections, true, false,
                            false, SpecOrder::Lep, L"\nСпецификация: Нет кабелей и проводов"},
                           Run<CInsertConnectionDialog, SameConnection>};
  return c;
}

}  // namespace

SpecRows SpecCollector::operator()(const std::vector<NcDbDatabase*>& dbs, int composeMode, const ads_name ss,
                                   SpecDevList& devices) const {
  std::unique_ptr<CCollectorRun> run = Start(composeMode, nullptr);
  if (!VisitElemLists(dbs, ss, 1, {{kind.embedded, kind.filter}}, false, {},
                      [&run](std::size_t, NcDbObjectId id, const ads_name name) { run->Meet(id, name); }))
    run->Forget();
  return run->Rows(devices);
}

const SpecRunKinds& SpecRunCollectors() {
  static const SpecRunKinds run = {&Sources(),    &Converters(),    &VarSchemeElems(), &MeasureTransfs(),
                                   &MountElems(), &CabelSupports(), &Commuts(),        &Leps()};
  return run;
}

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

