#pragma once
// The connection commands: InsertConnection places new connections with their data, RedactConnection edits
// placed ones (the element-edit dispatchers call it), SetStartPoint turns connections so that they start in
// an area; with the separate-conductor pick and the blank trimming of texts.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

void InsertConnection();
// False when the dialog was cancelled. An empty list gets the placed primitives; a given one is written.
bool InsertConnectionElems(NcDbObjectIdArray& ids, int elemKind);
// True when the dialog was accepted; elems and selected are parallel lists.
bool RedactConnection(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& selected);
// RedactConnection in the shape the element-edit dispatcher calls.
void RedactConnectionList(const std::vector<NcDbObjectId>& elems, const std::vector<NcDbObjectId>& selected);
void SetStartPoint();
// kind 1 N, 2 PE, 3 PEN; true with the picked connection in conductor.
bool PickSeparateConductor(ads_name conductor, int kind);
// Removes the leading and then the trailing blanks.
void DelLeadingSpaces(CString& text);
