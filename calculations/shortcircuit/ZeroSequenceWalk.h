#pragma once
// The single-phase RMS metallic currents at the input and the output by the symmetrical components of
// GOST 28249: the zero-sequence impedances along the neutral and then the protective path, with the
// positive-sequence sums of the phase path.

struct ChainSums;
struct ShortFaultTask;
struct ShortSourceChainRec;

// 1 done; 0 an open switching device or a break (told), -1 two active inputs (alerted); E may be replaced
// by the source's own voltage.
int CalcZeroSequenceCurrents(const ShortFaultTask& task, const ChainSums& sums, double E, ShortSourceChainRec* chain);
