#include "connections/editing/LepCaptureZone.h"

#include "connections/editing/LepEndPoints.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kLeastRadius = 0.1;

bool Within(const NcGePoint3d& a, const NcGePoint3d& b, double distance) { return a.distanceTo(b) <= distance; }

// A circle of the radius round the point crosses the entity, or holds the whole of it.
bool CircleMeets(const NcDbEntity* ent, const NcGePoint3d& p, double r) {
  NcDbCircle circle(p, NcGeVector3d(0, 0, 1), r);
  std::vector<NcGePoint3d> crossings;
  if (ent->intersectWith(&circle, NcDb::kOnBothOperands, crossings) == Nc::eOk && !crossings.empty()) return true;
  NcDbExtents ext;
  if (ent->getGeomExtents(ext) != Nc::eOk) return false;
  return Within(ext.minPoint(), p, r) && Within(ext.maxPoint(), p, r);
}

}  // namespace

bool IsElemInLepCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem) {
  NcDbObjectId id;
  if (!ENameToId(elem, id) || !IsValidObjectId(id)) return false;
  CElemRecordSet recs(id);
  return IsElemInLepCaptureZone(points, elem, recs);
}

bool IsElemInLepCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem, CElemRecordSet& recs) {
  NcDbObjectId id;
  if (!ENameToId(elem, id) || !IsValidObjectId(id)) return false;
  double r = 0;
  if (!recs.GetReal(L"KVE_CONDITION", 40, r) || r < kLeastRadius) r = kLeastRadius;
  int mode = 0;
  if (!recs.GetInt(L"KVE_CONDITION", 74, mode)) {
    CString group;
    if (recs.GetString(L"KVE_WHAT", 2, group) && group == L"Соединение") return false;
    mode = 0;
  }
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return false;
  NcDbExtents ext;
  const bool hasExtents = ent->getGeomExtents(ext) == Nc::eOk;
  NcGePoint3d middle;
  if (hasExtents) {
    middle = ext.minPoint() + (ext.maxPoint() - ext.minPoint()) * 0.5;
    middle.z = 0;
  }
  const NcDbBlockReference* ref = NcDbBlockReference::cast(ent.object());
  const NcGePoint3d base = ref ? ref->position() : middle;
  for (const NcGePoint3d& p : points) {
    switch (mode) {
      case 0:
        if (ref) {
          // A block touches by the geometry of its definition, not by its extents.
          std::vector<NcGePoint3d> crossings;
          if (IntersectBlockWithCircle(ref, p, r, crossings) && !crossings.empty()) return true;
        } else if (CircleMeets(ent.object(), p, r)) {
          return true;
        }
        break;
      case 1:
        if ((hasExtents || ref) && Within(p, base, 2 * r)) return true;
        break;
      case 2:
        if (hasExtents && Within(p, middle, 2 * r)) return true;
        break;
      default:
        return false;
    }
  }
  return false;
}
