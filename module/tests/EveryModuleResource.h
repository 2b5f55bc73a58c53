#pragma once
// Every folder's dialog templates and strings in one module, for the tests that look at all of them: those
// the module adds at load and those its commands add when first run.

#include "platform/win/WinDef.h"

void AddEveryModuleResource(HINSTANCE module);
