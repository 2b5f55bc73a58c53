#pragma once
// How the calculations of lines and supply elements ask for the trip time of a placed protective
// device: the protective-device calculation installs the service at load; until then none is there.
// Arguments: the device element, loaded poles, time band, current band ("нижняя"/"верхняя"), current in
// A, whether messages may be shown; outputs the time in s and a message; answers the trip-time code.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

using CommutTripTimeFn = int (*)(const ads_name elem, int n, const CString& timeBand, const CString& currentBand,
                                 double dI, BOOL bShowMessages, double& time, CString& message);
extern CommutTripTimeFn g_pfnGetCommutTripTime;
