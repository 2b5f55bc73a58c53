#pragma once
// The largest (or, for voltages, the lowest) calculated values over the phase poles A, B, C of an element,
// read from its pole records: design currents, powers, current phasors and the voltage deviations.

#include "platform/nrx/NcDbObjectId.h"

// The largest design current (group 50) of the first input's phase poles; 0 without one.
double GetMaxPolusValue(const ads_name elem);
// The pole of the largest apparent power (groups 51, 52) of the first input: its S, |P|, |Q|. S is 0 and
// P, Q are left as they were when no pole has a power.
void GetMaxPhasePower(const ads_name elem, double* P, double* Q, double* S);
// The same two read from a set opened on the element.
class CElemRecordSet;
double GetMaxPolusValue(CElemRecordSet& recs);
void GetMaxPhasePower(CElemRecordSet& recs, double* P, double* Q, double* S);
// The largest current phasor (groups 53, 54) of the first input's phase poles, and how many of the three
// poles (absent ones counting 0 A) lie within 0.5 A of it.
void GetMaxPhaseCurrent(const ads_name elem, double* re, double* im, double* max, int* count);
// The same, with KVE_MECHANICAL_CHAR 43 passed back in extra.
void GetMaxPhaseCurrentEx(const ads_name elem, double* re, double* im, double* max, int* count, double* extra);
// The lowest pole voltage of the normal (set 0) or starting (set 1) calculation over the connected phase
// poles, the nominal phase voltage phasor at the element's calculated power factor, and the deviation of
// the lowest from it; each array (re, im, modulus). The phasor of B or C is turned back into A's position.
void GetCalcElectricalValues(const ads_name elem, int set, int unused, double lowest[3], double nominal[3],
                             double deviation[3]);
// The same for the normal (index 0) and the starting (1) calculation at once, what they share read once.
void GetCalcElectricalValuesOfBoth(const ads_name elem, double lowest[2][3], double nominal[2][3],
                                   double deviation[2][3]);
