#include "drawingdata/DictionaryAccess.h"

#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/WorkingDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

bool ValidLive(NcDbObjectId id) { return id.isValid() && !id.isErased(); }

void ToEName(NcDbObjectId id, ads_name out) {
  ads_name n;
  ncdbGetAdsName(n, id);
  out[0] = n[0];
  out[1] = n[1];
}

}  // namespace

bool ENameToId(const ads_name ename, NcDbObjectId& id) { return ename && ncdbGetObjectId(id, ename) == Nc::eOk; }

NcDbObjectId IdFromEName(const ads_name ename) {
  NcDbObjectId id;
  if (!ENameToId(ename, id)) id.setNull();
  return id;
}

void GetHandleText(NcDbObjectId id, wchar_t* buf) {
  buf[0] = L'\0';
  if (!id.isValid()) return;
  id.handle().getIntoAsciiBuffer(buf, 17);
}

void GetHandleText(const ads_name ename, wchar_t* buf) { GetHandleText(IdFromEName(ename), buf); }

bool AppendToModelSpace(NcDbEntity* ent) { return AppendToBlock(ent, L"*Model_Space"); }

bool AppendToBlock(NcDbEntity* ent, const wchar_t* blockName) {
  NcDbDatabase* db = WorkingDb();
  NcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"Ошибка чтения таблицы блоков...");
    return false;
  }
  NcDbBlockTableRecord* block = nullptr;
  if (table->getAt(blockName, block, NcDb::kForWrite) != Nc::eOk) {
    ncedAlert(L"Ошибка чтения записей таблицы блоков...");
    table->close();
    return false;
  }
  bool ok = block->appendNcDbEntity(ent) == Nc::eOk;
  if (!ok) ncedAlert(L"Ошибка записи примитива в базу данных...");
  block->close();
  table->close();
  return ok;
}

void FreeRb(resbuf*& rb) {
  if (!rb) return;
  ncutRelRb(rb);
  rb = nullptr;
}

Nc::ErrorStatus OpenBlockRefDefinition(NcDbObjectId refId, NcDbBlockTableRecord*& def, NcDb::OpenMode mode) {
  def = nullptr;
  NcDbBlockReference* ref = nullptr;
  // Status 3 (eInvalidInput) tells callers that nothing was opened.
  if (!refId.isValid() || ncdbOpenObject(ref, refId, NcDb::kForRead) != Nc::eOk) return Nc::eInvalidInput;
  NcDbObjectId blockId = ref->blockTableRecord();
  Nc::ErrorStatus es = ncdbOpenObject(def, blockId, mode);
  ref->close();
  return es;
}

// ---- Extension dictionaries ----

bool GetExtDicId(const NcDbObject* obj, NcDbObjectId& id) {
  id = obj ? obj->extensionDictionary() : NcDbObjectId();
  return ValidLive(id);
}

// Within a command, the extension dictionary an object gave is kept for the command's next look-ups: the
// object is not opened again while nothing changed and it would open.
bool GetExtDicId(NcDbObjectId objId, NcDbObjectId& id) {
  id.setNull();
  if (!objId.isValid()) return false;
  CCommandRecordCache* cache = CCommandRecordCache::Current();
  if (cache && cache->FindExtDic(objId, id) == CCommandRecordCache::Known::kFound) return ValidLive(id);
  NcDbObject* obj = nullptr;
  if (ncdbOpenNcDbObject(obj, objId, NcDb::kForRead) != Nc::eOk) return false;
  id = obj->extensionDictionary();
  obj->close();
  if (cache) cache->NoteExtDic(objId, id);
  return ValidLive(id);
}

bool GetExtDicId(const ads_name ename, NcDbObjectId& id) {
  id.setNull();
  NcDbObjectId objId;
  return ENameToId(ename, objId) && GetExtDicId(objId, id);
}

bool GetExtDicEName(const ads_name ename, ads_name out) {
  NcDbObjectId id;
  if (!GetExtDicId(ename, id)) return false;
  ToEName(id, out);
  return true;
}

bool HasExtDic(const ads_name ename) {
  NcDbObjectId id;
  return GetExtDicId(ename, id);
}

bool CreateExtDic(NcDbObject* obj, NcDbObjectId& id) {
  if (!obj || obj->createExtensionDictionary() != Nc::eOk) return false;
  id = obj->extensionDictionary();
  return true;
}

// The object is closed however the making ends: a making that runs out of memory must not leave it open.
bool CreateExtDic(NcDbObjectId objId, NcDbObjectId& id) {
  NcDbObjectPointer<NcDbObject> obj(objId, NcDb::kForWrite);
  return obj.openStatus() == Nc::eOk && CreateExtDic(obj.object(), id);
}

bool GetExtDicIdCreate(const ads_name ename, NcDbObjectId& id) {
  NcDbObjectId objId;
  if (!ENameToId(ename, objId)) return false;
  NcDbObjectPointer<NcDbObject> obj(objId, NcDb::kForWrite);
  return obj.openStatus() == Nc::eOk && (GetExtDicId(obj.object(), id) || CreateExtDic(obj.object(), id));
}

bool GetExtDicENameCreate(const ads_name ename, ads_name out) {
  NcDbObjectId id;
  if (!GetExtDicIdCreate(ename, id)) return false;
  ToEName(id, out);
  return true;
}

// ---- Dictionary entries ----

bool GetDicEntryId(const NcDbDictionary* dict, const wchar_t* name, NcDbObjectId& id) {
  id.setNull();
  return dict && dict->getAt(name, id) == Nc::eOk;
}

// Within a command, an entry a dictionary was found to hold or lack is kept for the command's next look-ups.
bool GetDicEntryId(NcDbObjectId dictId, const wchar_t* name, NcDbObjectId& id) {
  using Known = CCommandRecordCache::Known;
  id.setNull();
  CCommandRecordCache* cache = CCommandRecordCache::Current();
  if (cache) {
    const Known known = cache->Find(dictId, name, id);
    if (known != Known::kNot) return known == Known::kFound;
  }
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForRead) != Nc::eOk) return false;
  bool ok = GetDicEntryId(dict, name, id);
  dict->close();
  if (cache) cache->Note(dictId, name, ok ? Known::kFound : Known::kAbsent, id);
  return ok;
}

bool HasDicEntry(const NcDbDictionary* dict, const wchar_t* name) {
  NcDbObjectId id;
  return GetDicEntryId(dict, name, id);
}

bool HasDicEntry(NcDbObjectId dictId, const wchar_t* name) {
  NcDbObjectId id;
  return GetDicEntryId(dictId, name, id);
}

bool GetExtDicRecId(NcDbObjectId objId, const wchar_t* name, NcDbObjectId& id) {
  id.setNull();
  NcDbObjectId xdict;
  return objId.isValid() && GetExtDicId(objId, xdict) && GetDicEntryId(xdict, name, id);
}

bool GetExtDicRecId(const ads_name ename, const wchar_t* name, NcDbObjectId& id) {
  id.setNull();
  NcDbObjectId objId;
  return ENameToId(ename, objId) && GetExtDicRecId(objId, name, id);
}

bool GetExtDicRecEName(NcDbObjectId objId, const wchar_t* name, ads_name out) {
  out[0] = out[1] = 0;
  NcDbObjectId id;
  if (!GetExtDicRecId(objId, name, id)) return false;
  ToEName(id, out);
  return true;
}

bool GetExtDicRecEName(const ads_name ename, const wchar_t* name, ads_name out) {
  out[0] = out[1] = 0;
  NcDbObjectId objId;
  return ENameToId(ename, objId) && GetExtDicRecEName(objId, name, out);
}

bool HasExtDicRec(NcDbObjectId objId, const wchar_t* name) {
  NcDbObjectId id;
  return GetExtDicRecId(objId, name, id);
}

bool HasExtDicRec(const ads_name ename, const wchar_t* name) {
  NcDbObjectId id;
  return GetExtDicRecId(ename, name, id);
}

bool GetRootDicEntryId(const wchar_t* name, NcDbObjectId& id) {
  id.setNull();
  NcDbDatabase* db = WorkingDb();
  return db && GetDicEntryId(db->namedObjectsDictionaryId(), name, id);
}

CExtDicRecs::CExtDicRecs(NcDbObjectId ent) {
  if (!ent.isValid() || !GetExtDicId(ent, m_dictId)) {
    m_dictId.setNull();
    return;
  }
  if (ncdbOpenObject(m_dict, m_dictId, NcDb::kForRead) != Nc::eOk) m_dict = nullptr;
}

bool CExtDicRecs::Find(const wchar_t* name, NcDbObjectId& id) const {
  id.setNull();
  return m_dict && GetDicEntryId(m_dict, name, id);
}

bool CExtDicRecs::Find(const wchar_t* name, std::uint32_t keyHash, NcDbObjectId& id) const {
  id.setNull();
  return m_dict && m_dict->getAt(name, keyHash, id) == Nc::eOk;
}

bool CExtDicRecs::MayHold(std::size_t size) const {
  if (!m_dict) return false;
  const auto entries = m_dict->entries();
  if (entries.size() > 4) return true;
  bool any = false;
  for (const NcDbDictionary::Entry& e : entries) any = any || e.name.size() == size;
  return any;
}

bool CExtDicRecs::Has(const wchar_t* name) const {
  NcDbObjectId id;
  return Find(name, id);
}

void CExtDicRecs::Close() {
  if (m_dict) m_dict->close();
  m_dict = nullptr;
}

// ---- Records opened for write ----

namespace {

NcDbXrecord* OpenDicRecForWrite(NcDbObjectId id, const wchar_t* name) {
  NcDbXrecord* rec = nullptr;
  Nc::ErrorStatus es = ncdbOpenObject(rec, id, NcDb::kForWrite);
  if (es != Nc::eOk) {
    ncutPrintf(L"\nGetXRecFromDict:Невозможно открыть запись %s. Status=%d", name, static_cast<int>(es));
    return nullptr;
  }
  return rec;
}

}  // namespace

NcDbXrecord* GetKnownXRec(NcDbObjectId recId, const wchar_t* name) { return OpenDicRecForWrite(recId, name); }

NcDbXrecord* GetXRecFromDict(NcDbObjectId dictId, const wchar_t* name) {
  NcDbObjectId id;
  return GetDicEntryId(dictId, name, id) ? OpenDicRecForWrite(id, name) : nullptr;
}

NcDbXrecord* GetXRecFromDict(const wchar_t* name) {
  NcDbDatabase* db = WorkingDb();
  return db ? GetXRecFromDict(db->namedObjectsDictionaryId(), name) : nullptr;
}

NcDbXrecord* GetXRecFromRootDic(const wchar_t* name) { return GetXRecFromDict(name); }

NcDbXrecord* GetXRecFromExtDict(NcDbObject* obj, const wchar_t* name) {
  if (!obj || !obj->extensionDictionary().isValid()) return nullptr;
  return GetXRecFromDict(obj->extensionDictionary(), name);
}

namespace {

// The entity opened for write, as a setter of its records opens it; null (said) when it does not open.
NcDbObject* OpenEntForRecWrite(NcDbObjectId objId) {
  NcDbObject* obj = nullptr;
  Nc::ErrorStatus es = ncdbOpenNcDbObject(obj, objId, NcDb::kForWrite);
  if (es == Nc::eOk) return obj;
  ncutPrintf(L"\nGetXRecFromExtDict:Невозможно открыть элемент. %s", ncadErrorStatusText(es));
  return nullptr;
}

}  // namespace

NcDbXrecord* GetXRecFromExtDict(NcDbObjectId objId, const wchar_t* name) {
  NcDbObject* obj = OpenEntForRecWrite(objId);
  if (!obj) return nullptr;
  NcDbXrecord* rec = GetXRecFromExtDict(obj, name);
  obj->close();
  return rec;
}

NcDbXrecord* GetXRecFromExtDict(NcDbObjectId objId, const wchar_t* name, NcDbObjectId recId) {
  NcDbObject* obj = OpenEntForRecWrite(objId);
  if (!obj) return nullptr;
  const bool hasDict = obj->extensionDictionary().isValid();
  obj->close();
  return hasDict ? OpenDicRecForWrite(recId, name) : nullptr;
}

// ---- Storing, removing, renaming ----

namespace {

// A new record of the dictionary, its values given by fill(rec) (false: none stored).
template <class Fill>
bool AddNewDicRec(NcDbDictionary* dict, const wchar_t* name, NcDbObjectId& id, Fill&& fill) {
  id.setNull();
  if (!dict || dict->has(name)) return false;
  auto* rec = new NcDbXrecord();
  if (!fill(*rec)) {
    delete rec;
    return false;
  }
  if (dict->setAt(name, rec, id) != Nc::eOk) {
    delete rec;
    id.setNull();
    return false;
  }
  rec->close();
  return true;
}

}  // namespace

bool AddDicRec(NcDbDictionary* dict, const wchar_t* name, const resbuf* chain, NcDbObjectId& id) {
  if (!chain) {
    id.setNull();
    return false;
  }
  return AddNewDicRec(dict, name, id, [chain](NcDbXrecord& rec) { return rec.setFromRbChain(*chain) == Nc::eOk; });
}

bool AddDicRec(NcDbDictionary* dict, const PatternRecord& record, NcDbObjectId& id) {
  return AddNewDicRec(dict, record.name, id, [&record](NcDbXrecord& rec) {
    return record.pattern && rec.setFromPattern(*record.pattern, record.changes) == Nc::eOk;
  });
}

bool AddExtDicRecs(NcDbObjectId objId, std::span<const PatternRecord> records) {
  NcDbObjectId xdict;
  NcDbObject* obj = nullptr;
  if (!objId.isValid() || ncdbOpenNcDbObject(obj, objId, NcDb::kForWrite) != Nc::eOk) return false;
  const bool made = GetExtDicId(obj, xdict) || CreateExtDic(obj, xdict);
  obj->close();
  NcDbDictionary* dict = nullptr;
  if (!made || ncdbOpenObject(dict, xdict, NcDb::kForWrite) != Nc::eOk) return false;
  bool ok = true;
  for (const PatternRecord& record : records) {
    NcDbObjectId id;
    ok = AddDicRec(dict, record, id) && ok;
  }
  dict->close();
  return ok;
}

bool AddDicRec(NcDbObjectId dictId, const wchar_t* name, const resbuf* chain, NcDbObjectId* id) {
  NcDbObjectId dummy;
  NcDbObjectId& out = id ? *id : dummy;
  out.setNull();
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForWrite) != Nc::eOk) return false;
  bool ok = AddDicRec(dict, name, chain, out);
  dict->close();
  return ok;
}

bool AddDicRec(const ads_name dict, const wchar_t* name, const resbuf* chain, NcDbObjectId* id) {
  if (id) id->setNull();
  NcDbObjectId dictId;
  return ENameToId(dict, dictId) && AddDicRec(dictId, name, chain, id);
}

bool AddExtDicRec(NcDbObjectId objId, const wchar_t* name, const resbuf* chain, NcDbObjectId* id) {
  if (id) id->setNull();
  if (!objId.isValid()) return false;
  NcDbObjectId xdict;
  if (!GetExtDicId(objId, xdict) && !CreateExtDic(objId, xdict)) return false;
  return AddDicRec(xdict, name, chain, id);
}

bool AddExtDicRec(const ads_name ename, const wchar_t* name, const resbuf* chain, NcDbObjectId* id) {
  if (id) id->setNull();
  NcDbObjectId objId;
  return ENameToId(ename, objId) && AddExtDicRec(objId, name, chain, id);
}

bool AddExtDicRec(const ads_name ename, const CString& name, const resbuf* chain, NcDbObjectId* id) {
  return AddExtDicRec(ename, name.GetString(), chain, id);
}

bool RemoveDicEntry(NcDbObjectId dictId, const wchar_t* name) {
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForWrite) != Nc::eOk) return false;
  bool ok = dict->remove(name) == Nc::eOk;
  dict->close();
  return ok;
}

bool RemoveExtDicRec(NcDbObjectId objId, const wchar_t* name) {
  NcDbObjectId xdict;
  return GetExtDicId(objId, xdict) && RemoveDicEntry(xdict, name);
}

bool RemoveExtDicRec(const ads_name ename, const wchar_t* name) {
  NcDbObjectId objId;
  return ENameToId(ename, objId) && RemoveExtDicRec(objId, name);
}

bool SetDicEntryName(NcDbObjectId dictId, const wchar_t* oldName, const wchar_t* newName) {
  NcDbDictionary* dict = nullptr;
  if (ncdbOpenObject(dict, dictId, NcDb::kForWrite) != Nc::eOk) return false;
  bool ok = dict->setName(oldName, newName) == Nc::eOk;
  dict->close();
  return ok;
}

bool RenameExtDicRec(NcDbObjectId objId, const wchar_t* oldName, const wchar_t* newName) {
  NcDbObjectId xdict;
  return GetExtDicId(objId, xdict) && SetDicEntryName(xdict, oldName, newName);
}

bool RenameExtDicRec(const ads_name ename, const wchar_t* oldName, const wchar_t* newName) {
  NcDbObjectId objId;
  return ENameToId(ename, objId) && RenameExtDicRec(objId, oldName, newName);
}
