#include "platform/nrx/NcDbDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <unordered_set>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NcDb3dSolid.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcDbXline.h"
#include "platform/nrx/NrxInternal.h"

namespace {

struct DatabaseRegistry {
  std::unordered_map<std::int64_t, NcDbDatabase*> bySerial;
  std::int64_t next = 1;
  // The database an entity name named last: names come in runs of one database.
  NcDbDatabase* last = nullptr;
};

DatabaseRegistry& databases() {
  static DatabaseRegistry r;
  return r;
}

}  // namespace

const NcDbObjectId NcDbObjectId::kNull;


NcRxClass* NcDbObjectId::objectClass() const { return m_stub && m_stub->object ? m_stub->object->isA() : nullptr; }

NcDbHandle::NcDbHandle(const wchar_t* hex) {
  std::uint64_t v = 0;
  if (!hex || !*hex) return;
  for (const wchar_t* p = hex; *p; ++p) {
    wchar_t c = *p;
    int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'A' && c <= L'F' ? c - L'A' + 10 : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
    if (d < 0 || p - hex >= 16) return;
    v = v * 16 + static_cast<unsigned>(d);
  }
  m_value = v;
}

bool NcDbHandle::getIntoAsciiBuffer(wchar_t* buf, std::size_t bufLen) const {
  wchar_t tmp[17];
  int n = std::swprintf(tmp, 17, L"%llX", static_cast<unsigned long long>(m_value));
  if (n < 0 || static_cast<std::size_t>(n) + 1 > bufLen) return false;
  std::wmemcpy(buf, tmp, n + 1);
  return true;
}

bool NcDbObjectIdArray::contains(const NcDbObjectId& id) const { return std::find(begin(), end(), id) != end(); }

bool NcDbObjectIdArray::find(const NcDbObjectId& id, int& index) const {
  auto it = std::find(begin(), end(), id);
  if (it == end()) return false;
  index = static_cast<int>(it - begin());
  return true;
}

Nc::ErrorStatus ncdbGetObjectId(NcDbObjectId& objId, const ads_name objName) {
  objId.setNull();
  NcDbDatabase* db = NcDbDatabase::fromSerial(objName[0]);
  if (!db) return Nc::eInvalidInput;
  NcDbStub* stub = db->stubAt(objName[1]);
  if (!stub) return Nc::eInvalidInput;
  objId = NcDbObjectId(stub);
  return Nc::eOk;
}

Nc::ErrorStatus ncdbGetAdsName(ads_name& objName, NcDbObjectId objId) {
  objName[0] = objName[1] = 0;
  if (objId.isNull()) return Nc::eNullObjectId;
  objName[0] = objId.database()->serial();
  objName[1] = objId.stub()->index;
  return Nc::eOk;
}

NcDbHostApplicationServices* ncdbHostApplicationServices() {
  static NcDbHostApplicationServices services;
  return &services;
}

bool NcDbIdMapping::lookup(NcDbObjectId oldId, NcDbObjectId& newId) const {
  auto it = m_map.find(oldId);
  if (it == m_map.end()) return false;
  newId = it->second;
  return true;
}

namespace nrx {

NcDbObjectId asObjectId(const resbuf& rb) {
  NcDbObjectId id;
  if (rb.resval.rlname[0] || rb.resval.rlname[1]) ncdbGetObjectId(id, rb.resval.rlname);
  return id;
}

bool isInPaperSpace(const NcDbObject* obj) {
  auto* rec = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(obj->ownerId()));
  return rec && rec->foldedName().rfind(L"*PAPER_SPACE", 0) == 0;
}

void registerBuiltinClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  NcDbDictionary::rxInit();
  NcDbXrecord::rxInit();
  NcDbLayout::rxInit();
  NcDbBlockTable::rxInit();
  NcDbLayerTable::rxInit();
  NcDbTextStyleTable::rxInit();
  NcDbLinetypeTable::rxInit();
  NcDbViewportTable::rxInit();
  NcDbViewTable::rxInit();
  NcDbUCSTable::rxInit();
  NcDbRegAppTable::rxInit();
  NcDbDimStyleTable::rxInit();
  NcDbBlockTableRecord::rxInit();
  NcDbLayerTableRecord::rxInit();
  NcDbTextStyleTableRecord::rxInit();
  NcDbLinetypeTableRecord::rxInit();
  NcDbViewportTableRecord::rxInit();
  NcDbViewTableRecord::rxInit();
  NcDbUCSTableRecord::rxInit();
  NcDbRegAppTableRecord::rxInit();
  NcDbDimStyleTableRecord::rxInit();
  NcDbLine::rxInit();
  NcDbCircle::rxInit();
  NcDbArc::rxInit();
  NcDbPoint::rxInit();
  NcDbPolyline::rxInit();
  NcDbXline::rxInit();
  NcDbRay::rxInit();
  NcDbViewport::rxInit();
  NcDb3dSolid::rxInit();
  NcDbText::rxInit();
  NcDbMText::rxInit();
  NcDbTable::rxInit();
  NcDbMLeader::rxInit();
  NcDbAttribute::rxInit();
  NcDbAttributeDefinition::rxInit();
  NcDbBlockReference::rxInit();
  NcDbSequenceEnd::rxInit();
  // The 2D classes first: they answer for POLYLINE and VERTEX by name, the reader picks by the flags.
  NcDbVertex::rxInit();
  NcDb2dVertex::rxInit();
  NcDb3dPolylineVertex::rxInit();
  NcDb2dPolyline::rxInit();
  NcDb3dPolyline::rxInit();
  NcDbMlineStyle::rxInit();
  NcDbMline::rxInit();
}

}  // namespace nrx

// ---- Database ----

NcDbDatabase::NcDbDatabase(bool buildDefaultDrawing, bool) {
  nrx::registerBuiltinClasses();
  m_serial = databases().next++;
  databases().bySerial[m_serial] = this;
  m_checksNames = buildDefaultDrawing;
  if (buildDefaultDrawing) buildDefaults();
}

NcDbDatabase::~NcDbDatabase() {
  clear();
  databases().bySerial.erase(m_serial);
  if (databases().last == this) databases().last = nullptr;
  if (ncdbHostApplicationServices()->workingDatabase() == this) ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

void NcDbDatabase::clear() {
  ncdbLookupChanged();
  for (NcDbStub& s : m_stubs) {
    delete s.object;
    s.object = nullptr;
  }
  m_stubs.clear();
  m_byHandle.clear();
}

NcDbDatabase* NcDbDatabase::fromSerial(std::int64_t serial) {
  DatabaseRegistry& r = databases();
  if (r.last && r.last->m_serial == serial) return r.last;
  auto it = r.bySerial.find(serial);
  if (it == r.bySerial.end()) return nullptr;
  return r.last = it->second;
}

NcDbStub* NcDbDatabase::stubAt(std::int64_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_stubs.size()) return nullptr;
  return const_cast<NcDbStub*>(&m_stubs[static_cast<std::size_t>(index)]);
}

NcDbStub* NcDbDatabase::newStub(std::uint64_t handle) {
  m_stubs.push_back(NcDbStub{this, nullptr, handle, static_cast<std::int64_t>(m_stubs.size())});
  NcDbStub* s = &m_stubs.back();
  m_byHandle.set(handle, s);
  if (handle >= m_handseed) m_handseed = handle + 1;
  return s;
}

NcDbStub* NcDbDatabase::stubForHandle(std::uint64_t handle, bool create) {
  if (handle == 0) return nullptr;
  if (NcDbStub* s = m_byHandle.find(handle)) return s;
  return create ? newStub(handle) : nullptr;
}

Nc::ErrorStatus NcDbDatabase::getNcDbObjectId(NcDbObjectId& id, bool createIfNotFound, const NcDbHandle& h) {
  id.setNull();
  if (h.isNull()) return Nc::eNullHandle;
  NcDbStub* s = stubForHandle(h.value(), createIfNotFound);
  if (!s) return Nc::eKeyNotFound;
  id = NcDbObjectId(s);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::addNcDbObject(NcDbObjectId& objId, NcDbObject* obj) {
  objId.setNull();
  if (!obj) return Nc::eNullObjectPointer;
  if (!obj->isNewObject()) return Nc::eAlreadyInDb;
  NcDbStub* s = newStub(m_handseed);
  s->object = obj;
  NcDbObjectAccess::setStub(obj, s);
  objId = NcDbObjectId(s);
  ncdbUndoNoteNew(obj);
  return Nc::eOk;
}

NcDbUndoLog& NcDbDatabase::undoLog() {
  if (!m_undo) m_undo = std::make_unique<NcDbUndoLog>(this);
  return *m_undo;
}

NcDbUndoLog* NcDbDatabase::undoRecording() const { return m_undo && m_undo->recording() ? m_undo.get() : nullptr; }

namespace {

template <class T>
NcDbObjectId addResident(NcDbDatabase* db, T* obj, NcDbObjectId owner = NcDbObjectId()) {
  NcDbObjectId id;
  db->addNcDbObject(id, obj);
  NcDbObjectAccess::setOwnerRaw(obj, owner);
  return id;
}

template <class Rec>
NcDbObjectId addRecord(NcDbObjectId tableId, const wchar_t* name, Rec* rec) {
  NcDbSymbolTable* table = nullptr;
  ncdbOpenObject(table, tableId, NcDb::kForWrite);
  rec->setName(name);
  NcDbObjectId id;
  table->add(id, rec);
  rec->close();
  table->close();
  return id;
}

}  // namespace

void NcDbDatabase::buildDefaults() { buildMissing(); }

// Also what an R12 file lacks: its tables when it has none, the block records, the named-objects
// dictionary and the layouts.
void NcDbDatabase::buildMissing() {
  auto table = [&](NcDbObjectId& slot, NcDbSymbolTable* t) {
    if (!slot.isNull()) {
      delete t;
      return;
    }
    slot = addResident(this, t);
    t->close();
  };
  table(m_vportTable, new NcDbViewportTable());
  table(m_linetypeTable, new NcDbLinetypeTable());
  table(m_layerTable, new NcDbLayerTable());
  table(m_styleTable, new NcDbTextStyleTable());
  table(m_viewTable, new NcDbViewTable());
  table(m_ucsTable, new NcDbUCSTable());
  table(m_appidTable, new NcDbRegAppTable());
  table(m_dimstyleTable, new NcDbDimStyleTable());
  table(m_blockTable, new NcDbBlockTable());

  auto record = [&](NcDbObjectId tableId, const wchar_t* name, auto* rec) {
    NcDbObjectId id;
    auto* t = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId));
    if (t && t->getAt(name, id) == Nc::eOk) {
      delete rec;
      return id;
    }
    return addRecord(tableId, name, rec);
  };
  record(m_vportTable, L"*Active", new NcDbViewportTableRecord());
  record(m_linetypeTable, L"ByBlock", new NcDbLinetypeTableRecord());
  record(m_linetypeTable, L"ByLayer", new NcDbLinetypeTableRecord());
  auto* solid = new NcDbLinetypeTableRecord();
  solid->setComments(L"Solid line");
  NcDbObjectId continuous = record(m_linetypeTable, L"Continuous", solid);
  auto* layer0 = new NcDbLayerTableRecord();
  layer0->setLinetypeObjectId(continuous);
  NcDbObjectId zero = record(m_layerTable, L"0", layer0);
  if (m_clayer.isNull()) m_clayer = zero;
  NcDbObjectId standard = record(m_styleTable, L"Standard", new NcDbTextStyleTableRecord());
  if (m_textstyle.isNull()) m_textstyle = standard;
  record(m_appidTable, L"ACAD", new NcDbRegAppTableRecord());
  record(m_dimstyleTable, L"Standard", new NcDbDimStyleTableRecord());
  NcDbObjectId model = record(m_blockTable, L"*Model_Space", new NcDbBlockTableRecord());
  NcDbObjectId paper = record(m_blockTable, L"*Paper_Space", new NcDbBlockTableRecord());

  if (!m_namedObjects.isNull()) return;
  auto* root = new NcDbDictionary();
  m_namedObjects = addResident(this, root);
  NcDbObjectId ignored;
  auto* groups = new NcDbDictionary();
  root->setAt(L"ACAD_GROUP", groups, ignored);
  groups->close();
  auto* layouts = new NcDbDictionary();
  root->setAt(L"ACAD_LAYOUT", layouts, ignored);
  int tab = 0;
  for (auto [name, block] : {std::pair{L"Model", model}, std::pair{L"Layout1", paper}}) {
    auto* layout = new NcDbLayout();
    layout->setLayoutName(name);
    layout->setTabOrder(tab++);
    layout->setBlockTableRecordId(block);
    NcDbObjectId layoutId;
    layouts->setAt(name, layout, layoutId);
    layout->close();
    NcDbBlockTableRecord* rec = nullptr;
    ncdbOpenObject(rec, block, NcDb::kForWrite);
    rec->setLayoutId(layoutId);
    rec->close();
  }
  layouts->close();
  root->close();
}

NcDbObjectId NcDbDatabase::layoutDictionaryId() const {
  auto* root = NcDbDictionary::cast(NcDbObjectAccess::peek(m_namedObjects));
  if (!root) return NcDbObjectId();
  for (const auto& e : root->entries())
    if (ncdbFoldKey(e.name.c_str()) == L"ACAD_LAYOUT" && e.id.isValid() && !e.id.isErased()) return e.id;
  return NcDbObjectId();
}

namespace {
NcDbObjectId recordOf(NcDbObjectId tableId, const wchar_t* name) {
  auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId));
  NcDbObjectId id;
  if (table) table->getAt(name, id);
  return id;
}
}  // namespace

NcDbObjectId NcDbDatabase::modelSpaceId() const { return recordOf(m_blockTable, L"*Model_Space"); }
NcDbObjectId NcDbDatabase::paperSpaceId() const { return recordOf(m_blockTable, L"*Paper_Space"); }
NcDbObjectId NcDbDatabase::currentSpaceId() const { return m_tilemode ? modelSpaceId() : paperSpaceId(); }
NcDbObjectId NcDbDatabase::byLayerLinetype() const { return recordOf(m_linetypeTable, L"ByLayer"); }
NcDbObjectId NcDbDatabase::byBlockLinetype() const { return recordOf(m_linetypeTable, L"ByBlock"); }
NcDbObjectId NcDbDatabase::continuousLinetype() const { return recordOf(m_linetypeTable, L"Continuous"); }

Nc::ErrorStatus NcDbDatabase::getBlockTable(NcDbBlockTable*& t, NcDb::OpenMode mode) { return ncdbOpenObject(t, m_blockTable, mode); }
Nc::ErrorStatus NcDbDatabase::getLayerTable(NcDbLayerTable*& t, NcDb::OpenMode mode) { return ncdbOpenObject(t, m_layerTable, mode); }
Nc::ErrorStatus NcDbDatabase::getTextStyleTable(NcDbTextStyleTable*& t, NcDb::OpenMode mode) {
  return ncdbOpenObject(t, m_styleTable, mode);
}
Nc::ErrorStatus NcDbDatabase::getLinetypeTable(NcDbLinetypeTable*& t, NcDb::OpenMode mode) {
  return ncdbOpenObject(t, m_linetypeTable, mode);
}
Nc::ErrorStatus NcDbDatabase::getViewportTable(NcDbViewportTable*& t, NcDb::OpenMode mode) {
  return ncdbOpenObject(t, m_vportTable, mode);
}
Nc::ErrorStatus NcDbDatabase::getNamedObjectsDictionary(NcDbDictionary*& d, NcDb::OpenMode mode) {
  return ncdbOpenObject(d, m_namedObjects, mode);
}

Nc::ErrorStatus NcDbDatabase::setClayer(NcDbObjectId layerId) {
  if (!NcDbLayerTableRecord::cast(NcDbObjectAccess::peek(layerId)) || layerId.database() != this) return Nc::eInvalidInput;
  m_clayer = layerId;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::setTextstyle(NcDbObjectId styleId) {
  if (!NcDbTextStyleTableRecord::cast(NcDbObjectAccess::peek(styleId)) || styleId.database() != this)
    return Nc::eInvalidInput;
  m_textstyle = styleId;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbDatabase::setTextsize(double size) {
  if (!(size > 0)) return Nc::eInvalidInput;
  m_textsize = size;
  return Nc::eOk;
}

void NcDbDatabase::swapContent(NcDbDatabase& other) {
  std::swap(m_serial, other.m_serial);
  databases().bySerial[m_serial] = this;
  databases().bySerial[other.m_serial] = &other;
  std::swap(m_stubs, other.m_stubs);
  m_byHandle.swap(other.m_byHandle);
  std::swap(m_handseed, other.m_handseed);
  std::swap(m_fileName, other.m_fileName);
  std::swap(m_blockTable, other.m_blockTable);
  std::swap(m_layerTable, other.m_layerTable);
  std::swap(m_styleTable, other.m_styleTable);
  std::swap(m_linetypeTable, other.m_linetypeTable);
  std::swap(m_vportTable, other.m_vportTable);
  std::swap(m_viewTable, other.m_viewTable);
  std::swap(m_ucsTable, other.m_ucsTable);
  std::swap(m_appidTable, other.m_appidTable);
  std::swap(m_dimstyleTable, other.m_dimstyleTable);
  std::swap(m_namedObjects, other.m_namedObjects);
  std::swap(m_insunits, other.m_insunits);
  std::swap(m_tilemode, other.m_tilemode);
  std::swap(m_clayer, other.m_clayer);
  std::swap(m_textstyle, other.m_textstyle);
  std::swap(m_textsize, other.m_textsize);
  std::swap(m_osmode, other.m_osmode);
  std::swap(m_attreq, other.m_attreq);
  std::swap(m_otherHeader, other.m_otherHeader);
  std::swap(m_unknownClasses, other.m_unknownClasses);
  std::swap(m_dwgCodePage, other.m_dwgCodePage);
  // What the steps noted belongs to the content that went.
  if (m_undo) m_undo->clear();
  if (other.m_undo) other.m_undo->clear();
  for (NcDbStub& s : m_stubs) s.database = this;
  for (NcDbStub& s : other.m_stubs) s.database = &other;
  // What the file gave is in: names made from now on are checked.
  m_checksNames = true;
}

Nc::ErrorStatus NcDbDatabase::deepCloneObjects(const NcDbObjectIdArray& ids, NcDbObjectId owner, NcDbIdMapping& idMap) {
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
    if (!src || src->isErased() || id.database() != this || !seen.insert(id).second) continue;
    std::vector<NcDbObjectId> owned;
    NcDbDwgFiler out(NcDb::kDeepCloneFiler, this);
    out.setOwnedCollector(&owned);
    // The source files itself open for read.
    NcDbObject* reading = nullptr;
    if (!src->isReadEnabled()) ncdbOpenNcDbObject(reading, id, NcDb::kForNotify, true);
    const Nc::ErrorStatus filed = src->dwgOutFields(&out);
    if (reading) reading->close();
    if (filed != Nc::eOk) return out.filerStatus();
    items.push_back({id, out.bytes(), nullptr, root});
    for (const NcDbObjectId& o : owned) queue.emplace_back(o, false);
  }
  for (Item& it : items) {
    NcDbObject* src = NcDbObjectAccess::peek(it.src);
    NcRxObject* fresh = src->isA()->create();
    it.copy = NcDbObject::cast(fresh);
    if (!it.copy) {
      delete fresh;
      continue;
    }
    NcDbObjectId newId;
    addNcDbObject(newId, it.copy);
    idMap.assign(it.src, newId);
  }
  for (Item& it : items) {
    if (!it.copy) continue;
    NcDbDwgFiler in(NcDb::kDeepCloneFiler, this);
    in.setBytes(it.bytes);
    in.setIdMap(&idMap.map());
    it.copy->dwgInFields(&in);
    if (it.root) {
      NcDbObjectAccess::setOwnerRaw(it.copy, owner);
      if (ownerBlock && NcDbEntity::cast(it.copy)) ownerBlock->m_entities.push_back(it.copy->objectId());
    }
  }
  for (Item& it : items) {
    if (!it.copy) continue;
    NcDbObject* src = NcDbObjectAccess::peek(it.src);
    for (NcDbObjectId rid : src->reactors()) {
      NcDbObject* reactor = nullptr;
      if (ncdbOpenNcDbObject(reactor, rid, NcDb::kForNotify) != Nc::eOk) continue;
      reactor->copied(src, it.copy);
      reactor->close();
    }
    NcDbObjectAccess::setClosed(it.copy);
  }
  return Nc::eOk;
}

namespace {

// The value of a header variable the file gave and the database keeps as it came (null without).
const std::string* OtherHeaderValue(const std::vector<NcDxfGroup>& header, const char* name) {
  for (std::size_t i = 0; i + 1 < header.size(); ++i)
    if (header[i].code == 9 && header[i].value == name) return &header[i + 1].value;
  return nullptr;
}

}  // namespace

double NcDbDatabase::ltscale() const {
  const std::string* value = OtherHeaderValue(m_otherHeader, "$LTSCALE");
  const double v = value ? std::strtod(value->c_str(), nullptr) : 1;
  return v > 0 ? v : 1;
}

bool NcDbDatabase::lineWeightDisplay() const {
  const std::string* value = OtherHeaderValue(m_otherHeader, "$LWDISPLAY");
  return value && std::strtol(value->c_str(), nullptr, 10) != 0;
}
