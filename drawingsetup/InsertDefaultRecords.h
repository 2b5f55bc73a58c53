#pragma once
// The insert-default records: the last-used data of each element type's insert dialog, kept as a
// settings record with an extension dictionary of its own, and the room settings "KV_ROOM_INFORMATION".

#include <span>

#include "drawingdata/RecordLayout.h"

// The ten insert-default records in creation order (the room settings are not among them).
std::span<const wchar_t* const> GetInsertDefaultNames();
// The layout of one of the ten or of "KV_ROOM_INFORMATION"; empty for another name.
std::span<const RecordRun> GetInsertDefaultLayout(const wchar_t* name);

// Creates the record when the drawing has none of that name, with the saved-element marker "KV_SAVEDELEM"
// in its new extension dictionary. An existing record is left as it is (it gets no marker).
bool CreateInsertDefaultRecord(const wchar_t* name);

// Creates "KV_ROOM_INFORMATION" when missing and brings older, shorter forms to the current layout
// (version: the drawing's data version).
void SetUpRoomInformation(short version);
