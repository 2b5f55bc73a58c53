#include "drawingsetup/UpgradeOperations.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <span>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// The real codes of a pole record in array order: those of the short group are the first 13.
constexpr int kPolusRealCodes[] = {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
                                   55, 56, 57, 58, 59, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149};
std::span<const int> PolusRealCodes(const wchar_t* recName) {
  const bool shortGroup = std::wcsstr(recName, L"KVE_POLUSP") || std::wcsstr(recName, L"KVE_POLUSG") ||
                          std::wcsstr(recName, L"KVE_POLUSN");
  return std::span(kPolusRealCodes).first(shortGroup ? 13 : 31);
}
// The place of a real code in that order; -1 for another code.
int PolusRealIndex(int code) {
  if (code >= 39 && code <= 59) return code - 39;
  if (code >= 140 && code <= 149) return code - 140 + 21;
  return -1;
}

}  // namespace

void RenameRootDicEntry(CString oldName, CString newName) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || !HasDicEntry(db->namedObjectsDictionaryId(), oldName)) return;
  SetDicEntryName(db->namedObjectsDictionaryId(), oldName, newName);
}

namespace {

// The first item of each code a pole record's values use (below 150) in a chain, found in one walk; null
// where the chain has none.
struct PolusItems {
  static constexpr int kCodes = 150;
  resbuf* first[kCodes] = {};
  explicit PolusItems(resbuf* chain) {
    for (resbuf* rb = chain; rb; rb = rb->rbnext)
      if (rb->restype >= 0 && rb->restype < kCodes && !first[rb->restype]) first[rb->restype] = rb;
  }
  // As FirstItemOf gives it.
  resbuf* Of(int code, nrx::RbKind kind) const {
    resbuf* rb = first[code];
    return rb && nrx::rbKind(rb->restype) == kind ? rb : nullptr;
  }
};

}  // namespace

void GetPolusChainValues(resbuf* chain, const wchar_t* recName, double* reals, int* ints) {
  const PolusItems items(chain);
  const std::span<const int> codes = PolusRealCodes(recName);
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (const resbuf* rb = items.Of(codes[i], nrx::RbKind::Real)) reals[i] = rb->resval.rreal;
  for (int i = 0; i < 3; ++i)
    if (const resbuf* rb = items.Of(60 + i, nrx::RbKind::Int16)) ints[i] = rb->resval.rint;
}

// The record opened as the chain readers open it, its values read in place in one walk: the first value of
// each code counts.
void GetPolusRecValues(const ads_name elem, const wchar_t* recName, double* reals, int* ints) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(elem, recName, recId) || recId.isNull() || !recId.isValid()) return;
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
  if (rec.openStatus() != Nc::eOk) return;
  const int realCount = static_cast<int>(PolusRealCodes(recName).size());
  constexpr int kCodes = 150;
  bool seen[kCodes] = {};
  rec->forEachValue([&](const resbuf& rb) {
    const int code = rb.restype;
    if (code < 0 || code >= kCodes || seen[code]) return;
    seen[code] = true;
    if (code >= 60 && code <= 62) ints[code - 60] = rb.resval.rint;
    else if (const int i = PolusRealIndex(code); i >= 0 && i < realCount) reals[i] = rb.resval.rreal;
  });
}

namespace {

// Each code as the record writers treat it: one the chain lacks is said on the command line. With the name,
// the record's own name goes into its code 1.
// With onlyRead, a real left NaN or an integer left at kPolusUnread keeps the chain's own value.
void SetPolusItems(resbuf* chain, const wchar_t* recName, const double* reals, const int* ints, bool name,
                   bool onlyRead = false) {
  const PolusItems items(chain);
  auto slot = [&](int code, nrx::RbKind kind) {
    resbuf* rb = items.Of(code, kind);
    if (!rb) ReportMissingCode(recName, code);
    return rb;
  };
  const std::span<const int> codes = PolusRealCodes(recName);
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (resbuf* rb = slot(codes[i], nrx::RbKind::Real); rb && !(onlyRead && std::isnan(reals[i])))
      rb->resval.rreal = reals[i];
  for (int i = 0; i < 3; ++i)
    if (resbuf* rb = slot(60 + i, nrx::RbKind::Int16); rb && !(onlyRead && ints[i] == kPolusUnread))
      rb->resval.rint = static_cast<short>(ints[i]);
  if (name)
    if (resbuf* rb = slot(1, nrx::RbKind::String)) nrx::setRbString(rb, recName);
}

}  // namespace

void SetPolusChainValues(resbuf* chain, const wchar_t* recName, const double* reals, const int* ints) {
  SetPolusItems(chain, recName, reals, ints, true);
}

void SetPolusChainNumbers(resbuf* values, const wchar_t* recName, const double* reals, const int* ints) {
  SetPolusItems(values, recName, reals, ints, false);
}

void SetPolusChainNumbersRead(resbuf* values, const wchar_t* recName, const double* reals, const int* ints) {
  SetPolusItems(values, recName, reals, ints, false, true);
}

// One read and one write of the record for all its values.
void SetPolusRecValues(const ads_name elem, const wchar_t* recName, const double* reals, const int* ints) {
  resbuf* chain = GetExtDicRecChain(elem, recName);
  if (!chain) return;
  SetPolusChainValues(chain, recName, reals, ints);
  SetExtDicRecChain(elem, chain, recName);
  FreeRb(chain);
}

// KVE_DRAW1 is added to behind its values, which are not read but for its code 280.
void CompleteMarkingRecs(const ads_name elem) {
  if (!HasExtDicRec(elem, L"KVE_MARKING_ORDER")) CreateDefaultElemRec(elem, L"KVE_MARKING_ORDER");
  if (!HasExtDicRec(elem, L"KVE_DRAW2")) CreateDefaultElemRec(elem, L"KVE_DRAW2");
  NcDbObjectId id;
  if (!GetExtDicRecId(elem, L"KVE_DRAW1", id)) return;
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
  if (!rec) return;
  resbuf position{};
  if (!rec->isEmpty() && !rec->valueOf(280, position)) AppendZeroShorts(*rec.object(), 280, 289);
}

namespace {

// Calls fn(id) for each model-space entity in order.
template <class Fn>
void ForEachModelSpaceId(NcDbDatabase* db, Fn&& fn) {
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForRead);
  if (!ms) return;
  NcDbBlockTableRecordIterator* it = nullptr;
  if (ms->newIterator(it) != Nc::eOk || !it) return;
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk) fn(id);
  }
  delete it;
}

}  // namespace

void ForEachModelSpaceElement(NcDbDatabase* db, const std::function<void(NcDbObjectId, CExtDicRecs&)>& fn) {
  ForEachModelSpaceId(db, [&fn](NcDbObjectId id) {
    CExtDicRecs recs(id);
    if (recs.Has(L"KVE_WHAT") || recs.Has(L"WHAT")) fn(id, recs);
  });
}

std::vector<NcDbObjectId> ModelSpaceEntities(NcDbDatabase* db, bool elementsOnly) {
  std::vector<NcDbObjectId> ids;
  if (elementsOnly) ForEachModelSpaceElement(db, [&ids](NcDbObjectId id, CExtDicRecs&) { ids.push_back(id); });
  else ForEachModelSpaceId(db, [&ids](NcDbObjectId id) { ids.push_back(id); });
  return ids;
}

int GetDrawingDataVersion() {
  int v = 152;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (db) GetIntFromDic(db->namedObjectsDictionaryId(), L"KV_UPDATE", 60, v);
  return v;
}
