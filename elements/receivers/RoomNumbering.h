#pragma once
// The numbers of rooms on the plan: a text with the number at the room's mark position and a circle round
// it on "KVОбщее0Маркировка" ("KVE_WHAT" 332 and 333 of the room), the number kept in "KVE_DRAW" 62; and
// the floor and level of rooms.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kRoomMarkLayer = L"KVОбщее0Маркировка";

// The entity of the room's "KVE_WHAT" code (332 the number text or block, 333 the circle) when it is a
// valid one other than the room itself; null otherwise.
NcDbObjectId RoomMarkEntity(NcDbObjectId room, int code);
// Erases that entity and points the code back at the room.
void EraseRoomMark(NcDbObjectId room, int code);

// The rooms in reading order, by the centres of their extents: rows from the top, each row from the left.
// The highest remaining room opens a row; a room is in it when its extents span the height of that room's
// centre or its centre lies within that room's height. Rooms at the same place keep the order given.
std::vector<NcDbObjectId> OrderRoomsByRows(const std::vector<NcDbObjectId>& rooms);

// Replaces the room's number text (keeping its place) or number block (its place becomes the centre of
// the room's extents) and its circle by new ones showing the number.
void DrawRoomNumber(NcDbObjectId room, const CString& number);

// Command RoomNumbering (dialog 3005): mode 0 numbers every room of the drawing from 1 in reading
// order (OrderRoomsByRows), mode 1 draws again the numbers mode 0 gave; a room never numbered keeps what it shows.
void RoomNumbering();
// Command ChangeRooms (dialog 3004): the floor ("KVE_DRAW" 64, where the room dialog and the schedule read
// it) and the level (the elevation, the metres given in drawing units) of the selected rooms.
void ChangeRooms();
