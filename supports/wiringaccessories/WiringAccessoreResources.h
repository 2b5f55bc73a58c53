#pragma once
// The templates of the wiring-accessory dialogs (195 and 207), added to a module's resources.

#include "platform/win/WinDef.h"

void AddWiringAccessoreResources(HINSTANCE module);
