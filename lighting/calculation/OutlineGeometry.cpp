#include "lighting/calculation/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// The signed area that a polyline's closing outline encloses, bulged segments included.
double PolylineArea(const NcDbPolyline& pl) {
  const unsigned n = pl.numVerts();
  double area = 0.0;
  for (unsigned i = 0; i < n; ++i) {
    NcGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt((i + 1) % n, b);
    area += (a.x * b.y - b.x * a.y) / 2.0;
    double bulge = 0.0;
    pl.getBulgeAt(i, bulge);
    if (bulge == 0.0 || (i + 1 == n && !pl.isClosed())) continue;
    // The circular segment between the chord and its arc.
    const double theta = 4.0 * std::atan(bulge), chord = std::hypot(b.x - a.x, b.y - a.y);
    const double radius = chord / (2.0 * std::sin(std::fabs(theta) / 2.0));
    area += (theta > 0 ? 1.0 : -1.0) * radius * radius / 2.0 * (std::fabs(theta) - std::sin(std::fabs(theta)));
  }
  return area;
}

}  // namespace

bool GetCurveAreaAndLength(NcDbObjectId curve, double& area, double& length) {
  area = length = 0.0;
  NcDbObjectPointer<NcDbEntity> ent(curve, NcDb::kForRead);
  if (!ent) return false;
  if (const NcDbPolyline* pl = NcDbPolyline::cast(ent.object())) {
    area = std::fabs(PolylineArea(*pl));
    double end = 0.0;
    pl->getEndParam(end);
    pl->getDistAtParam(end, length);
  } else if (const NcDbCircle* circle = NcDbCircle::cast(ent.object())) {
    area = std::numbers::pi * circle->radius() * circle->radius();
    length = 2.0 * std::numbers::pi * circle->radius();
  } else {
    return false;
  }
  if (IsMillimetreDrawing()) {
    area /= 1e6;
    length /= 1000.0;
  }
  return true;
}

std::vector<NcGePoint3d> GetPlineVertList(NcDbObjectId pline, double angle) {
  std::vector<NcGePoint3d> vertices;
  NcDbObjectPointer<NcDbPolyline> pl(pline, NcDb::kForRead);
  if (!pl) return vertices;
  const double c = std::cos(-angle), s = std::sin(-angle);
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    NcGePoint3d p;
    pl->getPointAt(i, p);
    vertices.emplace_back(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
  }
  if (pl->isClosed() && !vertices.empty()) vertices.push_back(vertices.front());
  return vertices;
}

bool GetOutlineChord(const std::vector<NcGePoint3d>& vertices, double y, double& xmin, double& xmax) {
  bool found = false;
  double lo = 0.0, hi = 0.0;
  auto take = [&](double x) {
    lo = found ? std::min(lo, x) : x;
    hi = found ? std::max(hi, x) : x;
    found = true;
  };
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const NcGePoint3d &a = vertices[i], &b = vertices[i + 1];
    if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
    if (a.y == b.y) {
      // An edge along the line gives both its ends.
      take(a.x);
      take(b.x);
      continue;
    }
    take(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  if (!found) return false;
  xmin = lo;
  xmax = hi;
  return true;
}

bool GetVertListExtents(const std::vector<NcGePoint3d>& vertices, NcGePoint3d& lower, NcGePoint3d& upper) {
  if (vertices.empty()) return false;
  lower = upper = vertices.front();
  for (const NcGePoint3d& p : vertices) {
    lower = NcGePoint3d(std::min(lower.x, p.x), std::min(lower.y, p.y), std::min(lower.z, p.z));
    upper = NcGePoint3d(std::max(upper.x, p.x), std::max(upper.y, p.y), std::max(upper.z, p.z));
  }
  return true;
}

namespace {

// The sum of the chords along the rows of a depth-H outline starting at ymin.
double ChordSum(const std::vector<NcGePoint3d>& vertices, double ymin, double depth, int rows) {
  const double pitch = depth / rows;
  double sum = 0.0;
  for (int r = 0; r < rows; ++r) {
    double xmin = 0.0, xmax = 0.0;
    if (GetOutlineChord(vertices, ymin + pitch / 2.0 + r * pitch, xmin, xmax)) sum += std::fabs(xmax - xmin);
  }
  return sum;
}

}  // namespace

bool CalcLumGrid(const std::vector<NcGePoint3d>& vertices, int total, int rowsMode, bool millimetres, LumGrid& grid) {
  NcGePoint3d lower, upper;
  if (!GetVertListExtents(vertices, lower, upper) || total < 1) return false;
  const double depth = upper.y - lower.y;
  int rows = grid.rows;
  if (rowsMode == 0) {
    // The number of rows whose pitch comes closest to the element pitch it gives; ties keep the fewer rows.
    double best = 1e12;
    rows = 1;
    for (int r = 1; r <= total; ++r) {
      const double diff = std::fabs(depth / r - ChordSum(vertices, lower.y, depth, r) / total);
      if (diff < best) {
        best = diff;
        rows = r;
      } else if (diff > best) {
        break;
      }
    }
    grid.perRow = total / rows;
  } else {
    if (rows < 1) return false;
    grid.perRow = (total + rows - 1) / rows;
  }
  grid.rows = rows;
  const double sum = ChordSum(vertices, lower.y, depth, rows);
  grid.rowPitch = rows > 1 ? depth / rows : 0.0;
  grid.rowEdge = depth / rows / 2.0;
  if (total == 1) {
    grid.elemPitch = 0.0;
    grid.elemEdge = sum / 2.0;
  } else if (grid.perRow == 1) {
    grid.elemPitch = 0.0;
    grid.elemEdge = sum / rows / 2.0;
  } else {
    grid.elemPitch = sum / total;
    grid.elemEdge = grid.elemPitch / 2.0;
  }
  if (millimetres)
    for (double* v : {&grid.rowPitch, &grid.rowEdge, &grid.elemPitch, &grid.elemEdge}) *v /= 1000.0;
  return true;
}
