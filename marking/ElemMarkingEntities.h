#pragma once
// The marking entities (reference records) of an element: the entities that codes 330 to 339 of its
// records KVE_DRAW, KVE_DRAW1 and KVE_DRAW2 name.

#include "platform/nrx/NcDbObjectId.h"

// Erases every marking entity of the element and leaves each of those codes naming the element itself.
void EraseElemMarkingEntities(const ads_name elem);
