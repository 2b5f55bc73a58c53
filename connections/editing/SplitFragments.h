#pragma once
// Spreading of overlapping connections: one crossed segment of each is shifted so that its crossings with a
// spreading segment lie evenly along it.

#include <vector>

#include "platform/nrx/NcGe.h"

// The segment m-1 .. m of the points that the secant line s1-s2 picks (the first segment it crosses, then
// the first segment whose box holds that crossing and which the spreading line through q1-q2 cuts) is
// moved so that the cut lies at q1 + offset; the draw points, when given, move with their vertices. The
// answer is m with the move made, or 0 when the secant or the spreading line misses.
int SpreadCrossedSegment(std::vector<NcGePoint3d>& points, std::vector<NcGePoint3d>* drawPoints,
                         const NcGePoint3d& s1, const NcGePoint3d& s2, const NcGePoint3d& q1,
                         const NcGePoint3d& q2, const NcGeVector3d& offset, NcGeVector3d& move);

// Command: select connections, give the secant line and the spreading segment.
void SplitLepFragments();
