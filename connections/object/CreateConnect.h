#pragma once
// New connection objects along a route: every per-vertex list filled for the route, the leads at both ends
// built from the route, appended to the model space of the working drawing.

#include <cstdint>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// What a new connection's leads are built from: the conductors present (phase, N or PEN, PE), whether the
// start and end leads are drawn, the dressing bits and sizes of both ends and two lead sizes. The spare
// values are carried and not used.
struct ConnectCreateOptions {
  bool phase = false, neutral = false, protective = false, startLeads = false, endLeads = false;
  bool startBit0 = false, startBit1 = false;
  double startSize = 0;
  bool endBit0 = false, endBit1 = false;
  double endSize = 0;
  double spare1 = 0, spare2 = 0;
  double leadSize1 = 0, leadSize2 = 0;
};

// Heights 0 and counted fragments (factor 1) everywhere; the three laying texts on every fragment and rise.
// False (nothing made) for a route of fewer than two points or a failed append; else true and the new
// entity in result.
bool CreateConnectObject(const NcGePoint3d& reference, const std::vector<NcGePoint3d>& route,
                         const ConnectCreateOptions& options, const CString& individual, const CString& group,
                         const CString& placement, ads_name result);
// The same with a height and a counting factor for each vertex (extra entries are dropped, missing ones
// are 0 and 1).
bool CreateConnectObjectByFragments(const NcGePoint3d& reference, const std::vector<NcGePoint3d>& route,
                                    const std::vector<double>& heights, const std::vector<std::int16_t>& factors,
                                    const ConnectCreateOptions& options, const CString& individual,
                                    const CString& group, const CString& placement, ads_name result);

// The point beyond the start (GetPointBeforeSegment) or the end (GetPointAfterSegment) of the segment, on
// its extension at four times size.
void GetPointBeforeSegment(NcGePoint3d& point, const NcGePoint3d& start, const NcGePoint3d& end, double size);
void GetPointAfterSegment(NcGePoint3d& point, const NcGePoint3d& start, const NcGePoint3d& end, double size);
