// The DXF reader's recovery: what a damaged or foreign file lacks or repeats, mended and counted.
#include "platform/nrx/DxfReader.h"

#include <algorithm>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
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

// A recovery of a file without tables (or without the spaces' block records) makes them before the blocks and
// entities are read, so that every entity has its block to go into.
void NcDbDxfReader::settleMissingTables() {
  if (!m_recover || blockOf(m_db->modelSpaceId())) return;
  m_db->buildMissing();
  // Counted with the block records made: the spaces' are what the entities need.
  m_mends[kBlockRecordsMade] += blockOf(m_db->modelSpaceId()) != nullptr;
}

// An R12 file has no block records: each block gets one, with the tables the file lacks.
void NcDbDxfReader::legacyBlockRecords(std::size_t i, std::size_t end) {
  if (!m_legacy) return;
  m_db->buildMissing();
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
  auto* layouts = NcDbDictionary::cast(NcDbObjectAccess::peek(m_db->layoutDictionaryId()));
  if (!layouts) return;
  const std::size_t dangling = danglingEntries(layouts);
  std::vector<NcDbLayout*> unlisted;
  for (NcDbObject* obj : m_sectionObjects)
    if (auto* layout = NcDbLayout::cast(obj); layout && layout->ownerId() == layouts->objectId() &&
                                              blockOf(layout->getBlockTableRecordId()) && !layouts->has(obj->objectId()))
      unlisted.push_back(layout);
  if (!dangling && unlisted.empty()) return;
  NcDbDictionary* writing = nullptr;
  if (ncdbOpenObject(writing, layouts->objectId(), NcDb::kForWrite) != Nc::eOk) return;
  m_ownerGiven.insert(writing);
  m_mends[kPointersCleared] += dangling;
  for (NcDbLayout* layout : unlisted) m_mends[kLayoutsListed] += listLayout(writing, layout);
  writing->close();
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
  std::vector<std::pair<std::wstring, NcDbObjectId>> dropped;  // the entries' names and their objects' owners
  for (const auto& e : dict->entries()) {
    const NcDbObject* entry = e.id.isValid() ? NcDbObjectAccess::peek(e.id) : nullptr;
    if (!entry || entry->ownerId() == dict->objectId()) continue;
    const NcDbObjectId owner = entry->ownerId();
    if (owner.isValid() && NcDbObjectAccess::peek(owner)) dropped.emplace_back(e.name, owner);
  }
  if (dropped.empty()) return;
  NcDbDictionary* writing = nullptr;
  if (ncdbOpenObject(writing, dict->objectId(), NcDb::kForWrite) != Nc::eOk) return;
  for (const auto& [key, owner] : dropped) {
    NcDbObjectId id;
    if (writing->remove(key.c_str(), id) != Nc::eOk) continue;
    // The dictionary's remove leaves its object without an owner: it keeps the one it has.
    if (NcDbObject* entry = NcDbObjectAccess::peek(id)) NcDbObjectAccess::setOwnerRaw(entry, owner);
    ++m_mends[kPointersCleared];
  }
  writing->close();
  m_ownerGiven.insert(writing);
}

// Every object of the objects section has a live owner: the dictionary that names it, else (a layout) the
// layout dictionary, else the named-objects dictionary under a name of its own. Other readers delete an
// object without one. Counted as mended.
void NcDbDxfReader::settleOwners() {
  auto alive = [](NcDbObjectId id) { return id.isValid() && NcDbObjectAccess::peek(id) != nullptr; };
  std::unordered_map<const NcDbStub*, NcDbObjectId> named;
  for (NcDbObject* obj : m_sectionObjects) {
    auto* dict = NcDbDictionary::cast(obj);
    if (!dict) continue;
    dropEntriesOwnedElsewhere(dict);
    for (const auto& e : dict->entries())
      if (alive(e.id)) named.emplace(e.id.stub(), obj->objectId());
    // (The layout dictionary's are counted already.)
    if (const std::size_t dangling = danglingEntries(dict); dangling && m_ownerGiven.insert(obj).second)
      m_mends[kPointersCleared] += dangling;
  }
  for (NcDbObject* obj : m_sectionObjects) {
    if (obj->objectId() == m_db->m_namedObjects || alive(obj->ownerId())) continue;
    NcDbObjectId owner;
    if (auto x = m_xdictOf.find(obj->objectId().stub()); x != m_xdictOf.end()) owner = x->second;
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
