/*
 * Shifts one segment of each selected connection so that the shifted segments end up evenly spaced
 * along a line the user gives. The command collects the elements, the secant and the spreading
 * segment first, and opens entities for writing only once all four points are known. For each
 * element it copies the vertices out, lets SpreadCrossedSegment choose and move a segment in that
 * copy, and writes the copy back only when the answer is not 0. Connection objects also get their
 * draw points and end leads shifted by the same move, while polylines get vertex positions alone.
 */
#include "connections/editing/SplitFragments.h"

#include <cmath>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/Geometry.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"

namespace {

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Where the line through a1-a2 (bounded when asked) meets the segment b1-b2 in the XY plane; z taken on the
// segment.
bool MeetSegment(const NcGePoint3d& a1, const NcGePoint3d& a2, bool bounded, const NcGePoint3d& b1,
                 const NcGePoint3d& b2, NcGePoint3d& at) {
  // Solves a1 + t*r = b1 + u*s with cross products, so t runs along the line and u along the
  // segment. For a line (50,-10)-(50,10) and a segment (0,0)-(100,0), d is -2000, t and u are both
  // 0.5, and the meeting point is (50,0).
  const double rx = a2.x - a1.x, ry = a2.y - a1.y, sx = b2.x - b1.x, sy = b2.y - b1.y;
  const double d = Cross(rx, ry, sx, sy);
  // Parallel directions and a line or segment of no length in plan both give a cross product of
  // about 0; leaving here keeps the divisions below from blowing up.
  if (std::fabs(d) < 1e-12) return false;
  const double qx = b1.x - a1.x, qy = b1.y - a1.y;
  const double t = Cross(qx, qy, sx, sy) / d;
  const double u = Cross(qx, qy, rx, ry) / d;
  // The slack lets a crossing exactly at a vertex count despite rounding; it is a share of the
  // length, not a distance.
  constexpr double eps = 1e-9;
  if (u < -eps || u > 1 + eps || (bounded && (t < -eps || t > 1 + eps))) return false;
  at = b1 + (b2 - b1) * u;
  return true;
}

// The spreading line; a spreading segment of no length stands across the moved segment at q1.
void SpreadingLine(const NcGePoint3d& q1, const NcGePoint3d& q2, const NcGePoint3d& a, const NcGePoint3d& b,
                   NcGePoint3d& l1, NcGePoint3d& l2) {
  // Only the direction of the result matters, because the caller intersects it as an unbounded
  // line. A mostly horizontal segment gets a vertical line through q1; any other, including one at
  // exactly 45 degrees, gets a horizontal line.
  if (!q1.isEqualTo(q2)) {
    l1 = q1, l2 = q2;
  } else if (std::fabs(b.x - a.x) > std::fabs(b.y - a.y)) {
    l1 = q1, l2 = q1 + NcGeVector3d(0, 1, 0);
  } else {
    l1 = q1 + NcGeVector3d(1, 0, 0), l2 = q1;
  }
}

bool InBox(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) { return IsInBox(p, a, b, true); }

bool GetPoint(const NcGePoint3d* base, const wchar_t* prompt, NcGePoint3d& p) {
  // Any answer other than RTNORM counts as no point, so the && chains in the command stop at the
  // first prompt that fails.
  return GetPointInputFrom(base, prompt, 0, p) == RTNORM;
}

}  // namespace

int SpreadCrossedSegment(std::vector<NcGePoint3d>& points, std::vector<NcGePoint3d>* drawPoints,
                         const NcGePoint3d& s1, const NcGePoint3d& s2, const NcGePoint3d& q1,
                         const NcGePoint3d& q2, const NcGeVector3d& offset, NcGeVector3d& move) {
  // Works in two passes: the first finds only the secant's crossing x, the second finds the
  // segment to move from x. The secant is bounded by its two points here, whereas the spreading
  // line below is not.
  NcGePoint3d x;
  bool crossed = false;
  for (std::size_t i = 0; i + 1 < points.size() && !crossed; ++i)
    crossed = MeetSegment(s1, s2, true, points[i], points[i + 1], x);
  if (!crossed) return 0;
  NcGePoint3d a = points.front();
  for (std::size_t m = 1; m < points.size(); ++m) {
    if (!InBox(x, a, points[m])) {
      a = points[m];
      continue;
    }
    NcGePoint3d l1, l2, y;
    SpreadingLine(q1, q2, a, points[m], l1, l2);
    if (!MeetSegment(l1, l2, false, points[m - 1], points[m], y)) continue;
    // Brings the cut y to q1 and then on to this element's place. With y (50,0), q1 (50,10) and
    // offset (0,20,0) the move is (0,30,0), so the cut lands at (50,30).
    move = (q1 - y) + offset;
    // The spreading is a plan operation: the heights of the moved vertices stay.
    move.z = 0;
    // Both ends get the same move, so the segment stays parallel to itself and the neighbouring
    // segments stretch to follow it.
    points[m - 1] = points[m - 1] + move;
    points[m] = points[m] + move;
    if (drawPoints && m < drawPoints->size()) {
      (*drawPoints)[m - 1] = (*drawPoints)[m - 1] + move;
      (*drawPoints)[m] = (*drawPoints)[m] + move;
    }
    // m is at least 1 here, which leaves 0 free to mean that nothing was moved.
    return static_cast<int>(m);
  }
  return 0;
}

void SplitLepFragments() {
  resbuf* conns = PickEditedElems(0, L"Соединение", L"Не указаны ЛЭП");
  if (!conns) return;
  int n = 0;
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) n += rb->restype == RTENAME;
  // A single connection would make the divisor n - 1 zero; counting it as two avoids that, and its
  // offset is 0 in either case, so it goes to q1.
  if (n == 1) n = 2;
  NcGePoint3d s1, s2, q1, q2;
  AfxMessageBox(L"Задайте секущей линией раздвигаемые фрагменты", MB_OK);
  // A cancelled point ends the command before anything moves.
  bool given = GetPoint(nullptr, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ - ПЕРВАЯ ТОЧКА-->", s1) &&
               GetPoint(&s1, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ - ВТОРАЯ ТОЧКА-->", s2);
  if (given) {
    AfxMessageBox(L"Задайте отрезок, вдоль которого будет выполнена раздвижка", MB_OK);
    given = GetPoint(nullptr, L"\nОТРЕЗОК РАЗДВИЖКИ - ПЕРВАЯ ТОЧКА-->", q1) &&
            GetPoint(&q1, L"\nОТРЕЗОК РАЗДВИЖКИ - ВТОРАЯ ТОЧКА-->", q2);
  }
  // The list belongs to this function once the selection succeeds, so the cancelled path has to
  // release it as well.
  if (!given) {
    ncutRelRb(conns);
    return;
  }
  // n places need n - 1 gaps: three connections on a segment of length 40 get a step of 20 and
  // offsets of 0, 20 and 40.
  const double step = q1.distanceTo(q2) / (n - 1);
  const NcGeVector3d dir = (q2 - q1).normal();
  int k = 0;
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    // The counter advances before the element is opened or tested, so one that fails to open or is
    // not crossed still uses up its place and leaves a gap there.
    const NcGeVector3d offset = dir * (step * k++);
    NcDbObjectId id;
    NcDbEntity* ent = nullptr;
    if (ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk || ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk)
      continue;
    NcGeVector3d move;
    if (ZT_Connect* conn = ZT_Connect::cast(ent)) {
      std::vector<NcGePoint3d> points;
      conn->GetVertices(points);
      std::vector<NcGePoint3d> draw = conn->HeightTextPoints;
      // The draw points are brought to one per vertex, because the same index m addresses both
      // lists.
      draw.resize(points.size());
      if (const int m = SpreadCrossedSegment(points, &draw, s1, s2, q1, q2, offset, move)) {
        conn->SetVertices(points);
        conn->HeightTextPoints = draw;
        auto shift = [&move](std::vector<NcGePoint3d> leads) {
          for (NcGePoint3d& p : leads) p = p + move;
          return leads;
        };
        std::vector<NcGePoint3d> leads;
        // Leads hang on the end vertices, so they follow only when the moved segment includes that
        // end: m is 1 for the first segment and size - 1 for the last. A connection of two
        // vertices meets both conditions.
        if (m == 1) conn->GetStartFeelerPoints(leads), conn->SetStartFeelerPoints(shift(leads));
        if (m + 1 == static_cast<int>(points.size())) conn->GetEndFeelerPoints(leads), conn->SetEndFeelerPoints(shift(leads));
      }
    } else if (NcDbPolyline* pl = NcDbPolyline::cast(ent)) {
      std::vector<NcGePoint3d> points;
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        NcGePoint3d p;
        pl->getPointAt(i, p);
        points.push_back(p);
      }
      if (SpreadCrossedSegment(points, nullptr, s1, s2, q1, q2, offset, move))
        for (unsigned i = 0; i < pl->numVerts(); ++i) pl->setPointAt(i, NcGePoint2d(points[i].x, points[i].y));
    } else if (NcDb3dPolyline* p3 = NcDb3dPolyline::cast(ent)) {
      // Each vertex of a 3D polyline is an entity of its own, so positions are written through the
      // ids, which are matched to the points by index.
      std::vector<NcGePoint3d> points = p3->vertexPoints();
      const NcDbObjectIdArray ids = p3->vertexIds();
      if (SpreadCrossedSegment(points, nullptr, s1, s2, q1, q2, offset, move))
        for (std::size_t i = 0; i < points.size() && i < ids.size(); ++i) {
          NcDbObjectPointer<NcDb3dPolylineVertex> v(ids[i], NcDb::kForWrite);
          if (v.openStatus() == Nc::eOk) v->setPosition(points[i]);
        }
    }
    ent->close();
  }
  ncutRelRb(conns);
}
