// A block defined from another drawing's model space or from one of its blocks: the clone of objects across
// two databases.

#include <unordered_set>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDynBlock.h"
#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbUndo.h"

namespace {

// The tables of a database in one fixed order, so that a table of one maps onto the same table of another.
std::vector<NcDbObjectId> tablesOf(const NcDbDatabase* db) {
  return {db->blockTableId(),   db->layerTableId(),  db->textStyleTableId(), db->linetypeTableId(),
          db->viewportTableId(), db->viewTableId(),   db->UCSTableId(),       db->regAppTableId(),
          db->dimStyleTableId()};
}

struct Cloned {
  NcDbObjectId src;
  std::vector<std::uint8_t> bytes;
  NcDbObjectId table;  // the target table of a symbol record, null for other objects
};

// Gathers what the model space of source brings along: owned objects are cloned; a referenced symbol record
// maps onto the target's record of the same name, or is cloned into the target's table when there is none.
// Other references to objects that are not cloned are dropped by the reading filer.
class InsertClone {
 public:
  InsertClone(NcDbDatabase* target, NcDbDatabase* source) : m_source(source) {
    auto t = tablesOf(target), s = tablesOf(source);
    for (std::size_t i = 0; i < s.size(); ++i) m_map[s[i]] = t[i], m_tables[s[i]] = t[i];
  }

  NcDbDwgFiler::IdMap& map() { return m_map; }
  const std::vector<Cloned>& items() const { return m_items; }

  Nc::ErrorStatus visit(NcDbObjectId id) {
    if (id.isNull() || id.database() != m_source || m_map.count(id) || !m_seen.insert(id).second) return Nc::eOk;
    NcDbObject* obj = NcDbObjectAccess::peek(id);
    if (!obj || obj->isErased()) return Nc::eOk;
    NcDbObjectId table;
    if (auto* rec = NcDbSymbolTableRecord::cast(obj)) {
      auto t = m_tables.begin();
      for (; t != m_tables.end(); ++t) {
        auto* srcTable = NcDbSymbolTable::cast(NcDbObjectAccess::peek(t->first));
        if (srcTable && srcTable->has(id)) break;
      }
      if (t == m_tables.end()) return Nc::eOk;
      NcDbObjectPointer<NcDbSymbolTable> target(t->second, NcDb::kForRead);
      NcDbObjectId existing;
      if (target && target->getAt(rec->name(), existing) == Nc::eOk) {
        m_map[id] = existing;
        return Nc::eOk;
      }
      table = t->second;
    }
    std::vector<NcDbObjectId> owned, written;
    NcDbDwgFiler out(NcDb::kWblockCloneFiler, m_source);
    out.setOwnedCollector(&owned);
    out.setIdCollector(&written);
    if (obj->dwgOutFields(&out) != Nc::eOk) return out.filerStatus();
    m_items.push_back({id, out.bytes(), table});
    std::unordered_set<NcDbObjectId> ownedSet(owned.begin(), owned.end());
    for (NcDbObjectId o : owned)
      if (Nc::ErrorStatus es = visit(o); es != Nc::eOk) return es;
    for (NcDbObjectId w : written) {
      if (ownedSet.count(w) || !NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(w))) continue;
      if (Nc::ErrorStatus es = visit(w); es != Nc::eOk) return es;
    }
    return Nc::eOk;
  }

 private:
  NcDbDatabase* m_source;
  NcDbDwgFiler::IdMap m_map, m_tables;
  std::unordered_set<NcDbObjectId> m_seen;
  std::vector<Cloned> m_items;
};

}  // namespace

// Fills block (of this database) with clones of the entities of srcBlock (of source), and everything they
// own and use; the block's old entities are erased.
Nc::ErrorStatus NcDbDatabase::fillBlockFrom(NcDbObjectId blockId, NcDbDatabase* source, NcDbObjectId srcBlockId) {
  auto* srcBlock = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(srcBlockId));
  auto* block = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(blockId));
  if (!srcBlock || !block || block->isLayout()) return Nc::eInvalidInput;
  ncdbUndoNoteChange(block);

  InsertClone clone(this, source);
  clone.map()[srcBlockId] = blockId;
  std::vector<NcDbObjectId> roots;
  for (NcDbObjectId id : srcBlock->entityIds()) {
    NcDbObject* e = NcDbObjectAccess::peek(id);
    if (!e || e->isErased()) continue;
    roots.push_back(id);
    if (Nc::ErrorStatus es = clone.visit(id); es != Nc::eOk) return es;
  }

  // Every clone gets its id before any reads its fields, so references among them resolve.
  std::vector<NcDbObject*> copies;
  for (const Cloned& it : clone.items()) {
    NcDbObject* src = NcDbObjectAccess::peek(it.src);
    NcRxObject* fresh = src->isA()->create();
    NcDbObject* copy = NcDbObject::cast(fresh);
    if (!copy) {
      delete fresh;
      copies.push_back(nullptr);
      continue;
    }
    NcDbObjectId newId;
    Nc::ErrorStatus es;
    if (auto* rec = NcDbSymbolTableRecord::cast(copy); rec && !it.table.isNull()) {
      // A record copied from another drawing keeps the name it has there.
      rec->setName(NcDbSymbolTableRecord::cast(src)->name());
      NcDbObjectPointer<NcDbSymbolTable> table(it.table, NcDb::kForWrite);
      es = table ? table->addAsGiven(newId, rec) : table.openStatus();
    } else {
      es = addNcDbObject(newId, copy);
    }
    if (es != Nc::eOk) {
      delete copy;
      copies.push_back(nullptr);
      continue;
    }
    clone.map()[it.src] = newId;
    copies.push_back(copy);
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    NcDbObject* copy = copies[i];
    if (!copy) continue;
    NcDbDwgFiler in(NcDb::kWblockCloneFiler, this);
    in.setBytes(clone.items()[i].bytes);
    in.setIdMap(&clone.map());
    copy->dwgInFields(&in);
    // Reactors of the other drawing do not come along.
    auto& reactors = NcDbObjectAccess::reactorsRaw(copy);
    std::erase_if(reactors, [](const NcDbObjectId& r) { return r.isNull(); });
    NcDbObjectAccess::setClosed(copy);
  }

  for (NcDbObjectId old : block->m_entities) {
    NcDbObject* e = NcDbObjectAccess::peek(old);
    if (!e || e->isErased()) continue;
    ncdbUndoNoteChange(e);
    NcDbObjectAccess::setErasedRaw(e, true);
    ncdbLookupChanged();
  }
  block->m_entities.clear();
  for (NcDbObjectId src : roots) {
    NcDbDwgFiler::IdMap::const_iterator it = clone.map().find(src);
    if (it == clone.map().end()) continue;
    NcDbObjectAccess::setOwnerRaw(NcDbObjectAccess::peek(it->second), blockId);
    block->m_entities.push_back(it->second);
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::insert(NcDbObjectId& blockId, const wchar_t* blockName, NcDbDatabase* source,
                                     bool /*preserveSourceDatabase*/) {
  blockId.setNull();
  if (!source || source == this) return Nc::eInvalidInput;
  if (!blockName || !*blockName) return Nc::eInvalidInput;
  if (!NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(source->modelSpaceId()))) return Nc::eInvalidInput;

  // The block to fill: the existing one loses its entities, a new one is added.
  {
    NcDbObjectPointer<NcDbBlockTable> table(m_blockTable, NcDb::kForWrite);
    if (!table) return table.openStatus();
    if (table->getAt(blockName, blockId) != Nc::eOk) {
      auto* rec = new NcDbBlockTableRecord();
      rec->setName(blockName);
      if (Nc::ErrorStatus es = table->add(blockId, rec); es != Nc::eOk) {
        delete rec;
        return es;
      }
      rec->close();
    }
  }
  if (Nc::ErrorStatus es = fillBlockFrom(blockId, source, source->modelSpaceId()); es != Nc::eOk) return es;
  if (Nc::ErrorStatus es = nrx::copyDynBlockParameters(source->modelSpaceId(), blockId); es != Nc::eOk) return es;
  NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(blockId))->m_insertUnits =
      static_cast<std::int16_t>(source->insunits());
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::insert(NcDbObjectId& blockId, const wchar_t* pSourceBlockName,
                                     const wchar_t* pDestinationBlockName, NcDbDatabase* pDb, bool) {
  blockId.setNull();
  if (!pDb || pDb == this || !pSourceBlockName || !pDestinationBlockName || !*pDestinationBlockName)
    return Nc::eInvalidInput;
  NcDbObjectId sourceId;
  {
    NcDbObjectPointer<NcDbBlockTable> blocks(pDb->blockTableId(), NcDb::kForRead);
    if (!blocks || blocks->getAt(pSourceBlockName, sourceId) != Nc::eOk) return Nc::eKeyNotFound;
  }
  auto* source = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(sourceId));
  if (!source || source->isLayout()) return Nc::eKeyNotFound;
  {
    NcDbObjectPointer<NcDbBlockTable> table(m_blockTable, NcDb::kForWrite);
    if (!table) return table.openStatus();
    if (table->has(pDestinationBlockName)) return Nc::eDuplicateKey;
    auto* rec = new NcDbBlockTableRecord();
    rec->setName(pDestinationBlockName);
    rec->setOrigin(source->origin());
    if (Nc::ErrorStatus es = table->add(blockId, rec); es != Nc::eOk) {
      delete rec;
      return es;
    }
    rec->close();
  }
  return fillBlockFrom(blockId, pDb, sourceId);
}
