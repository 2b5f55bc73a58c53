#pragma once
// The elements a leader object points at: the scheme and supporting elements (and their labels) that its
// capture tick meets, or an additional capture polyline that the tick touches.

#include "platform/nrx/NcDbObjectId.h"

class ZT_Leader;

// The captured entries in capture order, an element and its label kept once (the one found first). Unless
// noZoom, the view is zoomed to each search window and restored at the end. Answers 0.
int CaptureLeaderObjectElems(const ZT_Leader* leader, int noZoom, NcDbObjectIdArray& captured);
// Whether a found entry is one already kept: the same entity, the element of a kept label, or a label of a
// kept element.
bool IsSameLeaderEntry(NcDbObjectId found, NcDbObjectId kept);
