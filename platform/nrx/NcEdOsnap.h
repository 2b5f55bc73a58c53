#pragma once
// The host offers here: running object snaps (OSMODE), which move a point given to a command onto the
// nearest snap point of the drawing. Our stand-in: only points handed to a command by ncedCommand are
// snapped (typed and script points are taken as given); endpoints (1), midpoints (2), centres (4), nodes (8)
// and insertion points (64) of lines, polylines, circles, arcs, points and block references count.

#include "platform/nrx/Resbuf.h"

class NcDbDatabase;

namespace nced {

// Moves p onto the nearest snap point the running modes of db find within the pick aperture; false when
// the modes are off or no snap point is near.
bool applyRunningSnap(NcDbDatabase* db, ads_point p);

}  // namespace nced
