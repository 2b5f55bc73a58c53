#pragma once
// Turning a connection round so that it starts at its other end: a connection object with its per-vertex
// and per-segment lists and its lead points, a lightweight polyline with its bulges and widths.

#include "platform/nrx/NcGe.h"

class ZT_Connect;
class NcDbPolyline;

// The vertices, heights and height-text points in reverse order; segment i takes the data of old segment
// n - 2 - i, the entry after the last segment keeps its own; the start and end lead points exchanged.
void ReverseConnectObject(ZT_Connect& conn);
// The vertices in reverse order; each segment keeps its arc (its bulge negated, since it is run the other
// way) and its widths (start and end exchanged).
void ReversePolyline(NcDbPolyline& pline);
// Strictly inside the axis-aligned window of the two corners, in either order.
bool IsPointInsideWindow(const NcGePoint3d& p, const NcGePoint3d& c1, const NcGePoint3d& c2);
