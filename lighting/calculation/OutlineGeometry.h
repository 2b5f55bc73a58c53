#pragma once
// The outline geometry of rooms and calculation zones: area and length of a curve, the vertices of a 2D
// polyline in a turned frame, the chord of an outline along a horizontal line, and the grid of a uniform
// layout (rows, elements per row, pitches and edge distances) over an outline.

#include <vector>

#include "elements/receivers/LightingServices.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// The area and the length of a closed curve; square metres and metres in millimetre drawings, drawing units
// otherwise. False (both 0) when the entity is no curve.
bool GetCurveAreaAndLength(NcDbObjectId curve, double& area, double& length);
// The vertices of a lightweight polyline turned about the origin by -angle (radians); a closed polyline
// repeats its first vertex at the end. Empty when the entity is no lightweight polyline.
std::vector<NcGePoint3d> GetPlineVertList(NcDbObjectId pline, double angle);
// The extent of the outline along the horizontal line at y: the smallest and the largest x where its edges
// meet the line. False (both untouched) when the line misses the outline.
bool GetOutlineChord(const std::vector<NcGePoint3d>& vertices, double y, double& xmin, double& xmax);
// The extents of a vertex list in x and y; false when it is empty.
bool GetVertListExtents(const std::vector<NcGePoint3d>& vertices, NcGePoint3d& lower, NcGePoint3d& upper);

// The grid of a uniform layout of total elements over the outline (its vertices in the row frame): with
// rowsMode 0 the rows are computed, with 1 they are given in rows. Lengths come back in metres: divided
// by 1000 when millimetres is set. False for an empty outline, no elements or 0 given rows.
bool CalcLumGrid(const std::vector<NcGePoint3d>& vertices, int total, int rowsMode, bool millimetres, LumGrid& grid);
