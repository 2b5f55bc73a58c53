#include "drawingdata/ElemSelection.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "drawingdata/DictionaryAccess.h"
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

// The identity record of an entity: "WHAT" of older drawings when present, else KVE_WHAT; null for neither.
const wchar_t* IdentityRecord(NcDbObjectId id) {
  if (HasExtDicRec(id, L"WHAT")) return L"WHAT";
  if (HasExtDicRec(id, L"KVE_WHAT")) return L"KVE_WHAT";
  return nullptr;
}

int MatchingRows(NcDbObjectId id, const wchar_t* record, const ElemFilterTable& table) {
  CString values[6];
  for (int i = 0; i < 6; ++i) GetStringFromExtDic(id, record, kComparedCodes[i], values[i]);
  int rows = 0;
  for (int row = 1; row < 30; ++row) {
    if (!RowInUse(table, row)) continue;
    bool all = true;
    for (int i = 0; i < 6 && all; ++i) all = ElemFilterColumnMatches(table[row][kComparedCodes[i]], values[i]);
    rows += all ? 1 : 0;
  }
  return rows;
}

class Collector {
 public:
  Collector(bool embedded, int mode, const ElemFilterTable& table, bool visibleOnly,
            const std::vector<CString>& docNames)
      : m_embedded(embedded), m_mode(mode), m_table(table), m_visibleOnly(visibleOnly), m_docNames(docNames) {}

  void Filter(NcDbObjectId id) {
    if (!IdentityRecord(id)) return;
    NcDbObjectId elem;
    const int role = GetLabelElem(id, elem);
    if (role == -1) return;
    const bool label = role == 1;
    if ((m_mode == 0 && label) || (m_mode == 2 && !label)) return;
    const NcDbObjectId taken = (m_mode == 1 && label) ? elem : id;
    const wchar_t* record = IdentityRecord(taken);
    if (!record || !PassesDocument(taken) || !PassesVisibility(taken)) return;
    const bool once = m_mode == 1 || m_mode == 4;
    for (int rows = MatchingRows(taken, record, m_table); rows > 0; --rows) {
      Append(taken, once);
      if (m_mode == 4 && label) Append(elem, true);
    }
    if (m_embedded) FilterEmbedded(taken);
  }

  resbuf* Release() {
    resbuf* head = m_head;
    m_head = m_tail = nullptr;
    return head;
  }
  ~Collector() { FreeRb(m_head); }

 private:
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
  void FilterEmbedded(NcDbObjectId id) {
    resbuf* names = GetExtDicRecNames(id, L"KVE_ELEMENT");
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      NcDbObjectId inner;
      if (!GetExtDicRecId(id, rb->resval.rstring, inner) || !HasExtDicRec(inner, L"KVE_WHAT")) continue;
      for (int rows = MatchingRows(inner, L"KVE_WHAT", m_table); rows > 0; --rows) Append(inner, false);
    }
    FreeRb(names);
  }
  bool Holds(NcDbObjectId id) const {
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext)
      if (IdFromEName(rb->resval.rlname) == id) return true;
    return false;
  }
  void Append(NcDbObjectId id, bool once) {
    if (once && Holds(id)) return;
    resbuf* rb = ncutNewRb(RTENAME);
    if (ncdbGetAdsName(rb->resval.rlname, id) != Nc::eOk) {
      ncutRelRb(rb);
      return;
    }
    (m_tail ? m_tail->rbnext : m_head) = rb;
    m_tail = rb;
  }

  bool m_embedded;
  int m_mode;
  const ElemFilterTable& m_table;
  bool m_visibleOnly;
  const std::vector<CString>& m_docNames;
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

// Walks the space TILEMODE names; false (after the alert) when the space cannot be read.
bool FilterSpace(NcDbDatabase* db, Collector& collector) {
  NcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"GetElemList: Ошибка при возврате указателя на таблицу блоков");
    return false;
  }
  NcDbBlockTableRecord* space = nullptr;
  const Nc::ErrorStatus es =
      table->getAt(db->tilemode() ? L"*Model_Space" : L"*Paper_Space", space, NcDb::kForRead);
  table->close();
  NcDbBlockTableRecordIterator* it = nullptr;
  if (es != Nc::eOk || space->newIterator(it) != Nc::eOk) {
    ncedAlert(L"GetElemList: Ошибка при возврате указателя на итератор таблицы блоков");
    if (es == Nc::eOk) space->close();
    return false;
  }
  space->close();
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk && !id.isErased()) collector.Filter(id);
  }
  delete it;
  return true;
}

// The valid object ids of a selection set's entities.
std::vector<NcDbObjectId> SelectionIds(const ads_name ss) {
  std::vector<NcDbObjectId> ids;
  std::int32_t len = 0;
  if (ncedSSLength(ss, &len) != RTNORM) return ids;
  for (std::int32_t i = 0; i < len; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) == RTNORM && ENameToId(ent, id) && IsValidObjectId(id)) ids.push_back(id);
  }
  return ids;
}

std::vector<NcDbDatabase*> DrawingList(NcDbDatabase* db) {
  return db ? std::vector<NcDbDatabase*>{db} : std::vector<NcDbDatabase*>{};
}

}  // namespace

bool ElemFilterColumnMatches(const wchar_t* column, const wchar_t* value) {
  if (!column || !*column) return true;
  const bool negate = column[0] == L'-';
  resbuf* items = SplitString(column + (negate ? 1 : 0), L',');
  bool found = false;
  for (const resbuf* rb = items; rb && !found; rb = rb->rbnext) found = std::wcscmp(rb->resval.rstring, value) == 0;
  ncutRelRb(items);
  return found != negate;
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
  Collector collector(embedded, mode, table, visibleOnly, docNames);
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
