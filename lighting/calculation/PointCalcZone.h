#pragma once
// The point calculation of one zone: its luminaires (of the zone, of its room, picked for it or for all
// zones), the additional-illuminance factor, the illuminance at the control points (picked, or the zone's
// grid) and their result texts of the variant, graded by the zone's maximum.

#include "drawingdata/ElemSelection.h"
#include "lighting/calculation/LightRay.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/nrx/NcDbObjectId.h"

class CPointCalcConditionDialog;
struct ZoneTexts;

enum class ZoneEnd { next, stop };

// The zone calculated and its texts written (units: drawing units a metre; height: the texts' height);
// ZoneEnd::stop when the user ends the command there.
ZoneEnd CalcPointZone(NcDbObjectId zone, const CPointCalcConditionDialog& dlg, const LumLightData* pickedForAll,
                      const InteriorShapes& interior, double units, double height, CElemListBatch& lists,
                      const ZoneTexts& read);
