#pragma once
// The entry points of receivers: the command InsertReceiver and the insertion routine behind it (also used by
// the embedded-element dialog), the edit entry of placed receivers, and the command ViewTet that switches the
// drawing's display of the tilt of luminaires' optical axes.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class CInsertReceiverDialog;

void InsertReceiver();
// Places new receivers (empty list: filled with them) or writes the receivers given; false when the user
// cancelled the dialog. nElemObjKind 1: drawing entities, 0: records that are not entities.
bool InsertReceiverElems(NcDbObjectIdArray& elems, const CString& designation, int nElemObjKind);
// After an accepted insert dialog: the new receivers placed when elems is empty, then every one of elems
// moved to the dialog's layer (drawing entities), given its records and its marking.
void WriteInsertedReceivers(CInsertReceiverDialog& dlg, NcDbObjectIdArray& elems);
// Edits the receivers, sources holding for each the object its shown data come from; on acceptance both
// lists hold the ids the dialog left (a replaced block gives a new id). False when cancelled.
bool RedactReceiver(NcDbObjectIdArray& elems, NcDbObjectIdArray& sources);
void ViewTet();
