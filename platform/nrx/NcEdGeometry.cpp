#include "platform/nrx/NcEdGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelectionIndex.h"

namespace nced {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEps = 1e-9;

Vec2 sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double len(Vec2 a) { return std::hypot(a.x, a.y); }
Vec2 xy(const NcGePoint3d& p) { return {p.x, p.y}; }

double norm(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

bool onArc(const Piece& p, double angle) {
  double span = p.a1 - p.a0;
  if (span >= kTwoPi - 1e-12) return true;
  return norm(angle - p.a0) <= norm(span) + 1e-12;
}

Vec2 arcPoint(const Piece& p, double angle) { return {p.c.x + p.r * std::cos(angle), p.c.y + p.r * std::sin(angle)}; }

Piece segment(Vec2 a, Vec2 b) {
  Piece p;
  p.a = a, p.b = b;
  return p;
}

Piece arcPiece(Vec2 c, double r, double a0, double a1) {
  Piece p;
  p.arc = true;
  p.c = c, p.r = r, p.a0 = a0, p.a1 = a1;
  return p;
}

// The arc of a polyline segment with a bulge, from p to q.
Piece bulgeArc(Vec2 p, Vec2 q, double bulge) {
  Vec2 d = sub(q, p);
  double chord = len(d);
  Vec2 n{-d.y / chord, d.x / chord};
  double k = (chord / 2) * (1 - bulge * bulge) / (2 * bulge);
  Vec2 c{(p.x + q.x) / 2 + n.x * k, (p.y + q.y) / 2 + n.y * k};
  double r = len(sub(p, c));
  double ap = std::atan2(p.y - c.y, p.x - c.x), aq = std::atan2(q.y - c.y, q.x - c.x);
  return bulge > 0 ? arcPiece(c, r, ap, ap + norm(aq - ap)) : arcPiece(c, r, aq, aq + norm(ap - aq));
}

double segmentDistance(Vec2 a, Vec2 b, Vec2 p) {
  Vec2 ab = sub(b, a);
  double l2 = dot(ab, ab);
  double t = l2 > 0 ? std::clamp(dot(sub(p, a), ab) / l2, 0.0, 1.0) : 0.0;
  return len(sub(p, {a.x + ab.x * t, a.y + ab.y * t}));
}

bool onSegment(Vec2 a, Vec2 b, Vec2 p) { return segmentDistance(a, b, p) <= kEps; }

bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  Vec2 r = sub(b, a), s = sub(d, c);
  double den = cross(r, s);
  if (std::fabs(den) < 1e-15) {
    // Parallel (or degenerate): they meet only where an end lies on the other.
    return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
  }
  double t = cross(sub(c, a), s) / den, u = cross(sub(c, a), r) / den;
  return t >= -kEps && t <= 1 + kEps && u >= -kEps && u <= 1 + kEps;
}

bool segmentMeetsArc(Vec2 a, Vec2 b, const Piece& arc) {
  Vec2 d = sub(b, a), f = sub(a, arc.c);
  double A = dot(d, d), B = 2 * dot(f, d), C = dot(f, f) - arc.r * arc.r;
  if (A < 1e-30) return std::fabs(len(f) - arc.r) <= kEps && onArc(arc, std::atan2(f.y, f.x));
  double disc = B * B - 4 * A * C;
  if (disc < 0) return false;
  double sq = std::sqrt(disc);
  for (double t : {(-B - sq) / (2 * A), (-B + sq) / (2 * A)}) {
    if (t < -kEps || t > 1 + kEps) continue;
    Vec2 p{a.x + d.x * t, a.y + d.y * t};
    if (onArc(arc, std::atan2(p.y - arc.c.y, p.x - arc.c.x))) return true;
  }
  return false;
}

bool pieceMeetsSegment(const Piece& piece, Vec2 p, Vec2 q) {
  return piece.arc ? segmentMeetsArc(p, q, piece) : segmentsMeet(piece.a, piece.b, p, q);
}

Vec2 firstPoint(const Piece& p) { return p.arc ? arcPoint(p, p.a0) : p.a; }

void addExtents(std::vector<Piece>& out, const NcDbEntity* ent) {
  NcDbExtents ext;
  if (ent->getGeomExtents(ext) != Nc::eOk || !ext.isValid()) return;
  auto r = rectangle(xy(ext.minPoint()), xy(ext.maxPoint()));
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back(segment(r[i], r[(i + 1) % r.size()]));
}

}  // namespace

Box::Box() : x0(HUGE_VAL), y0(HUGE_VAL), x1(-HUGE_VAL), y1(-HUGE_VAL) {}

void Box::add(Vec2 p, double r) {
  x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r), x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
}

double Box::span() const { return std::max(x1 - x0, y1 - y0); }

Box boxOf(const std::vector<Piece>& outline) {
  Box box;
  for (const Piece& p : outline) {
    if (p.arc) {
      box.add(p.c, p.r);
    } else {
      box.add(p.a);
      box.add(p.b);
    }
  }
  return box;
}

Box boxOf(const std::vector<Vec2>& points) {
  Box box;
  for (Vec2 p : points) box.add(p);
  return box;
}

// The tests' tolerances grow with the lengths of the segments they compare: the margin grows with both spans.
bool farApart(const Box& a, const Box& b) {
  const double margin = 1e-6 * (1 + std::fabs(a.span()) + std::fabs(b.span()));
  return a.x0 > b.x1 + margin || b.x0 > a.x1 + margin || a.y0 > b.y1 + margin || b.y0 > a.y1 + margin;
}

std::vector<Vec2> rectangle(Vec2 p, Vec2 q) {
  double x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<Piece> outlineOf(const NcDbEntity* ent) {
  std::vector<Piece> out;
  if (auto* line = NcDbLine::cast(ent)) {
    out.push_back(segment(xy(line->startPoint()), xy(line->endPoint())));
  } else if (auto* circle = NcDbCircle::cast(ent)) {
    out.push_back(arcPiece(xy(circle->center()), circle->radius(), 0, kTwoPi));
  } else if (auto* arc = NcDbArc::cast(ent)) {
    double a0 = arc->startAngle(), a1 = arc->endAngle();
    out.push_back(arcPiece(xy(arc->center()), arc->radius(), a0, a0 + norm(a1 - a0)));
  } else if (auto* pl = NcDbPolyline::cast(ent)) {
    unsigned n = pl->numVerts();
    unsigned last = pl->isClosed() ? n : (n ? n - 1 : 0);
    for (unsigned i = 0; i < last; ++i) {
      NcGePoint2d p, q;
      double bulge = 0;
      pl->getPointAt(i, p);
      pl->getPointAt((i + 1) % n, q);
      pl->getBulgeAt(i, bulge);
      Vec2 a{p.x, p.y}, b{q.x, q.y};
      if (std::fabs(bulge) > 1e-12 && len(sub(a, b)) > 0) out.push_back(bulgeArc(a, b, bulge));
      else out.push_back(segment(a, b));
    }
    if (n == 1) {
      NcGePoint2d p;
      pl->getPointAt(0u, p);
      out.push_back(segment({p.x, p.y}, {p.x, p.y}));
    }
  } else if (auto* point = NcDbPoint::cast(ent)) {
    out.push_back(segment(xy(point->position()), xy(point->position())));
  } else {
    addExtents(out, ent);
  }
  return out;
}

double distanceTo(const std::vector<Piece>& outline, Vec2 p) {
  double best = INFINITY;
  for (const Piece& piece : outline) {
    double d;
    if (!piece.arc) {
      d = segmentDistance(piece.a, piece.b, p);
    } else if (onArc(piece, std::atan2(p.y - piece.c.y, p.x - piece.c.x))) {
      d = std::fabs(len(sub(p, piece.c)) - piece.r);
    } else {
      d = std::min(len(sub(p, arcPoint(piece, piece.a0))), len(sub(p, arcPoint(piece, piece.a1))));
    }
    best = std::min(best, d);
  }
  return best;
}

bool crossesSegment(const std::vector<Piece>& outline, Vec2 p, Vec2 q) {
  return std::any_of(outline.begin(), outline.end(), [&](const Piece& piece) { return pieceMeetsSegment(piece, p, q); });
}

bool polygonContains(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  }
  return in;
}

namespace {
bool outlineFarFrom(const std::vector<Piece>& outline, const std::vector<Vec2>& points) {
  return farApart(boxOf(outline), boxOf(points));
}

bool crossesBoundary(const std::vector<Piece>& outline, const std::vector<Vec2>& poly) {
  for (std::size_t i = 0; i < poly.size(); ++i)
    if (crossesSegment(outline, poly[i], poly[(i + 1) % poly.size()])) return true;
  return false;
}
}  // namespace

bool insidePolygon(const std::vector<Piece>& outline, const std::vector<Vec2>& poly) {
  if (outline.empty() || poly.size() < 3 || outlineFarFrom(outline, poly)) return false;
  return !crossesBoundary(outline, poly) && polygonContains(poly, firstPoint(outline.front()));
}

bool crossingPolygon(const std::vector<Piece>& outline, const std::vector<Vec2>& poly) {
  if (outline.empty() || poly.size() < 3 || outlineFarFrom(outline, poly)) return false;
  return crossesBoundary(outline, poly) || polygonContains(poly, firstPoint(outline.front()));
}

bool meetsFence(const std::vector<Piece>& outline, const std::vector<Vec2>& fence) {
  if (outline.empty() || outlineFarFrom(outline, fence)) return false;
  for (std::size_t i = 0; i + 1 < fence.size(); ++i)
    if (crossesSegment(outline, fence[i], fence[i + 1])) return true;
  return false;
}

}  // namespace nced
