// A block definition made from another database's model space, as the host's block insertion from a file
// does: the entities are filed out of the source and into new objects here, every id they hold translated
// through one map, so that nothing here points into the source once it is gone.

#include <unordered_set>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

bool foreign(NcDbObjectId id, const NcDbDatabase* here) { return !id.isNull() && id.database() != here; }

// Drops what a copy still holds of the source: its owner, extension dictionary and reactors there.
void dropForeignLinks(NcDbObject* copy, const NcDbDatabase* here) {
  if (foreign(copy->ownerId(), here)) NcDbObjectAccess::setOwnerRaw(copy, NcDbObjectId());
  if (foreign(copy->extensionDictionary(), here)) NcDbObjectAccess::setXdictRaw(copy, NcDbObjectId());
  NcDbObjectIdArray& reactors = NcDbObjectAccess::reactorsRaw(copy);
  std::erase_if(reactors, [here](NcDbObjectId r) { return foreign(r, here); });
}

// Maps every record of a source table to the record of that name here; a record missing here is copied.
void mapRecords(NcDbDatabase* source, NcDbObjectId sourceTable, NcDbDatabase* here, NcDbObjectId table,
                NcDbIdMapping& map) {
  auto* from = NcDbSymbolTable::cast(NcDbObjectAccess::peek(sourceTable));
  if (!from) return;
  NcDbObjectPointer<NcDbSymbolTable> to(table, NcDb::kForWrite);
  if (!to) return;
  for (NcDbObjectId srcId : from->recordIds()) {
    auto* rec = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(srcId));
    if (!rec || rec->isErased()) continue;
    NcDbObjectId existing;
    if (to->getAt(rec->name(), existing) == Nc::eOk) {
      map.assign(srcId, existing);
      continue;
    }
    NcDbDwgFiler out(NcDb::kDeepCloneFiler, source);
    if (rec->dwgOutFields(&out) != Nc::eOk) continue;
    auto* copy = NcDbSymbolTableRecord::cast(rec->isA()->create());
    if (!copy) continue;
    NcDbDwgFiler in(NcDb::kDeepCloneFiler, here);
    in.setBytes(out.bytes());
    in.setIdMap(&map.map());
    copy->dwgInFields(&in);
    dropForeignLinks(copy, here);
    NcDbObjectId newId;
    if (to->add(newId, copy) != Nc::eOk) {
      delete copy;
      continue;
    }
    copy->close();
    map.assign(srcId, newId);
  }
}

}  // namespace

Nc::ErrorStatus NcDbDatabase::cloneFrom(NcDbDatabase* source, const NcDbObjectIdArray& ids, NcDbObjectId owner,
                                        NcDbIdMapping& idMap) {
  auto* ownerBlock = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(owner));
  struct Item {
    NcDbObjectId src;
    std::vector<std::uint8_t> bytes;
    NcDbObject* copy = nullptr;
    bool root = false;
  };
  std::vector<Item> items;
  std::unordered_set<NcDbObjectId> seen;
  std::vector<std::pair<NcDbObjectId, bool>> queue;
  for (const NcDbObjectId& id : ids) queue.emplace_back(id, true);
  for (std::size_t qi = 0; qi < queue.size(); ++qi) {
    auto [id, root] = queue[qi];
    NcDbObject* src = NcDbObjectAccess::peek(id);
    if (!src || src->isErased() || id.database() != source || !seen.insert(id).second) continue;
    std::vector<NcDbObjectId> owned;
    NcDbDwgFiler out(NcDb::kDeepCloneFiler, source);
    out.setOwnedCollector(&owned);
    if (src->dwgOutFields(&out) != Nc::eOk) return out.filerStatus();
    items.push_back({id, out.bytes(), nullptr, root});
    for (const NcDbObjectId& o : owned) queue.emplace_back(o, false);
  }
  for (Item& it : items) {
    NcRxObject* fresh = NcDbObjectAccess::peek(it.src)->isA()->create();
    it.copy = NcDbObject::cast(fresh);
    if (!it.copy) {
      delete fresh;
      continue;
    }
    NcDbObjectId newId;
    addNcDbObject(newId, it.copy);
    idMap.assign(it.src, newId);
  }
  NcDbObjectId layer0;
  if (NcDbObjectPointer<NcDbLayerTable> layers(layerTableId(), NcDb::kForRead); layers) layers->getAt(L"0", layer0);
  for (Item& it : items) {
    if (!it.copy) continue;
    NcDbDwgFiler in(NcDb::kDeepCloneFiler, this);
    in.setBytes(it.bytes);
    in.setIdMap(&idMap.map());
    it.copy->dwgInFields(&in);
    dropForeignLinks(it.copy, this);
    if (auto* ent = NcDbEntity::cast(it.copy)) {
      if (foreign(ent->layerId(), this)) ent->setLayer(layer0);
      if (foreign(ent->linetypeId(), this)) ent->setLinetype(byLayerLinetype());
    }
    if (it.root) {
      NcDbObjectAccess::setOwnerRaw(it.copy, owner);
      if (ownerBlock && NcDbEntity::cast(it.copy)) ownerBlock->m_entities.push_back(it.copy->objectId());
    }
  }
  for (Item& it : items)
    if (it.copy) NcDbObjectAccess::setClosed(it.copy);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::insert(NcDbObjectId& blockId, const wchar_t* blockName, NcDbDatabase* source,
                                     bool /*preserveSourceDatabase*/) {
  blockId.setNull();
  if (!source || source == this || !blockName || !*blockName) return Nc::eInvalidInput;
  NcDbIdMapping map;
  mapRecords(source, source->linetypeTableId(), this, linetypeTableId(), map);
  mapRecords(source, source->textStyleTableId(), this, textStyleTableId(), map);
  mapRecords(source, source->layerTableId(), this, layerTableId(), map);
  {
    NcDbObjectPointer<NcDbBlockTable> blocks(blockTableId(), NcDb::kForWrite);
    if (!blocks) return Nc::eNotOpenForWrite;
    auto* block = new NcDbBlockTableRecord;
    block->setName(blockName);
    if (Nc::ErrorStatus es = blocks->add(blockId, block); es != Nc::eOk) {
      delete block;
      return es;
    }
    block->close();
  }
  NcDbObjectIdArray ids;
  if (auto* ms = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(source->modelSpaceId()))) {
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbObject* ent = NcDbObjectAccess::peek(id);
      // Nested blocks would need their definitions too; they are left out.
      if (ent && !ent->isErased() && !NcDbBlockReference::cast(ent)) ids.push_back(id);
    }
  }
  return cloneFrom(source, ids, blockId, map);
}
