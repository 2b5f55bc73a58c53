#pragma once
// Sheet sets: the drawing sheets (elements whose "KVE_WHAT" 4 is "Лист") of every layout, model space
// included, or of a selection in the selection's order, as a chain of entity names the caller frees.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Every sheet in layout and block order, or (with a non-empty set) the set's sheets in the set's order.
// The set is released.
resbuf* GetPageList(ads_name ss);
// "ЗАДАЙТЕ НАБОР ЛИСТОВ --->" and the user's selection; null when none is made.
resbuf* SelectPageList();

// The name of the layout whose block holds the entity; "" when it cannot be told.
CString GetEntLayoutName(NcDbObjectId ent);
// Makes that layout current through the host's layout command.
void MakeEntLayoutCurrent(NcDbObjectId ent);
