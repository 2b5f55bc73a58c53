#pragma once
// The short-circuit results an element keeps: KVE_CALC_SHORT_CHAR1 the RMS currents, KVE_CALC_SHORT_CHAR2
// the peak currents, by quartets of fault kinds (three-phase, two-phase, phase to N, phase to PE): 39-42
// input metallic, 43-46 input arc, 47-50 output metallic, 51-54 output arc, 55-58 point metallic,
// 59 and 140-142 point arc. Other subsystems read them only through the getters here.

#include "calculations/shortcircuit/ShortRecords.h"

// Loads the input and output quartets of both records into the target's current blocks; the point blocks
// and every value that cannot be read stay as they are.
void GetElemShortCurrents(const ads_name elem, ShortSourceChainRec& target);

// The largest (01-04, 09-12) or the smallest positive (05-08, 13-16) current of one quartet, with the number
// of phases of the fault that gave it (1 for a single-pole or single-core element); 0.0 for an element
// without phase poles.
constexpr int kShortCurrentCount = 16;
// What GetShortCurrent01 to 16 give (at 0 to 15), the element's records read once for all of them.
void GetShortCurrents(const ads_name elem, double currents[kShortCurrentCount], short phases[kShortCurrentCount]);

double GetShortCurrent01(const ads_name elem, short& phases);
double GetShortCurrent02(const ads_name elem, short& phases);
double GetShortCurrent03(const ads_name elem, short& phases);
double GetShortCurrent04(const ads_name elem, short& phases);
double GetShortCurrent05(const ads_name elem, short& phases);
double GetShortCurrent06(const ads_name elem, short& phases);
double GetShortCurrent07(const ads_name elem, short& phases);
double GetShortCurrent08(const ads_name elem, short& phases);
double GetShortCurrent09(const ads_name elem, short& phases);
double GetShortCurrent10(const ads_name elem, short& phases);
double GetShortCurrent11(const ads_name elem, short& phases);
double GetShortCurrent12(const ads_name elem, short& phases);
double GetShortCurrent13(const ads_name elem, short& phases);
double GetShortCurrent14(const ads_name elem, short& phases);
double GetShortCurrent15(const ads_name elem, short& phases);
double GetShortCurrent16(const ads_name elem, short& phases);

double GetShortCurrent01(const ads_name elem);
double GetShortCurrent02(const ads_name elem);
double GetShortCurrent03(const ads_name elem);
double GetShortCurrent04(const ads_name elem);
double GetShortCurrent05(const ads_name elem);
double GetShortCurrent06(const ads_name elem);
double GetShortCurrent07(const ads_name elem);
double GetShortCurrent08(const ads_name elem);
double GetShortCurrent09(const ads_name elem);
double GetShortCurrent10(const ads_name elem);
double GetShortCurrent11(const ads_name elem);
double GetShortCurrent12(const ads_name elem);
double GetShortCurrent13(const ads_name elem);
double GetShortCurrent14(const ads_name elem);
double GetShortCurrent15(const ads_name elem);
double GetShortCurrent16(const ads_name elem);
