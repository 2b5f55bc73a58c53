#pragma once
// Whether an interior object shades a control point from a luminaire: the straight ray from the luminaire to
// the point against the object's body (a vertical cylinder for a circle, vertical walls for a polyline outline,
// both up to the object's top). A control point that lies on the object in plan is put onto its top instead,
// so that the illuminance is that on the table, not under it.

#include <cmath>
#include <cstdint>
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

// The directions in plan from one point p (a luminaire) whose lines may cross one of a set of circles. The line
// through p along a direction not marked crosses none of them by a wide margin, so that the discriminant
// IsRayFreeOfCircle takes for it is not positive for each circle and the ray passes them all; a marked one only
// says that the test is to be made. Directions are taken modulo a half turn, in equal steps of a pseudo-angle
// (no trigonometry for a direction asked); each circle marks the steps of its angular width about its centre,
// widened far beyond what the rounding of a discriminant can move its sign.
class CCircleCrossings {
 public:
  // A circle of the radius r whose centre lies at (-ox, -oy) from p.
  void Add(double ox, double oy, double r);
  // Whether the line through p along (dx, dy) may cross one of the circles.
  bool MayCross(double dx, double dy) const {
    if (m_all) return true;
    if (dy < 0.0 || (dy == 0.0 && dx < 0.0)) {
      dx = -dx;
      dy = -dy;
    }
    // A direction too short or too long for the margin to hold is tested.
    const double span = std::fabs(dx) + dy;
    if (!(span > 1e-100 && span < 1e100)) return true;
    const unsigned step = Step(dx / span);
    return (m_marked[step / 64] >> (step % 64)) & 1u;
  }

 private:
  static constexpr unsigned kSteps = 4096;
  // The step of a direction (x, y) of y ≥ 0 from its pseudo-angle x / (|x| + y), which falls from 1 at 0 to -1
  // at a half turn.
  static unsigned Step(double pseudo) {
    const double u = (1.0 - pseudo) * 0.5 * kSteps;
    return u >= kSteps - 1 ? kSteps - 1 : static_cast<unsigned>(u > 0.0 ? u : 0.0);
  }
  static unsigned StepOfAngle(double angle);
  void Mark(unsigned from, unsigned to);

  bool m_all = false;
  std::uint64_t m_marked[kSteps / 64] = {};
};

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
