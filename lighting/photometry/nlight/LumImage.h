#pragma once
// The luminaire image object made for the placement geometry of luminaires.

#include "elements/receivers/LightingServices.h"

// A new N_Light with the data, in model space; true and its entity name.
bool MakeLumImageObject(const LumImageData& data, ads_name result);
// The data of an N_Light, and its move to new points and size; false for another entity.
bool ReadLumImageObject(NcDbObjectId lum, LumImageData& data);
bool UpdateLumImageObject(NcDbObjectId lum, const LumImageData& data);
