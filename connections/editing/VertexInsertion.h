#pragma once
// New vertices in connections where a line drawn by the user crosses them: one vertex, or two coincident
// ones that later commands pull apart. Connection objects, lightweight polylines, 2D and 3D polylines.

#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"

// count vertices at X: in a connection object into every fragment X lies on, each new vertex with the
// fragment's vertex data (so the fragment between two new ones has length 0); in a polyline into the first
// segment that holds X, or at the end of a closed one when X lies on its closing segment. 1 done (also for
// a polyline without such a segment and for other entities), -1 the entity does not open, -4 after the
// message "Невозможно добавить точки" when no fragment of a connection object holds X.
int AddLepVertexAtPoint(int count, const ads_name elem, const NcGePoint3d& x);

// The secant loop of both commands over the selected elements and labels, until the line is cancelled.
void AddVertexBySecant(int count);
void AddVertexToConnection();
void Add2VertexToConnection();
