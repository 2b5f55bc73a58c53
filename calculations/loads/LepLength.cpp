#include "calculations/loads/LepLength.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "calculations/loads/ElemValues.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "scheme/SchemeNavigation.h"

namespace {

const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kCondition = L"KVE_CONDITION";

// Drawing units per metre of the object's drawing.
double UnitsPerMetre(const NcDbObject* obj) {
  NcDbDatabase* db = obj->database();
  if (!db) db = ncdbHostApplicationServices()->workingDatabase();
  return db && db->insunits() == NcDb::kUnitsMillimeters ? 1000.0 : 1.0;
}

// The added length in proportion to the measured share of the whole, and the reserve on the measured part.
double WithAllowances(double length, double total, double added, double reserve) {
  const double share = total != 0 ? length / total : 1;
  return length + added * share + length * reserve / 100;
}

// The measured length and the whole length of the entity, in drawing units.
void MeasureEntity(const NcDbEntity* ent, int kind, const wchar_t* condition, double& length, double& total) {
  total = 0;
  if (const ZT_Connect* conn = ZT_Connect::cast(ent)) {
    total = GetConnectLength(conn);
    length = kind < 1 ? total : GetConnectLengthByLaying(conn, kind, condition ? condition : L"");
    return;
  }
  if (const NcDbCurve* curve = NcDbCurve::cast(ent)) {
    double end = 0, dist = 0;
    if (curve->getEndParam(end) == Nc::eOk && curve->getDistAtParam(end, dist) == Nc::eOk) total = dist;
  } else if (const NcDbMline* mline = NcDbMline::cast(ent)) {
    for (int i = 1; i < mline->numVertices(); ++i) total += mline->vertexAt(i - 1).distanceTo(mline->vertexAt(i));
  } else {
    NcDbExtents ext;
    if (ent->getGeomExtents(ext) == Nc::eOk) total = ext.minPoint().distanceTo(ext.maxPoint());
  }
  length = total;
}

// The entity whose extension dictionary holds the element's record; null for an element that is itself an
// entity.
NcDbObjectId OwningEntity(const ads_name elem) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return NcDbObjectId();
  NcDbObjectId dict;
  {
    NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
    if (!obj || NcDbEntity::cast(obj.object())) return NcDbObjectId();
    dict = obj->ownerId();
  }
  NcDbObjectPointer<NcDbDictionary> owner(dict, NcDb::kForRead);
  if (!owner) return NcDbObjectId();
  NcDbObjectId ent = owner->ownerId();
  NcDbObjectPointer<NcDbEntity> check(ent, NcDb::kForRead);
  return check ? ent : NcDbObjectId();
}

// Step 2 of the report length: the fragments of the owning connection object laid under the element's name
// (laying kind 4); false when the owner is not a connection object or no fragment carries the name.
bool LengthByOwnLaying(const ads_name elem, NcDbObjectId owner, bool byConductors, double& length) {
  CString name;
  GetElemString(elem, L"KVE_DRAW", 2, name);
  ads_name ownerName = {0, 0};
  double total = 0, units = 1;
  {
    NcDbObjectPointer<ZT_Connect> conn(owner, NcDb::kForRead);
    if (!conn) return false;
    std::vector<std::wstring> texts;
    GetConnectLayingList(conn.object(), texts, 4);
    if (std::find(texts.begin(), texts.end(), name.GetString()) == texts.end()) return false;
    length = GetConnectLengthByLaying(conn.object(), 4, name.GetString());
    total = GetConnectLength(conn.object());
    units = UnitsPerMetre(conn.object());
  }
  ncdbGetAdsName(ownerName, owner);
  length = WithAllowances(length / units, total / units, ElemRealOr(ownerName, kCondition, 52, 0),
                          ElemRealOr(ownerName, kCondition, 53, 0));
  if (byConductors) {
    const int poles = GetPolusCount(elem);
    if (ElemFlag(elem, kConstruction, 60) || poles == 1) length *= poles;
    length *= ConductorsPerPole(elem);
  }
  return true;
}

// The connection's own values, each read by its name.
struct ValuesByName {
  const std::int64_t* elem;
  double Real(const wchar_t* rec, int code, double missing) const { return ElemRealOr(elem, rec, code, missing); }
  bool Flag(const wchar_t* rec, int code) const { return ElemFlag(elem, rec, code); }
  int PerPole() const { return ConductorsPerPole(elem); }
};

// The same values from the connection's records opened once, each taken as its getter by name takes it.
struct ValuesInSet {
  CElemRecordSet& recs;
  double Real(const wchar_t* rec, int code, double missing) const {
    double v = missing;
    recs.GetReal(rec, code, v);
    return v;
  }
  bool Flag(const wchar_t* rec, int code) const {
    int v = 0;
    // A flag as GetElemBool reads it: set from one up.
    return recs.GetInt(rec, code, v) && v >= 1;
  }
  int PerPole() const {
    int v = 1;
    recs.GetInt(kConstruction, 66, v);
    return ConductorsPerPoleOf(v);
  }
};

// Whether a fragment of the connection object is laid under the condition of the kind.
bool LaidUnder(NcDbObjectId id, int kind, const wchar_t* condition) {
  NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForRead);
  if (!conn) return false;
  std::vector<std::wstring> texts;
  GetConnectLayingList(conn.object(), texts, kind);
  return std::find(texts.begin(), texts.end(), std::wstring(condition ? condition : L"")) != texts.end();
}

template <class Values>
double GeomLength(const ads_name elem, const Values& values, int kind, const wchar_t* condition, bool fromDrawing,
                  double added, double reserve) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return 0;
  // A typed length has no fragments to share out: a laying condition takes it whole where the connection is
  // laid under it, and nothing where it is not.
  if (!fromDrawing)
    return kind < 1 || LaidUnder(id, kind, condition) ? values.Real(kConstruction, 50, 0) : 0;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return 0;
  double length = 0, total = 0;
  MeasureEntity(ent.object(), kind, condition, length, total);
  const double units = UnitsPerMetre(ent.object());
  return WithAllowances(length / units, total / units, added, reserve);
}

template <class Values>
double LepLength(const ads_name conn, const Values& values, bool byConductors, int kind, const wchar_t* condition) {
  NcDbObjectId id;
  if (!ENameToId(conn, id)) return 0;
  double length = GeomLength(conn, values, kind, condition, values.Flag(kCondition, 70), values.Real(kCondition, 52, 0),
                             values.Real(kCondition, 53, 0));
  if (!byConductors) return length;
  if (values.Flag(kConstruction, 60)) {
    int count = 0;
    for (wchar_t pole : {L'A', L'B', L'C'})
      if (IsPolusDataExist(id, pole)) ++count;
    for (wchar_t pole : {L'P', L'N', L'G'}) {
      bool separate = false;
      if (GetBoolFromCurPolusRec(conn, pole, 60, separate) && separate) ++count;
    }
    length *= count;
  }
  return length * values.PerPole();
}

}  // namespace

double GetLepGeomLength(const ads_name elem, int kind, const wchar_t* condition, bool fromDrawing, double added,
                        double reserve) {
  return GeomLength(elem, ValuesByName{elem}, kind, condition, fromDrawing, added, reserve);
}

double GetLepLength(const ads_name conn, bool byConductors, int kind, const wchar_t* condition) {
  return LepLength(conn, ValuesByName{conn}, byConductors, kind, condition);
}

double GetLepLength(const ads_name conn, CElemRecordSet& recs, bool byConductors, int kind, const wchar_t* condition) {
  return LepLength(conn, ValuesInSet{recs}, byConductors, kind, condition);
}

double GetLepReportLength(const ads_name elem, bool byConductors) {
  if (!ElemFlag(elem, kCondition, 70)) return ElemRealOr(elem, kConstruction, 50, 0);
  const NcDbObjectId owner = OwningEntity(elem);
  double length = 0;
  if (!owner.isNull() && !LengthByOwnLaying(elem, owner, byConductors, length)) {
    ads_name ownerName = {0, 0};
    ncdbGetAdsName(ownerName, owner);
    length = GetLepLength(ownerName, false, 0, L"");
    if (byConductors) length *= ConductorsPerPole(elem);
  }
  return length == 0 ? 12.5 : length;
}
