#pragma once
// The geometry of room and calculation-zone outlines (closed 2D polylines) for lighting: floor area and
// perimeter, the vertex chain turned to the direction of luminaire rows, its lowest and highest vertex,
// where a horizontal line enters and leaves it, and the uniform layout of luminaires in rows across it.
// A vertex chain holds the vertices in drawing units, a closed outline repeating its first vertex at the
// end, so consecutive points always form the outline's segments.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

using VertList = std::vector<NcGePoint3d>;

// Floor area and length of the polyline (m² and m in a millimetre drawing, drawing units otherwise). False,
// both 0, when the entity is no 2D polyline.
bool GetCurveAreaAndLength(NcDbObjectId outline, double& area, double& length);
// The vertices turned about the origin by -angle (radians), so a row running at that angle in the drawing
// runs along X. Empty when the entity is no 2D polyline.
VertList GetPlineVertList(NcDbObjectId outline, double angle);
// The lowest and the highest vertex; on equal y the earlier one stays. Untouched for an empty chain.
void GetVertListYRange(const VertList& vertices, NcGePoint3d& lowest, NcGePoint3d& highest);
// Where the horizontal line at y enters (x1) and leaves (x2) the outline; both keep their values when the
// line meets no segment.
void GetVertListXRangeAtY(const VertList& vertices, double y, double& x1, double& x2);
// The uniform layout of count luminaires in rows along X over a turned chain: with rowsMode 0 the rows are
// chosen here, with 1 they are given in rows. Distances in metres (divided by 1000 in a millimetre drawing):
// rowDist between rows, rowMargin of the outer rows from the outline, step between luminaires in a row,
// stepMargin of the end ones. False, the outputs untouched, for an empty chain, no luminaires or no given
// rows.
bool CalcLumGrid(const VertList& vertices, int count, int unused, int rowsMode, int& rows, int& perRow,
                 double& rowDist, double& rowMargin, double& step, double& stepMargin);
