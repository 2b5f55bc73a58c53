#pragma once
// The hand-over of an element (or of one of its labels) to a new entity: records copied, every reference
// the drawing keeps to the old entity pointed at the new one, the old entity erased.

#include "platform/nrx/NcDbObjectId.h"

// replaced is elem itself or one of its labels; newEnt must already be in the drawing. False (nothing
// changed) when newEnt names no entity. Afterwards replaced (and elem, when it was replaced) names newEnt.
// Time-current charts follow through g_ElemEditServices.replaceChartElem.
bool RestoreElemLinks(ads_name elem, ads_name replaced, const ads_name newEnt);
