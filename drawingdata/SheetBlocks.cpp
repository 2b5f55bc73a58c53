#include "drawingdata/SheetBlocks.h"

#include <algorithm>
#include <vector>

#include "drawingdata/Blocks.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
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

namespace {

// The block table records of the layouts in the layout dictionary's order.
std::vector<NcDbObjectId> LayoutBlocks(NcDbDatabase* db) {
  std::vector<NcDbObjectId> blocks;
  NcDbObjectPointer<NcDbDictionary> layouts(db->layoutDictionaryId(), NcDb::kForRead);
  if (!layouts) return blocks;
  NcDbDictionaryIterator* it = layouts->newIterator();
  for (; it && !it->done(); it->next()) {
    NcDbObjectPointer<NcDbLayout> layout(it->objectId(), NcDb::kForRead);
    if (layout) blocks.push_back(layout->getBlockTableRecordId());
  }
  delete it;
  return blocks;
}

void Append(resbuf**& tail, const ads_name name) {
  *tail = ncutNewRb(RTENAME);
  ads_name_set(name, (*tail)->resval.rlname);
  tail = &(*tail)->rbnext;
}

// Whether the entity's owner is one of the layouts' blocks.
bool InLayoutBlock(NcDbObjectId id, const std::vector<NcDbObjectId>& blocks) {
  NcDbObjectPointer<NcDbEntity> entity(id, NcDb::kForRead);
  return entity && std::find(blocks.begin(), blocks.end(), entity->ownerId()) != blocks.end();
}

bool IsStampRef(NcDbObjectId id) {
  if (!IsBlockRef(id)) return false;
  CString name;
  GetEffectiveBlockName(name, id);
  return name.Find(kPageBlockNameMark) >= 0;
}

}  // namespace

resbuf* GetLayoutEntityList(ads_name ss, bool (*keep)(NcDbObjectId id)) {
  std::int32_t length = 0;
  if (ss && ncedSSLength(ss, &length) != RTNORM) length = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const std::vector<NcDbObjectId> blocks = db ? LayoutBlocks(db) : std::vector<NcDbObjectId>();
  resbuf* head = nullptr;
  resbuf** tail = &head;
  if (length == 0) {
    if (ss) ncedSSFree(ss);
    for (NcDbObjectId block : blocks) {
      NcDbObjectPointer<NcDbBlockTableRecord> space(block, NcDb::kForRead);
      if (!space) continue;
      const NcDbObjectIdArray ids = space->entityIds();
      space.close();
      for (NcDbObjectId id : ids) {
        ads_name e;
        if (id.isValid() && !id.isErased() && keep(id) && ncdbGetAdsName(e, id) == Nc::eOk) Append(tail, e);
      }
    }
    return head;
  }
  // A set's entity is listed when the walk of the layouts would find it: not erased, owned by a layout's
  // block and kept. Only the set's entities are looked at, in its order.
  std::vector<NcDbObjectId> kept;
  kept.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name e;
    NcDbObjectId id;
    if (ncedSSName(ss, i, e) != RTNORM || ncdbGetObjectId(id, e) != Nc::eOk) continue;
    if (id.isValid() && !id.isErased() && InLayoutBlock(id, blocks) && keep(id)) kept.push_back(id);
  }
  ncedSSFree(ss);
  // A name the set holds twice counts at its first place.
  std::vector<NcDbObjectId> once(kept);
  std::sort(once.begin(), once.end());
  once.erase(std::unique(once.begin(), once.end()), once.end());
  std::vector<char> listed(once.size(), 0);
  for (NcDbObjectId id : kept) {
    if (once.size() < kept.size()) {
      char& done = listed[static_cast<std::size_t>(std::lower_bound(once.begin(), once.end(), id) - once.begin())];
      if (done) continue;
      done = 1;
    }
    ads_name e;
    if (ncdbGetAdsName(e, id) == Nc::eOk) Append(tail, e);
  }
  return head;
}

resbuf* GetPageStampRefList(ads_name ss) { return GetLayoutEntityList(ss, IsStampRef); }
