/*
 * Intersects an entity with the drawn fragments one by one, as temporary lines, and stops at the
 * first that gives points.
 */
#include "connections/object/ConnectSegmentLines.h"

#include "connections/object/ZT_Connect.h"
#include "platform/nrx/NcDbEntities.h"

void GetConnectSegmentLines(const ZT_Connect* conn, const NcDbEntity* test, std::vector<NcGePoint3d>& points) {
  points.clear();
  if (!conn || !test) return;
  std::vector<NcGePoint3d> v;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(v);
  conn->GetSegmentKinds(kinds);
  // Written as i + 1 so that an empty vertex list does not wrap the unsigned size.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // A fragment of kind 0 is not drawn.
    if (i < kinds.size() && kinds[i] == 0) continue;
    const NcDbLine segment(v[i], v[i + 1]);
    test->intersectWith(&segment, NcDb::kOnBothOperands, points);
    if (!points.empty()) return;
  }
}
