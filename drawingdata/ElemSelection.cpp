#include "drawingdata/ElemSelection.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemLists.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

// The KVE_WHAT codes a filter row compares, by column.
constexpr int kComparedCodes[] = {1, 2, 3, 4, 6, 7};

bool RowInUse(const ElemFilterTable& table, int row) { return table[row][1] != L"-"; }

// One column of a filter row, its comma list split once.
struct ColumnRule {
  bool all = true;
  bool negate = false;
  std::vector<std::wstring> items;

  explicit ColumnRule(const wchar_t* column) {
    if (!column || !*column) return;
    all = false;
    negate = column[0] == L'-';
    resbuf* list = SplitString(column + (negate ? 1 : 0), L',');
    for (const resbuf* rb = list; rb; rb = rb->rbnext) items.emplace_back(rb->resval.rstring);
    ncutRelRb(list);
  }
  bool Matches(const wchar_t* value) const {
    if (all) return true;
    bool found = false;
    for (const std::wstring& item : items)
      // Most items differ from the value at its first letter.
      if (item.c_str()[0] == value[0] && std::wcscmp(item.c_str(), value) == 0) {
        found = true;
        break;
      }
    return found != negate;
  }
};

// The values of an identity record that the filter rows compare.
void ReadComparedValues(const CRecordRead& record, CString (&values)[6]) { record.GetStrings(kComparedCodes, values); }

// The rows in use of a filter table with their compared columns.
class RowRules {
 public:
  explicit RowRules(const ElemFilterTable& table) {
    for (int row = 1; row < 30; ++row) {
      if (!RowInUse(table, row)) continue;
      // Only the columns that name values are kept, each with the place of its value.
      std::vector<std::pair<int, ColumnRule>> columns;
      for (int i = 0; i < 6; ++i) {
        ColumnRule rule(table[row][kComparedCodes[i]]);
        if (!rule.all) columns.emplace_back(i, std::move(rule));
      }
      m_rows.push_back(std::move(columns));
    }
  }
  // How many rows the identity record's values pass.
  int Matching(const CRecordRead& record) const {
    if (m_rows.empty()) return 0;
    CString values[6];
    ReadComparedValues(record, values);
    return Matching(values);
  }
  // The same over the compared values read already.
  template <class Text>
  int Matching(const Text (&values)[6]) const {
    int rows = 0;
    for (const auto& columns : m_rows) {
      bool all = true;
      for (std::size_t i = 0; i < columns.size() && all; ++i)
        all = columns[i].second.Matches(values[columns[i].first]);
      rows += all ? 1 : 0;
    }
    return rows;
  }

 private:
  std::vector<std::vector<std::pair<int, ColumnRule>>> m_rows;
};

// The identity records of an entity, found with its extension dictionary opened once: "WHAT" of older
// drawings when present, else KVE_WHAT.
struct Identity {
  // The entity's extension dictionary: opened here, or held open by the caller.
  std::optional<CExtDicRecs> own;
  const CExtDicRecs& recs;
  NcDbObjectId oldId, whatId;
  bool old = false, what = false;

  explicit Identity(NcDbObjectId id) : own(std::in_place, id), recs(*own) { Find(); }
  explicit Identity(const CExtDicRecs& open) : recs(open) { Find(); }
  void Find() {
    old = recs.FindKey(L"WHAT", oldId);
    what = recs.Find(L"KVE_WHAT", whatId);
  }
  bool Any() const { return old || what; }
};

// An embedded element with copies of the compared values of its KVE_WHAT record.
struct EmbeddedValues {
  NcDbObjectId id;
  CString values[6];

  void Read(NcDbObjectId whatId) { ReadComparedValues(CRecordRead(whatId), values); }
};

// The same with the record kept open and its values read where it keeps them, while nothing changes the
// drawing (the filters of one entity).
struct EmbeddedTexts {
  NcDbObjectId id;
  std::unique_ptr<CRecordRead> what;
  const wchar_t* values[6];

  void Read(NcDbObjectId whatId) {
    what = std::make_unique<CRecordRead>(whatId);
    what->GetTexts(kComparedCodes, values);
  }
};

// The embedded elements of the entity whose extension dictionary is open, in order, with their values.
template <class Embedded>
void ReadEmbeddedValues(const CExtDicRecs& recs, std::vector<Embedded>& out) {
  ForEachEmbedElem(recs.Dict(), [&out](NcDbObjectId id) {
    Embedded& e = out.emplace_back();
    e.id = id;
    // An embedded element is compared by its KVE_WHAT alone.
    const CExtDicRecs own(id);
    NcDbObjectId whatId;
    own.Find(L"KVE_WHAT", whatId);
    e.Read(whatId);
  });
}

// The ids a list holds, for the modes that take each entity once: a bit for each entity name of a drawing
// (its number there), with no node made per id (one is held for nearly every entity listed).
class CHeldIds {
 public:
  // False when the id is held already; a null id is never held.
  bool Insert(NcDbObjectId id) {
    const NcDbStub* stub = id.stub();
    if (!stub || stub->index < 0) return true;
    std::vector<std::uint64_t>& bits = Bits(stub->database);
    const auto i = static_cast<std::size_t>(stub->index);
    if (i / 64 >= bits.size()) bits.resize(std::max(i / 64 + 1, 2 * bits.size()), 0);
    std::uint64_t& word = bits[i / 64];
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (word & bit) return false;
    word |= bit;
    return true;
  }
  void Clear() { m_drawings.clear(); }

 private:
  std::vector<std::uint64_t>& Bits(const NcDbDatabase* db) {
    for (auto& [drawing, bits] : m_drawings)
      if (drawing == db) return bits;
    return m_drawings.emplace_back(db, std::vector<std::uint64_t>()).second;
  }

  // Mostly one drawing; a list over several holds the names of each apart.
  std::deque<std::pair<const NcDbDatabase*, std::vector<std::uint64_t>>> m_drawings;
};

// What every filter reads of an entity first: its identity records and its role as element or label (-1
// also for an entity with neither record).
struct EntityRole {
  Identity identity;
  CRecordRead what;
  NcDbObjectId elem;
  int role = -1;

  explicit EntityRole(NcDbObjectId id) : identity(id), what(identity.whatId) { Read(id); }
  // The same through the entity's extension dictionary held open by the caller.
  EntityRole(NcDbObjectId id, const CExtDicRecs& open) : identity(open), what(identity.whatId) { Read(id); }
  void Read(NcDbObjectId id) {
    if (!identity.Any()) return;
    int code60 = 0;
    // Where KVE_WHAT holds the compared values, they are read in the walk of it that finds the role.
    if (identity.old) {
      what.GetInt(60, code60);
    } else {
      what.GetTextsAndInt(kComparedCodes, m_values, 60, code60);
      m_valuesRead = true;
    }
    role = GetLabelElem(id, code60, what, elem);
  }
  // The compared values of the identity record ("WHAT" when present), read at the first ask for all the
  // filters that test the entity, where the record keeps them: it stays open while the entity is tested.
  const wchar_t* const (&Values() const)[6] {
    if (!m_valuesRead) {
      if (identity.old) m_old.emplace(identity.oldId);
      (m_old ? *m_old : what).GetTexts(kComparedCodes, m_values);
      m_valuesRead = true;
    }
    return m_values;
  }
  // Its embedded elements with their values, read at the first ask for all the filters that take them.
  const std::vector<EmbeddedTexts>& Embedded() const {
    if (!m_embeddedRead) {
      ReadEmbeddedValues(identity.recs, m_embedded);
      m_embeddedRead = true;
    }
    return m_embedded;
  }

 private:
  mutable std::optional<CRecordRead> m_old;
  mutable const wchar_t* m_values[6] = {};
  mutable bool m_valuesRead = false;
  mutable std::vector<EmbeddedTexts> m_embedded;
  mutable bool m_embeddedRead = false;
};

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
  void Filter(NcDbObjectId id) { Filter(id, EntityRole(id)); }
  // The same with what the entity's records say read already (by one walk for several collectors).
  // Gives the rows the entity itself was taken for (0 when not, or when a label stood for its element).
  int Filter(NcDbObjectId id, const EntityRole& read) {
    if (read.role == -1) return 0;
    const bool label = read.role == 1;
    if ((m_mode == 0 && label) || (m_mode == 2 && !label)) return 0;
    if (m_mode == 1 && label) {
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
    Identity identity(taken);
    if (!identity.Any() || !PassesDocument(taken) || !PassesVisibility(taken)) return;
    Append(taken, CRecordRead(identity.old ? identity.oldId : identity.whatId), label, elem);
    if (!m_embedded) return;
    std::vector<EmbeddedValues> embedded;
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
  RowRules m_rules;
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

// Walks the space TILEMODE names, fn(id) for every entity that is not erased; false (after the alert, when
// alert) when the space cannot be read.
template <class Fn>
bool FilterSpace(NcDbDatabase* db, Fn&& fn, bool alert = true, NcDbObjectId* spaceId = nullptr) {
  NcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    if (alert) ncedAlert(L"GetElemList: Ошибка при возврате указателя на таблицу блоков");
    return false;
  }
  NcDbBlockTableRecord* space = nullptr;
  const Nc::ErrorStatus es =
      table->getAt(db->tilemode() ? L"*Model_Space" : L"*Paper_Space", space, NcDb::kForRead);
  table->close();
  NcDbBlockTableRecordIterator* it = nullptr;
  if (es != Nc::eOk || space->newIterator(it) != Nc::eOk) {
    if (alert) ncedAlert(L"GetElemList: Ошибка при возврате указателя на итератор таблицы блоков");
    if (es == Nc::eOk) space->close();
    return false;
  }
  if (spaceId) *spaceId = space->objectId();
  space->close();
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk && !id.isErased()) fn(id);
  }
  delete it;
  return true;
}

bool FilterSpace(NcDbDatabase* db, CElemFilter& collector) {
  return FilterSpace(db, [&collector](NcDbObjectId id) { collector.Filter(id); });
}

bool SameText(const wchar_t* a, const wchar_t* b) { return a == b || (a && b && std::wcscmp(a, b) == 0); }

bool SameTexts(const ElemFilterTexts& a, const ElemFilterTexts& b) {
  return SameText(a.purpose, b.purpose) && SameText(a.group, b.group) && SameText(a.role, b.role) &&
         SameText(a.kind, b.kind) && SameText(a.cls, b.cls) && SameText(a.code7, b.code7) &&
         SameText(a.code8, b.code8);
}

// The object ids of a selection set's entities that pass valid(id).
template <class Valid>
std::vector<NcDbObjectId> SelectionIds(const ads_name ss, Valid&& valid) {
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
std::vector<NcDbObjectId> SelectionIds(const ads_name ss) {
  return SelectionIds(ss, [](NcDbObjectId id) { return IsValidObjectId(id); });
}

std::vector<NcDbDatabase*> DrawingList(NcDbDatabase* db) {
  return db ? std::vector<NcDbDatabase*>{db} : std::vector<NcDbDatabase*>{};
}

}  // namespace

bool MatchFilterValue(const wchar_t* value, const wchar_t* cell) { return ColumnRule(cell).Matches(value ? value : L""); }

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
  m_impl->filter.Filter(id, EntityRole(id, recs));
  result = m_impl->filter.Release();
}

void FilterElemList(NcDbObjectId id, const ElemFilterTable& table, int mode, bool layerTest, bool embedded,
                    const std::vector<CString>& docNames, resbuf*& result) {
  CEntityElemFilter(table, mode, layerTest, embedded, docNames).Filter(id, result);
}

ElemFilterTable MakeElemFilterTable(const ElemFilterTexts& texts) {
  ElemFilterTable table;
  const wchar_t* row1[] = {texts.purpose, texts.group, texts.role, texts.kind, texts.cls, texts.code7, texts.code8};
  const int columns[] = {1, 2, 3, 4, 6, 7, 8};
  for (int i = 0; i < 7; ++i)
    if (row1[i]) table[1][columns[i]] = row1[i];
  for (int row = 2; row < 30; ++row) table[row][1] = L"-";
  return table;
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
    if (!db || !FilterSpace(db, collector)) return nullptr;
  return collector.Release();
}

resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, bool embedded, int mode,
                    const ElemFilterTexts& texts, bool visibleOnly, const std::vector<CString>& docNames) {
  std::vector<NcDbObjectId> ids;
  if (ss) {
    ids = SelectionIds(ss);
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
    ids = SelectionIds(ss);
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
    const EntityRole read(id);
    for (auto& collector : collectors) collector->Filter(id, read);
  };
  if (!ids.empty()) {
    for (NcDbObjectId id : ids) filterAll(id);
    return true;
  }
  std::vector<NcDbDatabase*> drawings = dbs;
  if (drawings.empty()) drawings.push_back(ncdbHostApplicationServices()->workingDatabase());
  for (NcDbDatabase* db : drawings)
    if (!db || !FilterSpace(db, filterAll)) return false;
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
    const EntityRole read(id);
    for (std::size_t k = 0; k < each.size(); ++k) {
      const auto& [collector, reader] = each[k];
      const std::size_t before = collector->Count();
      for (int rows = collector->Filter(id, read); reader && rows > 0; --rows)
        reader->Read(id, read.identity.recs, read.what);
      if (m_filters[from + k].picked && collector->Count() != before)
        m_entries[from + k].push_back({id, before, collector->Count() - before});
    }
  };
  if (!FilterSpace(m_db, filterAll, false)) return false;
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
  const std::vector<NcDbObjectId> ids = SelectionIds(ss, [](NcDbObjectId id) { return !id.isNull(); });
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

namespace {

// The hashes (without case) of the names of the identity records, "WHAT" and "KVE_WHAT": only entries of these
// hashes take part in finding them.
const std::uint32_t kIdentityHashes[] = {ncdbKeyHash(L"WHAT"), ncdbKeyHash(L"KVE_WHAT")};

// What the filters of a walk read of an entity: its role, the compared values of its identity record and,
// when a filter takes them, those of its embedded elements; with the objects each was read from, so that
// after a change only what stands on a changed object is read again.
struct EntitySnapshot {
  using Embedded = EmbeddedValues;
  int role = -1;
  NcDbObjectId elem;
  CString values[6];
  std::vector<Embedded> embedded;

  // Whether the snapshot is of the entity, read with or without its embedded elements.
  bool Of(NcDbObjectId id, bool withEmbedded) const {
    return m_id == id && !id.isNull() && m_withEmbedded == withEmbedded;
  }
  // The drawing's count of changes when the snapshot was last known to stand.
  std::uint64_t checkedAt = 0;

  // Reads the entity whole.
  void Read(NcDbObjectId id, bool withEmbedded) {
    m_id = id;
    m_withEmbedded = withEmbedded;
    const EntityRole read(id);
    role = read.role;
    elem = read.elem;
    m_identity.Clear();
    m_whatId = read.identity.what ? read.identity.whatId : NcDbObjectId();
    m_oldId = read.identity.old ? read.identity.oldId : NcDbObjectId();
    const NcDbDictionary* dict = read.identity.recs.Dict();
    // A label's element is other entities' records, and an extension dictionary that is not live is not
    // noted: read again at every change.
    m_lasting = dict && role != 1 && !(role == -1 && read.identity.Any());
    if (dict) {
      m_identity.Note(m_whatId);
      m_identity.Note(m_oldId);
    }
    if (dict && role != -1) {
      // The texts the role's read took from the record (or those of the old record, read once).
      const wchar_t* const(&texts)[6] = read.Values();
      for (std::size_t i = 0; i < std::size(values); ++i) values[i] = texts[i];
    }
    ReadDictionary(id, read.identity.recs, withEmbedded);
  }
  // After a change to the drawing, reads again what the change may have touched: the whole when the entity
  // stands on other entities' records (a label); the identity records looked up again when the entity or its
  // extension dictionary changed (their values stand when they are the records found before, unchanged); else
  // the identity values when their record changed, and the embedded elements' values when one of theirs did
  // (the dictionary unchanged, they are the same elements).
  void Refresh(NcDbObjectId id, bool withEmbedded) {
    if (!m_lasting) {
      Read(id, withEmbedded);
      return;
    }
    if (m_entity.Changed()) {
      const Identity identity(id);
      if (!identity.recs.Dict() || (identity.what ? identity.whatId : NcDbObjectId()) != m_whatId ||
          (identity.old ? identity.oldId : NcDbObjectId()) != m_oldId || m_identity.Changed()) {
        Read(id, withEmbedded);
        return;
      }
      ReadDictionary(id, identity.recs, withEmbedded);
      return;
    }
    if (m_identity.Changed()) ReadIdentity(id);
    if (m_lasting && m_inner.Changed()) ReadEmbedded();
  }

 private:
  // Objects read from, each with its count of writes then, and dictionary entries with their erased flags.
  struct Noted {
    std::vector<std::pair<const NcDbStub*, std::uint32_t>> written;
    std::vector<std::pair<const NcDbStub*, bool>> entries;

    void Clear() {
      written.clear();
      entries.clear();
    }
    void Note(NcDbObjectId seen) {
      if (const NcDbStub* stub = seen.stub()) written.emplace_back(stub, stub->writes);
    }
    void NoteEntries(const NcDbDictionary* dict) {
      for (const NcDbDictionary::Entry& entry : dict->entries())
        if (const NcDbStub* stub = entry.id.stub()) entries.emplace_back(stub, stub->erased);
    }
    // Whether an object was written since, or an entry erased or restored.
    bool Changed() const {
      for (const auto& [stub, writes] : written)
        if (stub->writes != writes) return true;
      for (const auto& [stub, erased] : entries)
        if (stub->erased != erased) return true;
      return false;
    }
  };

  // Notes the entity and its extension dictionary, with the entries that take part in what was read: the
  // entries that could name an identity record and, where they are read, the embedded elements, live, and
  // every erased one (it could be restored). The embedded elements are listed and read.
  void ReadDictionary(NcDbObjectId id, const CExtDicRecs& recs, bool withEmbedded) {
    embedded.clear();
    m_entity.Clear();
    m_entity.Note(id);
    const NcDbDictionary* dict = recs.Dict();
    if (!dict) {
      m_inner.Clear();
      return;
    }
    m_entity.Note(recs.DictId());
    const bool inner = withEmbedded && role != -1;
    for (const NcDbDictionary::Entry& entry : dict->entries()) {
      const NcDbStub* stub = entry.id.stub();
      if (!stub) continue;
      const bool taken = inner && IsEmbedElemEntry(entry);
      if (taken) embedded.emplace_back().id = entry.id;
      if (taken || stub->erased || entry.keyHash == kIdentityHashes[0] || entry.keyHash == kIdentityHashes[1])
        m_entity.entries.emplace_back(stub, stub->erased);
    }
    ReadEmbedded();
  }
  // The identity records found before, read again: the role from KVE_WHAT, the values from it or from the
  // old record, as EntityRole reads them.
  void ReadIdentity(NcDbObjectId id) {
    m_identity.Clear();
    m_identity.Note(m_whatId);
    m_identity.Note(m_oldId);
    const CRecordRead what(m_whatId);
    int code60 = 0;
    const wchar_t* texts[6] = {};
    std::optional<CRecordRead> old;
    if (m_oldId.isNull()) {
      what.GetTextsAndInt(kComparedCodes, texts, 60, code60);
    } else {
      what.GetInt(60, code60);
      old.emplace(m_oldId).GetTexts(kComparedCodes, texts);
    }
    role = GetLabelElem(id, code60, what, elem);
    if (role == 1 || role == -1) m_lasting = false;
    if (role == -1) {
      embedded.clear();
      m_inner.Clear();
      return;
    }
    for (std::size_t i = 0; i < std::size(values); ++i) values[i] = texts[i];
  }
  // The values of the embedded elements listed, each by its KVE_WHAT alone.
  void ReadEmbedded() {
    m_inner.Clear();
    for (Embedded& e : embedded) {
      const CExtDicRecs own(e.id);
      NcDbObjectId whatId;
      own.Find(L"KVE_WHAT", whatId);
      e.Read(whatId);
      m_inner.Note(e.id);
      if (own.DictId().isNull()) continue;
      // A dictionary that did not open is not noted.
      if (!own.Dict()) m_lasting = false;
      else m_inner.NoteEntries(own.Dict());
      m_inner.Note(own.DictId());
      m_inner.Note(whatId);
    }
  }

  // The entity and its extension dictionary; its identity records; its embedded elements' objects.
  Noted m_entity, m_identity, m_inner;
  NcDbObjectId m_id, m_whatId, m_oldId;
  bool m_withEmbedded = false;
  bool m_lasting = false;
};

}  // namespace

// The snapshots by the entities' places in the walk (a deque: a snapshot in use stays where it is while the
// next is made).
struct CElemSpaceWalk::Memo::Impl {
  std::deque<EntitySnapshot> snapshots;

  EntitySnapshot& At(std::size_t place) {
    while (snapshots.size() <= place) snapshots.emplace_back();
    return snapshots[place];
  }
};

CElemSpaceWalk::Memo::Memo() : m_impl(std::make_unique<Impl>()) {}
CElemSpaceWalk::Memo::~Memo() = default;

CElemSpaceWalk::CElemSpaceWalk(NcDbDatabase* db, std::vector<Filter> filters, Memo* memo)
    : m_db(db), m_filters(std::move(filters)), m_memo(memo) {}

bool CElemSpaceWalk::Run(const std::function<void(std::size_t, const ads_name)>& fn) {
  if (!m_db) return false;
  std::vector<RowRules> rules;
  bool anyEmbedded = false;
  for (const Filter& f : m_filters) {
    rules.emplace_back(MakeElemFilterTable(f.texts));
    anyEmbedded = anyEmbedded || f.embedded;
  }
  std::vector<CHeldIds> held(m_filters.size());
  NcDbObjectId space;
  std::vector<NcDbObjectId> entries;
  // An entity listed by a filter, once for each row it passes (held for mode 1, which takes each once).
  const auto take = [&](std::size_t i, NcDbObjectId id, int rows) {
    const bool once = m_filters[i].mode == 1;
    for (; rows > 0; --rows) {
      if (once && !held[i].Insert(id)) return;
      entries.push_back(id);
    }
  };
  // The element behind a label of mode 1 when it stands in no other place of the walk.
  const auto takeLabelled = [&](std::size_t i, NcDbObjectId elem) {
    NcDbObject* obj = nullptr;
    if (ncdbOpenObject(obj, elem, NcDb::kForRead) == Nc::eOk) {
      const bool inSpace = obj->ownerId() == space;
      obj->close();
      if (inSpace) return;
    }
    const Identity identity(elem);
    if (!identity.Any()) return;
    CString values[6];
    ReadComparedValues(CRecordRead(identity.old ? identity.oldId : identity.whatId), values);
    take(i, elem, rules[i].Matching(values));
    if (!m_filters[i].embedded) return;
    std::vector<EntitySnapshot::Embedded> embedded;
    ReadEmbeddedValues(identity.recs, embedded);
    for (const EntitySnapshot::Embedded& e : embedded) take(i, e.id, rules[i].Matching(e.values));
  };
  // Without a memo one snapshot is kept from entity to entity for the room it holds; with one, the snapshot
  // of the entity at the same place of the last walk is taken up where it is of the same entity.
  EntitySnapshot own;
  std::size_t place = 0;
  const auto walkEntity = [&](NcDbObjectId id) {
    EntitySnapshot& read = m_memo ? m_memo->m_impl->At(place++) : own;
    bool valid = m_memo && read.Of(id, anyEmbedded);
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
      // What a step or an earlier filter's work changed is read again.
      if (!valid) {
        read.Read(id, anyEmbedded);
        valid = true;
      } else if (m_db->changeCount() != read.checkedAt) {
        read.Refresh(id, anyEmbedded);
      }
      read.checkedAt = m_db->changeCount();
      if (read.role == -1) continue;
      const int mode = m_filters[i].mode;
      const bool label = read.role == 1;
      if ((mode == 0 && label) || (mode == 2 && !label)) continue;
      entries.clear();
      if (mode == 1 && label) {
        takeLabelled(i, read.elem);
      } else {
        take(i, id, rules[i].Matching(read.values));
        if (m_filters[i].embedded)
          for (const EntitySnapshot::Embedded& e : read.embedded) take(i, e.id, rules[i].Matching(e.values));
      }
      for (NcDbObjectId entry : entries) {
        ads_name name;
        if (ncdbGetAdsName(name, entry) == Nc::eOk) fn(i, name);
      }
    }
  };
  return FilterSpace(m_db, walkEntity, true, &space);
}
