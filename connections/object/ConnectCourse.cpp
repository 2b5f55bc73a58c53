/*
 * Finds where an entity crosses a connection and splices a drawn route into the connection's
 * beginning. The command rl collects the connections and the route, probes each connection with
 * the route's first and last segments, and hands the crossing found to ReplaceConnectCourse.
 * Crossings are computed in plan, with z interpolated along the connection, so the point can be
 * located again by its coordinate ranges. The splice rebuilds the per-vertex lists with the same
 * two numbers, which keeps their indices in step with the vertices.
 */
#include "connections/object/ConnectCourse.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "connections/object/LepPoints.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/PolusConnectCommands.h"

namespace {

struct Segment {
  NcGePoint3d a, b;
};

// The straight pieces of a line or lightweight polyline; none for other entities.
std::vector<Segment> SegmentsOf(const NcDbEntity* ent) {
  std::vector<Segment> out;
  if (auto* line = NcDbLine::cast(ent)) {
    out.push_back({line->startPoint(), line->endPoint()});
  } else if (auto* pl = NcDbPolyline::cast(ent)) {
    const unsigned n = pl->numVerts();
    // A closed polyline of 4 vertices has 4 pieces, the last one running from vertex 3 back to 0
    // through the modulo below; an open one has 3. The test for n > 0 keeps the unsigned n - 1
    // from wrapping around on an empty polyline.
    const unsigned pieces = pl->isClosed() && n > 2 ? n : (n > 0 ? n - 1 : 0);
    for (unsigned i = 0; i < pieces; ++i) {
      NcGePoint3d a, b;
      pl->getPointAt(i, a);
      pl->getPointAt((i + 1) % n, b);
      out.push_back({a, b});
    }
  }
  return out;
}

// The z component of the cross product; it is zero when the two directions are parallel.
double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The crossings of the segment a-b with the other entity's pieces in the XY plane; the point lies on a-b
// (its z taken there).
std::vector<NcGePoint3d> Crossings(const NcDbEntity* other, const NcGePoint3d& a, const NcGePoint3d& b) {
  std::vector<NcGePoint3d> out;
  const double eps = 1e-12;
  for (const Segment& s : SegmentsOf(other)) {
    double rx = b.x - a.x, ry = b.y - a.y, sx = s.b.x - s.a.x, sy = s.b.y - s.a.y;
    double den = Cross(rx, ry, sx, sy);
    // Skips parallel and collinear pieces, and those of zero length, which would lead to a
    // division by zero.
    if (std::fabs(den) < eps) continue;
    double qx = s.a.x - a.x, qy = s.a.y - a.y;
    // Here t is the position along a-b and u the position along the piece, both 0 to 1 inside. For
    // a-b from (0,0) to (10,0) and a piece from (4,-2) to (4,6), den is 80, t = 32/80 = 0.4 and u
    // = 20/80 = 0.25, which gives the point (4,0).
    double t = Cross(qx, qy, sx, sy) / den, u = Cross(qx, qy, rx, ry) / den;
    if (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps) continue;
    out.emplace_back(a.x + rx * t, a.y + ry * t, a.z + (b.z - a.z) * t);
  }
  return out;
}

bool InRange(double v, double a, double b, double tol) { return v >= std::min(a, b) - tol && v <= std::max(a, b) + tol; }

}  // namespace

void GetConnectCrossingPoints(const ZT_Connect* conn, const NcDbEntity* other, std::vector<NcGePoint3d>& points) {
  points.clear();
  std::vector<NcGePoint3d> v;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(v);
  conn->GetSegmentKinds(kinds);
  // Works index by index, the fragment before the leader of its first vertex, and stops at the
  // first hit. A leader crossed at vertex 0 therefore wins over a fragment crossed at vertex 1.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    std::vector<NcGePoint3d> found = Crossings(other, v[i], v[i + 1]);
    if (!found.empty() && i < kinds.size() && kinds[i] != 0) {
      points = found;
      return;
    }
    if (i < conn->HeightTextPoints.size()) {
      // A text point lying on its vertex makes a leader of zero length, which yields no crossing.
      found = Crossings(other, v[i], conn->HeightTextPoints[i]);
      if (!found.empty()) {
        points = found;
        return;
      }
    }
  }
}

bool ReplaceConnectCourse(ZT_Connect* conn, const std::vector<NcGePoint3d>& route, const NcGePoint3d& crossing) {
  std::vector<NcGePoint3d> v;
  conn->GetVertices(v);
  const double tol = ncgeTol().equalPoint();
  // The vertex count stands for "not found", since a fragment index is always smaller.
  std::size_t crossed = v.size();
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    if (InRange(crossing.x, v[i].x, v[i + 1].x, tol) && InRange(crossing.y, v[i].y, v[i + 1].y, tol) &&
        InRange(crossing.z, v[i].z, v[i + 1].z, tol)) {
      crossed = i;
      break;
    }
  }
  // Tested before anything is written to the connection. It also guarantees that v.front() and
  // route.end() - 1 are valid below, because a connection without vertices leaves crossed equal to
  // v.size().
  if (crossed == v.size() || route.empty()) return false;

  // New vertices: the route but its last point, then the crossing; then the old ones after the crossing.
  std::vector<NcGePoint3d> head(route.begin(), route.end() - 1);
  head.push_back(crossing);
  // With 4 old vertices, a crossing on fragment 1 and a route of 3 points, fresh is 3 (two route
  // points and the crossing) and keep is 2, so the result has 3 + 2 = 5 vertices.
  const std::size_t fresh = head.size(), keep = crossed + 1;
  // Rebuilds one per-vertex list: fresh copies of value, then the old entries from keep on. A list
  // shorter than keep simply contributes no old entries.
  auto join = [&](auto& list, auto value) {
    using List = std::remove_reference_t<decltype(list)>;
    List out(fresh, value);
    for (std::size_t i = keep; i < list.size(); ++i) out.push_back(list[i]);
    list = out;
  };
  std::vector<NcGePoint3d> startLeads;
  conn->GetStartFeelerPoints(startLeads);
  const NcGeVector3d shift = head.front() - v.front();
  for (NcGePoint3d& p : startLeads) p = p + shift;
  std::vector<std::int16_t> kinds;
  conn->GetSegmentKinds(kinds);
  join(kinds, std::int16_t(1));
  join(conn->Heights, 0.0);
  for (auto* texts : {&conn->LayingIndividual, &conn->LayingGroup, &conn->LayingPlacement, &conn->RiseLayingIndividual,
                      &conn->RiseLayingGroup, &conn->RiseLayingPlacement})
    join(*texts, std::wstring());
  join(conn->SegmentLinetypes, std::wstring(kConnectOwnLinetype));
  join(conn->SegmentColors, std::int16_t(256));
  std::vector<NcGePoint3d> textPoints = conn->HeightTextPoints;
  join(textPoints, NcGePoint3d());
  // Replaces the placeholder points just joined in, so each new height text starts on its own
  // vertex.
  for (std::size_t i = 0; i < fresh; ++i) textPoints[i] = head[i];
  conn->HeightTextPoints = textPoints;
  std::vector<NcGePoint3d> vertices = head;
  vertices.insert(vertices.end(), v.begin() + static_cast<std::ptrdiff_t>(keep), v.end());
  conn->SetVertices(vertices);
  conn->SetVertexCount(static_cast<std::int16_t>(vertices.size()));
  conn->SetSegmentKinds(kinds);
  conn->SetStartFeelerPoints(startLeads);
  // Comes last, when the vertices, count, kinds and leads are all in place.
  conn->UpdateDrawPoints();
  return true;
}

void rl() {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  resbuf* elems = nullptr;
  if (!PickElemList(filter, elems, 0)) {
    AfxMessageBox(L"Не указаны ЛЭП-объекты");
    return;
  }
  std::vector<NcGePoint3d> route;
  // With exactly two points the first and last segments are the same line, so the condition below
  // cannot hold and no connection changes.
  if (GetLepPoints(route, kNoLepStartPoint) && route.size() >= 2) {
    NcDbLine first(route[0], route[1]), last(route[route.size() - 2], route.back());
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      NcDbObjectPointer<ZT_Connect> conn(IdFromEName(rb->resval.rlname), NcDb::kForWrite);
      if (!conn) continue;
      std::vector<NcGePoint3d> atFirst, atLast;
      GetConnectCrossingPoints(conn.object(), &first, atFirst);
      GetConnectCrossingPoints(conn.object(), &last, atLast);
      if (atFirst.empty() && !atLast.empty()) ReplaceConnectCourse(conn.object(), route, atLast.front());
    }
  }
  // Reached with or without a usable route, so the selection list is released in both cases.
  FreeRb(elems);
}
