#pragma once
// The elements of some kind in one or several drawings, or among picked entities: GetElemList walks the
// space of each drawing (or only the given entities) and keeps those whose KVE_WHAT passes an ElemFilterTable.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CExtDicRecs;
class CRecordRead;

// 30 rows by 9 columns; rows 1 to 29 filter. Columns 1, 2, 3, 4, 6 and 7 are compared with the same codes of
// KVE_WHAT ("-" in column 1 takes a row out of use); an empty cell matches all, a leading "-" negates, and
// the rest is a comma list of exact values, each trimmed, empty ones dropped. An element matching two rows
// is listed twice except in modes 1 and 4.
struct ElemFilterTable {
  std::array<std::array<CString, 9>, 30> cells;
  CString* operator[](int row) { return cells[row].data(); }
  const CString* operator[](int row) const { return cells[row].data(); }
};

// The seven filter texts (absent = null) fill columns 1, 2, 3, 4, 6, 7 and 8 of row 1; rows 2 to 29 are out
// of use.
struct ElemFilterTexts {
  const wchar_t* purpose = nullptr;
  const wchar_t* group = nullptr;
  const wchar_t* role = nullptr;
  const wchar_t* kind = nullptr;
  const wchar_t* cls = nullptr;
  const wchar_t* code7 = nullptr;
  const wchar_t* code8 = nullptr;
};
ElemFilterTable MakeElemFilterTable(const ElemFilterTexts& texts);

// Whether an element's value satisfies one cell of a filter row.
bool MatchFilterValue(const wchar_t* value, const wchar_t* cell);

// The collector's test of one entity: appends to result (made when null) the entity, the element it labels
// or its embedded elements as the table, the label mode, the layer test and the document names say.
void FilterElemList(NcDbObjectId id, const ElemFilterTable& table, int mode, bool layerTest, bool embedded,
                    const std::vector<CString>& docNames, resbuf*& result);

// The same test of one entity after another with one table and one set of the other arguments, the table's
// rules made once for all of them.
class CEntityElemFilter {
 public:
  CEntityElemFilter(const ElemFilterTable& table, int mode, bool layerTest, bool embedded,
                    std::vector<CString> docNames = {});
  ~CEntityElemFilter();
  CEntityElemFilter(const CEntityElemFilter&) = delete;
  CEntityElemFilter& operator=(const CEntityElemFilter&) = delete;
  // As FilterElemList of the entity with this filter's table and arguments.
  void Filter(NcDbObjectId id, resbuf*& result);
  // The same for an entity whose extension dictionary the caller holds open (recs of the entity).
  void Filter(NcDbObjectId id, const CExtDicRecs& recs, resbuf*& result);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Modes: 0 elements only, 1 labels replaced by their elements (each once), 2 labels only, 3 elements and
// labels, 4 each once with an intact label followed by its element (again for each of its labels). Broken
// labels are always skipped. With embedded, the embedded elements of each tested element that pass a row
// follow it, whether it passed or not; the document and layer tests apply to the tested element only.
// Results are chains of entity names (RTENAME) in the order found, released by the caller; null when none.

// The collector: the ids in order when there are any, else the space (model or paper by TILEMODE) of each
// drawing (the working drawing for an empty list). docNames, when not empty, keep only elements whose
// KVE_DOCUMENT 1 is one of them.
resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, const std::vector<NcDbObjectId>& ids, bool embedded,
                    int mode, const ElemFilterTable& table, bool visibleOnly, const std::vector<CString>& docNames);

// With a selection set (ss not null) only its entities are searched; a set that holds no valid entity gives
// no list (never the whole space).
resbuf* GetElemList(NcDbDatabase* db, const ads_name ss, bool embedded, int mode, const ElemFilterTexts& texts,
                    bool visibleOnly, const std::vector<CString>& docNames);
resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, bool embedded, int mode,
                    const ElemFilterTexts& texts, bool visibleOnly, const std::vector<CString>& docNames);
resbuf* GetElemList(NcDbDatabase* db, const std::vector<NcDbObjectId>& ids, bool embedded, int mode,
                    const ElemFilterTexts& texts, bool visibleOnly, const std::vector<CString>& docNames);
// The whole space, no document filter.
resbuf* GetElemList(NcDbDatabase* db, bool embedded, int mode, const ElemFilterTexts& texts, bool visibleOnly);
resbuf* GetElemList(const std::vector<NcDbDatabase*>& dbs, bool embedded, int mode, const ElemFilterTexts& texts,
                    bool visibleOnly);

// The lists of several filters (mode 0, the whole space, no document or visibility filter) asked one after
// another, found in one walk of the space for all of them: each list is the one GetElemList gives at the
// moment it is asked for. A list is taken from the last walk while the drawing has not changed since (no
// object closed after a change, TILEMODE the same), else the filters from it on are walked again. Nothing
// may stay open for write across the asks.
class CElemListBatch {
 public:
  // What a filter reads of the entities it lists while the walk holds their records open: Begin at the start
  // of every walk of the filter, then Read for each entry of the entity itself (not its embedded elements), in
  // the list's order, with its extension dictionary and its KVE_WHAT record (not open when it has none).
  class Reader {
   public:
    virtual void Begin() = 0;
    virtual void Read(NcDbObjectId id, const CExtDicRecs& recs, const CRecordRead& what) = 0;

   protected:
    ~Reader() = default;
  };
  struct Filter {
    bool embedded;
    ElemFilterTexts texts;
    Reader* reader = nullptr;
    // Also asked among picked entities (List with a selection): the walk notes the entity of each entry.
    bool picked = false;
  };
  CElemListBatch(NcDbDatabase* db, std::vector<Filter> filters);
  ~CElemListBatch();
  CElemListBatch(const CElemListBatch&) = delete;
  CElemListBatch& operator=(const CElemListBatch&) = delete;
  NcDbDatabase* Database() const { return m_db; }
  // The list of a filter (the caller releases it); one the batch does not hold is walked on its own.
  resbuf* List(bool embedded, const ElemFilterTexts& texts);
  // The list GetElemList(db, ss, embedded, 0, texts, false, {}) gives of the picked entities: the entries of
  // each picked entity in the list of a filter the batch holds as picked, in the selection's order, when the
  // walk met every one of them; else walked on its own.
  resbuf* List(const ads_name ss, bool embedded, const ElemFilterTexts& texts);

 private:
  bool Unchanged() const;
  bool Walk(std::size_t from);

  // The entries an entity of the walk gave a picked filter's list: `count` from entry `first`.
  struct Entries {
    NcDbObjectId entity;
    std::size_t first, count;
  };

  NcDbDatabase* m_db;
  std::vector<Filter> m_filters;
  std::vector<resbuf*> m_lists;
  std::vector<bool> m_walked;
  std::vector<std::vector<Entries>> m_entries;
  // The entities the last walk met, a bit for each by its number in the drawing.
  std::vector<std::uint64_t> m_met;
  std::uint64_t m_changes = 0;
  bool m_tilemode = true;
};
// The entity names of a chain, copied in order (the caller releases the copy); null when it holds none.
resbuf* CopyElemList(const resbuf* list);

// From the batch when there is one for db, else GetElemList(db, embedded, 0, texts, false).
resbuf* GetElemList(CElemListBatch* batch, NcDbDatabase* db, bool embedded, const ElemFilterTexts& texts);
