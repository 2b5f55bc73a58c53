#include "platform/nrx/NcDbObject.h"

#include <cmath>
#include <cwchar>
#include <stdexcept>

#include "platform/nrx/DxfKept.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/NrxInternal.h"

std::atomic<std::uint64_t> nrx::g_lookupSerial{0};

NCDB_BUILTIN_MEMBERS(NcDbObject, NcRxObject, L"AcDbObject", L"")
NCDB_BUILTIN_MEMBERS(NcDbEntity, NcDbObject, L"AcDbEntity", L"")

// ---- Extents ----

NcDbExtents::NcDbExtents() : m_min(1e300, 1e300, 1e300), m_max(-1e300, -1e300, -1e300) {}

void NcDbExtents::addPoint(const NcGePoint3d& p) {
  m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
  m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
}

void NcDbExtents::addExt(const NcDbExtents& e) {
  if (!e.isValid()) return;
  addPoint(e.m_min);
  addPoint(e.m_max);
}

void NcDbExtents::transformBy(const NcGeMatrix3d& m) {
  if (!isValid()) return;
  NcDbExtents out;
  for (int i = 0; i < 8; ++i)
    out.addPoint(m * NcGePoint3d(i & 1 ? m_max.x : m_min.x, i & 2 ? m_max.y : m_min.y, i & 4 ? m_max.z : m_min.z));
  *this = out;
}

// ---- Objects ----

NcDbObject::NcDbObject() = default;
NcDbObject::~NcDbObject() = default;

NcDbFileGroups& NcDbObjectAccess::makeFileGroups(NcDbObject* o) {
  if (!o->m_fileGroups) o->m_fileGroups = std::make_unique<NcDbFileGroups>();
  return *o->m_fileGroups;
}

NcDbDatabase* NcDbObject::database() const { return m_stub ? m_stub->database : nullptr; }

Nc::ErrorStatus NcDbObject::setOwnerId(NcDbObjectId ownerId) {
  if (m_stub && !m_writer) return Nc::eNotOpenForWrite;
  NcDbObjectAccess::setOwnerRaw(this, ownerId);
  return Nc::eOk;
}

namespace {
// Each persistent reactor of the object hears of a change through fn, opened for notify; a reactor that
// does not open is passed over. The list is copied, since a reactor may change it.
template <class Fn>
void tellPersistentReactors(const NcDbObjectIdArray& reactors, Fn&& fn) {
  for (NcDbObjectId rid : NcDbObjectIdArray(reactors)) {
    NcDbObject* reactor = nullptr;
    if (ncdbOpenNcDbObject(reactor, rid, NcDb::kForNotify) != Nc::eOk) continue;
    fn(reactor);
    reactor->close();
  }
}
}  // namespace

// A writer's close tells the reactors that the object was modified (while it is still open), then that it
// was closed.
Nc::ErrorStatus NcDbObject::close() {
  if (!m_stub) return Nc::eOk;
  if (m_writer) {
    ++m_stub->writes;
    if (NcDbDatabase* db = database()) db->noteChange();
    if (!m_reactors.empty()) tellPersistentReactors(m_reactors, [this](NcDbObject* r) { r->modified(this); });
    setWriter(false);
    if (!m_reactors.empty()) {
      const NcDbObjectId self = objectId();
      tellPersistentReactors(m_reactors, [self](NcDbObject* r) { r->objectClosed(self); });
    }
  } else if (m_readers > 0) {
    --m_readers;
  } else if (m_notifiers > 0) {
    --m_notifiers;
  } else {
    return Nc::eNotOpenForRead;
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbObject::upgradeOpen() {
  if (m_writer) return Nc::eWasOpenForWrite;
  if (m_readers != 1) return m_readers == 0 ? Nc::eNotOpenForRead : Nc::eWasOpenForRead;
  ncdbUndoNoteChange(this);
  m_readers = 0;
  setWriter(true);
  if (NcDbDictionary::cast(this)) ncdbLookupChanged();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbObject::downgradeOpen() {
  if (!m_writer) return Nc::eNotOpenForWrite;
  setWriter(false);
  m_readers = 1;
  return Nc::eOk;
}

void NcDbObject::assertReadEnabled() const {
  if (m_stub && !isReadEnabled()) throw std::logic_error("object is not open for read");
}

void NcDbObject::assertWriteEnabled() {
  if (m_stub && !m_writer) throw std::logic_error("object is not open for write");
}

void NcDbObject::assertNotifyEnabled() const {
  if (m_stub && !isReadEnabled()) throw std::logic_error("object is not open for notify");
}

Nc::ErrorStatus NcDbObject::subErase(bool) { return Nc::eOk; }

Nc::ErrorStatus NcDbObject::erase(bool erasing) {
  if (m_stub && !m_writer) return Nc::eNotOpenForWrite;
  if (erasing == m_erased) return erasing ? Nc::eWasErased : Nc::eWasNotErased;
  if (Nc::ErrorStatus es = subErase(erasing); es != Nc::eOk) return es;
  m_erased = erasing;
  if (m_stub) m_stub->erased = erasing;
  ncdbLookupChanged();
  // Persistent reactors hear of it, as they would of any change.
  tellPersistentReactors(m_reactors, [&](NcDbObject* r) { r->erased(this, erasing); });
  return Nc::eOk;
}

Nc::ErrorStatus NcDbObject::createExtensionDictionary() {
  if (!m_stub) return Nc::eNoDatabase;
  if (!m_writer) return Nc::eNotOpenForWrite;
  if (m_xdictId.isValid() && !m_xdictId.isErased()) return Nc::eAlreadyInDb;
  auto* dict = new NcDbDictionary();
  dict->setTreatElementsAsHard(true);
  NcDbObjectId id;
  Nc::ErrorStatus es = database()->addNcDbObject(id, dict);
  if (es != Nc::eOk) {
    delete dict;
    return es;
  }
  NcDbObjectAccess::setOwnerRaw(dict, objectId());
  dict->close();
  m_xdictId = id;
  ncdbLookupChanged();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbObject::releaseExtensionDictionary() {
  if (m_stub && !m_writer) return Nc::eNotOpenForWrite;
  if (m_xdictId.isNull()) return Nc::eOk;
  NcDbDictionary* dict = nullptr;
  Nc::ErrorStatus es = ncdbOpenObject(dict, m_xdictId, NcDb::kForWrite, true);
  if (es == Nc::eOk) {
    if (dict->numEntries() > 0) {
      dict->close();
      return Nc::eContainerNotEmpty;
    }
    if (!dict->isErased()) dict->erase();
    dict->close();
  } else if (es != Nc::eInvalidInput) {
    return es;
  }
  m_xdictId.setNull();
  ncdbLookupChanged();
  return Nc::eOk;
}

void NcDbObject::addPersistentReactor(NcDbObjectId id) {
  if (!m_reactors.contains(id)) m_reactors.push_back(id);
}

Nc::ErrorStatus NcDbObject::removePersistentReactor(NcDbObjectId id) {
  int i;
  if (!m_reactors.find(id, i)) return Nc::eKeyNotFound;
  m_reactors.removeAt(i);
  return Nc::eOk;
}

bool NcDbObject::hasPersistentReactor(NcDbObjectId id) const { return m_reactors.contains(id); }

Nc::ErrorStatus NcDbObject::dwgOutFields(NcDbDwgFiler* f) const {
  f->writeSoftPointerId(m_ownerId);
  f->writeHardOwnershipId(m_xdictId);
  f->writeUInt32(static_cast<std::uint32_t>(m_reactors.size()));
  for (const NcDbObjectId& r : m_reactors) f->writeSoftPointerId(r);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbObject::dwgInFields(NcDbDwgFiler* f) {
  NcDbSoftPointerId owner;
  NcDbHardOwnershipId xdict;
  std::uint32_t n = 0;
  f->readSoftPointerId(&owner);
  f->readHardOwnershipId(&xdict);
  f->readUInt32(&n);
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  NcDbObjectIdArray reactors;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDbSoftPointerId r;
    f->readSoftPointerId(&r);
    reactors.push_back(r);
  }
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_ownerId = owner;
  m_xdictId = xdict;
  m_reactors = reactors;
  ncdbLookupChanged();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbObject::dxfOutFields(NcDbDxfFiler* f) const {
  f->writeHandle(isKindOf(NcDbDimStyleTableRecord::desc()) ? 105 : 5, handle());
  if (!m_reactors.empty()) {
    f->writeString(102, L"{ACAD_REACTORS");
    for (const NcDbObjectId& r : m_reactors) f->writeObjectId(330, r);
    f->writeString(102, L"}");
  }
  if (m_xdictId.isValid() && !m_xdictId.isErased()) {
    f->writeString(102, L"{ACAD_XDICTIONARY");
    f->writeObjectId(360, m_xdictId);
    f->writeString(102, L"}");
  }
  f->writeObjectId(330, m_ownerId);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbObject::dxfInFields(NcDbDxfFiler* f) {
  ncdbLookupChanged();
  resbuf rb{};
  while (!f->atEOF() && f->readItem(&rb) == Nc::eOk) {
    if (rb.restype == 5 || rb.restype == 105) continue;
    if (rb.restype == 102) {
      const wchar_t* group = rb.resval.rstring ? rb.resval.rstring : L"";
      const bool reactors = std::wcscmp(group, L"{ACAD_REACTORS") == 0, xdict = std::wcscmp(group, L"{ACAD_XDICTIONARY") == 0;
      while (!f->atEOF() && f->readItem(&rb) == Nc::eOk) {
        if (rb.restype == 102) break;
        if (reactors && rb.restype == 330) m_reactors.push_back(nrx::asObjectId(rb));
        if (xdict && rb.restype == 360) m_xdictId = nrx::asObjectId(rb);
      }
      continue;
    }
    if (rb.restype == 330) {
      m_ownerId = nrx::asObjectId(rb);
      continue;
    }
    // A stray group of the head (none of a class's fields come before their subclass marker) is stepped over:
    // stopped there, the class would read none of its fields, while its save keeps those of the file it did not
    // take under their markers, for the next read to take.
    if (rb.restype != 100 && rb.restype != 1001) continue;
    f->pushBackItem();
    break;
  }
  return f->filerStatus();
}

NcRxObject* NcDbObject::clone() const {
  NcRxObject* fresh = isA() ? isA()->create() : nullptr;
  auto* copy = NcDbObject::cast(fresh);
  if (!copy) {
    delete fresh;
    return nullptr;
  }
  NcDbDwgFiler filer(NcDb::kCopyFiler, database());
  dwgOutFields(&filer);
  filer.rewind();
  copy->dwgInFields(&filer);
  // A copy is a new object of its own: no owner, no extension dictionary, no reactors.
  copy->m_ownerId.setNull();
  copy->m_xdictId.setNull();
  copy->m_reactors.clear();
  // A copy keeps what the file gave the original, written from its own fields.
  if (m_fileGroups) {
    copy->m_fileGroups = std::make_unique<NcDbFileGroups>(*m_fileGroups);
    copy->m_fileGroups->source.clear();
  }
  return copy;
}

void NcDbObject::erased(const NcDbObject*, bool) {}
void NcDbObject::copied(const NcDbObject*, const NcDbObject*) {}
void NcDbObject::modified(const NcDbObject*) {}
void NcDbObject::openedForModify(const NcDbObject*) {}
void NcDbObject::objectClosed(NcDbObjectId) {}
void NcDbObject::goodbye(const NcDbObject*) {}

namespace {
// An entity of a drawing whose layer is locked may be read, never changed.
bool OnLockedLayer(const NcDbObject* o) {
  const NcDbEntity* ent = NcDbEntity::cast(o);
  if (!ent || !o->database() || ent->layerId().isNull()) return false;
  const auto* layer = NcDbLayerTableRecord::cast(NcDbObjectAccess::peek(ent->layerId()));
  return layer && layer->isLocked();
}
}  // namespace

Nc::ErrorStatus ncdbOpenNcDbObject(NcDbObject*& obj, NcDbObjectId id, NcDb::OpenMode mode, bool openErased) {
  obj = nullptr;
  if (id.isNull()) return Nc::eNullObjectId;
  NcDbObject* o = id.stub()->object;
  if (!o) return Nc::eInvalidInput;
  if (o->m_erased && !openErased) return Nc::eWasErased;
  switch (mode) {
    case NcDb::kForRead:
      if (o->m_writer) return Nc::eWasOpenForWrite;
      ++o->m_readers;
      break;
    case NcDb::kForWrite:
      if (o->m_writer) return Nc::eWasOpenForWrite;
      if (o->m_readers > 0) return Nc::eWasOpenForRead;
      if (OnLockedLayer(o)) return Nc::eOnLockedLayer;
      ncdbUndoNoteChange(o);
      o->setWriter(true);
      // A dictionary's entries may change while it is open for write, and it opens for read no more.
      if (NcDbDictionary::cast(o)) ncdbLookupChanged();
      if (!o->m_reactors.empty()) tellPersistentReactors(o->m_reactors, [o](NcDbObject* r) { r->openedForModify(o); });
      break;
    case NcDb::kForNotify:
      ++o->m_notifiers;
      break;
  }
  obj = o;
  return Nc::eOk;
}

Nc::ErrorStatus ncdbOpenNcDbEntity(NcDbEntity*& ent, NcDbObjectId id, NcDb::OpenMode mode, bool openErased) {
  return ncdbOpenObject(ent, id, mode, openErased);
}

// ---- Entities ----

namespace {
// On an entity's filed colour: a true colour and a linetype scale follow its fields.
constexpr std::uint16_t kMoreFields = 0x8000;

const wchar_t* recordName(NcDbObjectId id, std::wstring& cache) {
  auto* rec = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(id));
  cache = rec ? rec->name() : L"";
  return cache.c_str();
}

NcDbDatabase* dbOrWorking(const NcDbObject* o) {
  return o->database() ? o->database() : ncdbHostApplicationServices()->workingDatabase();
}

Nc::ErrorStatus lookupRecord(NcDbDatabase* db, NcDbObjectId tableId, const wchar_t* name, NcDbObjectId& out) {
  if (!db) return Nc::eNoDatabase;
  auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(tableId));
  if (!table) return Nc::eNoDatabase;
  return table->getAt(name, out);
}
// The layer of that name; a file that names a layer its table lacks gets the layer made, as the host does.
NcDbObjectId layerForReading(NcDbDatabase* db, const wchar_t* name) {
  NcDbObjectId id;
  if (lookupRecord(db, db->layerTableId(), name, id) == Nc::eOk) return id;
  NcDbLayerTable* table = nullptr;
  if (!name || !*name || ncdbOpenObject(table, db->layerTableId(), NcDb::kForWrite) != Nc::eOk)
    return db->clayer().isNull() ? (lookupRecord(db, db->layerTableId(), L"0", id), id) : db->clayer();
  auto* layer = new NcDbLayerTableRecord();
  layer->setName(name);
  layer->setLinetypeObjectId(db->continuousLinetype());
  if (table->add(id, layer) == Nc::eOk) {
    layer->close();
  } else {
    delete layer;
    lookupRecord(db, db->layerTableId(), L"0", id);
  }
  table->close();
  return id;
}

// The linetype of that name; one the table lacks is made (solid: the file gives no pattern), so that the entity
// keeps the name it was drawn with rather than a reference to nothing. No name is by layer.
NcDbObjectId linetypeForReading(NcDbDatabase* db, const wchar_t* name) {
  NcDbObjectId id;
  if (lookupRecord(db, db->linetypeTableId(), name, id) == Nc::eOk) return id;
  NcDbLinetypeTable* table = nullptr;
  if (!name || !*name || ncdbOpenObject(table, db->linetypeTableId(), NcDb::kForWrite) != Nc::eOk)
    return db->byLayerLinetype();
  auto* linetype = new NcDbLinetypeTableRecord();
  linetype->setName(name);
  if (table->add(id, linetype) == Nc::eOk) {
    linetype->close();
  } else {
    delete linetype;
    id = db->byLayerLinetype();
  }
  table->close();
  return id;
}

}  // namespace

const wchar_t* NcDbEntity::layer() const { return recordName(m_layerId, m_nameCache); }

Nc::ErrorStatus NcDbEntity::setLayer(const wchar_t* newVal, bool) {
  NcDbDatabase* db = dbOrWorking(this);
  NcDbObjectId id;
  Nc::ErrorStatus es = lookupRecord(db, db ? db->layerTableId() : NcDbObjectId(), newVal, id);
  if (es != Nc::eOk) return es;
  return setLayer(id);
}

Nc::ErrorStatus NcDbEntity::setLayer(NcDbObjectId newVal, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!NcDbLayerTableRecord::cast(NcDbObjectAccess::peek(newVal))) return Nc::eInvalidInput;
  m_layerId = newVal;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::setColorIndex(std::uint16_t color, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (color > 257) return Nc::eInvalidInput;
  m_color = color;
  m_trueColor = -1;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::setTrueColor(long rgb, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (rgb > 0xFFFFFF) return Nc::eInvalidInput;
  m_trueColor = rgb < 0 ? -1 : static_cast<std::int32_t>(rgb);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::setLinetypeScale(double scale, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!(scale > 0) || !std::isfinite(scale)) return Nc::eInvalidInput;
  m_linetypeScale = scale;
  return Nc::eOk;
}

const wchar_t* NcDbEntity::linetype() const {
  if (m_linetypeId.isNull()) return L"ByLayer";
  return recordName(m_linetypeId, m_nameCache);
}

Nc::ErrorStatus NcDbEntity::setLinetype(const wchar_t* newVal, bool) {
  NcDbDatabase* db = dbOrWorking(this);
  NcDbObjectId id;
  Nc::ErrorStatus es = lookupRecord(db, db ? db->linetypeTableId() : NcDbObjectId(), newVal, id);
  if (es != Nc::eOk) return es;
  return setLinetype(id);
}

Nc::ErrorStatus NcDbEntity::setLinetype(NcDbObjectId newVal, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!NcDbLinetypeTableRecord::cast(NcDbObjectAccess::peek(newVal))) return Nc::eInvalidInput;
  m_linetypeId = newVal;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::setLineWeight(NcDb::LineWeight w, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_lineWeight = w;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::setVisibility(NcDb::Visibility v, bool) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_visibility = v;
  return Nc::eOk;
}

void NcDbEntity::setDatabaseDefaults(NcDbDatabase* db) {
  if (!db) db = dbOrWorking(this);
  if (!db) return;
  m_layerId = db->clayer();
  m_linetypeId = db->byLayerLinetype();
  m_color = 256;
  m_lineWeight = NcDb::kLnWtByLayer;
}

void NcDbEntity::setPropertiesFrom(const NcDbEntity* other, bool) {
  m_layerId = other->m_layerId;
  m_linetypeId = other->m_linetypeId;
  m_color = other->m_color;
  m_trueColor = other->m_trueColor;
  m_linetypeScale = other->m_linetypeScale;
  m_lineWeight = other->m_lineWeight;
  m_visibility = other->m_visibility;
}

Nc::ErrorStatus NcDbEntity::getGeomExtents(NcDbExtents&) const { return Nc::eNotApplicable; }
Nc::ErrorStatus NcDbEntity::transformBy(const NcGeMatrix3d&) { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbEntity::getTransformedCopy(const NcGeMatrix3d& xform, NcDbEntity*& ent) const {
  ent = NcDbEntity::cast(clone());
  if (!ent) return Nc::eNotApplicable;
  Nc::ErrorStatus es = ent->transformBy(xform);
  if (es != Nc::eOk) {
    delete ent;
    ent = nullptr;
  }
  return es;
}

Nc::ErrorStatus NcDbEntity::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeHardPointerId(m_layerId);
  f->writeHardPointerId(m_linetypeId);
  // A true colour or an own linetype scale follows the fields behind a flag on the colour, so an entity
  // without them files as it always has.
  const bool more = m_trueColor >= 0 || m_linetypeScale != 1;
  f->writeUInt16(static_cast<std::uint16_t>(m_color | (more ? kMoreFields : 0)));
  f->writeInt16(static_cast<std::int16_t>(m_lineWeight));
  f->writeInt16(static_cast<std::int16_t>(m_visibility));
  if (more) {
    f->writeInt32(m_trueColor);
    f->writeDouble(m_linetypeScale);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbEntity::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  NcDbHardPointerId layer, ltype;
  std::uint16_t color = 256;
  std::int16_t lw = -1, vis = 0;
  f->readHardPointerId(&layer);
  f->readHardPointerId(&ltype);
  f->readUInt16(&color);
  f->readInt16(&lw);
  f->readInt16(&vis);
  std::int32_t rgb = -1;
  double ltScale = 1;
  if (color & kMoreFields) {
    f->readInt32(&rgb);
    f->readDouble(&ltScale);
    color &= static_cast<std::uint16_t>(~kMoreFields);
  }
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_layerId = layer;
  m_linetypeId = ltype;
  // Fields from a file may name anything: an entity stands on a layer and draws with a linetype, or its save
  // would name neither and the next read would put it elsewhere.
  if (NcDbDatabase* db = f->database(); db && f->filerType() == NcDb::kFileFiler) {
    if (!m_layerId.isNull() && !NcDbLayerTableRecord::cast(NcDbObjectAccess::peek(m_layerId)))
      lookupRecord(db, db->layerTableId(), L"0", m_layerId);
    if (!m_linetypeId.isNull() && !NcDbLinetypeTableRecord::cast(NcDbObjectAccess::peek(m_linetypeId)))
      m_linetypeId = db->byLayerLinetype();
  }
  m_color = color;
  m_trueColor = rgb >= 0 && rgb <= 0xFFFFFF ? rgb : -1;
  m_linetypeScale = ltScale > 0 && std::isfinite(ltScale) ? ltScale : 1;
  m_lineWeight = static_cast<NcDb::LineWeight>(lw);
  m_visibility = static_cast<NcDb::Visibility>(vis);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbEntity::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbEntity");
  if (nrx::isInPaperSpace(this)) f->writeInt16(67, 1);
  f->writeString(8, m_layerId.isNull() ? L"0" : layer());
  if (!m_linetypeId.isNull() && m_linetypeId != (database() ? database()->byLayerLinetype() : NcDbObjectId()))
    f->writeString(6, linetype());
  if (m_color != 256) f->writeInt16(62, static_cast<std::int16_t>(m_color));
  if (m_trueColor >= 0) f->writeInt32(420, m_trueColor);
  if (m_linetypeScale != 1) f->writeDouble(48, m_linetypeScale);
  if (m_lineWeight != NcDb::kLnWtByLayer) f->writeInt16(370, static_cast<std::int16_t>(m_lineWeight));
  if (m_visibility == NcDb::kInvisible) f->writeInt16(60, 1);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbEntity::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbEntity")) return f->filerStatus();
  NcDbDatabase* db = f->database();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 8:
        m_layerId = layerForReading(db, rb.resval.rstring);
        break;
      case 6:
        m_linetypeId = linetypeForReading(db, rb.resval.rstring);
        break;
      case 62:
        m_color = static_cast<std::uint16_t>(rb.resval.rint < 0 ? -rb.resval.rint : rb.resval.rint);
        break;
      case 420:
        if (rb.resval.rlong >= 0 && rb.resval.rlong <= 0xFFFFFF) m_trueColor = rb.resval.rlong;
        break;
      case 48:
        if (rb.resval.rreal > 0 && std::isfinite(rb.resval.rreal)) m_linetypeScale = rb.resval.rreal;
        break;
      case 370:
        m_lineWeight = static_cast<NcDb::LineWeight>(rb.resval.rint);
        break;
      case 60:
        m_visibility = rb.resval.rint ? NcDb::kInvisible : NcDb::kVisible;
        break;
      default:
        break;
    }
  });
}

bool NcDbEntity::worldDraw(NcGiWorldDraw* wd) { return ncgiDrawHostEntity(this, wd); }

Nc::ErrorStatus NcDbEntity::explode(std::vector<NcDbEntity*>&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbEntity::getGripPoints(std::vector<NcGePoint3d>&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbEntity::moveGripPointsAt(const std::vector<int>&, const NcGeVector3d&) { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbEntity::getStretchPoints(std::vector<NcGePoint3d>&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbEntity::moveStretchPointsAt(const std::vector<int>&, const NcGeVector3d&) {
  return Nc::eNotApplicable;
}

Nc::ErrorStatus NcDbEntity::getOsnapPoints(int, long, const NcGePoint3d&, const NcGePoint3d&, const NcGeMatrix3d&,
                                           std::vector<NcGePoint3d>&) const {
  return Nc::eNotApplicable;
}
