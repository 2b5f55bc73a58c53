#pragma once
// What the luminaire object asks of the lighting calculation built after it: whether the interior
// constructions let the beam from the luminaire reach its end. The calculation installs its test at start-up
// (IsBeamFreeOfInterior); a drawing without the calculation loaded has no constructions to test.

#include "platform/nrx/NcGe.h"

struct LumBeamServices {
  // Whether every construction lets the segment from the luminaire to the beam end pass; a test may raise the
  // end onto the top of the construction it lies on.
  bool (*IsBeamFreeOfConstructions)(const NcGePoint3d& from, NcGePoint3d& to) = nullptr;
};

const LumBeamServices& GetLumBeamServices();
// Installs the non-null members over the ones in force; returns what was in force before.
LumBeamServices SetLumBeamServices(const LumBeamServices& services);
void ResetLumBeamServices();
