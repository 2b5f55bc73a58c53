#pragma once
// The selectivity chart's command and its element edit.

#include "platform/nrx/NcDbObjectId.h"

// Command InsertGraphNet: the chart's values in a dialog, then its origin; a chart without devices.
void InsertGraphNet();
// The element edit of a chart: its values, devices and characteristic currents in the same dialog.
void GetSelectedCommuts(const ads_name chart);
