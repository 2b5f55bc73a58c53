// The protective-device calculation in the module: the trip-time service the line and supply
// calculations ask.
#include "calculations/protection/tcc/TripTime.h"
#include "elements/commut/CommutTripTimeHook.h"

void WireProtection() { g_pfnGetCommutTripTime = GetCommutTripTime; }
