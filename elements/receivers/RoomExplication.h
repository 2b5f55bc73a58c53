#pragma once
// The room schedule: the rooms of a selection in a table from the template "Экспликация помещений А4 V1",
// one row per room (number, name, area in m²) ordered by floor, then by number as text.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kExplicationTemplate = L"Экспликация помещений А4 V1.dwg";

struct RoomExplicationEntry {
  int floor = 0;
  CString number;
  NcDbObjectId room;
};

// Each room goes before the first entry of a greater floor, or of the same floor and a greater number by
// ordinal comparison; equal ones keep their order.
std::vector<RoomExplicationEntry> OrderRoomEntries(const std::vector<NcDbObjectId>& rooms);

// Command RoomExplication.
void RoomExplication();
