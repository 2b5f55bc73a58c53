#pragma once
// The charts of the working drawing kept in step with their devices.

#include "platform/nrx/NcDbObjectId.h"

// Recomputes the curves and labels of every selectivity chart of the working drawing's model space.
void RefreshCharts();
// Points every chart record of the old device at the new one.
void ReplaceChartElem(NcDbObjectId oldElem, NcDbObjectId newElem);
