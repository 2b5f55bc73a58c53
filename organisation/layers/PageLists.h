#pragma once
// Sheet sets: the drawing sheets (elements whose "KVE_WHAT" 4 is "Лист") of every layout, model space
// included, or of a selection in the selection's order, as a chain of entity names the caller frees.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Every sheet in layout and block order, or (with a non-empty set) the set's sheets in the set's order.
// The set is released.
resbuf* GetPageList(ads_name ss);
// "ЗАДАЙТЕ НАБОР ЛИСТОВ --->" and the user's selection; null when none is made.
resbuf* SelectPageList();
