#pragma once
// The setting combinations of circuit breakers: every catalogue row of an open breaker recordset
// becomes one data record (a CCircuitBreakerSet never opened) for every choice of its adjustable
// settings, so that the protective-device calculation can try each combination as its own device.

#include "catalogue/CircuitBreakerSet.h"
#include "platform/mfc/List.h"

// The fixing flags of the settings, in this order: I0, I1, I1r, T1f, I2, T2fOn, T2fOff, I2G, T2fGOn,
// T2fGOff, I3Main, I3GMain, I3Rez, Idif. A fixed setting keeps only the first item of its list.
constexpr int kCommutFixFlagCount = 14;

// Combinations above this many for one row are made only when the user agrees.
constexpr long long kCommutSettingsAskAbove = 500;

// A new list (the caller owns it and every CCircuitBreakerSet in it) of the combinations of every row
// from the first to the end of pSet, at the network's voltage and mode (below 20 alternating, above 20
// direct current). When the user declines a large expansion the rows from that one on get none, the
// recordset stays on it, and bPartial is set; otherwise bPartial is cleared. Without bMayAsk nobody is asked:
// a large expansion stops as if declined.
CPtrList* MakeCommutSettingsList(double dUnom, int nNetMode, CCircuitBreakerSet* pSet,
                                 const BOOL bFixed[kCommutFixFlagCount], BOOL& bPartial, bool bMayAsk = true);

// Deletes every combination of the list and the list itself; null is left alone.
void FreeCommutSettingsList(CPtrList*& pList);

// The number of combinations of lists of these lengths, saturated at the largest 64-bit value.
long long CountCommutCombinations(const int* counts, int n);
