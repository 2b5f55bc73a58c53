#pragma once
// The host offers here: running object snaps (OSMODE), which move a point given to a command onto the
// nearest snap point of the drawing. Our stand-in: only points handed to a command by ncedCommand are
// snapped (typed and script points are taken as given); endpoints (1), midpoints (2), centres (4), nodes (8)
// and insertion points (64) of lines, polylines, circles, arcs, points and block references count; a person's
// pick in the window also snaps to intersections (32), perpendiculars (128) and nearest points (512), and to
// the snap points of a block reference's own entities, placed as the reference places them.

#include <optional>
#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbDatabase;
class NcDbEntity;

namespace nced {

// The modes, as OSMODE's bits give them; bit 16384 suspends them all (F3).
constexpr int kSnapEnd = 1, kSnapMid = 2, kSnapCen = 4, kSnapNode = 8, kSnapInt = 32, kSnapIns = 64, kSnapPerp = 128,
              kSnapNear = 512, kSnapSuspended = 16384;
// What a new drawing, and a drawing whose header sets none, snaps to.
constexpr int kDefaultSnapModes = kSnapEnd | kSnapMid | kSnapCen | kSnapNode | kSnapInt | kSnapIns | kSnapPerp | kSnapNear;

// One snap point and the mode that found it.
struct SnapPoint {
  NcGePoint3d point;
  int mode = 0;
};

// The running modes of db (0 when none is on or they are suspended).
int runningSnapModes(const NcDbDatabase* db);
// The snap points the modes find on the entity.
void snapPointsOf(const NcDbEntity* ent, int modes, std::vector<SnapPoint>& out);

// The modes a point picked by a person snaps with: all the running ones, intersection, perpendicular and
// nearest included (0 when none is on or they are suspended).
int pickSnapModes(const NcDbDatabase* db);
// The snap point for a pick at `at` among the entities, within radius: the nearest of the points the modes
// find (perpendicular from base, when given), a point on an entity (nearest) only when no other is near.
std::optional<SnapPoint> snapAt(const std::vector<const NcDbEntity*>& ents, int modes, const NcGePoint3d& at,
                                double radius, const NcGePoint3d* base);

// Moves p onto the nearest snap point the running modes of db find within the pick aperture; false when
// the modes are off or no snap point is near.
bool applyRunningSnap(NcDbDatabase* db, ads_point p);

}  // namespace nced
