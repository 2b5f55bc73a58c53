#include "drawingsetup/UpgradeOperations.h"

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// The real codes of a pole record in array order.
std::vector<int> PolusRealCodes(const CString& recName) {
  bool shortGroup = recName.Find(L"KVE_POLUSP") >= 0 || recName.Find(L"KVE_POLUSG") >= 0 ||
                    recName.Find(L"KVE_POLUSN") >= 0;
  std::vector<int> codes;
  for (int c = 39; c <= (shortGroup ? 51 : 59); ++c) codes.push_back(c);
  if (!shortGroup)
    for (int c = 140; c <= 149; ++c) codes.push_back(c);
  return codes;
}

}  // namespace

void RenameRootDicEntry(CString oldName, CString newName) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || !HasDicEntry(db->namedObjectsDictionaryId(), oldName)) return;
  SetDicEntryName(db->namedObjectsDictionaryId(), oldName, newName);
}

void GetPolusRecValues(const ads_name elem, CString recName, double* reals, int* ints) {
  std::vector<int> codes = PolusRealCodes(recName);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    double v;
    if (GetRealFromExtDic(elem, recName, codes[i], v)) reals[i] = v;
  }
  for (int i = 0; i < 3; ++i) {
    int v;
    if (GetIntFromExtDic(elem, recName, 60 + i, v)) ints[i] = v;
  }
}

void SetPolusRecValues(const ads_name elem, CString recName, const double* reals, const int* ints) {
  std::vector<int> codes = PolusRealCodes(recName);
  for (std::size_t i = 0; i < codes.size(); ++i) ModRealInExtDic(elem, recName, codes[i], reals[i]);
  for (int i = 0; i < 3; ++i) SetElemInt(elem, recName, 60 + i, ints[i]);
  ModStringInExtDic(elem, recName, 1, recName);
}

void CompleteMarkingRecs(const ads_name elem) {
  if (!HasExtDicRec(elem, L"KVE_MARKING_ORDER")) CreateDefaultElemRec(elem, L"KVE_MARKING_ORDER");
  if (!HasExtDicRec(elem, L"KVE_DRAW2")) CreateDefaultElemRec(elem, L"KVE_DRAW2");
  NcDbObjectId id;
  if (!GetExtDicRecId(elem, L"KVE_DRAW1", id)) return;
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForWrite);
  if (!rec) return;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  bool has280 = false;
  resbuf* tail = nullptr;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    has280 = has280 || rb->restype == 280;
    tail = rb;
  }
  if (tail && !has280) {
    for (int code = 280; code <= 289; ++code) {
      tail->rbnext = ncutNewRb(code);
      tail = tail->rbnext;
      tail->resval.rint = 0;
    }
    rec->setFromRbChain(*chain);
  }
  FreeRb(chain);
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
