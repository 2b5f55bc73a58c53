#pragma once
// New inputs and outputs of scheme elements: a port of the drawing's default network with the poles a new
// port has, and the poles of the ports of a newly inserted element.

#include "catalogue/ElemSupply.h"

// A port of the drawing's default network ("KV_SCHEME_PREF" codes 40, 41, 42 and 171) with the poles of a new
// port: the phase poles of the mode, virtual N and PE, functional N and PE.
ElemSupply NewElemSupply();
void SetNewPortPoles(ElemSupply& port);
// The poles of a port of a newly inserted element: as a new port, but no N (virtual or functional) in the
// modes without a neutral.
void SetNewElemPoles(ElemSupply& port);
// Whether the network mode has no neutral conductor (1, 11, 21).
inline bool IsNoNeutralMode(int mode) { return mode == 1 || mode == 11 || mode == 21; }
