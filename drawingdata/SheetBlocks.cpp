#include "drawingdata/SheetBlocks.h"

#include <algorithm>
#include <utility>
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

using NameKey = std::pair<std::int64_t, std::int64_t>;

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
  // The selection's names sorted with their place in it, and which of them were found.
  std::vector<std::pair<NameKey, std::int32_t>> wanted;
  wanted.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name e;
    if (ncedSSName(ss, i, e) == RTNORM) wanted.push_back({{e[0], e[1]}, i});
  }
  if (ss) ncedSSFree(ss);
  std::sort(wanted.begin(), wanted.end());
  std::vector<char> found(static_cast<std::size_t>(length), 0);

  resbuf* head = nullptr;
  resbuf** tail = &head;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  for (NcDbObjectId block : db ? LayoutBlocks(db) : std::vector<NcDbObjectId>()) {
    NcDbObjectPointer<NcDbBlockTableRecord> space(block, NcDb::kForRead);
    if (!space) continue;
    const NcDbObjectIdArray ids = space->entityIds();
    space.close();
    for (NcDbObjectId id : ids) {
      if (!id.isValid() || id.isErased() || !keep(id)) continue;
      ads_name e;
      if (ncdbGetAdsName(e, id) != Nc::eOk) continue;
      if (length == 0) {
        Append(tail, e);
        continue;
      }
      const NameKey key{e[0], e[1]};
      auto at = std::lower_bound(wanted.begin(), wanted.end(), std::make_pair(key, std::int32_t{-1}));
      // A name the selection holds twice counts at its first place.
      if (at != wanted.end() && at->first == key) found[static_cast<std::size_t>(at->second)] = 1;
    }
  }
  if (length == 0) return head;
  std::vector<const NameKey*> order(static_cast<std::size_t>(length), nullptr);
  for (const auto& [key, place] : wanted) order[static_cast<std::size_t>(place)] = &key;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!found[i] || !order[i]) continue;
    const ads_name e = {order[i]->first, order[i]->second};
    Append(tail, e);
  }
  return head;
}

resbuf* GetPageStampRefList(ads_name ss) { return GetLayoutEntityList(ss, IsStampRef); }
