#include "platform/nrx/NcEdOsnap.h"

#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

constexpr int kEnd = 1, kMid = 2, kCen = 4, kNode = 8, kIns = 64;

void snapPointsOf(const NcDbEntity* ent, int modes, std::vector<NcGePoint3d>& out) {
  auto pair = [&](const NcGePoint3d& a, const NcGePoint3d& b) {
    if (modes & kEnd) out.push_back(a), out.push_back(b);
    if (modes & kMid) out.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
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
    if (modes & kCen) out.push_back(arc->center());
  } else if (auto* circle = NcDbCircle::cast(ent)) {
    if (modes & kCen) out.push_back(circle->center());
  } else if (auto* point = NcDbPoint::cast(ent)) {
    if (modes & kNode) out.push_back(point->position());
  } else if (auto* ref = NcDbBlockReference::cast(ent)) {
    if (modes & kIns) out.push_back(ref->position());
  }
}

}  // namespace

namespace nced {

bool applyRunningSnap(NcDbDatabase* db, ads_point p) {
  if (!db) return false;
  const int modes = db->osmode();
  // Bit 16384 suspends the running snaps.
  if ((modes & (kEnd | kMid | kCen | kNode | kIns)) == 0 || (modes & 16384)) return false;
  double best = pickAperture();
  bool found = false;
  NcGePoint3d given(p[0], p[1], p[2]), snapped;
  for (NcDbObjectId id : spaceEntities(db)) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (!ent) continue;
    std::vector<NcGePoint3d> candidates;
    snapPointsOf(ent.object(), modes, candidates);
    for (const NcGePoint3d& c : candidates) {
      double d = c.distanceTo(given);
      if (d <= best) best = d, snapped = c, found = true;
    }
  }
  if (!found) return false;
  p[0] = snapped.x, p[1] = snapped.y, p[2] = snapped.z;
  return true;
}

}  // namespace nced
