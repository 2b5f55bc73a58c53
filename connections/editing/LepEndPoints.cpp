#include "connections/editing/LepEndPoints.h"

#include <cmath>
#include <memory>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {
constexpr double kUnset = kUnsetCoord;
}

NcGePoint3d UnsetLepPoint() { return NcGePoint3d(kUnset, kUnset, 0.0); }

void GetLepPt(NcGePoint3d& result, NcDbObjectId id, int end) {
  result = UnsetLepPoint();
  if (end != 0 && end != -1) return;
  NcGePoint3d start, last;
  GetLepEndPoints(start, last, id);
  result = end == 0 ? start : last;
}

void GetLepEndPoints(NcGePoint3d& start, NcGePoint3d& end, NcDbObjectId id) {
  start = end = UnsetLepPoint();
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return;
  std::vector<NcGePoint3d> vertices;
  NcGePoint3d startLead, endLead;
  if (GetConnectContactPoints(ent.object(), vertices, startLead, endLead)) {
    if (!vertices.empty()) start = startLead, end = endLead;
    return;
  }
  if (const NcDbCurve* curve = NcDbCurve::cast(ent.object())) {
    NcGePoint3d p;
    if (curve->getStartPoint(p) == Nc::eOk) start = p;
    if (curve->getEndPoint(p) == Nc::eOk) end = p;
  }
}

void GetEntStartPoint(NcGePoint3d& result, const ads_name ent) {
  NcDbObjectId id;
  if (!ENameToId(ent, id) || id.isNull()) {
    result = UnsetLepPoint();
    return;
  }
  GetLepPt(result, id, 0);
}

void GetEntEndPoint(NcGePoint3d& result, const ads_name ent) {
  NcDbObjectId id;
  if (!ENameToId(ent, id) || id.isNull()) {
    result = UnsetLepPoint();
    return;
  }
  GetLepPt(result, id, -1);
}

bool IntersectBlockWithCircle(const NcDbBlockReference* ref, const NcGePoint3d& point, double radius,
                              std::vector<NcGePoint3d>& result) {
  NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
  if (!block) return false;
  const NcGePoint3d at = ref->position();
  const NcGeScale3d scale = ref->scaleFactors();
  if (scale.sx == 0 || scale.sy == 0) return false;
  const double a = ref->rotation();
  const double dx = (point.x - at.x) / std::fabs(scale.sx), dy = (point.y - at.y) / scale.sy;
  double x = dx * std::cos(a) + dy * std::sin(a);
  const double y = dy * std::cos(a) - dx * std::sin(a);
  if (scale.sx < 0) x = -x;
  const NcGePoint3d local(x, y, 0);
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw) != Nc::eOk || !raw) return false;
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) != Nc::eOk) continue;
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    if (!ent) continue;
    double r = radius / std::fabs(scale.sx);
    if (radius == 0) {
      NcDbExtents ext;
      if (ent->getGeomExtents(ext) != Nc::eOk) continue;
      r = ext.minPoint().distanceTo(ext.maxPoint()) / 10000.0;
    }
    if (r <= 0) continue;
    NcDbCircle circle(local, NcGeVector3d(0, 0, 1), r);
    const std::size_t before = result.size();
    ent->intersectWith(&circle, NcDb::kOnBothOperands, result);
    if (result.size() > before) break;
  }
  return true;
}

bool GetConnectContactPoints(const NcDbEntity* ent, std::vector<NcGePoint3d>& vertices, NcGePoint3d& startLead,
                             NcGePoint3d& endLead) {
  const ZT_Connect* connect = ZT_Connect::cast(ent);
  if (!connect) return false;
  connect->GetVertices(vertices);
  std::vector<NcGePoint3d> starts, ends;
  connect->GetStartFeelerPoints(starts);
  connect->GetEndFeelerPoints(ends);
  startLead = !starts.empty() ? starts.front() : vertices.empty() ? NcGePoint3d() : vertices.front();
  endLead = !ends.empty() ? ends.front() : vertices.empty() ? NcGePoint3d() : vertices.back();
  return true;
}
