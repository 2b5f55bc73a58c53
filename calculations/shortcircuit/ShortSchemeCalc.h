#pragma once
// The short-circuit currents of a list of scheme elements from all their feeds: the main power source (or
// every source of the scheme in the all-sources mode) and every receiver that feeds short circuits, summed,
// repeated while the heating of the conductors changes them, and written into the elements' records
// KVE_CALC_SHORT_CHAR1 (RMS) and KVE_CALC_SHORT_CHAR2 (peak), with their labels refreshed.

#include "calculations/shortcircuit/ShortSuperposition.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ShortElemRec;

// elems: a chain of entity names, taken in order. Once the active source is found, a list head still holds
// is freed and head gets one record per element with its chains; the caller frees it with
// FreeShortChainList in every outcome. 1 when the run reached its end (after its summary); 0 without an
// active source (head untouched) or when the user stopped it. On every way out after the source lookup the
// circuits of the active source are formed again.
int CalcKZForElems(const resbuf* elems, ShortElemRec*& head);

// The heating passes stop when every metallic sum at the input and the output that is not 0 changed by
// less than the accuracy (A) in the last pass.
bool ShortHeatingConverged(const ShortSums& rms, const ShortSums& diff, double accuracy);

// What the calculation asks of subsystems built after it; each default does the least.
struct ShortCalcServices {
  // Rebuilds the leaders that show the element; by default there are none.
  void (*UpdateElemLeaders)(const ads_name elem) = nullptr;
};
// SetShortCalcServices installs the non-null members; ResetShortCalcServices brings back the defaults.
void SetShortCalcServices(const ShortCalcServices& services);
void ResetShortCalcServices();
