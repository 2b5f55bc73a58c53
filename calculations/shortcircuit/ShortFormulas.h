#pragma once
// The numeric formulas of the short-circuit currents (GOST 28249) and the table resistances of the
// extra links of a chain: the bolted joints of a power cable and the closed contacts of a switching device.

// √2·(1 + sin φ·exp(−(0.01·(1.57 + φ)/3.14)/(x/314))), x = X/R, φ = arctan x: peak to RMS of the initial
// symmetrical current.
double GetPeakFactor(double X, double R);
// Kc = 0.6 − 0.0025·z + 0.114·√z − 0.13·z^0.333, z the fault loop impedance in mΩ.
double GetArcCurrentFactor(double z);
// √(E²/(3·I²·Kc²) − X²) − R in mΩ (E V, I kA, X and R mΩ). Never negative: a negative radicand, a zero
// current or factor, or a result below 0 give 0 (no arc resistance can be found, the fault stays metallic).
double GetArcResistance(double E, double I, double X, double R, double Kc);

// The resistance in Ω of the bolted joints of a power cable of the main-core section in mm².
double GetBoltedJointR(double section);
// The resistance in Ω of the closed contacts of a switching device of the rated current in A.
double GetClosedContactR(double ratedCurrent);
