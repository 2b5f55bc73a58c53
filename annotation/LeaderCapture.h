#pragma once
// The elements a leader object points at: the scheme and supporting elements (and their labels) that its
// capture tick meets, or an additional capture polyline that the tick touches.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcDbMLeader;
class ZT_Leader;

// One captured entry of a multileader: the element or label, and where its line's capture element first met
// it (the line's arrow point when it was taken without a test).
struct LeaderEntry {
  NcDbObjectId id;
  NcGePoint3d point;
};

// The captured entries in capture order, an element and its label kept once (the one found first). Unless
// noZoom, the view is zoomed to each search window and restored at the end. Answers 0.
int CaptureLeaderObjectElems(const ZT_Leader* leader, int noZoom, NcDbObjectIdArray& captured);
// The entity an entity's KVE_WHAT 330 names (for a label, the element it labels); null when none.
NcDbObjectId WhatElement(NcDbObjectId id);
// Whether a found entry is one already kept: the same entity, the element of a kept label, or a label of a
// kept element.
bool IsSameLeaderEntry(NcDbObjectId found, NcDbObjectId kept);
// The entries under every leader line of the multileader (open for write by the caller), line by line, an
// element and its label kept once with the point of the first line that found it. Capture modes: 0 crossing
// with a test, 1 window without one; zoom modes: 0 zoom to each window, 2 set the view to it, 1 leave the view.
std::vector<LeaderEntry> CaptureMLeaderElems(const NcDbMLeader* mleader, double captureSize, int captureMode,
                                             int zoomMode);
