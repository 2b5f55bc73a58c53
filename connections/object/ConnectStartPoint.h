#pragma once
// The start point of an entity's curve as the scheme commands ask for it: a connection's first vertex, a
// host curve's start point.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// False when the entity is neither a connection with vertices nor a curve.
bool GetCurveStartPoint(const ads_name ent, NcGePoint3d& point);
