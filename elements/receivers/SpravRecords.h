#pragma once
// The reference records of luminaire groups on the plan: for each group a few texts at a point the user
// gives (count and type, lamps, mounting height and, for a room, its calculated illuminance) on the layer
// of reference records ("KV_SCHEME_PREF" 3 followed by "СправЗаписи").

#include "elements/receivers/LumGroups.h"

// The type as text A shows it: the first ".ldt", ".LDT", ".ies" or ".IES" taken out.
CString LumTypeText(const CString& type);
// The records of the groups of a light-data list, of a room (null: none) with its illuminance line or without
// it.
void InsertRoomLightRecords(NcDbObjectId room, const LumLightData* groups, bool withIllum);

// Command InsertSpravRecord.
void InsertSpravRecord();
