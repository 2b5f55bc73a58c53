#pragma once
// The two ends of a line or curve as the line groups and the scheme commands ask for them: a connection
// object's first lead point of each end dressing, a host curve's start and end; and the crossing of a block
// reference's definition with a small circle.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class NcDbBlockReference;
class NcDbEntity;

// The point that stands for "no end": (7777777777, 7777777777, 0).
NcGePoint3d UnsetLepPoint();

// end 0 the start, -1 the end: a connection object's first lead point of that end (its end vertex when the
// object has no leads), a curve's start or end point. Read only, so a line on a locked layer keeps its
// ends; anything else, another end value or an entity that does not open gives the unset point.
void GetLepPt(NcGePoint3d& result, NcDbObjectId id, int end);
// Both ends at once, as GetLepPt gives each.
void GetLepEndPoints(NcGePoint3d& start, NcGePoint3d& end, NcDbObjectId id);
void GetEntStartPoint(NcGePoint3d& result, const ads_name ent);
void GetEntEndPoint(NcGePoint3d& result, const ads_name ent);

// The points where a circle of the radius round the world point (normal +Z) meets the reference's block
// definition, found in the block's own coordinates: the first entity of the definition that meets it gives
// them all. A radius of 0 stands for a ten-thousandth of each entity's extents diagonal. False when the
// definition does not open.
bool IntersectBlockWithCircle(const NcDbBlockReference* ref, const NcGePoint3d& point, double radius,
                              std::vector<NcGePoint3d>& result);

// A connection object's vertices and the first lead point of each end (its end vertices when it has no
// leads), for the contact points of elements; false for any other entity.
bool GetConnectContactPoints(const NcDbEntity* ent, std::vector<NcGePoint3d>& vertices, NcGePoint3d& startLead,
                             NcGePoint3d& endLead);
