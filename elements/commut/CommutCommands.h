#pragma once
// The entry points of switching devices on a scheme: the command InsertCommut, the insertion routine it
// and the embedded-element dialog call, and the edit entry of placed devices. INet and TimeCurrentZone are
// empty commands of the command table.

#include "platform/nrx/NcDbObjectId.h"

void InsertCommut();
// Places new devices (empty array: filled with them) or fills the elements given; false when the user
// cancelled the dialog. nElemObjKind 1: a drawing entity.
bool InsertCommutElems(NcDbObjectIdArray& elems, int nElemObjKind);
// Edits the devices; picked holds, in the same order, the objects the user picked for them (an element
// or one of its labels). True when the dialog closed with OK.
bool RedactCommut(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& picked);
