#pragma once
// Placing and editing the scheme elements of various purpose: the command InsertDopSchemeElem, the same
// flow for callers that bring their own element ids, and the editor the element editing runs for them.

#include "platform/nrx/NcDbObjectId.h"

void InsertDopSchemeElem();
// 1 when the dialog ended with OK (also when no given id could be written), 0 when it was cancelled.
int InsertVarSchemeElems(NcDbObjectIdArray& elems, const wchar_t* name, int placement);
// The data shown come from the first picked object (an element or its label); 1 on OK.
int RedactVarSchemeElem(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& picked);
