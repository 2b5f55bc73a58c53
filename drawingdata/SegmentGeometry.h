#pragma once
// Geometry the drawing objects' snapping and transformation share: the point of a segment nearest to a pick
// seen along the view, and the axes of an object carried through a transformation.

#include "platform/nrx/NcGe.h"

// The point of the segment a-b nearest to the pick, both seen along the view direction (the third row of the
// view transformation; +Z when it has none).
NcGePoint3d ClosestPointSeenAlongView(const NcGePoint3d& a, const NcGePoint3d& b, const NcGePoint3d& pick,
                                      const NcGeMatrix3d& view);
// Transforms the three axes and normalises them; answers how much longer they became together (the scale of
// the object's sizes), 1 for axes of no length.
double TransformAxes(const NcGeMatrix3d& xform, NcGeVector3d& x, NcGeVector3d& y, NcGeVector3d& z);
