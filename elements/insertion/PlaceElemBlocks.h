#pragma once
// The primitives of new elements after their insert dialog was accepted, by its placement mode: symbol blocks
// at given or picked points, a connection object, a line or a 2D polyline drawn by the user, or entities the
// user selects. The command then writes the element records on each.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class CCommonInsertDialog;

// Appends the ids of the primitives made; true unless the user abandoned the placement or the first
// insertion failed. Modes without primitives of their own place nothing and give true.
bool PlaceElemBlocks(CCommonInsertDialog& dlg, NcDbObjectIdArray& ids, std::vector<NcGePoint3d> points);
bool PlaceElemBlocks(CCommonInsertDialog& dlg, NcDbObjectIdArray& ids);

// The dialog's symbol block with its scale at the point, or at a point the user picks; its id appended.
bool InsertDialogBlock(CCommonInsertDialog& dlg, bool pick, const NcGePoint3d& at, NcDbObjectIdArray& ids);

// The user selects entities to carry elements: all of them, or only the first. Entities that are elements
// already lose their labels and records, after one question; false when nothing is chosen or the user stops.
bool TakeChosenPrimitives(NcDbObjectIdArray& ids, bool onlyFirst);
