#include "lighting/calculation/LightRay.h"

#include <algorithm>
#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InteriorList.h"
#include "elements/receivers/LuminaireAxes.h"
#include "platform/nrx/NcDb3dSolid.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbObject.h"

namespace {

// Whether the edge (a, b) of an outline of top h stops the line through p and q: it meets the edge's
// vertical plane below the top, inside the edge's X or Y range, with p and q on different sides in X.
bool EdgeBlocks(const NcGePoint3d& a, const NcGePoint3d& b, double h, const NcGePoint3d& p, const NcGePoint3d& q) {
  const NcGeVector3d n(b.y - a.y, a.x - b.x, 0.0);
  const NcGeVector3d d = q - p;
  const double denom = n.dotProduct(d);
  if (denom == 0.0) return false;
  const NcGePoint3d x = p + d * (n.dotProduct(a - p) / denom);
  const bool inX = std::min(a.x, b.x) < x.x && x.x < std::max(a.x, b.x);
  const bool inY = std::min(a.y, b.y) < x.y && x.y < std::max(a.y, b.y);
  if (!(inX || inY) || !(x.z < h)) return false;
  return (p.x - x.x >= 0.0) != (q.x - x.x >= 0.0);
}

}  // namespace

bool IsRayFreeOfOutline(const NcDbPolyline& outline, double h, bool over, const NcGePoint3d& p, NcGePoint3d& q) {
  if (over) {
    if (!(p.z > h)) return false;
    if (h > q.z) q.z = h;
    return true;
  }
  const unsigned n = outline.numVerts();
  for (unsigned i = 1; i <= n; ++i) {
    if (i == n && !outline.isClosed()) break;
    NcGePoint3d a, b;
    outline.getPointAt(i - 1, a);
    outline.getPointAt(i % n, b);
    if (a == b) continue;
    if (EdgeBlocks(a, b, h, p, q)) return false;
  }
  return true;
}

unsigned CCircleCrossings::StepOfAngle(double angle) {
  const double x = std::cos(angle), y = std::sin(angle);
  return Step(x / (std::fabs(x) + y));
}

void CCircleCrossings::Mark(unsigned from, unsigned to) {
  for (unsigned s = from; s <= to; ++s) m_marked[s / 64] |= std::uint64_t{1} << (s % 64);
}

void CCircleCrossings::Add(double ox, double oy, double r) {
  constexpr double kPi = 3.141592653589793;
  if (m_all) return;
  // The line along the angle φ crosses the circle when |sin(φ - θ)| < r / |o|, θ the angle of o. A discriminant
  // computed positive bounds sin² by r² / |o|² and a few units of rounding; the bound taken is wider by 1e-9,
  // and the angle by 1e-9 more, which no rounding of the angles and pseudo-angles here reaches.
  const double o2 = ox * ox + oy * oy;
  const double s2 = r * r / o2 * (1.0 + 1e-9) + 1e-9;
  // p inside or near the circle, or too near or too far from it for the margins: every direction.
  if (!(o2 > 1e-100 && o2 < 1e100 && s2 < 1.0)) {
    m_all = true;
    return;
  }
  const double w = std::asin(std::sqrt(s2)) + 1e-9;
  double from = std::fmod(std::atan2(oy, ox) - w, kPi);
  if (from < 0.0) from += kPi;
  const double to = from + 2.0 * w;
  if (to < kPi) {
    Mark(StepOfAngle(from), StepOfAngle(to));
  } else {
    Mark(StepOfAngle(from), kSteps - 1);
    Mark(0, StepOfAngle(to - kPi));
  }
}

InteriorShape ReadInteriorShape(const ads_name object) {
  const NcDbObjectId id = IdFromEName(object);
  InteriorShape shape;
  GetRealFromExtDic(id, L"KVE_CONSTRUCTION", 39, shape.top);
  if (IsMillimetreDrawing()) shape.top *= 1000.0;
  if (NcDbObjectPointer<NcDbCircle> circle(id, NcDb::kForRead); circle.openStatus() == Nc::eOk) {
    shape.circle = true;
    shape.center = circle->center();
    shape.radius = circle->radius();
  } else if (NcDbObjectPointer<NcDbPolyline> outline(id, NcDb::kForRead); outline.openStatus() == Nc::eOk) {
    shape.outline.reset(static_cast<NcDbPolyline*>(outline->clone()));
  }
  return shape;
}

InteriorShapes ReadInteriorShapes(const resbuf* objects) {
  InteriorShapes shapes;
  for (const resbuf* rb = objects; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) shapes.push_back(ReadInteriorShape(rb->resval.rlname));
  return shapes;
}

bool IsOverInteriorShape(const InteriorShape& shape, const NcGePoint3d& q) {
  if (shape.circle) return NcGePoint3d(q.x, q.y, 0.0).distanceTo(shape.center) <= shape.radius;
  if (shape.outline) return IsPointInCurve(*shape.outline, q);
  return false;
}

bool IsLightRayFree(const InteriorShape& shape, const NcGePoint3d& p, NcGePoint3d& q) {
  return IsLightRayFree(shape, IsOverInteriorShape(shape, q), p, q);
}

bool IsLightRayFree(const ads_name object, const NcGePoint3d& p, NcGePoint3d& q) {
  return IsLightRayFree(ReadInteriorShape(object), p, q);
}

bool IsBeamFreeOfInterior(const NcGePoint3d& p, NcGePoint3d& q) {
  bool visible = true;
  for (const resbuf* rb = InteriorElemList; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) visible = IsLightRayFree(rb->resval.rlname, p, q) && visible;
  return visible;
}
