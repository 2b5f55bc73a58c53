#include "platform/nrx/NcEdOsnap.h"

#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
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
