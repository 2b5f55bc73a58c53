#pragma once
// Calculation zones made and edited: the command InsertCalcZone, the zone of a room (its embedded element
// "KVE_ELEMENT0"), and the edit of one zone or of a group.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// The command InsertCalcZone.
void InsertCalcZone();
// Runs the zone dialog and makes zones: of the given objects, or (none given) of the outlines the user
// draws or selects as the dialog's primitive kind says. False when the user cancelled or gave no outline.
bool InsertCalcZoneElems(const NcDbObjectIdArray& ids, int entityFlag);
// Edits the zones: one alone, several after the choice of what the group changes. current receives the
// zone being written.
void RedactCalcZone(const NcDbObjectIdArray& zones, ads_name& current);
// The zone of a room: made as its "KVE_ELEMENT0", which is erased again when the insertion gives false.
bool InsertRoomCalcZone(NcDbObjectId room);
