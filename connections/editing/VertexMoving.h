#pragma once
// Moving the vertices of connection objects and lightweight polylines that the user encloses in windows:
// all onto one point, or each onto a target line along a direction, horizontally, vertically or
// perpendicularly.

#include <optional>

#include "platform/nrx/NcGe.h"

class NcDbEntity;

// Where a vertex goes onto the target line a-b: direction 0 along d, 1 horizontally, 2 vertically (the lines
// extended without end), 3 the foot of the perpendicular on the segment; none when parallel or off the
// segment.
std::optional<NcGePoint3d> VertexTargetOnLine(const NcGePoint3d& v, int direction, const NcGeVector3d& d,
                                              const NcGePoint3d& a, const NcGePoint3d& b);

// Every vertex strictly inside the window becomes T (a connection object's draw point follows; its leads
// stay).
void MoveVertsToPoint(NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2, const NcGePoint3d& t);
// Every vertex strictly inside the window goes onto the line; a connection object's end that moves takes
// its six lead points along.
void MoveVertsToLine(NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2, int direction,
                     const NcGeVector3d& d, const NcGePoint3d& a, const NcGePoint3d& b);

// The command: the mode dialog, the selection, the target and one window after the other.
void MoveVertex();
