#pragma once
// Running connections around an element: two doubled vertices where two lines cross a connection, the inner
// vertex of each pair moved to the line's start (a corner of the detour). The lines are drawn by hand or
// are the gauge lines round a picked element's outline.

#include "platform/nrx/NcDbObjectId.h"

class NcDbLine;

void RoundBarrier();
void RoundBarrierByHand();
void RoundBarrierByAvtom();

// For each pair of doubled vertices (i-1, i) and (i+1, i+2) of a connection object or a lightweight, 2D or
// 3D polyline: vertex i or i+1 lying on one of the lines becomes that line's start point.
void RouteLepRoundBarrier(const ads_name elem, const NcDbLine* k0, const NcDbLine* k1);
