#pragma once
// The twelve current blocks of a chain from its source voltage and impedance sums: peak and RMS currents of
// metallic and arc faults at the input, output and fault point, for the three-phase, two-phase and the two
// single-phase faults, by GOST 28249.

struct ChainSums;
struct ShortFaultTask;
struct ShortSourceChainRec;

struct FaultCurrentTerms {
  double E;        // V
  int netMode;     // of the source
  int arcMode;     // 0 none, 1 and 2 by the arc current factor, 3 the fixed resistance
  double arcR;     // mΩ, mode 3
};

// A fault kind whose condition fails (phases of the task, an empty return path, a network mode without a
// neutral) keeps its previous values.
void CalcChainCurrents(const ShortFaultTask& task, const FaultCurrentTerms& terms, const ChainSums& sums,
                       ShortSourceChainRec* chain);
