#include "drawingdata/ElemEditReactor.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntList.h"

NCRX_DXF_DEFINE_MEMBERS(CElemEditByAcadPrReactor, NcDbObject, 31, 1, 0, ElemEditByAcadPrReactor, ArxDbg)

const wchar_t* const kReactorsDictName = L"KV_REACTORS";
const wchar_t* const kElemEditReactorEntry = L"ElemEditByAcadPrReactor";

void CElemEditByAcadPrReactor::copied(const NcDbObject*, const NcDbObject*) {}
void CElemEditByAcadPrReactor::openedForModify(const NcDbObject*) {}
void CElemEditByAcadPrReactor::modified(const NcDbObject*) {}
void CElemEditByAcadPrReactor::objectClosed(NcDbObjectId) {}

void CElemEditByAcadPrReactor::erased(const NcDbObject* dbObj, bool erasing) {
  if (!erasing || !dbObj) return;
  ads_name self;
  if (ncdbGetAdsName(self, dbObj->objectId()) != Nc::eOk) return;
  EraseElemRefEntities(dbObj->extensionDictionary(), self, false);
}

void EraseElemRefEntities(NcDbObjectId xdict, const ads_name self, bool clear) {
  if (xdict.isNull()) return;
  for (const wchar_t* record : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) {
    for (int code = 330; code <= 339; ++code) {
      ads_name label;
      if (!GetENameFromDic(xdict, record, code, label) || IsEqualEName(label, self)) continue;
      // The entity-delete call toggles: an already erased label must stay erased, so only live ones go.
      if (IsValidEName(label)) ncdbEntDel(label);
      if (clear) ModENameInDic(xdict, record, code, self);
    }
  }
}

bool IsPersReactorAttached(const NcDbObject* obj, const wchar_t* entryName, const wchar_t* dictName,
                           NcDbObjectId& id) {
  id = NcDbObjectId();
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectId dictId;
  if (!db || !GetDicEntryId(db->namedObjectsDictionaryId(), dictName, dictId) ||
      !GetDicEntryId(dictId, entryName, id))
    return false;
  return obj && obj->hasPersistentReactor(id);
}

Nc::ErrorStatus RemoveAllPersReactors(NcDbObject* obj) {
  for (NcDbObjectId rid : obj->reactors()) obj->removePersistentReactor(rid);
  return Nc::eOk;
}

Nc::ErrorStatus RemoveAllPersReactors(NcDbObjectId id) {
  NcDbObject* obj = nullptr;
  if (Nc::ErrorStatus es = ncdbOpenNcDbObject(obj, id, NcDb::kForWrite); es != Nc::eOk) return es;
  RemoveAllPersReactors(obj);
  obj->close();
  return Nc::eOk;
}

NcDbObjectId GetReactorsEntryId(const wchar_t* entry, bool create, NcDbObject* (*make)()) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return {};
  NcDbObjectId dictId, id;
  if (!GetDicEntryId(db->namedObjectsDictionaryId(), kReactorsDictName, dictId)) {
    if (!create || !make) return {};
    NcDbObjectPointer<NcDbDictionary> root(db->namedObjectsDictionaryId(), NcDb::kForWrite);
    if (root.openStatus() != Nc::eOk) return {};
    auto* dict = new NcDbDictionary();
    if (root->setAt(kReactorsDictName, dict, dictId) != Nc::eOk) {
      delete dict;
      return {};
    }
    dict->close();
  }
  if (GetDicEntryId(dictId, entry, id) || !create || !make) return id;
  NcDbObject* reactor = make();
  if (!reactor) return {};
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
  if (dict.openStatus() != Nc::eOk || dict->setAt(entry, reactor, id) != Nc::eOk) {
    delete reactor;
    return {};
  }
  reactor->close();
  return id;
}

NcDbObjectId GetElemEditReactorId(bool create) {
  return GetReactorsEntryId(kElemEditReactorEntry, create, []() -> NcDbObject* {
    return CElemEditByAcadPrReactor::desc() ? new CElemEditByAcadPrReactor() : nullptr;
  });
}

bool AttachElemEditReactor(NcDbObjectId elem) {
  const NcDbObjectId reactor = GetElemEditReactorId(true);
  if (reactor.isNull()) return false;
  NcDbObjectPointer<NcDbObject> obj(elem, NcDb::kForWrite);
  if (obj.openStatus() != Nc::eOk) return false;
  if (!obj->hasPersistentReactor(reactor)) obj->addPersistentReactor(reactor);
  return true;
}
