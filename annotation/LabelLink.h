#pragma once
// Making an entity the label of an element: the element's next KVE_LABEL record names it, and the label gets
// the element's identification and marking composition with records of its own (drawingdata/LabelLinks.h
// holds the element's side of the link and the lists read from it).

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Links the label to the element; a group moves the label to that element group's "Ярлыки" layer. Nothing
// checks whether the label was linked elsewhere: callers detach it first or link a fresh copy.
void LinkLabelToElem(const ads_name elem, const ads_name label, CString group);
