#pragma once
// Whether an interior object shades a control point from a luminaire: the straight ray from the luminaire to
// the point against the object's body (a vertical cylinder for a circle, vertical walls for a polyline outline,
// both up to the object's top). A control point that lies on the object in plan is put onto its top instead,
// so that the illuminance is that on the table, not under it.

#include "platform/nrx/NcGe.h"
#include "platform/nrx/NcDbObjectId.h"

// True when the object lets the ray from p (the luminaire) to q (the control point) pass; q.z may be raised to
// the object's top. A 3D solid and any other entity never block.
bool IsLightRayFree(const ads_name object, const NcGePoint3d& p, NcGePoint3d& q);

// Whether every interior object of the drawing's list (InteriorElemList) lets the beam of a luminaire from p
// to its end q pass: each object is tested, in list order, and those q lies on raise it to their tops. The
// luminaire object's drawing asks it through LumBeamServices.
bool IsBeamFreeOfInterior(const NcGePoint3d& p, NcGePoint3d& q);
