#include "drawingdata/SheetBlocks.h"

#include <set>
#include <utility>

#include "drawingdata/Blocks.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdSelection.h"

void GetEffectiveBlockName(CString& name, NcDbObjectId refId) {
  name.Empty();
  NcDbDynBlockReference* dyn = nullptr;
  GetDynBlockRef(refId, dyn);
  if (!dyn) return;  // no block reference
  NcDbObjectId block = dyn->isDynamicBlock() ? dyn->dynamicBlockTableRecord() : NcDbObjectId();
  delete dyn;
  if (block.isNull()) {
    GetBlockRefName(name, refId);
    return;
  }
  NcDbObjectPointer<NcDbBlockTableRecord> def(block, NcDb::kForRead);
  const wchar_t* text = L"";
  if (def && def->getName(text) == Nc::eOk) name = text;
}

resbuf* GetPageBlockList(const ads_name ss) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return nullptr;
  std::set<std::pair<std::int64_t, std::int64_t>> wanted;
  if (ss) {
    std::int32_t n = 0;
    ncedSSLength(ss, &n);
    for (std::int32_t i = 0; i < n; ++i) {
      ads_name e;
      if (ncedSSName(ss, i, e) == RTNORM) wanted.insert({e[0], e[1]});
    }
  }
  std::vector<NcDbObjectId> layouts;
  {
    NcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) return nullptr;
    NcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it && !it->done(); it->step()) {
      NcDbObjectId id;
      it->getRecordId(id);
      NcDbObjectPointer<NcDbBlockTableRecord> rec(id, NcDb::kForRead);
      if (rec && rec->isLayout()) layouts.push_back(id);
    }
    delete it;
    table->close();
  }
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (NcDbObjectId layout : layouts) {
    std::vector<NcDbObjectId> refs;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> space(layout, NcDb::kForRead);
      NcDbBlockTableRecordIterator* it = nullptr;
      if (!space || space->newIterator(it) != Nc::eOk) continue;
      for (; !it->done(); it->step()) {
        NcDbObjectId id;
        it->getEntityId(id);
        if (IsBlockRef(id)) refs.push_back(id);
      }
      delete it;
    }
    for (NcDbObjectId id : refs) {
      CString name;
      GetEffectiveBlockName(name, id);
      if (name.Find(kPageBlockNameMark) < 0) continue;
      ads_name e;
      if (ncdbGetAdsName(e, id) != Nc::eOk) continue;
      if (ss && !wanted.count({e[0], e[1]})) continue;
      *tail = ncutNewRb(RTENAME);
      ads_name_set(e, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
  }
  return head;
}
