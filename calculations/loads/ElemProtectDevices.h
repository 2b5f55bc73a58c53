#pragma once
// The protective devices upstream of an element: walking toward the source over the phase poles, the first
// device that protects is the main one, the second the reserve one. The element itself is examined first.

#include "platform/nrx/NcDbObjectId.h"

// Both outs cleared first ({0, 0} = none). 1 when the walk ended at the reserve device, a source or a
// receiver that ends it (KVE_CONDITION 75); 0 when the chain broke before.
int GetElemProtectDevices(const ads_name elem, ads_name mainDevice, ads_name reserveDevice);

// Whether a switching device protects: not when every release (long-time, short-time and instantaneous
// KVE_COMMUTREC_LTD 1, STD 1, INST 1 and 3) reads "Нет".
bool IsProtectingDevice(const ads_name elem);
