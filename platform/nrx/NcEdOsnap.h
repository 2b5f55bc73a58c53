#pragma once
// The host offers here: running object snaps (OSMODE), which move a point given to a command onto the
// nearest snap point of the drawing. Our stand-in: only points handed to a command by ncedCommand are
// snapped (typed and script points are taken as given); endpoints (1), midpoints (2), centres (4), nodes (8)
// and insertion points (64) of lines, polylines, circles, arcs, points and block references count.

#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class NcDbDatabase;
class NcDbEntity;

namespace nced {

// The modes, as OSMODE's bits give them.
constexpr int kSnapEnd = 1, kSnapMid = 2, kSnapCen = 4, kSnapNode = 8, kSnapIns = 64;

// One snap point and the mode that found it.
struct SnapPoint {
  NcGePoint3d point;
  int mode = 0;
};

// The running modes of db (0 when none is on or they are suspended).
int runningSnapModes(const NcDbDatabase* db);
// The snap points the modes find on the entity.
void snapPointsOf(const NcDbEntity* ent, int modes, std::vector<SnapPoint>& out);

// Moves p onto the nearest snap point the running modes of db find within the pick aperture; false when
// the modes are off or no snap point is near.
bool applyRunningSnap(NcDbDatabase* db, ads_point p);

}  // namespace nced
