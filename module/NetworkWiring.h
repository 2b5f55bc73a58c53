#pragma once
// The network calculation's commands and its result dialog's template.

void WireNetworkCalculation();
