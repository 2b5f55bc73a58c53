#pragma once
// What no short-circuit current can be found from: a source or transformer of no impedance, a transformer
// of no short-circuit voltage or no power, a line of negative length, a fault point off its line.

#include "calculations/shortcircuit/ShortRecords.h"

// False, after an alert naming the element and the value, when the phase path of the chain holds such
// data; the chain's currents are then left as they were. memo: the element values the calculation read, or
// none.
class CSourceChainMemo;
bool CheckShortChainData(const ShortFaultTask& task, const ShortSourceChainRec* chain, CSourceChainMemo* memo = nullptr);
