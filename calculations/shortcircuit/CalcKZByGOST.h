#pragma once
// The short-circuit currents that one source sends into one faulted element, by GOST 28249: the three paths
// of the chain, their impedance sums, the source voltage and the current blocks.

class CSourceChainMemo;
struct ShortFaultTask;
struct ShortSourceChainRec;

// 0 no task, the phase path cannot be built, or the zero-sequence walk met an open device or a break; -1
// that walk met two active inputs; 1 otherwise. memo: the chain steps and element values of the calculation
// this is part of.
int CalcKZByGOST(const ShortFaultTask* task, ShortSourceChainRec* chain, CSourceChainMemo* memo = nullptr);

// The source voltage of the chain from the last link of its phase path (a source or a feeding receiver).
double GetChainSourceEmf(const ShortSourceChainRec* chain, CSourceChainMemo* memo = nullptr);
