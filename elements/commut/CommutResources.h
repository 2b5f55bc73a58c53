#pragma once
// The dialog templates of the switching-device dialogs, added to a resource module.

#include "elements/commut/CalcCommutConditionDialog.h"
#include "elements/commut/TCCNameSelectDialog.h"

void AddCommutResources(HINSTANCE module);
