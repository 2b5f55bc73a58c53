/*
 * Finds where an entity starts, trying it first as a connection and then as a curve; a name
 * without an object id gives false.
 */
#include "connections/object/ConnectStartPoint.h"

#include <vector>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"

bool GetCurveStartPoint(const ads_name ent, NcGePoint3d& point) {
  NcDbObjectId id;
  if (!ENameToId(ent, id)) return false;
  if (NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForRead); conn.openStatus() == Nc::eOk) {
    std::vector<NcGePoint3d> vertices;
    conn->GetVertices(vertices);
    // A connection without vertices fails here and is not tried as a curve.
    if (vertices.empty()) return false;
    point = vertices.front();
    return true;
  }
  NcDbObjectPointer<NcDbCurve> curve(id, NcDb::kForRead);
  return curve.openStatus() == Nc::eOk && curve->getStartPoint(point) == Nc::eOk;
}
