#pragma once
// Placing, editing and labelling cable-carrying products: the command InsertCabelSupport, the same flow for
// callers that bring their own element ids (the embedded elements of the element lists), the editor the
// element editing runs for this kind, and the label lines of a product.

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

void InsertCabelSupport();
// graphic 1 for products drawn as entities, 0 for an embedded product held in an extended record. 0 when the
// user cancelled the dialog, 1 otherwise (also when no id of the list could be written).
int InsertCabelSupportElems(NcDbObjectIdArray& elems, const CString& designation, int graphic);
// elems and picked match position by position; on OK both get the written ids back. 1 on OK, 0 on Cancel.
int RedactCabelSupport(NcDbObjectIdArray& elems, NcDbObjectIdArray& picked);
// The common catalogue lines of the product that its marking selects; null when there is nothing to show.
RecTextNode* MakeCabelSupportRecList(NcDbObjectId elem, NcDbObjectId format);
