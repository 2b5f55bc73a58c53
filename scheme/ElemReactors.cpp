#include "scheme/ElemReactors.h"

#include <memory>
#include <set>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbFiler.h"

NCRX_DXF_DEFINE_MEMBERS(ZT_ElemCopyReactor, NcDbObject, 31, 1, 0, CMNPLANREACTOR, persreac)
NCRX_DXF_DEFINE_MEMBERS(ZT_PersistentObjReactor, NcDbObject, 31, 1, 0, ZT_PERSISTENT_OBJ_REACTOR, ArxDbg)

const wchar_t* const kElemCopyReactorEntry = L"ElemCopyReactor";
const wchar_t* const kObjectReactorEntry = L"OBJECT_REACTOR";

MLeaderTextHooks g_MLeaderText;

namespace {

const wchar_t* const kCopyReactorDxfName = L"CMNPLANREACTOR";
const wchar_t* const kObjectReactorDxfName = L"ZT_PERSISTENT_OBJ_REACTOR";

Nc::ErrorStatus ReadDxf(NcDbObject* self, NcDbDxfFiler* filer, const wchar_t* dxfName) {
  self->assertWriteEnabled();
  if (Nc::ErrorStatus es = self->NcDbObject::dxfInFields(filer); es != Nc::eOk) return es;
  if (!filer->atSubclassData(dxfName)) return Nc::eBadDxfSequence;
  return filer->filerStatus();
}

Nc::ErrorStatus WriteDxf(const NcDbObject* self, NcDbDxfFiler* filer, const wchar_t* dxfName) {
  self->assertReadEnabled();
  if (Nc::ErrorStatus es = self->NcDbObject::dxfOutFields(filer); es != Nc::eOk) return es;
  filer->writeItem(100, dxfName);
  return filer->filerStatus();
}

// The multileaders whose text is being rebuilt: rebuilding opens and closes the multileader, and that
// close must not start another rebuild of the same one.
std::set<NcDbObjectId>& LeadersInRebuild() {
  static std::set<NcDbObjectId> ids;
  return ids;
}

bool IsMLeader(const NcDbObject* obj) {
  return g_MLeaderText.isMLeader && g_MLeaderText.makeLeaderText && obj && g_MLeaderText.isMLeader(obj);
}

void RebuildLeaderText(NcDbObject* mleader, bool first, bool second) {
  const NcDbObjectId id = mleader->objectId();
  if (!LeadersInRebuild().insert(id).second) return;
  g_MLeaderText.makeLeaderText(mleader, first, second);
  LeadersInRebuild().erase(id);
}

bool NamesALabel(NcDbObjectId xdict) {
  NcDbObjectPointer<NcDbDictionary> dict(xdict, NcDb::kForRead);
  if (dict.openStatus() != Nc::eOk) return false;
  std::unique_ptr<NcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next())
    if (std::wstring_view(it->name()).find(L"KVE_LABEL") != std::wstring_view::npos) return true;
  return false;
}

}  // namespace

// ---- ZT_ElemCopyReactor ----

Nc::ErrorStatus ZT_ElemCopyReactor::dwgInFields(NcDbDwgFiler* filer) {
  assertWriteEnabled();
  NcDbObject::dwgInFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_ElemCopyReactor::dwgOutFields(NcDbDwgFiler* filer) const {
  assertReadEnabled();
  NcDbObject::dwgOutFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_ElemCopyReactor::dxfInFields(NcDbDxfFiler* filer) {
  return ReadDxf(this, filer, kCopyReactorDxfName);
}

Nc::ErrorStatus ZT_ElemCopyReactor::dxfOutFields(NcDbDxfFiler* filer) const {
  return WriteDxf(this, filer, kCopyReactorDxfName);
}

void ZT_ElemCopyReactor::copied(const NcDbObject* dbObj, const NcDbObject* newObj) {
  ElemCopyPairs& pairs = GetElemCopyPairs();
  if (!pairs.recording || !dbObj || !newObj || !newObj->objectId().isValid()) return;
  pairs.sources.push_back(dbObj->objectId());
  pairs.copies.push_back(newObj->objectId());
}

void ZT_ElemCopyReactor::erased(const NcDbObject*, bool) {}
void ZT_ElemCopyReactor::modified(const NcDbObject*) {}

// ---- ZT_PersistentObjReactor ----

Nc::ErrorStatus ZT_PersistentObjReactor::dwgInFields(NcDbDwgFiler* filer) {
  assertWriteEnabled();
  NcDbObject::dwgInFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_PersistentObjReactor::dwgOutFields(NcDbDwgFiler* filer) const {
  assertReadEnabled();
  NcDbObject::dwgOutFields(filer);
  return filer->filerStatus();
}

Nc::ErrorStatus ZT_PersistentObjReactor::dxfInFields(NcDbDxfFiler* filer) {
  return ReadDxf(this, filer, kObjectReactorDxfName);
}

Nc::ErrorStatus ZT_PersistentObjReactor::dxfOutFields(NcDbDxfFiler* filer) const {
  return WriteDxf(this, filer, kObjectReactorDxfName);
}

void ZT_PersistentObjReactor::copied(const NcDbObject*, const NcDbObject*) { m_bCopied = true; }
void ZT_PersistentObjReactor::openedForModify(const NcDbObject*) { m_bCopied = false; }
void ZT_PersistentObjReactor::erased(const NcDbObject*, bool) {}

void ZT_PersistentObjReactor::modified(const NcDbObject* dbObj) {
  if (!dbObj) return;
  if (m_bCopied && NamesALabel(dbObj->extensionDictionary()))
    AfxMessageBox(L"Предупреждение!\nКопируется элемент, имеющий ярлык", MB_OK | MB_ICONWARNING);
  if (IsMLeader(dbObj) && dbObj->isWriteEnabled())
    RebuildLeaderText(const_cast<NcDbObject*>(dbObj), true, true);
}

void ZT_PersistentObjReactor::objectClosed(NcDbObjectId objId) {
  if (!g_MLeaderText.makeLeaderText || LeadersInRebuild().count(objId)) return;
  {
    NcDbObjectPointer<NcDbObject> look(objId, NcDb::kForRead);
    if (look.openStatus() != Nc::eOk || !IsMLeader(look.object())) return;
  }
  NcDbObject* obj = nullptr;
  if (ncdbOpenNcDbObject(obj, objId, NcDb::kForWrite) != Nc::eOk) return;
  // The close below tells this reactor again; while the multileader is marked those calls return at once.
  LeadersInRebuild().insert(objId);
  g_MLeaderText.makeLeaderText(obj, false, true);
  obj->close();
  LeadersInRebuild().erase(objId);
}

// ---- Copy pairs, attach and detach ----

ElemCopyPairs& GetElemCopyPairs() {
  static ElemCopyPairs pairs;
  return pairs;
}

NcDbObjectId GetElemCopyReactorId() {
  return GetReactorsEntryId(kElemCopyReactorEntry, true, []() -> NcDbObject* {
    return ZT_ElemCopyReactor::desc() ? new ZT_ElemCopyReactor() : nullptr;
  });
}

void AttachElemCopyReactor(NcDbObjectId ent) {
  const NcDbObjectId reactor = GetElemCopyReactorId();
  NcDbObjectPointer<NcDbObject> obj(ent, NcDb::kForWrite);
  if (reactor.isNull() || obj.openStatus() != Nc::eOk) return;
  if (!obj->hasPersistentReactor(reactor)) obj->addPersistentReactor(reactor);
}

void AttachElemCopyReactor(const ads_name ent) { AttachElemCopyReactor(IdFromEName(ent)); }

void DetachElemCopyReactor(NcDbObjectId ent) {
  NcDbObjectPointer<NcDbObject> obj(ent, NcDb::kForWrite);
  if (obj.openStatus() != Nc::eOk) return;
  for (NcDbObjectId rid : obj->reactors()) {
    NcDbObjectPointer<ZT_ElemCopyReactor> reactor(rid, NcDb::kForRead);
    if (reactor.openStatus() != Nc::eOk) continue;
    reactor.close();
    obj->removePersistentReactor(rid);
  }
}

void DetachElemCopyReactor(const ads_name ent) { DetachElemCopyReactor(IdFromEName(ent)); }
