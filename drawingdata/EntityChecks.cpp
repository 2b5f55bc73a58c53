#include "drawingdata/EntityChecks.h"

#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

bool IsKindOfNamed(const NcDbObject* obj, const wchar_t* className) {
  const NcRxClass* cls = NcRxClass::find(className);
  return cls && obj->isKindOf(cls);
}

}  // namespace

int GetObjKind(NcDbObjectId id) {
  if (id.isNull() || !id.isValid() || id.isErased()) return -1;
  NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
  if (!obj) return -1;
  if (NcDbEntity::cast(obj.object())) return 1;
  if (NcDbXrecord::cast(obj.object())) return 0;
  return -1;
}

int GetObjKind(const ads_name ename) {
  NcDbObjectId id;
  if (!ename || ncdbGetObjectId(id, ename) != Nc::eOk) return -1;
  return GetObjKind(id);
}

bool IsValidEName(const ads_name ename) {
  if (!ename || ads_name_nil(ename)) {
    if (ReportRecordErrors()) ncutPrintf(L"\nНулевой ads-указатель");
    return false;
  }
  NcDbObjectId id;
  if (ncdbGetObjectId(id, ename) != Nc::eOk) {
    if (ReportRecordErrors()) ncutPrintf(L"\nНеверный ads-указатель");
    return false;
  }
  return IsValidObjectId(id);
}

bool IsValidObjectId(NcDbObjectId id) {
  if (id.isNull() || !id.isValid()) return false;
  NcDbObject* obj = nullptr;
  Nc::ErrorStatus es = ncdbOpenNcDbObject(obj, id, NcDb::kForRead);
  if (es == Nc::eOk) {
    obj->close();
    return true;
  }
  // Open by someone else for write, read or undo: the object is there.
  return es == Nc::eWasOpenForRead || es == Nc::eWasOpenForWrite || es == Nc::eWasOpenForUndo;
}

void CopyEName(ads_name target, const ads_name source) { ads_name_set(source, target); }

bool IsEqualEName(const ads_name a, const ads_name b) {
  NcDbObjectId ia, ib;
  if (ncdbGetObjectId(ia, a) != Nc::eOk) ia.setNull();
  if (ncdbGetObjectId(ib, b) != Nc::eOk) ib.setNull();
  return ia == ib;
}

CString GetObjDxfName(NcDbObjectId id) {
  NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
  if (obj.openStatus() != Nc::eOk || !obj->isA()) return CString();
  return obj->isA()->dxfName();
}

int GetEntTypeCode(NcDbObjectId id) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return 9;
  const NcDbEntity* e = ent.object();
  if (NcDbBlockReference::cast(e)) return 0;
  if (IsKindOfNamed(e, L"N_Light")) return 1;
  if (IsKindOfNamed(e, L"ZT_Connect")) return 2;
  if (IsKindOfNamed(e, L"ZT_Leader")) return 3;
  if (IsKindOfNamed(e, L"AcDbMLeader")) return 5;
  if (NcDbLine::cast(e)) return 6;
  if (NcDbPolyline::cast(e)) return 8;
  if (NcDbCircle::cast(e)) return 10;
  return 9;
}

int EraseEnt(const ads_name ename) { return ncdbEntDel(ename) == RTNORM ? 1 : 0; }

int EraseEnt(NcDbObjectId id) {
  ads_name name;
  if (ncdbGetAdsName(name, id) != Nc::eOk) return 0;
  return EraseEnt(name);
}
