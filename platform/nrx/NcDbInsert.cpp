// One database's block copied into another as a new block definition.

#include <memory>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

template <class Table>
NcDbObjectId RecordNamed(NcDbDatabase* db, Nc::ErrorStatus (NcDbDatabase::*getTable)(Table*&, NcDb::OpenMode),
                         const wchar_t* name) {
  Table* table = nullptr;
  NcDbObjectId id;
  if (!name || (db->*getTable)(table, NcDb::kForRead) != Nc::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

NcDbObjectId LayerFor(NcDbDatabase* db, const wchar_t* name) {
  NcDbObjectId id = RecordNamed(db, &NcDbDatabase::getLayerTable, name);
  if (!id.isNull()) return id;
  NcDbLayerTable* layers = nullptr;
  if (db->getLayerTable(layers, NcDb::kForWrite) != Nc::eOk) return db->clayer();
  auto* rec = new NcDbLayerTableRecord;
  rec->setName(name);
  if (layers->add(id, rec) == Nc::eOk) {
    rec->close();
  } else {
    delete rec;
    id = db->clayer();
  }
  layers->close();
  return id;
}

}  // namespace

Nc::ErrorStatus NcDbDatabase::insert(NcDbObjectId& blockId, const wchar_t* pSourceBlockName,
                                     const wchar_t* pDestinationBlockName, NcDbDatabase* pDb, bool) {
  blockId.setNull();
  if (!pDb || pDb == this || !pSourceBlockName || !pDestinationBlockName) return Nc::eInvalidInput;
  if (!RecordNamed(this, &NcDbDatabase::getBlockTable, pDestinationBlockName).isNull()) return Nc::eDuplicateKey;
  const NcDbObjectId sourceId = RecordNamed(pDb, &NcDbDatabase::getBlockTable, pSourceBlockName);
  NcDbBlockTableRecord* source = nullptr;
  if (sourceId.isNull() || ncdbOpenObject(source, sourceId, NcDb::kForRead) != Nc::eOk) return Nc::eKeyNotFound;
  struct Copy {
    std::unique_ptr<NcDbEntity> ent;
    std::wstring layer, linetype, style;
  };
  std::vector<Copy> copies;
  Nc::ErrorStatus es = Nc::eOk;
  const NcGePoint3d origin = source->origin();
  for (NcDbObjectId id : source->entityIds()) {
    NcDbEntity* ent = nullptr;
    if (ncdbOpenNcDbEntity(ent, id, NcDb::kForRead) != Nc::eOk) continue;
    if (NcDbBlockReference::cast(ent)) es = Nc::eNotImplementedYet;
    Copy c;
    c.ent.reset(NcDbEntity::cast(ent->clone()));
    c.layer = ent->layer();
    c.linetype = ent->linetype();
    NcDbObjectId style;
    if (const NcDbText* t = NcDbText::cast(ent)) style = t->textStyle();
    if (const NcDbMText* t = NcDbMText::cast(ent)) style = t->textStyle();
    NcDbSymbolTableRecord* rec = nullptr;
    if (!style.isNull() && ncdbOpenObject(rec, style, NcDb::kForRead) == Nc::eOk) {
      c.style = rec->name();
      rec->close();
    }
    ent->close();
    if (c.ent) copies.push_back(std::move(c));
  }
  source->close();
  if (es != Nc::eOk) return es;
  NcDbBlockTable* blocks = nullptr;
  if ((es = getBlockTable(blocks, NcDb::kForWrite)) != Nc::eOk) return es;
  auto* block = new NcDbBlockTableRecord;
  block->setName(pDestinationBlockName);
  block->setOrigin(origin);
  if ((es = blocks->add(blockId, block)) != Nc::eOk) {
    delete block;
    blocks->close();
    return es;
  }
  blocks->close();
  for (Copy& c : copies) {
    c.ent->setLayer(LayerFor(this, c.layer.c_str()));
    const NcDbObjectId linetype = RecordNamed(this, &NcDbDatabase::getLinetypeTable, c.linetype.c_str());
    c.ent->setLinetype(linetype.isNull() ? byLayerLinetype() : linetype);
    if (!c.style.empty()) {
      NcDbObjectId style = RecordNamed(this, &NcDbDatabase::getTextStyleTable, c.style.c_str());
      if (style.isNull()) style = textstyle();
      if (NcDbText* t = NcDbText::cast(c.ent.get())) t->setTextStyle(style);
      if (NcDbMText* t = NcDbMText::cast(c.ent.get())) t->setTextStyle(style);
    }
    NcDbEntity* ent = c.ent.release();
    if (block->appendNcDbEntity(ent) == Nc::eOk)
      ent->close();
    else
      delete ent;
  }
  block->close();
  return Nc::eOk;
}
