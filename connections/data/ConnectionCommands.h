#pragma once
// The connection commands: InsertConnection places new connections with their data, RedactConnectionList
// edits placed ones (the element-edit dispatchers call it), SetStartPoint turns connections so that they start
// in an area; with the separate-conductor pick. The dialog's runs (ConnectionDialogRuns.h) and the blank
// trimming of texts (TextTrim.h) come with it.

#include <vector>

#include "connections/data/ConnectionDialogRuns.h"
#include "connections/data/TextTrim.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

void InsertConnection();
// RedactConnection in the shape the element-edit dispatcher calls.
void RedactConnectionList(const std::vector<NcDbObjectId>& elems, const std::vector<NcDbObjectId>& selected);
void SetStartPoint();
// kind 1 N, 2 PE, 3 PEN; true with the picked connection in conductor.
bool PickSeparateConductor(ads_name conductor, int kind);
