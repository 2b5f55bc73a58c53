#pragma once
// The connection dialog run over connections: InsertConnectionElems places a new one (or writes the primitives
// given) with the dialog's data, RedactConnection edits placed ones.

#include "platform/nrx/NcDbObjectId.h"

// False when the dialog was cancelled. An empty list gets the placed primitives; a given one is written.
bool InsertConnectionElems(NcDbObjectIdArray& ids, int elemKind);
// True when the dialog was accepted; elems and selected are parallel lists.
bool RedactConnection(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& selected);
