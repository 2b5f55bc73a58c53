#pragma once
// The network calculation's commands (CalcScheme, CalcSchemeStart, CalcLoadsHar, VEPD), its result dialog's
// template and the load result sheet's pages.

void WireNetworkCalculation();
