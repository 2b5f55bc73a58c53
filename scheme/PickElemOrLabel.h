#pragma once
// One pick that accepts an element or one of its labels.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// 1 when an acceptable entity was picked: element is the element (the labelled one for a label); picked is
// the label when a label was picked, the element for an element, and untouched for an entity that is not a
// scheme, supply or auxiliary element. 0 for no pick, an entity without KVE_WHAT, or a label whose element
// is gone.
int PickElemOrLabel(CString prompt, ads_name& element, double point[3], ads_name& picked);
