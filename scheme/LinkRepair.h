#pragma once
// Repair of pole links after an element's entity changed: the partners' back links re-keyed to name the
// element under its current id.

#include "platform/nrx/NcDbObjectId.h"

// For every two-directional link of elem, the first back link of its partner that names former and is not
// yet keyed to elem is written anew under elem's key (naming elem) and the old record removed.
void RekeyNderLinks(const ads_name elem, const ads_name former);
