#pragma once
// The phase shares of a load's power and the currents that follow from an element's powers.
// Power and current arrays hold twelve values in four triples, total, phase A, phase B, phase C, each
// (apparent, active, reactive); powers in W and var, currents in A in the same places.

#include "platform/nrx/NcDbObjectId.h"

// The share of phase k (0 A, 1 B, 2 C) of the load's rated power (KVE_ELECTRICAL_CHAR 39, 42), in kW and
// kvar, by the phase poles the element has and its network mode; outputs unchanged where no share is defined.
void SplitTwoPhaseLoad(const ads_name elem, int k, double* P, double* Q);
// Fills the apparent parts of the powers and the currents, by the phases whose links exist and the network
// mode of the current net record; a single-phase element's currents go to its own phase. Currents are left
// as they were where no case applies.
void CalcPhaseCurrents(const ads_name elem, double powers[12], double currents[12]);
// The same by the phases given (A, B, C): an element on the way to a receiver carries the receiver's own
// phases, whatever conductors it has beside them.
void CalcPhaseCurrents(const ads_name elem, const char phases[3], double powers[12], double currents[12]);
