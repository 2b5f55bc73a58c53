#pragma once
// Placing, editing and labelling wiring accessories: the command InsertWiringAccessore, the same flow for
// callers that bring their own element ids (the embedded elements of the element lists), the editor the
// element editing runs for the type "Монтажное изделие", and the label lines of an accessory.

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

void InsertWiringAccessore();
// graphic 1 for accessories drawn as entities, 0 for an embedded accessory held in an extended record. 0 when
// the user cancelled the dialog, 1 otherwise (also when no id of the list could be written). The no-dialog
// mode of the settings places the accessory as the saved data give it, as for cable-carrying products.
int InsertWiringAccessoreElems(NcDbObjectIdArray& elems, const CString& designation, int graphic);
// elems and picked match position by position; on OK both get the written ids back. 1 on OK, 0 on Cancel.
int RedactWiringAccessore(NcDbObjectIdArray& elems, NcDbObjectIdArray& picked);
// The common catalogue lines of the accessory that its marking selects; null when there is nothing to show.
RecTextNode* MakeWiringAccessoreRecList(NcDbObjectId elem, NcDbObjectId name);
