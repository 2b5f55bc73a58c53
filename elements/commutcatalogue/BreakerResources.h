#pragma once
// The templates of the circuit-breaker and trip-unit selection dialogs, added to a resource module.

#include "platform/win/WinDef.h"

void AddBreakerSelectResources(HINSTANCE module);
