#include "drawingdata/SegmentGeometry.h"

#include <algorithm>
#include <cmath>

NcGePoint3d ClosestPointSeenAlongView(const NcGePoint3d& a, const NcGePoint3d& b, const NcGePoint3d& pick,
                                      const NcGeMatrix3d& view) {
  NcGeVector3d eye(view(2, 0), view(2, 1), view(2, 2));
  if (eye.length() <= ncgeTol().equalVector()) eye = {0, 0, 1};
  eye = eye.normal();
  // Both onto the view plane; the closest parameter there.
  auto flat = [&eye](const NcGeVector3d& v) { return v - eye * v.dotProduct(eye); };
  const NcGeVector3d d = flat(b - a);
  const double len2 = d.dotProduct(d);
  const double t = std::clamp(len2 > 0 ? flat(pick - a).dotProduct(d) / len2 : 0.0, 0.0, 1.0);
  return a + (b - a) * t;
}

double TransformAxes(const NcGeMatrix3d& m, NcGeVector3d& x, NcGeVector3d& y, NcGeVector3d& z) {
  const NcGeVector3d tx = m * x, ty = m * y, tz = m * z;
  auto sq = [](const NcGeVector3d& a) { return a.dotProduct(a); };
  const double before = std::sqrt(sq(x) + sq(y) + sq(z));
  const double ratio = before > 0 ? std::sqrt(sq(tx) + sq(ty) + sq(tz)) / before : 1;
  x = tx.normal();
  y = ty.normal();
  z = tz.normal();
  return ratio;
}
