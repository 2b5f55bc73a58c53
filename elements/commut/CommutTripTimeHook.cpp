#include "elements/commut/CommutTripTimeHook.h"

CommutTripTimeFn g_pfnGetCommutTripTime = nullptr;
