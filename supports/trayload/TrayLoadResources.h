#pragma once
// The dialog template of the tray load calculation, added to the module's resources at load.

#include "platform/win/WinDef.h"

void AddTrayLoadResources(HINSTANCE module);
