#pragma once
// The objects of a new leader: a host multileader or a leader object from the points the user gave, and the
// per-scale record of an annotative leader object.

#include <string>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class ZT_Leader;
struct LeaderProperties;

struct AnnoScaleStruct {
  CString name;
  double scale = 0;
};

// A multileader of one cluster and one line through the points (arrow point first), without content, in
// paper space when the active viewport is 1, else in model space. Answers 1.
int CreateMLeader(const std::vector<NcGePoint3d>& points, ads_name ename);
// A leader object through the points with the properties' settings; the shelf runs to the right when the
// last segment points less than 90 degrees from the X axis, else to the left, and the properties' character
// limit takes that sign. Answers 1.
int CreateLeaderObject(const std::vector<NcGePoint3d>& points, LeaderProperties& props, ads_name ename);

// The scales of the entity's KV_ANNOTATION_PROPERTIES (pairs of 40 and the following 300); the list is
// emptied first.
void ReadAnnoScales(NcDbObjectId entity, std::vector<AnnoScaleStruct>& scales);
// Brings the leader object's record in line with the list: a new record holds one group per scale with the
// leader's points and character limit; an existing one gains a group (points at the origin, limit 0) for
// each new scale and loses the groups of scales not listed.
void WriteAnnoProps(ZT_Leader* leader, const std::vector<AnnoScaleStruct>& scales);
void WriteAnnoProps(NcDbObjectId leader, const std::vector<AnnoScaleStruct>& scales);
void WriteAnnoProps(const ads_name leader, const std::vector<AnnoScaleStruct>& scales);
// The unit vector from one point to another in the plane of the first; down and to the left (where a new
// tick points) when they coincide there.
NcGeVector3d FlatDirection(const NcGePoint3d& from, const NcGePoint3d& to);
// Each group's capture point moved to captureSize / 2 / scale from the group's arrow point, keeping its
// direction in the XY plane (groups of scale 0 are left alone).
void ScaleAnnoCapturePoints(ZT_Leader* leader, double captureSize);
