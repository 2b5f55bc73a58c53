// The DXF reader's recovery: what a damaged or foreign file lacks or repeats, mended and counted.
#include "platform/nrx/DxfReader.h"

#include <algorithm>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbProxy.h"

using namespace nrx::dxf;

// Drops the groups at the positions given (trash, counted so).
void NcDbDxfReader::dropGroups(std::vector<std::size_t> bad) {
  std::sort(bad.begin(), bad.end());
  NcDxfGroupList kept;
  kept.reserve(m_g.size());
  std::size_t from = 0;
  for (std::size_t k : bad) {
    kept.append(m_g, from, k);
    from = k + 1;
  }
  kept.append(m_g, from, m_g.size());
  kept.shrink();
  m_g = std::move(kept);
  m_mends[kTrashSkipped] += bad.size();
}

// A point's x with no y after it (the group ten codes on): other readers refuse it, and an object kept as the
// groups it came in would be saved so. A read refuses the file; a recovery gives each such point a y of 0.
Nc::ErrorStatus NcDbDxfReader::giveMissingY() {
  std::vector<std::size_t> lone;
  for (std::size_t k = 0; k < m_g.size(); ++k) {
    const int code = m_g.code(k);
    if (nrx::rbKind(code) == nrx::RbKind::Point && (k + 1 >= m_g.size() || m_g.code(k + 1) != code + 10))
      lone.push_back(k);
  }
  if (lone.empty()) return Nc::eOk;
  if (!mend(kValuesReplaced, lone.size()))
    return fail(lone.front(), "у точки (группа " + std::to_string(m_g.code(lone.front())) + ") нет координаты Y");
  NcDxfGroupList given;
  given.reserve(m_g.size() + lone.size());
  std::size_t from = 0;
  for (std::size_t k : lone) {
    given.append(m_g, from, k + 1);
    given.push(m_g.code(k) + 10, "0.0");
    from = k + 1;
  }
  given.append(m_g, from, m_g.size());
  given.shrink();
  m_g = std::move(given);
  return Nc::eOk;
}

// One damaged object of an application's class does not make the drawing unreadable: it is kept as the groups
// it was read from, saved back unchanged, and reported once.
NcDbObject* NcDbDxfReader::keepAsProxy(NcDbObject* damaged, std::size_t i, std::size_t j) {
  // The version of its format the object's groups give: the first 70 under its class's own subclass marker.
  std::wstring version;
  if (m_fieldsRefused) {
    const std::string marker = nrx::toUtf8(damaged->isA()->name());
    std::size_t k = i + 1;
    while (k < j && !(m_g.code(k) == 100 && m_g.value(k) == marker)) ++k;
    while (k < j && m_g.code(k) != 70) ++k;
    version = k < j ? nrx::fromUtf8(m_g.value(k)) : L"?";
  }
  const std::wstring className = damaged->isA()->name();
  NcDbObject* proxy = nullptr;
  NcDbProxyData* data = nullptr;
  if (NcDbEntity::cast(damaged)) {
    auto* p = new NcDbProxyEntity();
    data = &p->data(), proxy = p;
  } else {
    auto* p = new NcDbProxyObject();
    data = &p->data(), proxy = p;
  }
  data->dxfName = m_g.value(i);
  std::wstring handle = L"?";
  if (NcDbStub* s = damaged->objectId().stub()) {
    s->object = proxy;
    NcDbObjectAccess::setStub(proxy, s);
    handle = nrx::fromUtf8(hexHandle(s->handle));
  }
  NcDbObjectAccess::setStub(damaged, nullptr);
  delete damaged;
  NcDbDxfFiler f(m_db, &m_g, i + 1, j);
  proxy->dxfInFields(&f);
  if (m_fieldsRefused) ++m_refusedVersions[{className, version}];
  else
    m_warnings.push_back(L"Объект " + nrx::fromUtf8(m_g.value(i)) + L" " + handle +
                         L": объект не прочитан и сохранён как есть");
  m_fieldsRefused = false;
  return proxy;
}

// The drawing's symbol tables.
std::array<NcDbObjectId, 9> NcDbDxfReader::tableIds() const {
  return {m_db->m_blockTable, m_db->m_layerTable,   m_db->m_styleTable, m_db->m_linetypeTable, m_db->m_vportTable,
          m_db->m_viewTable,  m_db->m_ucsTable,     m_db->m_appidTable, m_db->m_dimstyleTable};
}

bool NcDbDxfReader::hasEntityMarker(std::size_t i) const {
  for (std::size_t k = i + 1; k < m_g.size() && m_g.code(k) != 0; ++k)
    if (m_g.code(k) == 100 && m_g.value(k) == "AcDbEntity") return true;
  return false;
}

// Whether the object at i is of a kind the section it stands in does not hold: an object (a dictionary, an
// xrecord, a record of a table) among the entities, an entity among the objects.
bool NcDbDxfReader::misplaced(std::size_t i, bool amongEntities) {
  const std::string_view type = m_g.value(i);
  if (type == "POLYLINE" || type == "VERTEX") return !amongEntities;
  NcRxClass* cls = classByDxfName(type);
  // An object of an unknown class is an entity by its subclass: one among the objects that has the entity's,
  // one among the entities that lacks it (an R12 file's have none; one of no groups at all tells nothing),
  // stands out of its place.
  if (!cls) {
    if (!amongEntities) return hasEntityMarker(i);
    return !m_legacy && i + 1 < m_g.size() && m_g.code(i + 1) != 0 && !hasEntityMarker(i);
  }
  const unsigned traits = m_traits.of(cls);
  return amongEntities ? !(traits & kEntity) : (traits & (kEntity | kTable | kRecord)) != 0;
}

// An object of the wrong section is read where its kind belongs, counted: other readers drop it where it
// stands. An entity goes into the block its owner names (else model space), a record into its table (renamed
// there when its name is taken, as one of the table's own), any other object among the objects. A record its
// table cannot take (no table or no name) and a table are trash.
Nc::ErrorStatus NcDbDxfReader::readMisplaced(std::size_t i, std::size_t j) {
  const std::string_view type = m_g.value(i);
  const bool sequence = type == "POLYLINE" || type == "VERTEX";
  NcRxClass* cls = sequence ? nullptr : classByDxfName(type);
  const unsigned traits = cls ? m_traits.of(cls) : sequence || hasEntityMarker(i) ? unsigned(kEntity) : 0u;
  NcDbObject* obj = nullptr;
  if (traits & kEntity) {
    settleMissingTables();
    if (Nc::ErrorStatus es = readObject(i, j, true, obj); es != Nc::eOk) return es;
    // A polyline's vertices and a block reference's attributes that stand right after it are its own, as
    // they are in a section of entities.
    if (i != m_misplacedEnd) {
      m_lastInsert = nullptr;
      m_lastRun = nullptr;
    }
    attach(static_cast<NcDbEntity*>(obj), blockOf(m_db->modelSpaceId()));
    m_misplacedEnd = j;
    m_ownerGiven.insert(obj);
  } else if (traits & kRecord) {
    NcDbSymbolTable* table = nullptr;
    for (NcDbObjectId id : tableIds())
      if (auto* t = NcDbSymbolTable::cast(NcDbObjectAccess::peek(id)); t && cls->isDerivedFrom(t->recordClass())) table = t;
    std::size_t n = i + 1;
    while (n < j && (m_g.code(n) != 2 || m_g.value(n).empty())) ++n;
    if (!table || n == j) {
      ++m_mends[kTrashSkipped];
      return Nc::eOk;
    }
    // Read as in its table: a name the table holds (the one its groups give, not only their first) is renamed.
    const std::size_t records = table->m_records.size();
    if (Nc::ErrorStatus es = readRecord(table, i, j); es != Nc::eOk) return es;
    if (table->m_records.size() == records) return Nc::eOk;
    m_ownerGiven.insert(NcDbObjectAccess::peek(table->m_records.back()));
  } else if (traits & kTable) {
    ++m_mends[kTrashSkipped];
    return Nc::eOk;
  } else {
    if (Nc::ErrorStatus es = readObject(i, j, false, obj); es != Nc::eOk) return es;
    noteSectionObject(obj);
  }
  ++m_mends[kObjectsMoved];
  return Nc::eOk;
}

// A block reference whose block the file lacks keeps the name it gives (group 2 of its own subclass).
void NcDbDxfReader::noteBlockless(NcDbBlockReference* ref, std::size_t i, std::size_t j) {
  std::size_t k = i + 1;
  while (k < j && !(m_g.code(k) == 100 && m_g.value(k) == "AcDbBlockReference")) ++k;
  while (k < j && m_g.code(k) != 2) ++k;
  if (k < j && !m_g.value(k).empty()) m_blockless.emplace_back(ref, nrx::fromUtf8(m_g.value(k)));
}

// Each block a block reference names and the file lacks is made empty, under its name, counted with the block
// records made: other readers delete a reference of no block.
void NcDbDxfReader::settleBlockless() {
  for (auto& [ref, name] : m_blockless) {
    NcDbObjectId id = recordByName(m_db->m_blockTable, name);
    if (id.isNull())
      if (NcDbBlockTableRecord* made = makeBlockRecord(name)) {
        id = made->objectId();
        ++m_mends[kBlockRecordsMade];
      }
    if (id.isNull()) continue;
    ref->m_block = id;
    m_ownerGiven.insert(ref);
  }
  m_blockless.clear();
}

// The tables, records, spaces and dictionaries the drawing lacks, made. A space read from the file that is given
// the layout made for it is no longer what its groups say.
void NcDbDxfReader::buildMissing() {
  std::vector<std::pair<NcDbBlockTableRecord*, NcDbObjectId>> spacesRead;
  for (const auto& [space, layoutName] : spaces())
    if (NcDbBlockTableRecord* rec = blockOf(space)) spacesRead.emplace_back(rec, rec->getLayoutId());
  m_db->buildMissing();
  for (const auto& [rec, layout] : spacesRead)
    if (rec->getLayoutId() != layout) m_ownerGiven.insert(rec);
}

// A recovery of a file without tables (or without the spaces' block records, or without a layer table) makes
// them before the blocks and entities are read, so that every entity has its block to go into and the layer
// it names: made at the end, the layer table would lack the layers the entities name, and their groups kept as
// read would make them at the next read.
void NcDbDxfReader::settleMissingTables() {
  settleLinetypeTable();
  const bool space = blockOf(m_db->modelSpaceId()) != nullptr;
  if (!m_recover || (space && !m_db->m_layerTable.isNull())) return;
  buildMissing();
  // Counted with the block records made: the spaces' are what the entities need.
  m_mends[kBlockRecordsMade] += !space && blockOf(m_db->modelSpaceId()) != nullptr;
}

// An entity's linetype the table lacks is made there under its name as the entity is read: a drawing without a
// linetype table (none, or one whose name is lost) gets it before its blocks and entities, at any read. Made at
// the end, it would lack the linetypes they name, and their groups kept as read would make them at the next read.
void NcDbDxfReader::settleLinetypeTable() {
  if (!m_db->m_linetypeTable.isNull()) return;
  auto* table = new NcDbLinetypeTable();
  if (m_db->addNcDbObject(m_db->m_linetypeTable, table) != Nc::eOk) {
    delete table;
    return;
  }
  NcDbObjectAccess::setOwnerRaw(table, NcDbObjectId());
  table->close();
}

// An R12 file has no block records: each block gets one, with the tables the file lacks.
void NcDbDxfReader::legacyBlockRecords(std::size_t i, std::size_t end) {
  if (!m_legacy) return;
  buildMissing();
  auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
  for (; i < end; ++i) {
    if (m_g.code(i) != 0 || m_g.value(i) != "BLOCK") continue;
    std::size_t j = objectEnd(i, end);
    for (std::size_t k = i + 1; k < j; ++k) {
      if (m_g.code(k) != 2) continue;
      std::wstring name = nrx::fromUtf8(m_g.value(k));
      NcDbObjectId id;
      if (!name.empty() && bt->getAt(name.c_str(), id) != Nc::eOk) makeBlockRecord(name);
      break;
    }
  }
}

// A record of a table the file gives no name is named after its handle, counted with the values replaced: what
// names it (an entity its layer, a block reference its block) would name nothing else at the next read, which
// takes no name for the current layer, the standard style or no block.
void NcDbDxfReader::settleNamelessRecords() {
  for (NcDbObjectId tableId : tableIds())
    if (auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId)))
      for (const NcDbObjectId& id : table->recordIds()) {
        auto* rec = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(id));
        NcDbSymbolTableRecord* writing = nullptr;
        if (!rec || !rec->foldedName().empty() || ncdbOpenObject(writing, id, NcDb::kForWrite) != Nc::eOk) continue;
        writing->setName((L"Безымянный" + nrx::fromUtf8(hexHandle(id.handle()))).c_str());
        writing->close();
        m_ownerGiven.insert(writing);
        ++m_mends[kValuesReplaced];
      }
}

// An entity stands on a layer and draws with a linetype: one whose fields name an object of another kind there
// (a handle the file gave something else) is put on layer 0, by layer, counted with the pointers cleared. Its
// save would name no layer, which the next read takes for layer 0.
void NcDbDxfReader::settleEntityRecords() {
  const NcDbObjectId zero = recordByName(m_db->m_layerTable, L"0");
  auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
  if (!bt || zero.isNull()) return;
  for (const NcDbObjectId& blockId : bt->recordIds()) {
    NcDbBlockTableRecord* block = blockOf(blockId);
    if (!block) continue;
    for (const NcDbObjectId& id : block->entityIds()) {
      auto* ent = NcDbEntity::cast(NcDbObjectAccess::peek(id));
      if (!ent) continue;
      const bool layer = !ent->layerId().isNull() && !NcDbLayerTableRecord::cast(NcDbObjectAccess::peek(ent->layerId()));
      const bool linetype =
          !ent->linetypeId().isNull() && !NcDbLinetypeTableRecord::cast(NcDbObjectAccess::peek(ent->linetypeId()));
      NcDbEntity* writing = nullptr;
      if ((!layer && !linetype) || ncdbOpenObject(writing, id, NcDb::kForWrite) != Nc::eOk) continue;
      if (layer) writing->setLayer(zero, false);
      if (linetype) writing->setLinetype(m_db->byLayerLinetype(), false);
      writing->close();
      m_ownerGiven.insert(writing);
      ++m_mends[kPointersCleared];
    }
  }
}

// A block record for a block the file gives none; null when none is made (no block table).
NcDbBlockTableRecord* NcDbDxfReader::makeBlockRecord(const std::wstring& name) {
  auto* rec = new NcDbBlockTableRecord();
  rec->setName(name.c_str());
  NcDbSymbolTable* table = nullptr;
  NcDbObjectId id;
  if (ncdbOpenObject(table, m_db->m_blockTable, NcDb::kForWrite) != Nc::eOk) {
    delete rec;
    return nullptr;
  }
  const bool added = table->add(id, rec) == Nc::eOk;
  table->close();
  if (!added) {
    delete rec;
    return nullptr;
  }
  rec->close();
  return rec;
}

// An attribute a block holds as an entity of its own, right after a block reference of no attributes, is saved
// where every reader takes it for that reference's: it is the reference's at once, as the next read would make it.
void NcDbDxfReader::settleStrayAttributes() {
  auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
  if (!bt) return;
  for (const NcDbObjectId& blockId : bt->recordIds()) {
    NcDbBlockTableRecord* block = blockOf(blockId);
    if (!block) continue;
    NcDbObjectIdArray kept;
    NcDbBlockReference* ref = nullptr;
    for (const NcDbObjectId& id : block->m_entities) {
      NcDbObject* ent = NcDbObjectAccess::peek(id);
      const unsigned traits = m_traits.of(ent);
      if (ref && (traits & kAttribute)) {
        NcDbObjectAccess::setOwnerRaw(ent, ref->objectId());
        ref->m_attributes.push_back(id);
        m_ownerGiven.insert(ent);
        m_ownerGiven.insert(ref);
        continue;
      }
      kept.push_back(id);
      ref = nullptr;
      if (!ent || !live(id) || !(traits & kBlockReference)) continue;
      ref = static_cast<NcDbBlockReference*>(ent);
      if (std::any_of(ref->m_attributes.begin(), ref->m_attributes.end(), [](const NcDbObjectId& a) { return live(a); }))
        ref = nullptr;
    }
    block->m_entities = std::move(kept);
  }
}

// A polyline's vertices and a block reference's attributes end with a SEQEND, which other readers need: one
// the file lacks is made, counted with the truncated sections.
void NcDbDxfReader::settleSequenceEnds() {
  for (NcDbEntity* ent : m_sequences) {
    NcDbObjectId* seqend = nullptr;
    if (m_traits.of(ent) & kVertexRun) {
      auto* run = static_cast<NcDbVertexRun*>(ent);
      if (!run->m_vertices.empty()) seqend = &run->m_seqend;
    } else {
      auto* ref = static_cast<NcDbBlockReference*>(ent);
      if (!ref->m_attributes.empty()) seqend = &ref->m_seqend;
    }
    if (!seqend || NcDbObjectAccess::peek(*seqend)) continue;
    auto* end = new NcDbSequenceEnd();
    NcDbStub* stub = m_db->stubForHandle(m_db->allocateHandle(), true);
    stub->object = end;
    NcDbObjectAccess::setStub(end, stub);
    NcDbObjectAccess::setOwnerRaw(end, ent->objectId());
    end->setLayer(ent->layerId());
    NcDbObjectAccess::setClosed(end);
    *seqend = end->objectId();
    ++m_mends[kSectionsClosed];
  }
  m_sequences.clear();
}

// A multiline holds at each vertex a direction, a miter and the parameters of each element of its style: one
// whose vertices disagree with its style (an element more or fewer, a direction of no length) is regenerated from
// its vertices, as other programs regenerate it, counted with the values replaced. Once its groups are kept: what
// its fields held as read is then no group left over for the save to write after the regenerated ones.
void NcDbDxfReader::settleMultilines() {
  for (NcDbMline* mline : m_mlines) {
    if (mline->geometryAgrees()) continue;
    mline->updateDirections();
    ++m_mends[kValuesReplaced];
  }
}

// Opens a dictionary for write, made under the name in the named-objects dictionary when it is missing;
// null when it cannot be. What is opened here changes, so neither is saved as the groups it was read from.
NcDbDictionary* NcDbDxfReader::openNamedDictionary(const wchar_t* name) {
  NcDbDictionary* root = nullptr;
  if (ncdbOpenObject(root, m_db->m_namedObjects, NcDb::kForWrite) != Nc::eOk) return nullptr;
  NcDbObjectId id;
  NcDbDictionary* dict = nullptr;
  if (root->getAt(name, id) == Nc::eOk) {
    root->close();
    if (ncdbOpenObject(dict, id, NcDb::kForWrite) != Nc::eOk) return nullptr;
    m_ownerGiven.insert(dict);
    return dict;
  }
  dict = new NcDbDictionary();
  if (root->setAt(name, dict, id) != Nc::eOk) {
    delete dict;
    dict = nullptr;
  }
  m_ownerGiven.insert(root);
  root->close();
  return dict;
}

// The named-objects dictionary lists the groups' dictionary, which other readers take for the mark of it: one
// that lacks it gets it, counted with the dictionaries made.
void NcDbDxfReader::settleGroupDictionary() {
  auto* root = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->m_namedObjects));
  if (!root || root->has(L"ACAD_GROUP")) return;
  if (NcDbDictionary* groups = openNamedDictionary(L"ACAD_GROUP")) {
    groups->close();
    ++m_mends[kDictionariesMade];
  }
}

// Entries naming a handle no object has. A dictionary neither lists nor writes them (other readers drop
// them), but its groups as read hold them: one that has any is saved from what it holds.
std::size_t NcDbDxfReader::danglingEntries(const NcDbDictionary* dict) {
  std::size_t n = 0;
  for (const auto& e : dict->entries()) n += !e.id.isValid() || !NcDbObjectAccess::peek(e.id);
  return n;
}

// The layout dictionary lists the layouts that name it their owner and nothing that is gone: a layout
// it leaves out is lost at the next read, an entry of nothing is one other readers drop. Settled at every
// read, so the save of a drawing read reads as it was saved.
void NcDbDxfReader::settleLayoutDictionary() {
  // The layout a space names, when it names no live space itself (its groups were cut short), is the
  // space's: other readers cannot open a layout of no space.
  for (const auto& [space, layoutName] : spaces())
    if (NcDbBlockTableRecord* rec = blockOf(space))
      if (auto* named = NcDbLayout::cast(NcDbObjectAccess::peek(rec->getLayoutId())); named && !blockOf(named->getBlockTableRecordId()))
        m_mends[kLayoutsLinked] += linkLayout(named, space, layoutName);
  settleLostLayouts();
  auto* layouts = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId()));
  if (!layouts) return;
  if (const std::size_t dangling = danglingEntries(layouts)) {
    NcDbDictionary* writing = nullptr;
    if (ncdbOpenObject(writing, layouts->objectId(), NcDb::kForWrite) != Nc::eOk) return;
    m_ownerGiven.insert(writing);
    m_mends[kPointersCleared] += dangling;
    writing->close();
  }
  settleLayoutsListed();
}

// A layout of a live space that the layout dictionary does not list (another dictionary or object owns it, or
// it names the layout dictionary its owner without being listed there) moves into the layout dictionary; again
// once every object has its owner. Other readers take for a sheet only a layout listed there, and delete any
// other.
void NcDbDxfReader::settleLayoutsListed() {
  auto* layouts = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId()));
  // A drawing with layouts and no layout dictionary gets one, counted with the dictionaries made.
  if (!layouts && !m_layoutsRead.empty())
    if (NcDbDictionary* made = openNamedDictionary(L"ACAD_LAYOUT")) {
      made->close();
      ++m_mends[kDictionariesMade];
      layouts = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId()));
    }
  if (!layouts) return;
  std::vector<NcDbLayout*> unlisted;
  for (NcDbObject* obj : m_layoutsRead)
    if (auto* layout = NcDbLayout::cast(obj); layout && blockOf(layout->getBlockTableRecordId()) && !layouts->has(obj->objectId()))
      unlisted.push_back(layout);
  if (unlisted.empty()) return;
  for (NcDbLayout* layout : unlisted) {
    NcDbDictionary* other = nullptr;
    std::wstring key;
    if (layout->ownerId() == layouts->objectId() || !NcDbDictionary::cast(NcDbObjectAccess::peek(layout->ownerId())) ||
        ncdbOpenObject(other, layout->ownerId(), NcDb::kForWrite) != Nc::eOk)
      continue;
    NcDbObjectId removed;
    if (other->nameAt(layout->objectId(), key) == Nc::eOk) other->remove(key.c_str(), removed);
    m_ownerGiven.insert(other);
    other->close();
  }
  NcDbDictionary* writing = nullptr;
  if (ncdbOpenObject(writing, layouts->objectId(), NcDb::kForWrite) != Nc::eOk) return;
  m_ownerGiven.insert(writing);
  for (NcDbLayout* layout : unlisted) m_mends[kLayoutsListed] += listLayout(writing, layout);
  writing->close();
}

// Whether a space has a layout that names it back.
bool NcDbDxfReader::hasOwnLayout(NcDbObjectId space) {
  NcDbBlockTableRecord* rec = blockOf(space);
  auto* layout = rec ? NcDbLayout::cast(NcDbObjectAccess::peek(rec->getLayoutId())) : nullptr;
  return layout && layout->getBlockTableRecordId() == space;
}

// A layout whose space is lost (its block record is missing or no space's, or it names none) keeps its sheet: it is the
// space's that names it, else that of model or paper space when the space has no layout of its own, else it
// gets a paper space of its own, made for it. Other readers cannot open a layout of no space. A layout that
// cannot keep its name (none, or model space's on a paper space) takes one of its handle. Counted with the
// layouts given their spaces and the block records made.
void NcDbDxfReader::settleLostLayouts() {
  // (A block record out of the block table is lost too: a table read after the spaces were made replaced theirs.)
  // The layouts made for the spaces are among them: the layout dictionary's are looked at too.
  std::vector<NcDbObject*> layouts = m_layoutsRead;
  if (auto* dict = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId())))
    for (const auto& e : dict->entries())
      if (NcDbObject* obj = e.id.isValid() ? NcDbObjectAccess::peek(e.id) : nullptr) layouts.push_back(obj);
  std::vector<NcDbLayout*> lost;
  for (NcDbObject* obj : layouts)
    if (auto* layout = NcDbLayout::cast(obj); layout && std::find(lost.begin(), lost.end(), layout) == lost.end()) {
      NcDbBlockTableRecord* space = blockOf(layout->getBlockTableRecordId());
      if (!space || space->ownerId() != m_db->m_blockTable || !space->isLayout()) lost.push_back(layout);
    }
  if (lost.empty()) return;
  auto* bt = NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->m_blockTable));
  for (NcDbLayout* layout : lost) {
    const bool model = ncdbFoldKey(layout->getLayoutName()) == L"MODEL";
    NcDbObjectId space;
    if (bt)
      for (const NcDbObjectId& id : bt->recordIds())
        if (NcDbBlockTableRecord* rec = blockOf(id); rec && rec->isLayout() && rec->getLayoutId() == layout->objectId() &&
                                                     !hasOwnLayout(id))
          space = id;
    if (space.isNull() && !hasOwnLayout(m_db->modelSpaceId()) && model) space = m_db->modelSpaceId();
    if (space.isNull() && !hasOwnLayout(m_db->paperSpaceId()) && !model && blockOf(m_db->paperSpaceId()))
      space = m_db->paperSpaceId();
    if (space.isNull()) {
      std::wstring name = L"*Paper_Space0";
      for (int n = 1; !recordByName(m_db->m_blockTable, name).isNull(); ++n) name = L"*Paper_Space" + std::to_wstring(n);
      if (NcDbBlockTableRecord* made = makeBlockRecord(name)) {
        space = made->objectId();
        ++m_mends[kBlockRecordsMade];
      }
    }
    if (space.isNull() || !linkLayout(layout, space, L"")) continue;
    ++m_mends[kLayoutsLinked];
    if (!*layout->getLayoutName() || (model && space != m_db->modelSpaceId()))
      renameLayout(layout, L"Лист" + nrx::fromUtf8(hexHandle(layout->objectId().handle())));
    NcDbBlockTableRecord* writing = nullptr;
    if (ncdbOpenObject(writing, space, NcDb::kForWrite) == Nc::eOk) {
      writing->setLayoutId(layout->objectId());
      writing->close();
      m_ownerGiven.insert(writing);
    }
  }
}

// Lists a layout in the layout dictionary under its name, or (that name taken or empty) under one of its
// handle that it then takes.
bool NcDbDxfReader::listLayout(NcDbDictionary* into, NcDbLayout* layout) {
  std::wstring key = layout->getLayoutName();
  if (key.empty() || into->has(key.c_str())) key = L"Лист" + nrx::fromUtf8(hexHandle(layout->objectId().handle()));
  NcDbObjectId id;
  if (into->setAt(key.c_str(), layout, id) != Nc::eOk) return false;
  if (key != layout->getLayoutName()) renameLayout(layout, key);
  m_ownerGiven.insert(layout);
  return true;
}

// The two spaces and the names of the layouts made for them.
std::array<std::pair<NcDbObjectId, const wchar_t*>, 2> NcDbDxfReader::spaces() const {
  return {{{m_db->modelSpaceId(), L"Model"}, {m_db->paperSpaceId(), L"Layout1"}}};
}

// Model and paper space each have their layout: a drawing without them gets them, counted as mended.
void NcDbDxfReader::settleLayouts() {
  for (const auto& [space, layoutName] : spaces()) {
    NcDbBlockTableRecord* rec = blockOf(space);
    if (!rec) continue;
    if (NcDbLayout::cast(NcDbObjectAccess::peek(rec->getLayoutId()))) continue;
    NcDbDictionary* layouts = openNamedDictionary(L"ACAD_LAYOUT");
    if (!layouts) return;
    // A layout of the dictionary that names the space already is taken.
    NcDbObjectId found;
    for (const auto& e : layouts->entries())
      if (auto* l = NcDbLayout::cast(NcDbObjectAccess::peek(e.id)); l && l->getBlockTableRecordId() == space) found = e.id;
    if (found.isNull()) {
      std::wstring name = layoutName;
      for (int n = 2; layouts->has(name.c_str()); ++n) name = std::wstring(layoutName) + std::to_wstring(n);
      auto* layout = new NcDbLayout();
      layout->setLayoutName(name.c_str());
      layout->setTabOrder(static_cast<int>(layouts->numEntries()));
      layout->setBlockTableRecordId(space);
      if (layouts->setAt(name.c_str(), layout, found) == Nc::eOk) layout->close();
      else delete layout, found.setNull();
      m_mends[kLayoutsMade] += !found.isNull();
    }
    layouts->close();
    NcDbBlockTableRecord* writing = nullptr;
    if (!found.isNull() && ncdbOpenObject(writing, space, NcDb::kForWrite) == Nc::eOk) {
      writing->setLayoutId(found);
      writing->close();
      m_ownerGiven.insert(writing);
    }
  }
}

// Gives a layout its space, and (it has none) a name: its entry's in its dictionary, else the space's own.
bool NcDbDxfReader::linkLayout(NcDbLayout* layout, NcDbObjectId space, const wchar_t* spaceLayoutName) {
  NcDbLayout* writing = nullptr;
  if (ncdbOpenObject(writing, layout->objectId(), NcDb::kForWrite) != Nc::eOk) return false;
  writing->setBlockTableRecordId(space);
  if (!*writing->getLayoutName()) {
    std::wstring name;
    auto* owner = NcDbDictionary::cast(NcDbObjectAccess::peek(writing->ownerId()));
    if (!owner || owner->nameAt(writing->objectId(), name) != Nc::eOk || name.empty()) name = spaceLayoutName;
    writing->setLayoutName(name.c_str());
  }
  writing->close();
  m_ownerGiven.insert(layout);
  return true;
}

void NcDbDxfReader::renameLayout(NcDbLayout* layout, const std::wstring& name) {
  NcDbLayout* writing = nullptr;
  if (ncdbOpenObject(writing, layout->objectId(), NcDb::kForWrite) != Nc::eOk) return;
  writing->setLayoutName(name.c_str());
  writing->close();
}

// A dictionary lists only what it owns: an entry naming an object another live object owns (a record listed in
// two dictionaries, an entity of a block) is dropped, counted with the pointers cleared. Other readers take the
// object from its owner for the dictionary, or delete it.
void NcDbDxfReader::dropEntriesOwnedElsewhere(NcDbDictionary* dict) {
  // The entries' objects and their owners; dropped by object, as two entries may share a name.
  std::vector<std::pair<NcDbObjectId, NcDbObjectId>> dropped;
  for (const auto& e : dict->entries()) {
    const NcDbObject* entry = e.id.isValid() ? NcDbObjectAccess::peek(e.id) : nullptr;
    if (!entry || entry->ownerId() == dict->objectId()) continue;
    const NcDbObjectId owner = entry->ownerId();
    if (owner.isValid() && NcDbObjectAccess::peek(owner)) dropped.emplace_back(e.id, owner);
  }
  if (dropped.empty()) return;
  NcDbDictionary* writing = nullptr;
  if (ncdbOpenObject(writing, dict->objectId(), NcDb::kForWrite) != Nc::eOk) return;
  for (const auto& [id, owner] : dropped) {
    if (writing->remove(id) != Nc::eOk) continue;
    // The dictionary's remove leaves its object without an owner: it keeps the one it has.
    if (NcDbObject* entry = NcDbObjectAccess::peek(id)) NcDbObjectAccess::setOwnerRaw(entry, owner);
    ++m_mends[kPointersCleared];
  }
  writing->close();
  m_ownerGiven.insert(writing);
}

// The entries of an object of an unknown class kept as a dictionary (its groups after an AcDbDictionary marker
// name them: a 3, then a 350 or 360), each as the position of its name among the groups and its object.
std::vector<std::pair<std::size_t, NcDbObjectId>> NcDbDxfReader::proxyEntries(const NcDbProxyObject* proxy) {
  std::vector<std::pair<std::size_t, NcDbObjectId>> entries;
  const std::vector<NcDxfGroup>& gs = proxy->data().groups;
  std::size_t k = 0;
  while (k < gs.size() && !(gs[k].code == 100 && gs[k].value == "AcDbDictionary")) ++k;
  for (++k; k + 1 < gs.size() && gs[k].code != 100; ++k)
    if (gs[k].code == 3 && (gs[k + 1].code == 350 || gs[k + 1].code == 360)) {
      if (NcDbStub* s = m_db->stubForHandle(parseHex(gs[k + 1].value), false); s && s->object)
        entries.emplace_back(k, NcDbObjectId(s));
      ++k;
    }
  return entries;
}

// Such an object lists only what it owns, as a dictionary does: an entry naming an object another live object
// owns is dropped, counted with the pointers cleared.
void NcDbDxfReader::dropProxyEntriesOwnedElsewhere(NcDbProxyObject* proxy) {
  const auto entries = proxyEntries(proxy);
  std::vector<NcDxfGroup>& gs = proxy->data().groups;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
    const NcDbObjectId owner = NcDbObjectAccess::peek(e->second)->ownerId();
    if (owner == proxy->objectId() || !owner.isValid() || !NcDbObjectAccess::peek(owner)) continue;
    gs.erase(gs.begin() + static_cast<std::ptrdiff_t>(e->first), gs.begin() + static_cast<std::ptrdiff_t>(e->first + 2));
    ++m_mends[kPointersCleared];
  }
}

// Before anything is looked up in them, dictionaries (and objects of unknown classes kept as such) list only
// what they own.
void NcDbDxfReader::settleEntries() {
  for (NcDbObject* obj : m_entryHolders)
    if (auto* proxy = NcDbProxyObject::cast(obj)) dropProxyEntriesOwnedElsewhere(proxy);
    else if (auto* dict = NcDbDictionary::cast(obj)) dropEntriesOwnedElsewhere(dict);
}

// Every object of the objects section has a live owner: the dictionary that names it, else (a layout) the
// layout dictionary, else the named-objects dictionary under a name of its own. Other readers delete an
// object without one. Counted as mended.
void NcDbDxfReader::settleOwners() {
  auto alive = [](NcDbObjectId id) { return id.isValid() && NcDbObjectAccess::peek(id) != nullptr; };
  for (NcDbObject* obj : m_entryHolders)
    // (The layout dictionary's are counted already.)
    if (auto* dict = NcDbDictionary::cast(obj))
      if (const std::size_t dangling = danglingEntries(dict); dangling && m_ownerGiven.insert(obj).second)
        m_mends[kPointersCleared] += dangling;
  // What names each object: its extension dictionary's object (the first read), else the first dictionary that lists
  // it. Made only for the first object found without an owner, before anything is changed.
  std::unordered_map<const NcDbStub*, NcDbObjectId> xdictOf, named;
  bool made = false;
  auto make = [&] {
    made = true;
    xdictOf.reserve(m_xdictOf.size());
    for (const auto& [xdict, of] : m_xdictOf) xdictOf.emplace(xdict, of);
    for (NcDbObject* obj : m_entryHolders) {
      if (auto* proxy = NcDbProxyObject::cast(obj))
        for (const auto& [at, id] : proxyEntries(proxy)) named.emplace(id.stub(), obj->objectId());
      if (auto* dict = NcDbDictionary::cast(obj))
        for (const auto& e : dict->entries())
          if (alive(e.id)) named.emplace(e.id.stub(), obj->objectId());
    }
  };
  // An entity, a table or a record owns only its extension dictionary: an object that names one its owner
  // otherwise (a handle the file gave two objects) has none.
  auto owned = [&](const NcDbObject* obj) {
    const NcDbObject* owner = alive(obj->ownerId()) ? NcDbObjectAccess::peek(obj->ownerId()) : nullptr;
    return owner && (!(m_traits.of(owner) & (kEntity | kTable | kRecord)) || owner->extensionDictionary() == obj->objectId());
  };
  for (NcDbObject* obj : m_sectionObjects) {
    if (obj->objectId() == m_db->m_namedObjects || owned(obj)) continue;
    NcDbObjectId owner;
    if (!made) make();
    if (auto x = xdictOf.find(obj->objectId().stub()); x != xdictOf.end()) owner = x->second;
    else if (auto n = named.find(obj->objectId().stub()); n != named.end()) owner = n->second;
    if (!owner.isNull() && owner != obj->objectId()) {
      NcDbObjectAccess::setOwnerRaw(obj, owner);
      m_ownerGiven.insert(obj);
      ++m_mends[kOwnersSet];
      continue;
    }
    // What lists it in its data (an object of an unknown class owning it through a hard pointer) keeps it.
    // A layout of no live space is no tab: it is kept among the recovered objects.
    auto* layout = NcDbLayout::cast(obj);
    if (layout && !blockOf(layout->getBlockTableRecordId())) layout = nullptr;
    NcDbDictionary* into = openNamedDictionary(layout ? L"ACAD_LAYOUT" : L"KV_RECOVERED");
    if (!into) continue;
    NcDbObjectId id;
    const std::wstring key = L"*" + nrx::fromUtf8(hexHandle(obj->objectId().handle()));
    if (layout ? listLayout(into, layout) : into->setAt(key.c_str(), obj, id) == Nc::eOk) {
      m_ownerGiven.insert(obj);
      ++m_mends[kOwnersSet];
    }
    into->close();
  }
}
