#include "drawingdata/ElemSelection.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

#include "drawingdata/ElemEntityRead.h"
#include "drawingdata/ElemFilterRows.h"
#include "drawingdata/ElemLists.h"
#include "drawingdata/ElemSpaceEntities.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

// The per-entity test of the collector, with what its list holds so far.
class CElemFilter {
 public:
  CElemFilter(bool embedded, int mode, const ElemFilterTable& table, bool visibleOnly,
            const std::vector<CString>& docNames)
      : m_embedded(embedded), m_mode(mode), m_rules(table), m_visibleOnly(visibleOnly), m_docNames(docNames) {}
  // Hands each entity to visit(list, ...) as it joins the list, instead of listing it.
  void VisitInstead(const ElemListVisit* visit, std::size_t list) {
    m_visit = visit;
    m_list = list;
  }

  // Goes on from a list made before (its entities are held for the modes that take each once).
  void Adopt(resbuf* list) {
    FreeRb(m_head);
    m_head = list;
    m_tail = nullptr;
    m_held.Clear();
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      m_tail = rb;
      if (rb->restype == RTENAME) m_held.Insert(IdFromEName(rb->resval.rlname));
    }
  }
  void Filter(NcDbObjectId id) { Filter(id, ElemEntityRole(id)); }
  // The same with what the entity's records say read already (by one walk for several collectors).
  // Gives the rows the entity itself was taken for (0 when not, or when a label stood for its element).
  int Filter(NcDbObjectId id, const ElemEntityRole& read) {
    if (read.role == -1) return 0;
    const bool label = read.role == 1;
    const LabelModeTake act = TakeInMode(m_mode, label);
    if (act == LabelModeTake::None) return 0;
    if (act == LabelModeTake::LabelledElement) {
      Take(read.elem, label, read.elem);
      return 0;
    }
    if (!PassesDocument(id) || !PassesVisibility(id)) return 0;
    const int rows = m_rules.Matching(read.Values());
    Append(id, rows, label, read.elem);
    if (m_embedded) FilterEmbedded(read.Embedded());
    return rows;
  }

  // The entries listed (or visited) so far.
  std::size_t Count() const { return m_count; }
  resbuf* Release() {
    resbuf* head = m_head;
    m_head = m_tail = nullptr;
    m_held.Clear();
    return head;
  }
  ~CElemFilter() { FreeRb(m_head); }

 private:
  // An entity other than the one filtered (a label's element) taken with its own identity record.
  void Take(NcDbObjectId taken, bool label, NcDbObjectId elem) {
    ElemIdentityRecs identity(taken);
    if (!identity.Any() || !PassesDocument(taken) || !PassesVisibility(taken)) return;
    Append(taken, CRecordRead(identity.old ? identity.oldId : identity.whatId), label, elem);
    if (!m_embedded) return;
    std::vector<EmbeddedElemValues> embedded;
    ReadEmbeddedValues(identity.recs, embedded);
    FilterEmbedded(embedded);
  }
  // The entity once for each row its identity record passes (a label of mode 4 followed by its element).
  void Append(NcDbObjectId taken, const CRecordRead& record, bool label, NcDbObjectId elem) {
    Append(taken, m_rules.Matching(record), label, elem);
  }
  void Append(NcDbObjectId taken, int matchingRows, bool label, NcDbObjectId elem) {
    const bool once = TakesEachOnce();
    for (int rows = matchingRows; rows > 0; --rows) {
      Append(taken, once);
      // The labelled element comes after each of its labels, whether the list holds it or not.
      if (m_mode == 4 && label) Append(elem, false);
    }
  }
  bool PassesDocument(NcDbObjectId id) const {
    if (m_docNames.empty()) return true;
    CString doc;
    if (!GetStringFromExtDic(id, L"KVE_DOCUMENT", 1, doc)) return false;
    return std::find(m_docNames.begin(), m_docNames.end(), doc) != m_docNames.end();
  }
  bool PassesVisibility(NcDbObjectId id) const {
    if (!m_visibleOnly) return true;
    CString layer;
    GetEntLayerName(layer, id);
    return IsLayerVisible(layer);
  }
  // The embedded elements of the tested entity, whether it matched or not; one without a KVE_WHAT is
  // compared with empty codes.
  template <class Embedded>
  void FilterEmbedded(const std::vector<Embedded>& embedded) {
    for (const Embedded& e : embedded)
      for (int rows = m_rules.Matching(e.values); rows > 0; --rows) Append(e.id, false);
  }
  void Append(NcDbObjectId id, bool once) {
    ads_name name;
    // An id without a name is never listed, so holding it changes nothing; one lookup of the set serves both.
    if (TakesEachOnce() && !m_held.Insert(id) && once) return;
    if (ncdbGetAdsName(name, id) != Nc::eOk) return;
    ++m_count;
    if (m_visit) {
      (*m_visit)(m_list, id, name);
      return;
    }
    resbuf* rb = ncutNewRb(RTENAME);
    ads_name_set(name, rb->resval.rlname);
    (m_tail ? m_tail->rbnext : m_head) = rb;
    m_tail = rb;
  }
  bool TakesEachOnce() const { return m_mode == 1 || m_mode == 4; }

  bool m_embedded;
  int m_mode;
  CElemFilterRows m_rules;
  bool m_visibleOnly;
  const std::vector<CString>& m_docNames;
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
  // The entities of the list, for the modes that take each once.
  CHeldIds m_held;
  const ElemListVisit* m_visit = nullptr;
  std::size_t m_list = 0;
  std::size_t m_count = 0;
};

bool ForEachSpaceEntity(NcDbDatabase* db, CElemFilter& collector) {
  return ForEachSpaceEntity(db, [&collector](NcDbObjectId id) { collector.Filter(id); });
}

bool SameText(const wchar_t* a, const wchar_t* b) { return a == b || (a && b && std::wcscmp(a, b) == 0); }

bool SameTexts(const ElemFilterTexts& a, const ElemFilterTexts& b) {
  return SameText(a.purpose, b.purpose) && SameText(a.group, b.group) && SameText(a.role, b.role) &&
         SameText(a.kind, b.kind) && SameText(a.cls, b.cls) && SameText(a.code7, b.code7) &&
         SameText(a.code8, b.code8);
}

// The object ids of a selection set's entities that pass valid(id).
template <class Valid>
std::vector<NcDbObjectId> SelectionObjectIds(const ads_name ss, Valid&& valid) {
  std::vector<NcDbObjectId> ids;
  std::int32_t len = 0;
  if (ncedSSLength(ss, &len) != RTNORM) return ids;
  for (std::int32_t i = 0; i < len; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) == RTNORM && ENameToId(ent, id) && valid(id)) ids.push_back(id);
  }
  return ids;
}

// The valid object ids of a selection set's entities.
std::vector<NcDbObjectId> SelectionObjectIds(const ads_name ss) {
  return SelectionObjectIds(ss, [](NcDbObjectId id) { return IsValidObjectId(id); });
}

std::vector<NcDbDatabase*> DrawingList(NcDbDatabase* db) {
  return db ? std::vector<NcDbDatabase*>{db} : std::vector<NcDbDatabase*>{};
}

}  // namespace

struct CEntityElemFilter::Impl {
  Impl(const ElemFilterTable& table, int mode, bool layerTest, bool embedded, std::vector<CString> names)
      : docNames(std::move(names)), filter(embedded, mode, table, layerTest, docNames) {}
  std::vector<CString> docNames;
  CElemFilter filter;
};

CEntityElemFilter::CEntityElemFilter(const ElemFilterTable& table, int mode, bool layerTest, bool embedded,
                                     std::vector<CString> docNames)
    : m_impl(std::make_unique<Impl>(table, mode, layerTest, embedded, std::move(docNames))) {}

CEntityElemFilter::~CEntityElemFilter() = default;

void CEntityElemFilter::Filter(NcDbObjectId id, resbuf*& result) {
  m_impl->filter.Adopt(result);
  m_impl->filter.Filter(id);
  result = m_impl->filter.Release();
}

void CEntityElemFilter::Filter(NcDbObjectId id, const CExtDicRecs& recs, resbuf*& result) {
  m_impl->filter.Adopt(result);
  m_impl->filter.Filter(id, ElemEntityRole(id, recs));
  result = m_impl->filter.Release();
}

void FilterElemList(NcDbObjectId id, const ElemFilterTable& table, int mode, bool layerTest, bool embedded,
                    const std::vector<CString>& docNames, resbuf*& result) {
  CEntityElemFilter(table, mode, layerTest, embedded, docNames).Filter(id, result);
}

resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, const std::vector<NcDbObjectId>& ids, bool embedded,
                    int mode, const ElemFilterTable& table, bool visibleOnly, const std::vector<CString>& docNames) {
  CElemFilter collector(embedded, mode, table, visibleOnly, docNames);
  if (!ids.empty()) {
    for (NcDbObjectId id : ids) collector.Filter(id);
    return collector.Release();
  }
  std::vector<NcDbDatabase*> drawings = dbs;
  if (drawings.empty()) drawings.push_back(ncdbHostApplicationServices()->workingDatabase());
  for (NcDbDatabase* db : drawings)
    if (!db || !ForEachSpaceEntity(db, collector)) return nullptr;
  return collector.Release();
}

resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, bool embedded, int mode,
                    const ElemFilterTexts& texts, bool visibleOnly, const std::vector<CString>& docNames) {
  std::vector<NcDbObjectId> ids;
  if (ss) {
    ids = SelectionObjectIds(ss);
    // Callers strip or erase what comes back: a pick with nothing usable must not stand for every element.
    if (ids.empty()) return nullptr;
  }
  return GetElemList(dbs, ids, embedded, mode, MakeElemFilterTable(texts), visibleOnly, docNames);
}

resbuf* GetElemList(NcDbDatabase* db, const ads_name ss, bool embedded, int mode, const ElemFilterTexts& texts,
                    bool visibleOnly, const std::vector<CString>& docNames) {
  return GetElemList(DrawingList(db), ss, embedded, mode, texts, visibleOnly, docNames);
}

resbuf* GetElemList(NcDbDatabase* db, const std::vector<NcDbObjectId>& ids, bool embedded, int mode,
                    const ElemFilterTexts& texts, bool visibleOnly, const std::vector<CString>& docNames) {
  return GetElemList(DrawingList(db), ids, embedded, mode, MakeElemFilterTable(texts), visibleOnly, docNames);
}

resbuf* GetElemList(NcDbDatabase* db, bool embedded, int mode, const ElemFilterTexts& texts, bool visibleOnly) {
  return GetElemList(DrawingList(db), nullptr, embedded, mode, texts, visibleOnly, {});
}

resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, bool embedded, int mode, const ElemFilterTexts& texts,
                    bool visibleOnly) {
  return GetElemList(dbs, nullptr, embedded, mode, texts, visibleOnly, {});
}

namespace {

// The walk of GetElemLists and VisitElemLists: false when a drawing's space cannot be read or a pick holds no
// valid entity.
bool WalkElemLists(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, int mode,
                   const std::vector<ElemListFilter>& filters, bool visibleOnly, const std::vector<CString>& docNames,
                   const ElemListVisit* visit, std::vector<std::unique_ptr<CElemFilter>>& collectors) {
  std::vector<NcDbObjectId> ids;
  if (ss) {
    ids = SelectionObjectIds(ss);
    if (ids.empty()) return false;
  }
  std::vector<ElemFilterTable> tables;
  for (const ElemListFilter& f : filters) tables.push_back(MakeElemFilterTable(f.texts));
  for (std::size_t i = 0; i < filters.size(); ++i) {
    collectors.push_back(std::make_unique<CElemFilter>(filters[i].embedded, mode, tables[i], visibleOnly, docNames));
    collectors.back()->VisitInstead(visit, i);
  }
  // What an entity's records say is read once for all the filters.
  const auto filterAll = [&collectors](NcDbObjectId id) {
    const ElemEntityRole read(id);
    for (auto& collector : collectors) collector->Filter(id, read);
  };
  if (!ids.empty()) {
    for (NcDbObjectId id : ids) filterAll(id);
    return true;
  }
  std::vector<NcDbDatabase*> drawings = dbs;
  if (drawings.empty()) drawings.push_back(ncdbHostApplicationServices()->workingDatabase());
  for (NcDbDatabase* db : drawings)
    if (!db || !ForEachSpaceEntity(db, filterAll)) return false;
  return true;
}

}  // namespace

std::vector<resbuf*> GetElemLists(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, int mode,
                                  const std::vector<ElemListFilter>& filters, bool visibleOnly,
                                  const std::vector<CString>& docNames) {
  std::vector<resbuf*> lists(filters.size(), nullptr);
  std::vector<std::unique_ptr<CElemFilter>> collectors;
  if (!WalkElemLists(dbs, ss, mode, filters, visibleOnly, docNames, nullptr, collectors)) return lists;
  for (std::size_t i = 0; i < filters.size(); ++i) lists[i] = collectors[i]->Release();
  return lists;
}

bool VisitElemLists(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, int mode,
                    const std::vector<ElemListFilter>& filters, bool visibleOnly, const std::vector<CString>& docNames,
                    const ElemListVisit& visit) {
  std::vector<std::unique_ptr<CElemFilter>> collectors;
  return WalkElemLists(dbs, ss, mode, filters, visibleOnly, docNames, &visit, collectors);
}

CElemListBatch::CElemListBatch(NcDbDatabase* db, std::vector<Filter> filters)
    : m_db(db), m_filters(std::move(filters)), m_lists(m_filters.size(), nullptr), m_walked(m_filters.size(), false),
      m_entries(m_filters.size()) {}

CElemListBatch::~CElemListBatch() {
  for (resbuf*& list : m_lists) FreeRb(list);
}

bool CElemListBatch::Unchanged() const {
  return m_db->changeCount() == m_changes && m_db->tilemode() == m_tilemode;
}

bool CElemListBatch::Walk(std::size_t from) {
  for (std::size_t i = 0; i < m_filters.size(); ++i) {
    FreeRb(m_lists[i]);
    m_walked[i] = false;
    m_entries[i].clear();
  }
  m_met.clear();
  std::vector<ElemFilterTable> tables;
  for (std::size_t i = from; i < m_filters.size(); ++i) tables.push_back(MakeElemFilterTable(m_filters[i].texts));
  std::vector<std::unique_ptr<CElemFilter>> collectors;
  std::vector<std::pair<CElemFilter*, Reader*>> each;
  const std::vector<CString> noDocuments;
  for (std::size_t i = from; i < m_filters.size(); ++i) {
    collectors.push_back(std::make_unique<CElemFilter>(m_filters[i].embedded, 0, tables[i - from], false, noDocuments));
    each.emplace_back(collectors.back().get(), m_filters[i].reader);
    if (m_filters[i].reader) m_filters[i].reader->Begin();
  }
  // A space that cannot be read is left to the lists of their own, which say so.
  const auto filterAll = [&](NcDbObjectId id) {
    if (const NcDbStub* stub = id.stub(); stub->index >= 0) {
      const auto n = static_cast<std::size_t>(stub->index);
      if (n / 64 >= m_met.size()) m_met.resize(std::max(n / 64 + 1, 2 * m_met.size()), 0);
      m_met[n / 64] |= std::uint64_t{1} << (n % 64);
    }
    const ElemEntityRole read(id);
    for (std::size_t k = 0; k < each.size(); ++k) {
      const auto& [collector, reader] = each[k];
      const std::size_t before = collector->Count();
      for (int rows = collector->Filter(id, read); reader && rows > 0; --rows)
        reader->Read(id, read.identity.recs, read.what);
      if (m_filters[from + k].picked && collector->Count() != before)
        m_entries[from + k].push_back({id, before, collector->Count() - before});
    }
  };
  if (!ForEachSpaceEntity(m_db, filterAll, false)) return false;
  for (std::size_t i = from; i < m_filters.size(); ++i) {
    m_lists[i] = collectors[i - from]->Release();
    m_walked[i] = true;
  }
  m_changes = m_db->changeCount();
  m_tilemode = m_db->tilemode();
  return true;
}

resbuf* CElemListBatch::List(bool embedded, const ElemFilterTexts& texts) {
  std::size_t i = 0;
  while (i < m_filters.size() && !(m_filters[i].embedded == embedded && SameTexts(m_filters[i].texts, texts))) ++i;
  if (!m_db || i == m_filters.size()) return GetElemList(m_db, embedded, 0, texts, false);
  if ((!m_walked[i] || !Unchanged()) && !Walk(i)) return GetElemList(m_db, embedded, 0, texts, false);
  return m_lists[i] ? nrx::copyChain(m_lists[i]) : nullptr;
}

resbuf* CElemListBatch::List(const ads_name ss, bool embedded, const ElemFilterTexts& texts) {
  const auto alone = [&] { return GetElemList(m_db, ss, embedded, 0, texts, false, {}); };
  std::size_t i = 0;
  while (i < m_filters.size() && !(m_filters[i].embedded == embedded && SameTexts(m_filters[i].texts, texts))) ++i;
  if (!m_db || !ss || i == m_filters.size() || !m_filters[i].picked) return alone();
  if ((!m_walked[i] || !Unchanged()) && !Walk(i)) return alone();
  // An entity the walk met is valid (not erased, the drawing unchanged since): the ids are not opened again.
  const std::vector<NcDbObjectId> ids = SelectionObjectIds(ss, [](NcDbObjectId id) { return !id.isNull(); });
  for (NcDbObjectId id : ids) {
    const NcDbStub* stub = id.stub();
    const auto n = static_cast<std::size_t>(stub->index);
    if (stub->database != m_db || stub->index < 0 || n / 64 >= m_met.size() || !(m_met[n / 64] >> (n % 64) & 1))
      return alone();
  }
  std::vector<const resbuf*> entries;
  for (const resbuf* rb = m_lists[i]; rb; rb = rb->rbnext) entries.push_back(rb);
  std::vector<const Entries*> byEntity;
  for (const Entries& e : m_entries[i]) byEntity.push_back(&e);
  std::sort(byEntity.begin(), byEntity.end(), [](const Entries* a, const Entries* b) { return a->entity < b->entity; });
  resbuf *head = nullptr, *tail = nullptr;
  for (NcDbObjectId id : ids) {
    const auto at = std::lower_bound(byEntity.begin(), byEntity.end(), id,
                                     [](const Entries* e, NcDbObjectId of) { return e->entity < of; });
    if (at == byEntity.end() || (*at)->entity != id) continue;
    for (std::size_t k = (*at)->first; k < (*at)->first + (*at)->count; ++k) {
      resbuf* copy = ncutNewRb(RTENAME);
      ads_name_set(entries[k]->resval.rlname, copy->resval.rlname);
      (head ? tail->rbnext : head) = copy;
      tail = copy;
    }
  }
  return head;
}

resbuf* GetElemList(CElemListBatch* batch, NcDbDatabase* db, bool embedded, const ElemFilterTexts& texts) {
  return batch && batch->Database() == db ? batch->List(embedded, texts) : GetElemList(db, embedded, 0, texts, false);
}

resbuf* CopyElemList(const resbuf* list) {
  resbuf *head = nullptr, *tail = nullptr;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    resbuf* copy = ncutNewRb(RTENAME);
    ads_name_set(rb->resval.rlname, copy->resval.rlname);
    (head ? tail->rbnext : head) = copy;
    tail = copy;
  }
  return head;
}

