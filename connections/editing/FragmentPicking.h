#pragma once
// The inputs by which the editing commands point at fragments of connections: a window of points (a fragment
// is taken when its start vertex lies strictly inside) or a secant line (a fragment is taken when the line
// crosses it), and the crossing of a secant line with one connection.

#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class NcDbLine;

// The two corners of a window of points (a rectangle from the first); false when either input gives no
// point (cancel or an empty answer).
bool GetPointsWindow(NcGePoint3d& first, NcGePoint3d& second);

// The crossing line from two picked points (a rubber band from the first): a new line in no drawing, owned
// by the caller; null when either point is cancelled or left empty.
NcDbLine* GetLepSecantLine();

// Where the secant line crosses the connection: 1 with the point when it crosses exactly once (a connection
// object: its first crossed fragment only), -1 the entity does not open, -3 no crossing, -4 more than one;
// each failure prints its message.
int LineCrossLep(const ads_name conn, const NcDbLine* secant, NcGePoint3d& crossing);

// The picking rule over vertices 0 .. n-1: window — the vertices strictly inside the window; secant — the
// indices whose closed box of vertex i and vertex i+1 (x, y and z; the last vertex alone) holds the crossing
// point and whose fragment it lies on, so a fragment that was not crossed is never taken. A crossing exactly
// on a vertex picks the fragments on both sides.
std::vector<int> PickVerticesInWindow(const std::vector<NcGePoint3d>& vertices, const NcGePoint3d& c1,
                                      const NcGePoint3d& c2);
std::vector<int> PickFragmentsAtCrossing(const std::vector<NcGePoint3d>& vertices, const NcGePoint3d& crossing);
