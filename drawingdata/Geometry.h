#pragma once
// Points in their three forms (arrays of doubles, NcGePoint3d, NcGePoint2d), rotations, transformation
// between coordinate systems (0 WCS, 1 UCS, 2 DCS, 3 PSDCS), point and corner prompts, running object
// snaps, and the extents, centre and first point of an entity.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// The unset points mark view windows that were not recorded.
constexpr double kUnsetCoord = 7777777777.0;

// x and y exactly equal.
bool IsEqualPoint2d(const double a[2], const double b[2]);
void CopyPoint(ads_point target, const ads_point source);
void SetPointFromArray(NcGePoint3d& target, const ads_point source);
void PointToArray(ads_point target, const NcGePoint3d& source);
void Point2dFromArray(NcGePoint2d& target, const double source[2]);
// About the origin in the x-y plane by +angle (RotatePoint) or -angle (RotatePointBack).
void RotatePoint(double angle, const NcGePoint3d& source, NcGePoint3d& target);
void RotatePoint(double angle, const ads_point source, ads_point target);
void RotatePointBack(double angle, const NcGePoint3d& source, NcGePoint3d& target);
// Through the host's transformation; source and target may be the same array.
int TransPoint(const ads_point point, int from, ads_point target, int to, int disp = 0);

// The host status of the prompt. The picked point is in WCS unless inUcs is set; a base point follows inUcs.
int GetPointInput(const ads_point base, const wchar_t* prompt, int inUcs, ads_point result);
int GetPointInputFrom(const NcGePoint3d* base, const wchar_t* prompt, int inUcs, NcGePoint3d& result);
// As GetPointInput, but the corner always comes back in WCS.
int GetCornerInput(const ads_point base, const wchar_t* prompt, int inUcs, ads_point result);

// Keeps OSMODE in saved and switches running snaps off; RestoreOsmode puts a value back. Host statuses.
int SaveOsmode(short& saved);
int RestoreOsmode(short value);

// Geometric extents; both points (0, 0, 0) and false (with a message) when they cannot be read.
bool GetEntExtents(NcDbObjectId id, NcGePoint3d& lower, NcGePoint3d& upper);
bool GetEntExtents(const ads_name ent, NcGePoint3d& lower, NcGePoint3d& upper);
bool GetEntExtentsArr(const ads_name ent, ads_point lower, ads_point upper);
// The working drawing's units are millimetres (INSUNITS 4).
bool IsMillimetreDrawing();
// The middle of the extents.
bool GetEntCenter(const ads_name ent, ads_point center);
// The first group 10 of the entity's list; false (point untouched) when there is none.
bool GetEntPoint10(const ads_name ent, ads_point point);
