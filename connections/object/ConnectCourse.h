#pragma once
// Where another entity crosses a connection, and the command rl: a route drawn across connections whose
// last segment crosses one (and whose first does not) becomes the new beginning of that connection.

#include <vector>

#include "platform/nrx/NcGe.h"

class NcDbEntity;
class ZT_Connect;

// The points where other (a line or the straight segments of a lightweight polyline, projected onto the
// world XY plane) crosses the first counted fragment it crosses, or else the first height-text leader it
// crosses; empty when it crosses neither.
void GetConnectCrossingPoints(const ZT_Connect* conn, const NcDbEntity* other, std::vector<NcGePoint3d>& points);

// Replaces the course of the connection up to crossing (on the first fragment whose coordinate ranges hold
// it) by the route without its last point, then the crossing point; the new vertices are counted, at
// height 0, with no laying texts, the entity's own linetype and colour by layer. The start leads move with
// the first vertex. False (nothing changed) when no fragment holds the crossing.
bool ReplaceConnectCourse(ZT_Connect* conn, const std::vector<NcGePoint3d>& route, const NcGePoint3d& crossing);

// The command rl.
void rl();
