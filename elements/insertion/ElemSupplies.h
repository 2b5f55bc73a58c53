#pragma once
// The inputs and outputs of scheme elements as ElemSupply values: new ports from the drawing's default network,
// their pole defaults, the phase compositions a network allows, and their pole and net records.

#include <vector>

#include "catalogue/ElemSupply.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// A port of the drawing's default network ("KV_SCHEME_PREF" codes 40, 41, 42 and 171) with the poles of a new
// port: the phase poles of the mode, virtual N and PE, functional N and PE.
ElemSupply NewElemSupply();
void SetNewPortPoles(ElemSupply& port);
// The poles of a port of a newly inserted element: as a new port, but no N (virtual or functional) in the
// modes without a neutral (1, 11, 21).
void SetNewElemPoles(ElemSupply& port);
// Whether the mode has no neutral conductor.
inline bool IsNoNeutralMode(int mode) { return mode == 1 || mode == 11 || mode == 21; }

// The phase compositions (RTSTR) the mode allows for the phase poles given; null when none. The caller
// releases the chain.
resbuf* GetPhaseCompositionList(bool poleA, bool poleB, bool poleC, int netMode);

// The ports of one side (outputs when set) from the element's pole and net records, numbered from 1 up to the
// first number without a net record; each starts as a new port.
void ReadElemSupplies(NcDbObjectId elem, bool outputs, std::vector<ElemSupply>& ports);
// Writes the ports of one side: pole records made or removed with their poles, counts and functional flags,
// the net records, and the records of ports beyond the array removed.
void WriteElemSupplies(NcDbObjectId elem, bool outputs, const std::vector<ElemSupply>& ports);
