/*
 * Asks for the window or secant line of a picking pass and works out which vertices or fragments
 * it hits. The input functions give up at the first cancelled point. LineCrossLep finds the
 * crossing with one connection, and PickFragmentsAtCrossing turns that point into indices. An
 * index stands for a vertex and also for the fragment that starts there.
 */
#include "connections/editing/FragmentPicking.h"

#include <memory>

#include "connections/editing/ConnectVertexData.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

NcGePoint3d PointOf(const ads_point p) { return NcGePoint3d(p[0], p[1], p[2]); }

}  // namespace

bool GetPointsWindow(NcGePoint3d& first, NcGePoint3d& second) {
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nОБЛАСТЬ ТОЧЕК: ПЕРВАЯ ТОЧКА (ESC для выхода)-->", 0, a) != RTNORM) return false;
  if (GetCornerInput(a, L"\nОБЛАСТЬ ТОЧЕК: ВТОРАЯ ТОЧКА-->", 0, b) != RTNORM) return false;
  // The outputs are set only once both points are given, so a cancelled input leaves them as they
  // were.
  first = PointOf(a);
  second = PointOf(b);
  return true;
}

NcDbLine* GetLepSecantLine() {
  ads_point first = {0, 0, 0}, second = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ПЕРВАЯ ТОЧКА", 0, first) != RTNORM) return nullptr;
  if (GetPointInput(first, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ВТОРАЯ ТОЧКА", 0, second) != RTNORM) return nullptr;
  // The line is not added to a drawing here and belongs to the caller, who must delete it.
  return new NcDbLine(PointOf(first), PointOf(second));
}

int LineCrossLep(const ads_name conn, const NcDbLine* secant, NcGePoint3d& crossing) {
  NcDbObjectId id;
  NcDbEntity* ent = nullptr;
  if (!secant || ncdbGetObjectId(id, conn) != Nc::eOk || ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk) {
    ncutPrintf(L"\nLineCrossLep: Невозможно открыть элемент");
    return -1;
  }
  std::vector<NcGePoint3d> points;
  if (const ZT_Connect* object = ZT_Connect::cast(ent)) {
    std::vector<NcGePoint3d> v;
    object->GetVertices(v);
    // Stops at the first fragment that meets the secant, so a line that crosses fragments 1 and 3
    // once each returns 1 with the crossing on fragment 1.
    for (std::size_t i = 0; i + 1 < v.size() && points.empty(); ++i) {
      NcDbLine fragment(v[i], v[i + 1]);
      fragment.intersectWith(secant, NcDb::kOnBothOperands, points);
    }
  } else if (NcDbCurve::cast(ent)) {
    // The connection first: the crossing takes its height on the connection (a 3D polyline's z).
    ent->intersectWith(secant, NcDb::kOnBothOperands, points);
  }
  // Closed before the points are judged, so each return below leaves the entity free for the next
  // open.
  ent->close();
  if (points.empty()) {
    ncutPrintf(L"\nLineCrossLep: Нет пересечения с ЛЭП");
    return -3;
  }
  if (points.size() > 1) {
    ncutPrintf(L"\nLineCrossLep: Более одного пересечения с ЛЭП");
    return -4;
  }
  crossing = points.front();
  return 1;
}

std::vector<int> PickVerticesInWindow(const std::vector<NcGePoint3d>& vertices, const NcGePoint3d& c1,
                                      const NcGePoint3d& c2) {
  std::vector<int> picked;
  for (std::size_t i = 0; i < vertices.size(); ++i)
    if (IsInWindow(vertices[i], c1, c2)) picked.push_back(static_cast<int>(i));
  return picked;
}

std::vector<int> PickFragmentsAtCrossing(const std::vector<NcGePoint3d>& vertices, const NcGePoint3d& crossing) {
  std::vector<int> picked;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // The last vertex is paired with itself, so its segment is a single point. With vertices (0,
    // 0), (10, 0), (10, 10), a crossing at (10, 4) picks fragment 1.
    const NcGePoint3d& next = i + 1 < vertices.size() ? vertices[i + 1] : vertices[i];
    if (IsInBox(crossing, vertices[i], next, true) && LiesOnSegment(crossing, vertices[i], next))
      picked.push_back(static_cast<int>(i));
  }
  return picked;
}
