#include "platform/nrx/NcDbEntList.h"

#include <functional>
#include <memory>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntType.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NrxInternal.h"

namespace {

NcDbObject* objectOf(const ads_name name, NcDbObjectId* idOut = nullptr) {
  NcDbObjectId id;
  if (!name || ncdbGetObjectId(id, name) != Nc::eOk) return nullptr;
  if (idOut) *idOut = id;
  return NcDbObjectAccess::peek(id);
}

void setName(std::int64_t* out, NcDbObjectId id) {
  ads_name n;
  ncdbGetAdsName(n, id);
  out[0] = n[0];
  out[1] = n[1];
}

std::string typeName(const NcDbObject* obj) {
  if (auto* p = NcDbProxyObject::cast(obj)) return p->originalDxfName();
  if (auto* p = NcDbProxyEntity::cast(obj)) return p->originalDxfName();
  return nrx::toUtf8(obj->isA()->dxfName());
}

// The groups of a list, without its name (-1) and, for a new object, without handle, owner and dictionary.
std::vector<NcDxfGroup> groupsOf(const resbuf* list, NcDbDatabase* db, bool forNewObject, std::string& type) {
  NcDbDxfFiler out(db);
  bool inXdict = false, sawMarker = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -1) continue;
    if (rb->restype == 0 || rb->restype == RTDXF0) {
      type = nrx::toUtf8(rb->resval.rstring ? rb->resval.rstring : L"");
      continue;
    }
    if (rb->restype == 100) sawMarker = true;
    if (forNewObject && !sawMarker) {
      if (rb->restype == 102 && rb->resval.rstring) inXdict = std::wstring(rb->resval.rstring) == L"{ACAD_XDICTIONARY";
      if (rb->restype == 5 || rb->restype == 105 || rb->restype == 330 || rb->restype == 360 || rb->restype == 102)
        continue;
      if (inXdict) continue;
    }
    out.writeItem(*rb);
  }
  return out.written();
}

NcDbObject* makeFromGroups(const std::string& type, const std::vector<NcDxfGroup>& groups, NcDbDatabase* db) {
  NcRxClass* cls = NcRxClass::findByDxfName(nrx::fromUtf8(type));
  if (!cls) return nullptr;
  NcRxObject* fresh = cls->create();
  auto* obj = NcDbObject::cast(fresh);
  if (!obj) {
    delete fresh;
    return nullptr;
  }
  NcDbDxfFiler in(db, &groups, 0, groups.size());
  obj->dxfInFields(&in);
  if (in.filerStatus() != Nc::eOk && in.filerStatus() != Nc::eEndOfFile) {
    delete obj;
    return nullptr;
  }
  return obj;
}

bool isMainEntity(const NcDbObject* obj) {
  auto* ent = NcDbEntity::cast(obj);
  if (!ent || ent->isErased()) return false;
  auto* owner = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(ent->ownerId()));
  return owner && owner->isLayout();
}

bool isSubEntity(const NcDbObject* obj) {
  auto* ent = NcDbEntity::cast(obj);
  return ent && !ent->isErased() && NcDbBlockReference::cast(NcDbObjectAccess::peek(ent->ownerId()));
}

}  // namespace

bool nrx::entityTypeName(NcDbObjectId id, std::wstring& type) {
  const NcDbObject* obj = NcDbObjectAccess::peek(id);
  if (!obj) return false;
  type = nrx::fromUtf8(typeName(obj));
  return true;
}

resbuf* ncdbEntGet(const ads_name ent) {
  NcDbObjectId id;
  NcDbObject* obj = objectOf(ent, &id);
  if (!obj) return nullptr;
  NcDbDxfFiler out(id.database());
  // A closed object is opened for notification while its fields are written, as every filer reads them.
  NcDbObject* reading = nullptr;
  const bool opened =
      !obj->isReadEnabled() && ncdbOpenNcDbObject(reading, id, NcDb::kForNotify, true) == Nc::eOk;
  obj->dxfOutFields(&out);
  if (opened) reading->close();
  resbuf* head = ncutNewRb(-1);
  head->resval.rlname[0] = ent[0];
  head->resval.rlname[1] = ent[1];
  resbuf* type = ncutNewRb(0);
  nrx::setRbString(type, nrx::fromUtf8(typeName(obj)).c_str());
  head->rbnext = type;
  resbuf** tail = &type->rbnext;
  const std::vector<NcDxfGroup>& groups = out.written();
  NcDbDxfFiler in(id.database(), &groups, 0, groups.size());
  resbuf rb{};
  while (!in.atEOF() && in.readItem(&rb) == Nc::eOk) {
    *tail = nrx::copyRb(&rb);
    tail = &(*tail)->rbnext;
  }
  return head;
}

int ncdbEntMod(const resbuf* list) {
  const resbuf* nameRb = list;
  while (nameRb && nameRb->restype != -1) nameRb = nameRb->rbnext;
  if (!nameRb) return RTERROR;
  NcDbObjectId id;
  NcDbObject* target = objectOf(nameRb->resval.rlname, &id);
  if (!target || NcDbDictionary::cast(target) || NcDbSymbolTable::cast(target)) return RTERROR;
  std::string type;
  std::vector<NcDxfGroup> groups = groupsOf(list, id.database(), false, type);
  // Read into a fresh object of the same class, then copy its fields over the target's.
  std::unique_ptr<NcDbObject> fresh(makeFromGroups(typeName(target), groups, id.database()));
  if (!fresh) return RTERROR;
  NcDbObject* obj = nullptr;
  if (ncdbOpenNcDbObject(obj, id, NcDb::kForWrite) != Nc::eOk) return RTERROR;
  NcDbDwgFiler copy(NcDb::kCopyFiler, id.database());
  fresh->dwgOutFields(&copy);
  copy.rewind();
  NcDbObjectId owner = obj->ownerId(), xdict = obj->extensionDictionary();
  Nc::ErrorStatus es = obj->dwgInFields(&copy);
  NcDbObjectAccess::setOwnerRaw(obj, owner);
  NcDbObjectAccess::setXdictRaw(obj, xdict);
  ncdbLookupChanged();
  obj->close();
  return es == Nc::eOk ? RTNORM : RTERROR;
}

namespace {
int makeObject(const resbuf* list, ads_name result, bool append) {
  if (result) result[0] = result[1] = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || !list) return RTERROR;
  std::string type;
  std::vector<NcDxfGroup> groups = groupsOf(list, db, true, type);
  NcDbObject* obj = makeFromGroups(type, groups, db);
  if (!obj) return RTERROR;
  NcDbObjectAccess::setOwnerRaw(obj, NcDbObjectId());
  NcDbObjectId id;
  auto* ent = NcDbEntity::cast(obj);
  if (append) {
    NcDbBlockTableRecord* space = nullptr;
    if (!ent || ncdbOpenObject(space, db->currentSpaceId(), NcDb::kForWrite) != Nc::eOk) {
      delete obj;
      return RTERROR;
    }
    Nc::ErrorStatus es = space->appendNcDbEntity(id, ent);
    space->close();
    if (es != Nc::eOk) {
      delete obj;
      return RTERROR;
    }
  } else if (db->addNcDbObject(id, obj) != Nc::eOk) {
    delete obj;
    return RTERROR;
  }
  obj->close();
  if (result) setName(result, id);
  return RTNORM;
}
}  // namespace

int ncdbEntMake(const resbuf* ent) { return makeObject(ent, nullptr, true); }

int ncdbEntMakeX(const resbuf* ent, ads_name result) { return makeObject(ent, result, false); }

int ncdbEntDel(const ads_name ent) {
  NcDbObjectId id;
  if (!objectOf(ent, &id)) return RTERROR;
  NcDbObject* obj = nullptr;
  if (ncdbOpenNcDbObject(obj, id, NcDb::kForWrite, true) != Nc::eOk) return RTERROR;
  Nc::ErrorStatus es = obj->erase(!obj->isErased());
  obj->close();
  return es == Nc::eOk ? RTNORM : RTERROR;
}

int ncdbEntLast(ads_name result) {
  result[0] = result[1] = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  const auto& stubs = db->stubs();
  for (auto it = stubs.rbegin(); it != stubs.rend(); ++it)
    if (isMainEntity(it->object)) {
      setName(result, NcDbObjectId(const_cast<NcDbStub*>(&*it)));
      return RTNORM;
    }
  return RTERROR;
}

int ncdbEntNext(const ads_name ent, ads_name result) {
  result[0] = result[1] = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  std::size_t from = 0;
  bool afterReference = false;
  if (ent && !ads_name_nil(ent)) {
    NcDbObjectId id;
    if (ncdbGetObjectId(id, ent) != Nc::eOk) return RTERROR;
    db = id.database();
    from = static_cast<std::size_t>(id.stub()->index) + 1;
    afterReference = NcDbBlockReference::cast(NcDbObjectAccess::peek(id)) || isSubEntity(NcDbObjectAccess::peek(id));
  }
  if (!db) return RTERROR;
  const auto& stubs = db->stubs();
  for (std::size_t i = from; i < stubs.size(); ++i) {
    const NcDbObject* o = stubs[i].object;
    if (isMainEntity(o) || (afterReference && isSubEntity(o))) {
      setName(result, NcDbObjectId(const_cast<NcDbStub*>(&stubs[i])));
      return RTNORM;
    }
  }
  return RTERROR;
}

int ncdbHandEnt(const wchar_t* handle, ads_name entres) {
  entres[0] = entres[1] = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbHandle h(handle);
  if (!db || h.isNull()) return RTERROR;
  NcDbStub* s = db->stubForHandle(h.value(), false);
  if (!s || !s->object) return RTERROR;
  setName(entres, NcDbObjectId(s));
  return RTNORM;
}

int ncdbNamedObjDict(ads_name result) {
  result[0] = result[1] = 0;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || db->namedObjectsDictionaryId().isNull()) return RTERROR;
  setName(result, db->namedObjectsDictionaryId());
  return RTNORM;
}

resbuf* ncdbDictSearch(const ads_name dict, const wchar_t* sym, int) {
  auto* d = NcDbDictionary::cast(objectOf(dict));
  if (!d || d->isErased()) return nullptr;
  NcDbObjectId entry;
  NcDbDictionary* open = nullptr;
  if (ncdbOpenObject(open, d->objectId(), NcDb::kForRead) != Nc::eOk) return nullptr;
  Nc::ErrorStatus es = open->getAt(sym, entry);
  open->close();
  if (es != Nc::eOk) return nullptr;
  ads_name name;
  setName(name, entry);
  return ncdbEntGet(name);
}

namespace {
int withDictionary(const ads_name dict, const std::function<Nc::ErrorStatus(NcDbDictionary*)>& fn) {
  auto* d = NcDbDictionary::cast(objectOf(dict));
  if (!d) return RTERROR;
  NcDbDictionary* open = nullptr;
  if (ncdbOpenObject(open, d->objectId(), NcDb::kForWrite) != Nc::eOk) return RTERROR;
  Nc::ErrorStatus es = fn(open);
  open->close();
  return es == Nc::eOk ? RTNORM : RTERROR;
}
}  // namespace

int ncdbDictAdd(const ads_name dict, const wchar_t* symname, const ads_name newobj) {
  NcDbObject* obj = objectOf(newobj);
  if (!obj || obj->isErased() || !obj->ownerId().isNull()) return RTERROR;
  return withDictionary(dict, [&](NcDbDictionary* d) {
    if (d->has(symname)) return Nc::eDuplicateKey;
    NcDbObjectId id;
    return d->setAt(symname, obj, id);
  });
}

int ncdbDictRemove(const ads_name dict, const wchar_t* symname) {
  return withDictionary(dict, [&](NcDbDictionary* d) { return d->remove(symname); });
}

int ncdbDictRename(const ads_name dict, const wchar_t* oldsym, const wchar_t* newsym) {
  return withDictionary(dict, [&](NcDbDictionary* d) { return d->setName(oldsym, newsym); });
}
