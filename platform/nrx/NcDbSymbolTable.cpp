#include "platform/nrx/NcDbSymbolTable.h"

#include <cwchar>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbSymbolTable, NcDbObject, L"AcDbSymbolTable", L"")
NCDB_BUILTIN_MEMBERS(NcDbSymbolTableRecord, NcDbObject, L"AcDbSymbolTableRecord", L"")
NCDB_BUILTIN_MEMBERS(NcDbBlockTableRecord, NcDbSymbolTableRecord, L"AcDbBlockTableRecord", L"BLOCK_RECORD")
NCDB_BUILTIN_MEMBERS(NcDbLayerTableRecord, NcDbSymbolTableRecord, L"AcDbLayerTableRecord", L"LAYER")
NCDB_BUILTIN_MEMBERS(NcDbTextStyleTableRecord, NcDbSymbolTableRecord, L"AcDbTextStyleTableRecord", L"STYLE")
NCDB_BUILTIN_MEMBERS(NcDbLinetypeTableRecord, NcDbSymbolTableRecord, L"AcDbLinetypeTableRecord", L"LTYPE")
NCDB_BUILTIN_MEMBERS(NcDbViewportTableRecord, NcDbSymbolTableRecord, L"AcDbViewportTableRecord", L"VPORT")
NCDB_BUILTIN_MEMBERS(NcDbViewTableRecord, NcDbSymbolTableRecord, L"AcDbViewTableRecord", L"VIEW")
NCDB_BUILTIN_MEMBERS(NcDbUCSTableRecord, NcDbSymbolTableRecord, L"AcDbUCSTableRecord", L"UCS")
NCDB_BUILTIN_MEMBERS(NcDbRegAppTableRecord, NcDbSymbolTableRecord, L"AcDbRegAppTableRecord", L"APPID")
NCDB_BUILTIN_MEMBERS(NcDbDimStyleTableRecord, NcDbSymbolTableRecord, L"AcDbDimStyleTableRecord", L"DIMSTYLE")
NCDB_BUILTIN_MEMBERS(NcDbLayout, NcDbObject, L"AcDbLayout", L"LAYOUT")

#define NCDB_DEFINE_TABLE(TABLE, RECORD, NAME, DXF)                       \
  NCDB_BUILTIN_MEMBERS(TABLE, NcDbSymbolTable, NAME, L"")                 \
  const wchar_t* TABLE::dxfTableName() const { return DXF; }              \
  NcRxClass* TABLE::recordClass() const { return RECORD::desc(); }

NCDB_DEFINE_TABLE(NcDbBlockTable, NcDbBlockTableRecord, L"AcDbBlockTable", L"BLOCK_RECORD")
NCDB_DEFINE_TABLE(NcDbLayerTable, NcDbLayerTableRecord, L"AcDbLayerTable", L"LAYER")
NCDB_DEFINE_TABLE(NcDbTextStyleTable, NcDbTextStyleTableRecord, L"AcDbTextStyleTable", L"STYLE")
NCDB_DEFINE_TABLE(NcDbLinetypeTable, NcDbLinetypeTableRecord, L"AcDbLinetypeTable", L"LTYPE")
NCDB_DEFINE_TABLE(NcDbViewportTable, NcDbViewportTableRecord, L"AcDbViewportTable", L"VPORT")
NCDB_DEFINE_TABLE(NcDbViewTable, NcDbViewTableRecord, L"AcDbViewTable", L"VIEW")
NCDB_DEFINE_TABLE(NcDbUCSTable, NcDbUCSTableRecord, L"AcDbUCSTable", L"UCS")
NCDB_DEFINE_TABLE(NcDbRegAppTable, NcDbRegAppTableRecord, L"AcDbRegAppTable", L"APPID")
NCDB_DEFINE_TABLE(NcDbDimStyleTable, NcDbDimStyleTableRecord, L"AcDbDimStyleTable", L"DIMSTYLE")

const wchar_t* const kNcdbSymbolNameRefused = L"< > / \\ \" : ; ? * | = `";

bool ncdbSymbolNameValid(const wchar_t* name, bool mayBeginWithStar) {
  if (!name || !*name) return false;
  for (const wchar_t* c = name; *c; ++c) {
    if (*c == L'*' && c == name && mayBeginWithStar) continue;
    if (std::wcschr(L"<>/\\\":;?*|=`", *c)) return false;
  }
  return true;
}

std::wstring ncdbSymbolNameFault(const wchar_t* what, const wchar_t* name, bool mayBeginWithStar) {
  if (ncdbSymbolNameValid(name, mayBeginWithStar)) return L"";
  const std::wstring shown = name ? name : L"";
  if (shown.empty()) return std::wstring(L"Не задано имя ") + what;
  return std::wstring(L"Недопустимое имя ") + what + L" \"" + shown + L"\": в имени нельзя использовать знаки " +
         kNcdbSymbolNameRefused;
}

namespace {
bool live(const NcDbObjectId& id) { return id.isValid() && !id.isErased(); }
NcDbSymbolTableRecord* recordAt(const NcDbObjectId& id) {
  return static_cast<NcDbSymbolTableRecord*>(NcDbObjectAccess::peek(id));
}
}  // namespace

// ---- Tables ----

NcRxClass* NcDbSymbolTable::recordClass() const { return NcDbSymbolTableRecord::desc(); }

Nc::ErrorStatus NcDbSymbolTable::getAt(const wchar_t* entryName, NcDbObjectId& recordId, bool getErasedRecord) const {
  recordId.setNull();
  if (!entryName) return Nc::eInvalidInput;
  std::wstring key = ncdbFoldKey(entryName);
  for (const NcDbObjectId& id : m_records) {
    NcDbSymbolTableRecord* rec = recordAt(id);
    if (!rec || rec->foldedName() != key) continue;
    if (rec->isErased() && !getErasedRecord) continue;
    recordId = id;
    return Nc::eOk;
  }
  return Nc::eKeyNotFound;
}

Nc::ErrorStatus NcDbSymbolTable::getAt(const wchar_t* entryName, NcDbSymbolTableRecord*& record, NcDb::OpenMode mode,
                                       bool openErasedRecord) const {
  return getTyped(entryName, record, mode, openErasedRecord);
}

bool NcDbSymbolTable::has(const wchar_t* name) const {
  NcDbObjectId id;
  return getAt(name, id) == Nc::eOk;
}

bool NcDbSymbolTable::has(NcDbObjectId id) const { return live(id) && m_records.contains(id); }

Nc::ErrorStatus NcDbSymbolTable::add(NcDbObjectId& recordId, NcDbSymbolTableRecord* record) {
  recordId.setNull();
  if (record && database() && database()->checksSymbolNames() &&
      !ncdbSymbolNameValid(record->name(), record->nameMayBeginWithStar()))
    return Nc::eInvalidInput;
  return addAsGiven(recordId, record);
}

Nc::ErrorStatus NcDbSymbolTable::addAsGiven(NcDbObjectId& recordId, NcDbSymbolTableRecord* record) {
  recordId.setNull();
  if (!record) return Nc::eNullObjectPointer;
  if (!database()) return Nc::eNoDatabase;
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!record->isKindOf(recordClass())) return Nc::eWrongObjectType;
  if (!record->isNewObject()) return Nc::eAlreadyInDb;
  if (!*record->name()) return Nc::eInvalidInput;
  if (has(record->name())) return Nc::eDuplicateKey;
  Nc::ErrorStatus es = database()->addNcDbObject(recordId, record);
  if (es != Nc::eOk) return es;
  NcDbObjectAccess::setOwnerRaw(record, objectId());
  m_records.push_back(recordId);
  if (auto* block = NcDbBlockTableRecord::cast(record); block && block->beginHandle() == 0) {
    std::uint64_t b = database()->allocateHandle();
    block->setBracketHandles(b, database()->allocateHandle());
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbSymbolTable::newIterator(NcDbSymbolTableIterator*& it, bool atBeginning, bool skipDeleted) const {
  it = new NcDbSymbolTableIterator(m_records, skipDeleted);
  if (!atBeginning) it->start(false, skipDeleted);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbSymbolTable::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeUInt32(static_cast<std::uint32_t>(m_records.size()));
  for (const NcDbObjectId& id : m_records) f->writeHardOwnershipId(id);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbSymbolTable::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  std::uint32_t n = 0;
  f->readUInt32(&n);
  NcDbObjectIdArray ids;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDbHardOwnershipId id;
    f->readHardOwnershipId(&id);
    ids.push_back(id);
  }
  if (f->filerStatus() == Nc::eOk) m_records = ids;
  return f->filerStatus();
}

Nc::ErrorStatus NcDbSymbolTable::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbSymbolTable");
  int n = 0;
  for (const NcDbObjectId& id : m_records) n += live(id) ? 1 : 0;
  f->writeInt16(70, static_cast<std::int16_t>(n));
  if (isKindOf(NcDbDimStyleTable::desc())) {
    f->writeString(100, L"AcDbDimStyleTable");
    f->writeInt16(71, 0);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbSymbolTable::dxfInFields(NcDbDxfFiler* f) {
  // The records follow the table in the file; the reader adds them.
  return NcDbObject::dxfInFields(f);
}

NcDbIdListIterator::NcDbIdListIterator(const NcDbObjectIdArray& ids, bool skipDeleted)
    : m_ids(ids), m_skipDeleted(skipDeleted) {
  skip();
}

void NcDbIdListIterator::skip() {
  while (m_skipDeleted && m_pos < m_ids.size() && !live(m_ids[m_pos])) ++m_pos;
}

void NcDbIdListIterator::start(bool atBeginning, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos = atBeginning ? 0 : m_ids.size();
  skip();
}

void NcDbIdListIterator::step(bool, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  if (m_pos < m_ids.size()) ++m_pos;
  skip();
}

Nc::ErrorStatus NcDbSymbolTableIterator::getRecordId(NcDbObjectId& id) const {
  if (done()) return Nc::eInvalidIndex;
  id = current();
  return Nc::eOk;
}

// ---- Records ----

bool NcDbSymbolTableRecord::nameMayBeginWithStar() const {
  return isKindOf(NcDbBlockTableRecord::desc()) || isKindOf(NcDbViewportTableRecord::desc());
}

Nc::ErrorStatus NcDbSymbolTableRecord::setName(const wchar_t* name) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!name || !*name) return Nc::eInvalidInput;
  if (database() && database()->checksSymbolNames() && !ncdbSymbolNameValid(name, nameMayBeginWithStar()))
    return Nc::eInvalidInput;
  std::wstring folded = ncdbFoldKey(name);
  if (auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(ownerId()))) {
    NcDbObjectId other;
    if (table->getAt(name, other) == Nc::eOk && other != objectId()) return Nc::eDuplicateKey;
  }
  m_name = name;
  m_folded = folded;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbSymbolTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeString(m_name);
  return f->writeInt16(m_flags);
}

Nc::ErrorStatus NcDbSymbolTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  std::wstring name;
  f->readString(name);
  f->readInt16(&m_flags);
  m_name = name;
  m_folded = ncdbFoldKey(name.c_str());
  return f->filerStatus();
}

Nc::ErrorStatus NcDbSymbolTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  return f->writeString(100, L"AcDbSymbolTableRecord");
}

Nc::ErrorStatus NcDbSymbolTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  // The subclass has no fields: what a file puts in it (kept as it came) is passed over to the next subclass.
  if (f->atSubclassData(L"AcDbSymbolTableRecord")) return nrx::readSubclass(f, [](const resbuf&) {});
  return f->filerStatus();
}

void NcDbSymbolTableRecord::writeNameAndFlags(NcDbDxfFiler* f, const wchar_t* marker) const {
  f->writeString(100, marker);
  f->writeString(2, m_name);
  f->writeInt16(70, m_flags);
}

Nc::ErrorStatus NcDbSymbolTableRecord::readNameAndFlags(NcDbDxfFiler* f, const wchar_t* marker) {
  if (!f->atSubclassData(marker)) return f->filerStatus();
  resbuf rb{};
  for (int i = 0; i < 2 && !f->atEOF(); ++i) {
    if (f->readItem(&rb) != Nc::eOk) break;
    if (rb.restype == 2) {
      m_name = rb.resval.rstring;
      m_folded = ncdbFoldKey(m_name.c_str());
    } else if (rb.restype == 70) {
      m_flags = rb.resval.rint;
    } else {
      f->pushBackItem();
      break;
    }
  }
  return f->filerStatus();
}

#define NCDB_PLAIN_RECORD_DXF(RECORD, MARKER)                                          \
  Nc::ErrorStatus RECORD::dxfOutFields(NcDbDxfFiler* f) const {                         \
    NcDbSymbolTableRecord::dxfOutFields(f);                                             \
    writeNameAndFlags(f, MARKER);                                                       \
    return f->filerStatus();                                                            \
  }                                                                                     \
  Nc::ErrorStatus RECORD::dxfInFields(NcDbDxfFiler* f) {                                \
    if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es; \
    readNameAndFlags(f, MARKER);                                                        \
    return nrx::readSubclass(f, [](const resbuf&) {});                                 \
  }

NCDB_PLAIN_RECORD_DXF(NcDbViewTableRecord, L"AcDbViewTableRecord")
NCDB_PLAIN_RECORD_DXF(NcDbUCSTableRecord, L"AcDbUCSTableRecord")
NCDB_PLAIN_RECORD_DXF(NcDbRegAppTableRecord, L"AcDbRegAppTableRecord")
NCDB_PLAIN_RECORD_DXF(NcDbDimStyleTableRecord, L"AcDbDimStyleTableRecord")

// Block table record.

Nc::ErrorStatus NcDbBlockTableRecord::appendNcDbEntity(NcDbObjectId& id, NcDbEntity* ent) {
  id.setNull();
  if (!ent) return Nc::eNullObjectPointer;
  if (!database()) return Nc::eNoDatabase;
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!ent->isNewObject()) return Nc::eAlreadyInDb;
  Nc::ErrorStatus es = database()->addNcDbObject(id, ent);
  if (es != Nc::eOk) return es;
  NcDbObjectAccess::setOwnerRaw(ent, objectId());
  if (ent->layerId().isNull()) ent->setLayer(database()->clayer());
  // A text without a style would be an invalid object in the drawing.
  if (auto* text = NcDbText::cast(ent); text && text->textStyle().isNull()) text->setTextStyle(database()->textstyle());
  if (auto* mtext = NcDbMText::cast(ent); mtext && mtext->textStyle().isNull())
    mtext->setTextStyle(database()->textstyle());
  m_entities.push_back(id);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::newIterator(NcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                  bool skipDeleted) const {
  it = new NcDbBlockTableRecordIterator(m_entities, skipDeleted);
  if (!atBeginning) it->start(false, skipDeleted);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::setOrigin(const NcGePoint3d& p) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_origin = p;
  return Nc::eOk;
}

bool NcDbBlockTableRecord::isLayout() const {
  return foldedName().rfind(L"*MODEL_SPACE", 0) == 0 || foldedName().rfind(L"*PAPER_SPACE", 0) == 0;
}

bool NcDbBlockTableRecord::hasAttributeDefinitions() const {
  for (const NcDbObjectId& id : m_entities)
    if (live(id) && NcDbAttributeDefinition::cast(NcDbObjectAccess::peek(id))) return true;
  return false;
}

Nc::ErrorStatus NcDbBlockTableRecord::setLayoutId(NcDbObjectId id) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_layout = id;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::setComments(const wchar_t* c) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_comments = c ? c : L"";
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbSymbolTableRecord::dwgOutFields(f);
  f->writePoint3d(m_origin);
  f->writeSoftPointerId(m_layout);
  f->writeString(m_comments);
  f->writeUInt32(static_cast<std::uint32_t>(m_entities.size()));
  for (const NcDbObjectId& id : m_entities) f->writeHardOwnershipId(id);
  f->writeInt16(m_insertUnits);
  f->writeInt16(static_cast<std::int16_t>(m_scaling));
  return f->filerStatus();
}

Nc::ErrorStatus NcDbBlockTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dwgInFields(f); es != Nc::eOk) return es;
  NcDbSoftPointerId layout;
  std::uint32_t n = 0;
  f->readPoint3d(&m_origin);
  f->readSoftPointerId(&layout);
  f->readString(m_comments);
  f->readUInt32(&n);
  NcDbObjectIdArray ids;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDbHardOwnershipId id;
    f->readHardOwnershipId(&id);
    ids.push_back(id);
  }
  std::int16_t units = 0, scaling = 0;
  f->readInt16(&units);
  f->readInt16(&scaling);
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_layout = layout;
  m_entities = ids;
  m_insertUnits = units;
  m_scaling = scaling == 1 ? kUniform : kAny;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::setBlockInsertUnits(std::int16_t units) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_insertUnits = units;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::setBlockScaling(BlockScaling scaling) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_scaling = scaling;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbSymbolTableRecord::dxfOutFields(f);
  f->writeString(100, L"AcDbBlockTableRecord");
  f->writeString(2, name());
  f->writeObjectId(340, m_layout);
  f->writeInt16(70, m_insertUnits);
  f->writeInt16(280, 1);
  f->writeInt16(281, static_cast<std::int16_t>(m_scaling));
  return f->filerStatus();
}

Nc::ErrorStatus NcDbBlockTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbBlockTableRecord")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 2) {
      NcDbSymbolTableRecord::setName(rb.resval.rstring);
    } else if (rb.restype == 340) {
      m_layout = nrx::asObjectId(rb);
    } else if (rb.restype == 70) {
      m_insertUnits = rb.resval.rint;
    } else if (rb.restype == 281) {
      m_scaling = rb.resval.rint == 1 ? kUniform : kAny;
    }
  });
}

Nc::ErrorStatus NcDbBlockTableRecordIterator::getEntityId(NcDbObjectId& id) const {
  if (done()) return Nc::eInvalidIndex;
  id = current();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockTableRecordIterator::getEntity(NcDbEntity*& ent, NcDb::OpenMode mode, bool openErased) const {
  ent = nullptr;
  if (done()) return Nc::eInvalidIndex;
  return ncdbOpenObject(ent, current(), mode, openErased);
}

// Layer.

Nc::ErrorStatus NcDbLayerTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbSymbolTableRecord::dwgOutFields(f);
  f->writeBool(m_off);
  f->writeBool(m_plot);
  f->writeInt16(m_color);
  f->writeHardPointerId(m_linetype);
  return f->writeInt16(static_cast<std::int16_t>(m_lineWeight));
}

Nc::ErrorStatus NcDbLayerTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dwgInFields(f); es != Nc::eOk) return es;
  NcDbHardPointerId lt;
  std::int16_t lw = -3;
  f->readBool(&m_off);
  f->readBool(&m_plot);
  f->readInt16(&m_color);
  f->readHardPointerId(&lt);
  f->readInt16(&lw);
  m_linetype = lt;
  m_lineWeight = static_cast<NcDb::LineWeight>(lw);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLayerTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbSymbolTableRecord::dxfOutFields(f);
  writeNameAndFlags(f, L"AcDbLayerTableRecord");
  f->writeInt16(62, static_cast<std::int16_t>(m_off ? -m_color : m_color));
  auto* lt = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(m_linetype));
  f->writeString(6, lt ? lt->name() : L"Continuous");
  if (!m_plot) f->writeInt16(290, 0);
  f->writeInt16(370, static_cast<std::int16_t>(m_lineWeight));
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLayerTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es;
  readNameAndFlags(f, L"AcDbLayerTableRecord");
  NcDbDatabase* db = f->database();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 62:
        m_off = rb.resval.rint < 0;
        m_color = static_cast<std::int16_t>(rb.resval.rint < 0 ? -rb.resval.rint : rb.resval.rint);
        break;
      case 6: {
        auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(db->linetypeTableId()));
        if (table) table->getAt(rb.resval.rstring, m_linetype);
        break;
      }
      case 290:
        m_plot = rb.resval.rint != 0;
        break;
      case 370:
        m_lineWeight = static_cast<NcDb::LineWeight>(rb.resval.rint);
        break;
      default:
        break;
    }
  });
}

// Text style.

Nc::ErrorStatus NcDbTextStyleTableRecord::font(std::wstring& typeface, bool& bold, bool& italic, int& charset,
                                               int& pitchAndFamily) const {
  typeface = m_typeface, bold = m_bold, italic = m_italic, charset = m_charset, pitchAndFamily = m_pitch;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTextStyleTableRecord::setFont(const wchar_t* typeface, bool bold, bool italic, int charset,
                                                  int pitchAndFamily) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_typeface = typeface ? typeface : L"";
  m_bold = bold, m_italic = italic, m_charset = charset, m_pitch = pitchAndFamily;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbTextStyleTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbSymbolTableRecord::dwgOutFields(f);
  for (double d : {m_size, m_xscale, m_oblique, m_prior}) f->writeDouble(d);
  f->writeString(m_file);
  f->writeString(m_bigFont);
  f->writeString(m_typeface);
  f->writeBool(m_bold);
  f->writeBool(m_italic);
  f->writeInt32(m_charset);
  return f->writeInt32(m_pitch);
}

Nc::ErrorStatus NcDbTextStyleTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dwgInFields(f); es != Nc::eOk) return es;
  for (double* d : {&m_size, &m_xscale, &m_oblique, &m_prior}) f->readDouble(d);
  f->readString(m_file);
  f->readString(m_bigFont);
  f->readString(m_typeface);
  f->readBool(&m_bold);
  f->readBool(&m_italic);
  std::int32_t cs = 0, pf = 0;
  f->readInt32(&cs);
  f->readInt32(&pf);
  m_charset = cs, m_pitch = pf;
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTextStyleTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbSymbolTableRecord::dxfOutFields(f);
  writeNameAndFlags(f, L"AcDbTextStyleTableRecord");
  f->writeDouble(40, m_size);
  f->writeDouble(41, m_xscale);
  f->writeDouble(50, nrx::toDegrees(m_oblique));
  f->writeInt16(71, 0);
  f->writeDouble(42, m_prior);
  f->writeString(3, m_file);
  f->writeString(4, m_bigFont);
  if (!m_typeface.empty()) {
    // The font description travels as the host's own extended data.
    f->writeString(1001, L"ACAD");
    f->writeString(1000, m_typeface);
    std::int32_t flags = (m_italic ? 0x1000000 : 0) | (m_bold ? 0x2000000 : 0) | ((m_charset & 0xFF) << 8) |
                         (m_pitch & 0xFF);
    f->writeInt32(1071, flags);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbTextStyleTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es;
  readNameAndFlags(f, L"AcDbTextStyleTableRecord");
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 40: m_size = rb.resval.rreal; break;
      case 41: m_xscale = rb.resval.rreal; break;
      case 50: m_oblique = nrx::toRadians(rb.resval.rreal); break;
      case 42: m_prior = rb.resval.rreal; break;
      case 3: m_file = rb.resval.rstring; break;
      case 4: m_bigFont = rb.resval.rstring; break;
      case 1000: m_typeface = rb.resval.rstring; break;
      case 1071: {
        std::int32_t v = rb.resval.rlong;
        m_italic = (v & 0x1000000) != 0, m_bold = (v & 0x2000000) != 0;
        m_charset = (v >> 8) & 0xFF, m_pitch = v & 0xFF;
        break;
      }
      default: break;
    }
  });
}

// Linetype.

double NcDbLinetypeTableRecord::patternLength() const {
  double s = 0;
  for (double d : m_dashes) s += d < 0 ? -d : d;
  return s;
}

Nc::ErrorStatus NcDbLinetypeTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbSymbolTableRecord::dwgOutFields(f);
  f->writeString(m_comments);
  f->writeUInt32(static_cast<std::uint32_t>(m_dashes.size()));
  for (double d : m_dashes) f->writeDouble(d);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLinetypeTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dwgInFields(f); es != Nc::eOk) return es;
  f->readString(m_comments);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  std::vector<double> d(n > 1000 ? 0 : n);
  for (double& v : d) f->readDouble(&v);
  m_dashes = d;
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLinetypeTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbSymbolTableRecord::dxfOutFields(f);
  writeNameAndFlags(f, L"AcDbLinetypeTableRecord");
  f->writeString(3, m_comments);
  f->writeInt16(72, 65);
  f->writeInt16(73, static_cast<std::int16_t>(m_dashes.size()));
  f->writeDouble(40, patternLength());
  for (double d : m_dashes) {
    f->writeDouble(49, d);
    f->writeInt16(74, 0);
  }
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLinetypeTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es;
  readNameAndFlags(f, L"AcDbLinetypeTableRecord");
  m_dashes.clear();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 3) m_comments = rb.resval.rstring;
    if (rb.restype == 49) m_dashes.push_back(rb.resval.rreal);
  });
}

// Viewport.

Nc::ErrorStatus NcDbViewportTableRecord::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbSymbolTableRecord::dwgOutFields(f);
  f->writePoint2d(m_center);
  f->writeDouble(m_height);
  f->writeDouble(m_aspect);
  f->writeVector3d(m_dir);
  return f->writePoint3d(m_target);
}

Nc::ErrorStatus NcDbViewportTableRecord::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint2d(&m_center);
  f->readDouble(&m_height);
  f->readDouble(&m_aspect);
  f->readVector3d(&m_dir);
  return f->readPoint3d(&m_target);
}

Nc::ErrorStatus NcDbViewportTableRecord::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbSymbolTableRecord::dxfOutFields(f);
  writeNameAndFlags(f, L"AcDbViewportTableRecord");
  f->writePoint2d(10, {0, 0});
  f->writePoint2d(11, {1, 1});
  f->writePoint2d(12, m_center);
  f->writePoint2d(13, {0, 0});
  f->writePoint2d(14, {10, 10});
  f->writePoint2d(15, {10, 10});
  f->writeVector3d(16, m_dir);
  f->writePoint3d(17, m_target);
  f->writeDouble(40, m_height);
  f->writeDouble(41, m_aspect);
  f->writeDouble(42, 50);
  f->writeDouble(43, 0);
  f->writeDouble(44, 0);
  f->writeDouble(50, 0);
  f->writeDouble(51, 0);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbViewportTableRecord::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbSymbolTableRecord::dxfInFields(f); es != Nc::eOk) return es;
  readNameAndFlags(f, L"AcDbViewportTableRecord");
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 12: m_center = {rb.resval.rpoint[0], rb.resval.rpoint[1]}; break;
      case 16: m_dir = nrx::asVector(rb); break;
      case 17: m_target = nrx::asPoint(rb); break;
      case 40: m_height = rb.resval.rreal; break;
      case 41: m_aspect = rb.resval.rreal; break;
      default: break;
    }
  });
}

// Layout.

Nc::ErrorStatus NcDbLayout::setLayoutName(const wchar_t* name) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  if (!name || !*name) return Nc::eInvalidInput;
  m_name = name;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbLayout::setBlockTableRecordId(NcDbObjectId id) {
  if (database() && !isWriteEnabled()) return Nc::eNotOpenForWrite;
  m_block = id;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbLayout::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbObject::dwgOutFields(f);
  f->writeString(m_name);
  f->writeInt32(m_tabOrder);
  return f->writeSoftPointerId(m_block);
}

Nc::ErrorStatus NcDbLayout::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dwgInFields(f); es != Nc::eOk) return es;
  std::int32_t tab = 0;
  NcDbSoftPointerId block;
  f->readString(m_name);
  f->readInt32(&tab);
  f->readSoftPointerId(&block);
  m_tabOrder = tab;
  m_block = block;
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLayout::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbObject::dxfOutFields(f);
  f->writeString(100, L"AcDbPlotSettings");
  f->writeString(1, L"");
  f->writeString(4, L"A4");
  f->writeString(6, L"");
  for (int code : {40, 41, 42, 43}) f->writeDouble(code, 7.5);
  f->writeDouble(44, 210);
  f->writeDouble(45, 297);
  for (int code : {46, 47, 48, 49}) f->writeDouble(code, 0);
  f->writeDouble(140, 0);
  f->writeDouble(141, 0);
  f->writeDouble(142, 1);
  f->writeDouble(143, 1);
  f->writeInt16(70, 688);
  f->writeInt16(72, 1);
  f->writeInt16(73, 0);
  f->writeInt16(74, 5);
  f->writeString(7, L"");
  f->writeInt16(75, 16);
  f->writeInt16(76, 0);
  f->writeInt16(77, 2);
  f->writeInt16(78, 300);
  f->writeDouble(147, 1);
  f->writeDouble(148, 0);
  f->writeDouble(149, 0);
  f->writeString(100, L"AcDbLayout");
  f->writeString(1, m_name);
  f->writeInt16(70, 1);
  f->writeInt16(71, static_cast<std::int16_t>(m_tabOrder));
  f->writePoint2d(10, {0, 0});
  f->writePoint2d(11, {420, 297});
  f->writePoint3d(12, {0, 0, 0});
  f->writePoint3d(14, {0, 0, 0});
  f->writePoint3d(15, {0, 0, 0});
  f->writeDouble(146, 0);
  f->writePoint3d(13, {0, 0, 0});
  f->writeVector3d(16, {1, 0, 0});
  f->writeVector3d(17, {0, 1, 0});
  f->writeInt16(76, 1);
  f->writeObjectId(330, m_block);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbLayout::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbObject::dxfInFields(f); es != Nc::eOk) return es;
  if (f->atSubclassData(L"AcDbPlotSettings")) nrx::readSubclass(f, [](const resbuf&) {});
  if (!f->atSubclassData(L"AcDbLayout")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    switch (rb.restype) {
      case 1: m_name = rb.resval.rstring; break;
      case 71: m_tabOrder = rb.resval.rint; break;
      case 330: m_block = nrx::asObjectId(rb); break;
      default: break;
    }
  });
}
