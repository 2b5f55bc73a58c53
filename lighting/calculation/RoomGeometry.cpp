#include "lighting/calculation/RoomGeometry.h"

#include <algorithm>
#include <cmath>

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

// Tolerance in drawing units for a vertex lying on a horizontal line.
constexpr double kOnLine = 0.01;
// A segment narrower than this in X counts as vertical.
constexpr double kVertical = 1.0;
// At most this many vertices on one line are collected.
constexpr std::size_t kMaxOnLine = 100;

double CrossingX(const NcGePoint3d& start, const NcGePoint3d& end, double y) {
  if (std::fabs(end.x - start.x) < kVertical) return end.x;
  return start.x + (y - start.y) / ((end.y - start.y) / (end.x - start.x));
}

void TakeSpan(double a, double b, double& x1, double& x2) {
  if (a == b) return;
  x1 = std::min(a, b);
  x2 = std::max(a, b);
}

// The rows of a layout: their distance and the margin of the first row, and the sum of their chords.
struct RowLayout {
  double dist = 0.0, margin = 0.0, chords = 0.0;
};

RowLayout LayRows(const VertList& vertices, double lowestY, double depth, int rows) {
  RowLayout out;
  if (rows == 1) {
    out.margin = depth / 2.0;
  } else {
    out.dist = depth / rows;
    out.margin = out.dist / 2.0;
  }
  for (int k = 0; k < rows; ++k) {
    double x1 = 0.0, x2 = 0.0;
    GetVertListXRangeAtY(vertices, lowestY + out.margin + k * out.dist, x1, x2);
    out.chords += std::fabs(x2 - x1);
  }
  return out;
}

}  // namespace

bool GetCurveAreaAndLength(NcDbObjectId outline, double& area, double& length) {
  area = length = 0.0;
  NcDbObjectPointer<NcDbPolyline> pl(outline, NcDb::kForRead);
  if (!pl) return false;
  area = std::fabs(PolylineArea(*pl.object()));
  double end = 0.0;
  pl->getEndParam(end);
  pl->getDistAtParam(end, length);
  if (IsMillimetreDrawing()) {
    area /= 1e6;
    length /= 1000.0;
  }
  return true;
}

VertList GetPlineVertList(NcDbObjectId outline, double angle) {
  VertList vertices;
  NcDbObjectPointer<NcDbPolyline> pl(outline, NcDb::kForRead);
  if (!pl) return vertices;
  const double c = std::cos(angle), s = std::sin(angle);
  for (unsigned i = 0; i < pl->numVerts(); ++i) {
    NcGePoint3d p;
    pl->getPointAt(i, p);
    vertices.emplace_back(p.x * c + p.y * s, p.y * c - p.x * s, p.z);
  }
  if (pl->isClosed() && !vertices.empty()) vertices.push_back(vertices.front());
  return vertices;
}

void GetVertListYRange(const VertList& vertices, NcGePoint3d& lowest, NcGePoint3d& highest) {
  if (vertices.empty()) return;
  lowest = highest = vertices.front();
  for (std::size_t i = 1; i < vertices.size(); ++i) {
    if (vertices[i].y > highest.y) highest = vertices[i];
    if (vertices[i].y < lowest.y) lowest = vertices[i];
  }
}

void GetVertListXRangeAtY(const VertList& vertices, double y, double& x1, double& x2) {
  if (vertices.empty()) return;
  double ymin = vertices.front().y, ymax = ymin;
  std::vector<NcGePoint3d> onLine;
  for (const NcGePoint3d& p : vertices) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    if (std::fabs(p.y - y) >= kOnLine || onLine.size() >= kMaxOnLine) continue;
    auto same = [&](std::size_t k) { return onLine.size() > k && onLine[k].x == p.x && onLine[k].y == p.y; };
    if (same(0) || same(1)) continue;
    onLine.push_back(p);
  }
  if (!onLine.empty()) {
    if (onLine.size() == 1 && (std::fabs(y - ymin) < kOnLine || std::fabs(y - ymax) < kOnLine)) {
      x1 = x2 = onLine.front().x;
      return;
    }
    x1 = x2 = onLine.front().x;
    if (onLine.size() >= 2) {
      for (const NcGePoint3d& p : onLine) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
      }
      return;
    }
  }
  bool rising = false, falling = false;
  double xa = 0.0, xb = 0.0;
  for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
    const NcGePoint3d &start = vertices[i], &end = vertices[i + 1];
    if (!rising && start.y < y && y < end.y) {
      rising = true;
      xa = CrossingX(start, end, y);
    } else if (!falling && start.y > y && y > end.y) {
      falling = true;
      xb = CrossingX(start, end, y);
    }
  }
  if (rising && falling) {
    TakeSpan(xa, xb, x1, x2);
  } else if ((rising || falling) && !onLine.empty()) {
    TakeSpan(rising ? xa : xb, onLine.front().x, x1, x2);
  }
}

bool CalcLumGrid(const VertList& vertices, int count, int /*unused*/, int rowsMode, int& rows, int& perRow,
                 double& rowDist, double& rowMargin, double& step, double& stepMargin) {
  if (vertices.empty() || count < 1) return false;
  if (rowsMode != 0 && rows < 1) return false;
  NcGePoint3d lowest, highest;
  GetVertListYRange(vertices, lowest, highest);
  const double depth = std::fabs(highest.y - lowest.y);
  int r = rows;
  int each = perRow;
  if (rowsMode == 0) {
    // Rows grow from one while the mismatch between the row distance and the step along the rows does not
    // grow; once each row holds one luminaire they grow on to one row per luminaire.
    double best = 1e12;
    each = count;
    r = 1;
    for (;;) {
      if (r > count) {
        r -= 1;
        break;
      }
      const RowLayout layout = LayRows(vertices, lowest.y, depth, r);
      const double dist = r == 1 ? depth : layout.dist;
      double pitch = layout.chords;
      if (count != 1) {
        pitch = layout.chords / count;
        each = count / r;
        if (each == 1) {
          pitch = 0.0;
          best = 1e12;
        }
      }
      const double d = std::fabs(dist - pitch);
      if (best < d) {
        r -= 1;
        each = count / r;
        break;
      }
      best = d;
      ++r;
    }
  } else {
    each = (count + r - 1) / r;
  }
  const RowLayout layout = LayRows(vertices, lowest.y, depth, r);
  const double chords = layout.chords;
  rows = r;
  perRow = each;
  rowDist = layout.dist;
  rowMargin = layout.margin;
  if (count == 1) {
    step = 0.0;
    stepMargin = chords / 2.0;
  } else if (each == 1) {
    step = 0.0;
    stepMargin = chords / r / 2.0;
  } else {
    step = chords / count;
    stepMargin = step / 2.0;
  }
  if (IsMillimetreDrawing())
    for (double* v : {&rowDist, &rowMargin, &step, &stepMargin}) *v /= 1000.0;
  return true;
}
