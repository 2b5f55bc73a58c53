#pragma once
// The luminaire image object made for the placement geometry of luminaires.

#include "elements/receivers/LightingServices.h"

// A new N_Light with the data, in model space; true and its entity name.
bool MakeLumImageObject(const LumImageData& data, ads_name result);
// The insertion point, beam end and image centre of an N_Light; false for another entity.
bool GetLumImagePoints(NcDbObjectId lum, NcGePoint3d points[3]);
