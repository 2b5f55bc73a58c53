#pragma once
// The network calculation's commands (CalcScheme, CalcSchemeStart, VEPD) and its result dialog's template.

void WireNetworkCalculation();
