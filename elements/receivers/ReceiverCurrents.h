#pragma once
// The calculated loads of a receiver: nominal and calculated powers from its apparent power, power factor,
// demand coefficient and efficiency, and the calculated current in the supply of its current input.

#include "catalogue/ElemSupply.h"

struct ReceiverLoads {
  double nominalP = 0.0, nominalQ = 0.0, nominalS = 0.0;  // kW, kvar, kVA
  double calcP = 0.0, calcQ = 0.0, calcS = 0.0;
  double current = 0.0, activeCurrent = 0.0, reactiveCurrent = 0.0;  // A
};

// S in kVA, the efficiency in %: calculated S = S·Kс / η · 100. A cos φ of 0 gives the nominal Q equal to S.
// Three phases: I = S / (√3·U); two phases in network modes 0, 1, 11, 13, 21, 23: I = S / U; one phase in
// modes 0, 12, 13, 22, 23: I = S / U0 (U, U0 the supply's phase-to-phase and phase voltages in kV); any
// other combination 0.
// The current of a power s in the supply by the same rules, the voltages in the unit s goes with (kVA and
// kV, or VA and V).
double SupplyCurrent(double s, const ElemSupply& supply, double voltsPerUnit);
// The rated current the receiver dialog shows beside "Inom, А": S as shown (kVA with unit 1, VA with 0)
// with the demand coefficient and the efficiency (%), in amperes.
double ShownNominalCurrent(double shownS, int unit, double demand, double efficiency, const ElemSupply& supply);
ReceiverLoads CalcReceiverLoads(double s, double cosFi, double demand, double efficiency, const ElemSupply& supply);
