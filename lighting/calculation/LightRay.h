#pragma once
// Whether an interior object shades a control point from a luminaire: the straight ray from the luminaire to
// the point against the object's body (a vertical cylinder for a circle, vertical walls for a polyline outline,
// both up to the object's top). A control point that lies on the object in plan is put onto its top instead,
// so that the illuminance is that on the table, not under it.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbPolyline;

// An interior object's body as the ray test takes it, read from the drawing once: its top in drawing units and
// a copy of its circle or of its outline. Any other entity has neither and never blocks.
struct InteriorShape {
  double top = 0.0;
  bool circle = false;
  NcGePoint3d center;
  double radius = 0.0;
  std::shared_ptr<const NcDbPolyline> outline;
};
using InteriorShapes = std::vector<InteriorShape>;

// The shapes of the objects of a chain of entity names (the RTENAME entries), in chain order.
InteriorShapes ReadInteriorShapes(const resbuf* objects);
InteriorShape ReadInteriorShape(const ads_name object);

// True when the shape lets the ray from p (the luminaire) to q (the control point) pass; q.z may be raised to
// the shape's top.
bool IsLightRayFree(const InteriorShape& shape, const NcGePoint3d& p, NcGePoint3d& q);
// Whether q lies on the shape in plan (within a circle, inside an outline), whatever its height: the one part
// of the test that does not depend on the luminaire, so that a point's answer serves all its luminaires.
bool IsOverInteriorShape(const InteriorShape& shape, const NcGePoint3d& q);
// The ray from p through q (beyond q too) against the vertical cylinder of the circle (centre m, radius r) up
// to its top h; over: q lies on the circle in plan.
inline bool IsRayFreeOfCircle(const NcGePoint3d& m, double r, double h, bool over, const NcGePoint3d& p,
                              NcGePoint3d& q) {
  if (over) {
    q.z = h;
    return true;
  }
  // |p + t d - m|² = r² in plan, t ≥ 0 on the ray.
  const NcGeVector3d d = q - p;
  const double ox = p.x - m.x, oy = p.y - m.y;
  const double a = d.x * d.x + d.y * d.y, b = 2.0 * (ox * d.x + oy * d.y), c = ox * ox + oy * oy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (a == 0.0 || disc <= 0.0) return true;
  const double t1 = (-b - std::sqrt(disc)) / (2.0 * a), t2 = (-b + std::sqrt(disc)) / (2.0 * a);
  // A luminaire inside the cylinder: the ray leaves it once.
  if (t1 < 0.0) return true;
  const double z1 = p.z + t1 * d.z, z2 = p.z + t2 * d.z;
  return !((h > z1 || h > z2) && (z1 > q.z || z2 > q.z));
}

// The same against the vertical walls of the outline up to its top h.
bool IsRayFreeOfOutline(const NcDbPolyline& outline, double h, bool over, const NcGePoint3d& p, NcGePoint3d& q);

// The ray test with that answer for q given. Inline: the point calculation asks it for every luminaire, point
// and object.
inline bool IsLightRayFree(const InteriorShape& shape, bool over, const NcGePoint3d& p, NcGePoint3d& q) {
  if (shape.circle) return IsRayFreeOfCircle(shape.center, shape.radius, shape.top, over, p, q);
  if (shape.outline) return IsRayFreeOfOutline(*shape.outline, shape.top, over, p, q);
  return true;
}

// The same for an object of the drawing, read at the call. A 3D solid and any other entity never block.
bool IsLightRayFree(const ads_name object, const NcGePoint3d& p, NcGePoint3d& q);

// Whether every interior object of the drawing's list (InteriorElemList) lets the beam of a luminaire from p
// to its end q pass: each object is tested, in list order, and those q lies on raise it to their tops. The
// luminaire object's drawing asks it through LumBeamServices.
bool IsBeamFreeOfInterior(const NcGePoint3d& p, NcGePoint3d& q);
