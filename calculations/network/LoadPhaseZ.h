#pragma once
// The load a knot presents on one phase once the load calculation's demand coefficients of its node are
// applied to the rated equivalent impedance that the walk of the scheme found below it.

#include "calculations/loads/Complex.h"
#include "calculations/loads/LoadNodes.h"

// A node whose total active coefficient is exactly 1 leaves zeq as it is; otherwise the resistance is
// divided by the phase's active coefficient and the reactance by its reactive one. A coefficient that is not
// above 0 (no calculated load where power is installed) leaves its part unscaled, as a phase without
// installed power has it, and so does a phase letter other than "A", "B" or "C".
void GetLoadPhaseZ(const LoadCalcNode* node, const wchar_t* phase, const Complex& zeq, Complex* result);
