#pragma once
// The optical axis of a luminaire: its azimuth (degrees clockwise from +Y, stored with the drawing's azimuth
// offset "KV_LIGHT_PREF" 47 added) and tilt (degrees below the horizontal, 90 straight down) from two
// points and back, the luminaire image object made from them, and whether an element lies inside a room.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// The angles of the axis from p0 to p1; parallel tells whether the plan direction p0->p1 is parallel to
// p0->p2 (within 1e-6).
void GetOpticalAxisAngles(const NcGePoint3d& p0, const NcGePoint3d& p1, const NcGePoint3d& p2, double& azimuth,
                          double& tilt, bool& parallel);
// The beam end of a luminaire at p: the axis is as long as the drop from p to level 0. The extension height
// is taken and not used.
void GetOpticalAxisEnd(const NcGePoint3d& p, double azimuth, double tilt, double extensionHeight, NcGePoint3d& end);
// Makes the luminaire image object in model space; true and its entity name.
bool MakeLumImage(const NcGePoint3d& insertPoint, const CString& text, double length, double width, double height,
                  double scale, double tilt, double azimuth, bool longitudinalRotation, double extensionHeight,
                  ads_name result);
// The axis angles of a luminaire object (its beam end and its image centre against its insertion point);
// an element that is no luminaire object leaves the outputs as they were. Both return true.
bool GetLumAxisAngles(NcDbObjectId lum, double& azimuth, double& tilt, bool& parallel);
// The azimuth of the longitudinal axis: towards the image centre.
bool GetLumLongAxisAzimuth(NcDbObjectId lum, double& azimuth);
// The centre of the element's extents lies strictly inside the room's outline (a point on it is outside).
bool IsElemInRoom(NcDbObjectId elem, NcDbObjectId room);
bool IsElemInRoom(const ads_name elem, const ads_name room);
// Whether a point lies inside a closed curve in plan: crossings of the horizontal line through it taken in
// pairs in x, then of the vertical line in y; a point on a crossing is outside.
bool IsPointInCurve(const NcDbCurve& curve, const NcGePoint3d& p);
