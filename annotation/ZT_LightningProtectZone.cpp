/*
 * Draws the protection zone of up to two rods in plan and handles its snaps, grips and transforms.
 * worldDraw recomputes the zone from the stored rods and heights at a drawing, converting between
 * drawing units and the metres of the formulas, and leaves the results in the mutable working
 * values. DrawPair and the nearest-point snap read those values, so they depend on worldDraw
 * having run first. The grip and transform methods change stored points and axes and leave the
 * working values for the next drawing to refresh.
 */
#include "annotation/ZT_LightningProtectZone.h"

#include <cmath>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcGi.h"

NCRX_DXF_DEFINE_MEMBERS(ZT_LightningProtectZone, NcDbEntity, 31, 1, 0, ZT_LIGHTING_PROTECT_ZONE,
                        ZT_LightningProtectZone)

namespace {

const NcGeVector3d kNormal(0, 0, 1);

// Turns v counter-clockwise about Z by an angle in radians and keeps z: (1, 0) turned by pi/2
// becomes (0, 1).
NcGeVector3d Turned(const NcGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero vector comes back unchanged, so coincident points give a zero direction instead of a
// division by zero.
NcGeVector3d Unit(const NcGeVector3d& v) {
  const double len = v.length();
  return len > 0 ? v * (1 / len) : v;
}

double AngleOf(const NcGePoint3d& centre, const NcGePoint3d& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

// The arc of the circle about centre from a through mid to b.
void ArcThrough(NcGiWorldDraw* wd, const NcGePoint3d& centre, double radius, const NcGePoint3d& a,
                const NcGePoint3d& mid, const NcGePoint3d& b) {
  const double twoPi = 2 * M_PI;
  // The counter-clockwise sweep between two angles, in 0 to 2 pi. fmod keeps the sign of its
  // dividend, hence the added turn and the second fmod: a difference of -pi/2 becomes 3 pi/2.
  auto ccw = [twoPi](double from, double to) { return std::fmod(std::fmod(to - from, twoPi) + twoPi, twoPi); };
  double start = AngleOf(centre, a), end = AngleOf(centre, b);
  const double m = AngleOf(centre, mid);
  // If mid lies outside the counter-clockwise sweep from a to b, the wanted arc is the other one,
  // drawn from b to a. With a at pi/2, b at -pi/2 and mid at 0, the sweep to mid is 3 pi/2 against
  // pi to b, so the ends are swapped.
  if (ccw(start, m) > ccw(start, end)) std::swap(start, end);
  // atan2 jumps at pi, so an arc crossing that direction gets its end raised by a turn: from pi/2
  // to -pi/2 becomes pi/2 to 3 pi/2.
  if (end < start) end += twoPi;
  wd->geometry().circularArc(centre, radius, kNormal, start, end);
}

void Segment(NcGiWorldDraw* wd, const NcGePoint3d& a, const NcGePoint3d& b) {
  const NcGePoint3d pts[2] = {a, b};
  wd->geometry().polyline(2, pts);
}

// Where the line through a and b meets the line through p and q (a when they are parallel).
NcGePoint3d Crossing(const NcGePoint3d& a, const NcGePoint3d& b, const NcGePoint3d& p, const NcGePoint3d& q) {
  const NcGeVector3d r = b - a, s = q - p;
  const double den = r.x * s.y - r.y * s.x;
  if (std::fabs(den) < 1e-12) return a;
  // t is the position along a-b, 0 at a and 1 at b, and is not limited to that range. For a (0,0),
  // b (2,2) and a horizontal line at y = 1, den is -2 and t is 0.5, giving (1,1).
  const double t = ((p.x - a.x) * s.y - (p.y - a.y) * s.x) / den;
  return a + r * t;
}

}  // namespace

double ZT_LightningProtectZone::UnitFactor() const {
  // An entity that is not yet in a database takes the units of the working drawing; with no
  // database at all the factor is 1.
  NcDbDatabase* db = database() ? database() : ncdbHostApplicationServices()->workingDatabase();
  return db && db->insunits() == NcDb::kUnitsMillimeters ? 1000.0 : 1.0;
}

bool ZT_LightningProtectZone::worldDraw(NcGiWorldDraw* wd) {
  const NcGiRegenType type = wd->regenType();
  // For other regeneration types nothing is drawn and the working values of the last drawing stay
  // as they were.
  if (type != kNcGiStandardDisplay && type != kNcGiHideOrShadeCommand && type != kNcGiRenderCommand &&
      type != kNcGiSaveWorldDrawForProxy)
    return true;
  const double units = UnitFactor();
  // rodCount is a stored value, so it is held to 0..kMaxRods before it indexes the fixed arrays.
  const int count = rodCount < 0 ? 0 : rodCount > kMaxRods ? kMaxRods : rodCount;
  // Cleared first, so that a rod that was removed or a pair that no longer joins leaves no old
  // values behind.
  for (RodZone& z : m_rods) z = RodZone{};
  m_rcx = m_hc = 0;
  if (count == 2) {
    // The formulas take metres, as the heights are stored: in a millimetre drawing a distance of
    // 20000 goes in as 20, and the radii that come back are multiplied by 1000.
    const double L = rodPoints[0].distanceTo(rodPoints[1]) / units;
    PairZone pair = TwoRodZone(document, category, rodHeights[0], rodHeights[1], L, zoneHeight);
    for (int i = 0; i < 2; ++i) {
      m_rods[i] = pair.rods[i];
      m_rods[i].rx *= units;
    }
    // A joined pair is drawn as one outline. A pair that does not join falls through to the loop
    // below and gets separate circles; m_hc stays in metres.
    if (pair.joined) {
      m_rcx = pair.rcx * units;
      m_hc = pair.hc;
      DrawPair(wd);
      return true;
    }
  } else if (count == 1) {
    m_rods[0] = SingleRodZone(document, category, rodHeights[0], zoneHeight);
    m_rods[0].rx *= units;
  }
  for (int i = 0; i < count; ++i)
    if (m_rods[i].valid && m_rods[i].rx > 0) wd->geometry().circle(rodPoints[i], m_rods[i].rx, kNormal);
  return true;
}

void ZT_LightningProtectZone::DrawPair(NcGiWorldDraw* wd) const {
  const NcGePoint3d& p1 = rodPoints[0];
  const NcGePoint3d& p2 = rodPoints[1];
  const double rx1 = m_rods[0].rx, rx2 = m_rods[1].rx, rcx = m_rcx;
  const NcGePoint3d m = p1 + (p2 - p1) * 0.5;
  const NcGeVector3d d = Unit(p2 - p1);
  // The waist points of the outline, c1 to the left of the direction p1 to p2 and c2 to the right,
  // both rcx from the midpoint. A negative rcx puts them on opposite sides.
  const NcGePoint3d c1 = m + Turned(d, M_PI / 2) * rcx, c2 = m + Turned(d, -M_PI / 2) * rcx;
  const double dist1 = c1.distanceTo(p1), dist2 = c1.distanceTo(p2);
  // The angle at the rod between the direction to the waist point and the radius to the tangent
  // point: with rx 3 and distance 5 it is acos(0.6), about 53 degrees. If the waist point is
  // inside the circle there is no tangent, and 0 takes the circle point towards it. c2 mirrors c1,
  // so the same angle serves both.
  const double a1 = rx1 > dist1 || dist1 == 0 ? 0 : std::acos(rx1 / dist1);
  const double a2 = rx2 > dist2 || dist2 == 0 ? 0 : std::acos(rx2 / dist2);
  // The signs turn the tangent points away from the other rod, so they mirror each other between
  // the two sides of the axis and between the two rods.
  const NcGePoint3d t1 = p1 + Turned(Unit(c1 - p1), a1) * rx1, t2 = p1 + Turned(Unit(c2 - p1), -a1) * rx1;
  const NcGePoint3d s1 = p2 + Turned(Unit(c1 - p2), -a2) * rx2, s2 = p2 + Turned(Unit(c2 - p2), a2) * rx2;
  // The middle point lies on the side away from the other rod, which makes ArcThrough choose the
  // outer arc.
  ArcThrough(wd, p1, rx1, t1, p1 - d * rx1, t2);
  ArcThrough(wd, p2, rx2, s1, p2 + d * rx2, s2);
  if (rcx >= 0) {
    Segment(wd, t1, c1);
    Segment(wd, s1, c1);
    Segment(wd, t2, c2);
    Segment(wd, s2, c2);
    return;
  }
  // With a negative rcx the tangents cross the rod axis before they reach the waist points. They
  // are cut there, so the outline becomes two separate pointed shapes, one around each rod.
  const NcGePoint3d x1 = Crossing(t1, c1, p1, p2), x2 = Crossing(s2, c2, p1, p2);
  Segment(wd, t1, x1);
  Segment(wd, t2, x1);
  Segment(wd, s1, x2);
  Segment(wd, s2, x2);
}

Nc::ErrorStatus ZT_LightningProtectZone::getOsnapPoints(int osnapMode, long, const NcGePoint3d& pickPoint,
                                                        const NcGePoint3d&, const NcGeMatrix3d& viewXform,
                                                        std::vector<NcGePoint3d>& snapPoints) const {
  assertReadEnabled();
  const int count = rodCount < 0 ? 0 : rodCount > kMaxRods ? kMaxRods : rodCount;
  switch (osnapMode) {
    case 2:
      for (int i = 0; i + 1 < count; ++i) snapPoints.push_back(rodPoints[i] + (rodPoints[i + 1] - rodPoints[i]) * 0.5);
      if (count > 0 && count != 1) snapPoints.push_back(rodPoints[0] + (rodPoints[count - 1] - rodPoints[0]) * 0.5);
      break;
    case 3:
      for (int i = 0; i < count; ++i) snapPoints.push_back(rodPoints[i]);
      break;
    case 10: {
      // The circle point nearest the pick along the view direction: the pick projected on the circle's plane
      // along the view, then onto the circle.
      const NcGeVector3d view(viewXform(2, 0), viewXform(2, 1), viewXform(2, 2));
      for (int i = 0; i < count; ++i) {
        const NcGePoint3d& c = rodPoints[i];
        NcGePoint3d onPlane = pickPoint;
        // Slides the pick along the view until it reaches the rod's height: with view (0, 0.6,
        // 0.8) and a pick 10 above the rod, it moves by 12.5 view lengths. A view parallel to the
        // plane has no such point, so the pick is used as it is.
        if (std::fabs(view.z) > 1e-12) onPlane = pickPoint - view * ((pickPoint.z - c.z) / view.z);
        NcGeVector3d radial(onPlane.x - c.x, onPlane.y - c.y, 0);
        // A pick on the centre has no direction, so the point on the +X side is offered.
        if (radial.length() < 1e-12) radial = NcGeVector3d(1, 0, 0);
        // The radius comes from the last drawing and is already in drawing units.
        snapPoints.push_back(c + Unit(radial) * m_rods[i].rx);
      }
      break;
    }
    default:
      break;
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_LightningProtectZone::transformBy(const NcGeMatrix3d& xform) {
  assertWriteEnabled();
  xAxis = xform * xAxis;
  yAxis = xform * yAxis;
  zAxis = xform * zAxis;
  // The rod points move with the matrix, including an unused second one. The heights are metres
  // and stay unchanged, even when the matrix scales.
  for (NcGePoint3d& p : rodPoints) p = xform * p;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_LightningProtectZone::getGripPoints(std::vector<NcGePoint3d>& gripPoints) const {
  assertReadEnabled();
  // Grip i is rod i; moveGripPointsAt relies on this order when it receives the indices back.
  for (int i = 0; i < rodCount && i < kMaxRods; ++i) gripPoints.push_back(rodPoints[i]);
  return Nc::eOk;
}

Nc::ErrorStatus ZT_LightningProtectZone::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  // Returns before the write check, so an empty move does not need the entity open for writing.
  if (indices.empty() || offset.length() == 0) return Nc::eOk;
  assertWriteEnabled();
  for (int i : indices)
    if (i >= 0 && i < rodCount && i < kMaxRods) {
      rodPoints[i].x += offset.x;
      rodPoints[i].y += offset.y;
    }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_LightningProtectZone::getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const {
  return getGripPoints(stretchPoints);
}
