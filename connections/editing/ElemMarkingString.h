#pragma once
// An element's label lines as one string, for lists and journals that show an element's marking in a cell.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Every non-empty label line, each after one blank, built with the join option KVE_DRAW1 289 off (restored
// afterwards); empty when the element has no lines.
void GetElemMarkingString(CString& result, const ads_name elem);
