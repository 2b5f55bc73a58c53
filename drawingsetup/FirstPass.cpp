#include "drawingsetup/FirstPass.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingsetup/SheetFrames.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// The entities of the model space that are elements (KVE_WHAT, or WHAT of early versions), in order.
std::vector<NcDbObjectId> ModelSpaceElements(NcDbDatabase* db) {
  std::vector<NcDbObjectId> ids;
  NcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) return ids;
  NcDbObjectId msId;
  table->getAt(L"*Model_Space", msId);
  table->close();
  NcDbObjectPointer<NcDbBlockTableRecord> ms(msId, NcDb::kForRead);
  NcDbBlockTableRecordIterator* it = nullptr;
  if (!ms || ms->newIterator(it) != Nc::eOk) return ids;
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk && (HasExtDicRec(id, L"KVE_WHAT") || HasExtDicRec(id, L"WHAT")))
      ids.push_back(id);
  }
  delete it;
  return ids;
}

}  // namespace

void UpdateDrawingFirstPass() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  int v = 152;
  GetIntFromDic(db->namedObjectsDictionaryId(), L"KV_UPDATE", 60, v);
  if (v < 54) {
    for (NcDbObjectId id : ModelSpaceElements(db)) {
      ads_name elem;
      if (ncdbGetAdsName(elem, id) == Nc::eOk) CompleteElemRecs(elem);
    }
  }
  ElemFilterTexts scheme;
  scheme.purpose = L"Схемный элемент";
  resbuf* list = GetElemList(db, true, 0, scheme, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) UpdateSchemeElemRecs(rb->resval.rlname);
  FreeRb(list);
  UpdateDistribDevs();
  UpdateSites();
  UpdateNomogramLines();
  DeleteUnboundLightingTexts();
  UpdateSheets();
}
