#pragma once
// The phase shares of a load's power and the currents that follow from an element's powers.
// Power and current arrays hold twelve values in four triples, total, phase A, phase B, phase C, each
// (apparent, active, reactive); powers in W and var, currents in A in the same places.

#include "platform/nrx/NcDbObjectId.h"

class CExtDicRecs;

// The line and phase voltages and the network mode of an element's current network record (41, 42, 60),
// each 0 where the record does not give it.
struct CurNetValues {
  double uline = 0, uphase = 0;
  int mode = 0;
};
CurNetValues ReadCurNetValues(const ads_name elem);
// The same for a caller that read the element's current input and output numbers (KVE_CONDITION 65, 66;
// has: whether each is given) and holds its dictionary open: the input's network record when the element has
// it, else the output's.
CurNetValues ReadCurNetValues(const CExtDicRecs& recs, const int number[2], const bool has[2]);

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
// The same by the values of the element's current network record, read before by the caller.
void CalcPhaseCurrents(const ads_name elem, const CurNetValues& net, const char phases[3], double powers[12],
                       double currents[12]);
