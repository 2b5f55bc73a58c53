#include "platform/nrx/NcEdOsnap.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdGeometry.h"
#include "platform/nrx/NcEdSelection.h"

namespace nced {

void snapPointsOf(const NcDbEntity* ent, int modes, std::vector<SnapPoint>& out) {
  auto pair = [&](const NcGePoint3d& a, const NcGePoint3d& b) {
    if (modes & kSnapEnd) out.push_back({a, kSnapEnd}), out.push_back({b, kSnapEnd});
    if (modes & kSnapMid) out.push_back({NcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2), kSnapMid});
  };
  if (auto* line = NcDbLine::cast(ent)) {
    pair(line->startPoint(), line->endPoint());
  } else if (auto* pl = NcDbPolyline::cast(ent)) {
    const unsigned n = pl->numVerts();
    for (unsigned i = 0; i + 1 < n; ++i) {
      NcGePoint3d a, b;
      pl->getPointAt(i, a);
      pl->getPointAt(i + 1, b);
      pair(a, b);
    }
  } else if (auto* arc = NcDbArc::cast(ent)) {
    if (modes & kSnapCen) out.push_back({arc->center(), kSnapCen});
  } else if (auto* circle = NcDbCircle::cast(ent)) {
    if (modes & kSnapCen) out.push_back({circle->center(), kSnapCen});
  } else if (auto* point = NcDbPoint::cast(ent)) {
    if (modes & kSnapNode) out.push_back({point->position(), kSnapNode});
  } else if (auto* ref = NcDbBlockReference::cast(ent)) {
    if (modes & kSnapIns) out.push_back({ref->position(), kSnapIns});
  }
}

int runningSnapModes(const NcDbDatabase* db) {
  if (!db) return 0;
  const int modes = db->osmode();
  // Bit 16384 suspends the running snaps.
  if (modes & 16384) return 0;
  return modes & (kSnapEnd | kSnapMid | kSnapCen | kSnapNode | kSnapIns);
}

int pickSnapModes(const NcDbDatabase* db) {
  if (!db) return 0;
  const int modes = db->osmode();
  if (modes & kSnapSuspended) return 0;
  return modes & kDefaultSnapModes;
}

namespace {

Vec2 closestOn(const Piece& p, Vec2 q) {
  if (p.arc) {
    double a = std::atan2(q.y - p.c.y, q.x - p.c.x);
    const double span = p.a1 - p.a0;
    auto inside = [&](double t) { return std::fmod(std::fmod(t - p.a0, 2 * std::numbers::pi) + 2 * std::numbers::pi, 2 * std::numbers::pi) <= span + 1e-12; };
    if (!inside(a)) {
      const Vec2 s{p.c.x + p.r * std::cos(p.a0), p.c.y + p.r * std::sin(p.a0)};
      const Vec2 e{p.c.x + p.r * std::cos(p.a1), p.c.y + p.r * std::sin(p.a1)};
      return std::hypot(s.x - q.x, s.y - q.y) <= std::hypot(e.x - q.x, e.y - q.y) ? s : e;
    }
    return {p.c.x + p.r * std::cos(a), p.c.y + p.r * std::sin(a)};
  }
  const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, l2 = dx * dx + dy * dy;
  if (l2 == 0) return p.a;
  const double t = std::clamp(((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / l2, 0.0, 1.0);
  return {p.a.x + t * dx, p.a.y + t * dy};
}

// The foot of the perpendicular from base onto the piece, when it falls on the piece.
std::optional<Vec2> footOn(const Piece& p, Vec2 base) {
  if (p.arc) {
    const double d = std::hypot(base.x - p.c.x, base.y - p.c.y);
    if (d == 0) return std::nullopt;
    const Vec2 f{p.c.x + (base.x - p.c.x) * p.r / d, p.c.y + (base.y - p.c.y) * p.r / d};
    const Vec2 c = closestOn(p, f);
    if (std::hypot(c.x - f.x, c.y - f.y) > 1e-9) return std::nullopt;
    return f;
  }
  const double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, l2 = dx * dx + dy * dy;
  if (l2 == 0) return std::nullopt;
  const double t = ((base.x - p.a.x) * dx + (base.y - p.a.y) * dy) / l2;
  if (t < 0 || t > 1) return std::nullopt;
  return Vec2{p.a.x + t * dx, p.a.y + t * dy};
}

// What a block reference shows: the snap points of the block's own entities (the ends and middles of its
// lines, the centres of its circles, ...), placed as the reference places them, as a person's pick snaps into
// blocks; the blocks inside it give their insertion points.
void shownSnapPoints(const NcDbBlockReference* ref, int modes, std::vector<SnapPoint>& out) {
  NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
  if (!block) return;
  const NcGeMatrix3d place = ref->blockTransform();
  const std::size_t first = out.size();
  for (NcDbObjectId id : block->entityIds()) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (ent && !NcDbAttributeDefinition::cast(ent.object())) snapPointsOf(ent.object(), modes, out);
  }
  for (std::size_t i = first; i < out.size(); ++i) out[i].point = place * out[i].point;
}

}  // namespace

std::optional<SnapPoint> snapAt(const std::vector<const NcDbEntity*>& ents, int modes, const NcGePoint3d& at,
                                double radius, const NcGePoint3d* base) {
  std::optional<SnapPoint> best, nearest;
  double bestDistance = radius, nearestDistance = radius;
  auto offer = [&](const NcGePoint3d& p, int mode) {
    const double d = std::hypot(p.x - at.x, p.y - at.y);
    if (mode == kSnapNear) {
      if (d <= nearestDistance) nearestDistance = d, nearest = SnapPoint{p, mode};
    } else if (d <= bestDistance) {
      bestDistance = d, best = SnapPoint{p, mode};
    }
  };
  std::vector<SnapPoint> points;
  for (const NcDbEntity* ent : ents) {
    points.clear();
    snapPointsOf(ent, modes, points);
    if (auto* ref = NcDbBlockReference::cast(ent)) shownSnapPoints(ref, modes, points);
    for (const SnapPoint& s : points) offer(s.point, s.mode);
    if (!(modes & (kSnapNear | kSnapPerp))) continue;
    for (const Piece& piece : outlineOf(ent)) {
      if (modes & kSnapNear) {
        const Vec2 c = closestOn(piece, {at.x, at.y});
        offer({c.x, c.y, 0}, kSnapNear);
      }
      if ((modes & kSnapPerp) && base)
        if (auto f = footOn(piece, {base->x, base->y})) offer({f->x, f->y, 0}, kSnapPerp);
    }
  }
  if (modes & kSnapInt) {
    std::vector<NcGePoint3d> crossings;
    for (std::size_t i = 0; i < ents.size(); ++i)
      for (std::size_t j = i + 1; j < ents.size(); ++j) {
        crossings.clear();
        ents[i]->intersectWith(ents[j], NcDb::kOnBothOperands, crossings);
        for (const NcGePoint3d& c : crossings) offer(c, kSnapInt);
      }
  }
  return best ? best : nearest;
}

bool applyRunningSnap(NcDbDatabase* db, ads_point p) {
  const int modes = runningSnapModes(db);
  if (modes == 0) return false;
  double best = pickAperture();
  bool found = false;
  NcGePoint3d given(p[0], p[1], p[2]), snapped;
  for (NcDbObjectId id : spaceEntities(db)) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (!ent) continue;
    std::vector<SnapPoint> candidates;
    snapPointsOf(ent.object(), modes, candidates);
    for (const SnapPoint& c : candidates) {
      double d = c.point.distanceTo(given);
      if (d <= best) best = d, snapped = c.point, found = true;
    }
  }
  if (!found) return false;
  p[0] = snapped.x, p[1] = snapped.y, p[2] = snapped.z;
  return true;
}

}  // namespace nced
