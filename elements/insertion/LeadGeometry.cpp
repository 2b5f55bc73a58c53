/*
 * Lays out the six lead points at each end of a connection line and turns placed leads into
 * offsets. BuildConnectLineGeom first works out a full default shape for both ends, then decides
 * for each conductor and end whether its pair collapses, stays, takes the default or follows the
 * vertex. LeadOffsets yields the offsets that a later build reads, so moved leads travel with
 * their end.
 */
#include "elements/insertion/LeadGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The angle that turns the y axis onto the direction, in the plan; 0 for a zero direction.
double RotationAngle(const NcGeVector3d& u) {
  double len = u.length();
  if (len <= ncgeTol().equalVector()) return 0;
  // For u = (1, 0, 0) acos gives 90 degrees and the positive x turns it into -90, with which Rot
  // carries (0, 1) onto (1, 0). The clamp keeps a ratio rounded just above 1 from yielding NaN.
  double theta = std::acos(std::clamp(u.y / len, -1.0, 1.0));
  return u.x > 0 ? -theta : theta;  // the z of u x (0, 1, 0) is u.x
}

NcGeVector3d Rot(double theta, double x, double y) {
  return {x * std::cos(theta) - y * std::sin(theta), x * std::sin(theta) + y * std::cos(theta), 0};
}

NcGeVector3d Unit(const NcGeVector3d& u) {
  return u.length() <= ncgeTol().equalVector() ? NcGeVector3d(0, 0, 0) : u.normal();
}

bool IsOrigin(const NcGePoint3d& p) { return NcGeVector3d(p.x, p.y, p.z).length() <= ncgeTol().equalPoint(); }

}  // namespace

void BuildConnectLineGeom(const std::vector<NcGePoint3d>& route, const NcGePoint3d& r, const NcGePoint3d& p,
                          bool phase, bool neutral, bool protective, bool startOn,
                          std::vector<NcGePoint3d>& start, const std::vector<NcGePoint3d>& startOffsets,
                          bool endOn, std::vector<NcGePoint3d>& end, const std::vector<NcGePoint3d>& endOffsets,
                          double s, double, double, bool recompute) {
  const NcGePoint3d a = route.front(), z = route.back();
  const NcGeVector3d u1 = r - a, u2 = z - p;
  const double t1 = RotationAngle(u1), t2 = RotationAngle(u2);
  // Added entries start on the vertex, which the loop below takes as "never placed".
  start.resize(6, a);
  end.resize(6, z);
  // Default outer and bend points of each pair at each end.
  const NcGePoint3d startDefault[6] = {r, r + Rot(t1, 2 * s, 0), r + Rot(t1, 3 * s, 0),
                                       a + Unit(u1) * s, a + Rot(t1, 2 * s, s), a + Rot(t1, 3 * s, s)};
  // u2 runs from p towards the vertex, while u1 runs away from it, hence the minus signs on s.
  // With z = (0, 0), p = (0, -10) and s = 2 the outer points are (0, -10), (4, -10), (6, -10) and
  // the bends (0, -2), (4, -2), (6, -2).
  const NcGePoint3d endDefault[6] = {p, p + Rot(t2, 2 * s, 0), p + Rot(t2, 3 * s, 0),
                                     z - Unit(u2) * s, z + Rot(t2, 2 * s, -s), z + Rot(t2, 3 * s, -s)};
  const bool conductor[3] = {phase, neutral, protective};
  struct End {
    std::vector<NcGePoint3d>& points;
    const std::vector<NcGePoint3d>& offsets;
    const NcGePoint3d& vertex;
    const NcGePoint3d* defaults;
    bool on;
  } ends[2] = {{start, startOffsets, a, startDefault, startOn}, {end, endOffsets, z, endDefault, endOn}};
  for (int k = 0; k < 3; ++k) {
    for (End& e : ends) {
      if (!conductor[k] || !e.on) {
        e.points[k] = e.points[k + 3] = e.vertex;
        continue;
      }
      // The outer point's offset alone decides for the pair, so the offsets of an end that is on
      // need six entries, even on recompute. A pair away from its vertex with a zero offset keeps
      // its points.
      const bool offsetZero = IsOrigin(e.offsets[k]);
      if (recompute || (e.points[k].isEqualTo(e.vertex) && offsetZero)) {
        e.points[k] = e.defaults[k];
        e.points[k + 3] = e.defaults[k + 3];
      }
      if (!recompute && !offsetZero) {
        e.points[k] = e.vertex + NcGeVector3d(e.offsets[k].x, e.offsets[k].y, e.offsets[k].z);
        e.points[k + 3] = e.vertex + NcGeVector3d(e.offsets[k + 3].x, e.offsets[k + 3].y, e.offsets[k + 3].z);
      }
    }
  }
}

void LeadOffsets(const std::vector<NcGePoint3d>& points, const NcGePoint3d& v, std::vector<NcGePoint3d>& out) {
  // Appends without clearing, so out must be empty if its first six entries are to belong to these
  // points.
  for (const NcGePoint3d& pt : points) out.push_back({pt.x - v.x, pt.y - v.y, pt.z - v.z});
}
