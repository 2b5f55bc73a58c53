#pragma once
// The graphic-contact zone of an element: where a connection's point must lie to touch it. The element's
// KVE_CONDITION gives the mode (74) and the radius (40, at least 0.1).

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class CElemRecordSet;

// True when one of the points lies in the element's zone. Mode 0: a circle of the radius round the point
// meets the element's geometry (a block reference's: its definition's, in block coordinates); 1: the point lies within twice the radius of a block reference's insertion
// point (of the middle of the extents for other entities); 2: within twice the radius of the middle of the
// extents; distances in space. A connection without a mode of its own touches nothing; false when the element does not open.
bool IsElemInLepCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem);
// The same with the element's records read through a set of them opened already.
bool IsElemInLepCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem, CElemRecordSet& recs);
