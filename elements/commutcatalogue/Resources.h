#pragma once
// The dialog templates of the switching-device selection, added to a resource module.

#include "platform/win/WinDef.h"

void AddCommutCatalogueResources(HINSTANCE module);
