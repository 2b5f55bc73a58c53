#pragma once
// The label lines of a switching device: the common and scheme lines with the texts of the device's
// twelve properties (trip-unit mark, breaking capacities, rated current, trip-unit settings).

#include "elements/insertion/ElemMakeRecList.h"

RecTextNode* MakeCommutRecList(NcDbObjectId data, NcDbObjectId format);
