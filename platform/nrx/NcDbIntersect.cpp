// Crossings of entities in the XY plane: each entity becomes straight and circular pieces (a lightweight
// polyline's bulged segments are arcs), every piece of one is crossed with every piece of the other. Only
// the crossings on both operands are found; extending a curve is refused (eNotImplementedYet). A construction
// line has no ends: it is crossed along its whole length; a ray from its base point on. Entities other than
// lines, arcs, circles, lightweight, 2D and 3D polylines have no pieces (eNotApplicable). Points that
// coincide within the point tolerance are given once; a piece lying along another gives no point.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbXline.h"

namespace {

constexpr double kEps = 1e-9;

struct Piece {
  bool arc = false;
  bool unbounded = false;  // straight without ends (a construction line)
  bool ray = false;        // straight from a on, without an end (a ray)
  NcGePoint3d a, b;       // straight: the ends
  NcGePoint3d center;     // arc: centre, radius, start angle and signed sweep (counter-clockwise positive)
  double radius = 0, start = 0, sweep = 0;
};

Piece Straight(const NcGePoint3d& a, const NcGePoint3d& b) {
  Piece p;
  p.a = a;
  p.b = b;
  return p;
}

Piece Circular(const NcGePoint3d& center, double radius, double start, double sweep) {
  Piece p;
  p.arc = true;
  p.center = center;
  p.radius = radius;
  p.start = start;
  p.sweep = sweep;
  return p;
}

// A segment with a bulge: the arc whose included angle is four times the bulge's arc tangent.
Piece Bulged(const NcGePoint3d& a, const NcGePoint3d& b, double bulge) {
  if (std::fabs(bulge) < 1e-12) return Straight(a, b);
  const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
  if (chord < kEps) return Straight(a, b);
  const double offset = chord / 2 * (1 - bulge * bulge) / (2 * bulge);
  const NcGePoint3d center((a.x + b.x) / 2 - dy / chord * offset, (a.y + b.y) / 2 + dx / chord * offset, a.z);
  return Circular(center, std::hypot(a.x - center.x, a.y - center.y), std::atan2(a.y - center.y, a.x - center.x),
                  4 * std::atan(bulge));
}

void PolylinePieces(const NcDbPolyline* pl, std::vector<Piece>& pieces) {
  const unsigned n = pl->numVerts();
  const unsigned segments = pl->isClosed() ? n : (n ? n - 1 : 0);
  for (unsigned i = 0; i < segments && n > 1; ++i) {
    NcGePoint3d a, b;
    double bulge = 0;
    pl->getPointAt(i, a);
    pl->getPointAt((i + 1) % n, b);
    pl->getBulgeAt(i, bulge);
    pieces.push_back(Bulged(a, b, bulge));
  }
}

std::optional<std::vector<Piece>> PiecesOf(const NcDbEntity* e) {
  std::vector<Piece> pieces;
  if (const NcDbXline* x = NcDbXline::cast(e)) {
    Piece p = Straight(x->basePoint(), x->basePoint() + x->unitDir());
    p.unbounded = true;
    pieces.push_back(p);
  } else if (const NcDbRay* r = NcDbRay::cast(e)) {
    Piece p = Straight(r->basePoint(), r->basePoint() + r->unitDir());
    p.ray = true;
    pieces.push_back(p);
  } else if (const NcDb3dPolyline* p3 = NcDb3dPolyline::cast(e)) {
    const std::vector<NcGePoint3d> v = p3->vertexPoints();
    for (std::size_t i = 0; i + 1 < v.size(); ++i) pieces.push_back(Straight(v[i], v[i + 1]));
    if (p3->isClosed() && v.size() > 2) pieces.push_back(Straight(v.back(), v.front()));
  } else if (const NcDb2dPolyline* p2 = NcDb2dPolyline::cast(e)) {
    NcDbPolyline flat;
    p2->getFlattened(flat);
    PolylinePieces(&flat, pieces);
  } else if (const NcDbLine* l = NcDbLine::cast(e)) {
    pieces.push_back(Straight(l->startPoint(), l->endPoint()));
  } else if (const NcDbArc* a = NcDbArc::cast(e)) {
    double sweep = std::fmod(a->endAngle() - a->startAngle(), 2 * std::numbers::pi);
    if (sweep <= 0) sweep += 2 * std::numbers::pi;
    pieces.push_back(Circular(a->center(), a->radius(), a->startAngle(), sweep));
  } else if (const NcDbCircle* c = NcDbCircle::cast(e)) {
    pieces.push_back(Circular(c->center(), c->radius(), 0, 2 * std::numbers::pi));
  } else if (const NcDbPolyline* pl = NcDbPolyline::cast(e)) {
    PolylinePieces(pl, pieces);
  } else {
    return std::nullopt;
  }
  return pieces;
}

bool OnArc(const Piece& p, double x, double y) {
  if (p.sweep >= 2 * std::numbers::pi - kEps) return true;
  const double phi = std::atan2(y - p.center.y, x - p.center.x);
  const double from = p.sweep >= 0 ? phi - p.start : p.start - phi;
  double t = std::fmod(from, 2 * std::numbers::pi);
  if (t < 0) t += 2 * std::numbers::pi;
  const double tolerance = kEps / std::max(p.radius, 1.0);
  return t <= std::fabs(p.sweep) + tolerance || t >= 2 * std::numbers::pi - tolerance;
}

// Whether the parameter t (0 at a, 1 at b) lies on the straight piece, within the tolerance.
bool OnStraight(const Piece& p, double t, double tolerance) {
  if (p.unbounded) return true;
  return t >= -tolerance && (p.ray || t <= 1 + tolerance);
}

// The z of a point of a piece: along a straight piece, the centre's on an arc.
double ZAt(const Piece& p, double x, double y) {
  if (p.arc) return p.center.z;
  const double len2 = (p.b.x - p.a.x) * (p.b.x - p.a.x) + (p.b.y - p.a.y) * (p.b.y - p.a.y);
  if (len2 < kEps * kEps) return p.a.z;
  const double t = ((x - p.a.x) * (p.b.x - p.a.x) + (y - p.a.y) * (p.b.y - p.a.y)) / len2;
  return p.a.z + t * (p.b.z - p.a.z);
}

// Parameters of the crossings of a straight piece with a circle.
std::vector<double> LineCircle(const Piece& s, const Piece& c) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, fx = s.a.x - c.center.x, fy = s.a.y - c.center.y;
  const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - c.radius * c.radius;
  if (A < kEps * kEps) return {};
  const double disc = B * B - 4 * A * C;
  if (disc < -kEps * A) return {};
  if (disc <= kEps * A) return {-B / (2 * A)};
  const double root = std::sqrt(disc);
  return {(-B - root) / (2 * A), (-B + root) / (2 * A)};
}

void Cross(const Piece& p, const Piece& q, std::vector<NcGePoint3d>& out) {
  auto add = [&](double x, double y) { out.emplace_back(x, y, ZAt(p, x, y)); };
  if (!p.arc && !q.arc) {
    const double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
    const double denom = rx * sy - ry * sx;
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (scale < kEps || std::fabs(denom) <= 1e-12 * scale) return;
    const double wx = q.a.x - p.a.x, wy = q.a.y - p.a.y;
    const double t = (wx * sy - wy * sx) / denom, u = (wx * ry - wy * rx) / denom;
    const double tt = kEps / std::sqrt(rx * rx + ry * ry), tu = kEps / std::sqrt(sx * sx + sy * sy);
    if (!OnStraight(p, t, tt) || !OnStraight(q, u, tu)) return;
    add(p.a.x + t * rx, p.a.y + t * ry);
    return;
  }
  if (p.arc != q.arc) {
    const Piece& s = p.arc ? q : p;
    const Piece& c = p.arc ? p : q;
    const double len = std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    for (double t : LineCircle(s, c)) {
      if (!OnStraight(s, t, kEps / len)) continue;
      const double x = s.a.x + t * (s.b.x - s.a.x), y = s.a.y + t * (s.b.y - s.a.y);
      if (OnArc(c, x, y)) add(x, y);
    }
    return;
  }
  const double dx = q.center.x - p.center.x, dy = q.center.y - p.center.y, d = std::hypot(dx, dy);
  if (d < kEps || d > p.radius + q.radius + kEps || d < std::fabs(p.radius - q.radius) - kEps) return;
  const double along = (d * d + p.radius * p.radius - q.radius * q.radius) / (2 * d);
  const double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
  const double mx = p.center.x + along * dx / d, my = p.center.y + along * dy / d;
  const double cand[2][2] = {{mx - h * dy / d, my + h * dx / d}, {mx + h * dy / d, my - h * dx / d}};
  for (int k = 0; k < (h < kEps ? 1 : 2); ++k)
    if (OnArc(p, cand[k][0], cand[k][1]) && OnArc(q, cand[k][0], cand[k][1])) add(cand[k][0], cand[k][1]);
}

}  // namespace

Nc::ErrorStatus NcDbEntity::intersectWith(const NcDbEntity* ent, NcDb::Intersect intType,
                                          std::vector<NcGePoint3d>& points) const {
  if (!ent) return Nc::eInvalidInput;
  if (intType != NcDb::kOnBothOperands) return Nc::eNotImplementedYet;
  const auto mine = PiecesOf(this), theirs = PiecesOf(ent);
  if (!mine || !theirs) return Nc::eNotApplicable;
  std::vector<NcGePoint3d> found;
  for (const Piece& p : *mine)
    for (const Piece& q : *theirs) Cross(p, q, found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const bool seen = std::any_of(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(i), [&](const NcGePoint3d& o) {
      return std::hypot(o.x - found[i].x, o.y - found[i].y) <= kEps;
    });
    if (!seen) points.push_back(found[i]);
  }
  return Nc::eOk;
}
