#pragma once
// The dialog templates of the power sources and transformers, added to a resource module.

#include "platform/win/WinDef.h"

void AddSupplyResources(HINSTANCE module);
