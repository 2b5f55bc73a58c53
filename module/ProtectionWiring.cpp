// The protective-device calculation in the module: the trip-time service the line and supply
// calculations ask, and the selectivity chart's class.
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "calculations/protection/tcc/TripTime.h"
#include "elements/commut/CommutTripTimeHook.h"
#include "shell/ModuleServices.h"

void WireProtection() {
  g_pfnGetCommutTripTime = GetCommutTripTime;
  g_ModuleClasses[3] = {&ZT_SelectivityGraph::rxInit, &ZT_SelectivityGraph::desc};
}
