#pragma once
// The illuminance texts the point calculation leaves on the plan (elements of kind "Текст расчета
// освещённости", "KVE_WHAT" 330 their room or element, "KVE_DRAW" 1 their key): erased before new results,
// or for a room on request, the layers they lie on keeping their off, frozen and locked states.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kIllumTextClass = L"Текст расчета освещённости";
inline constexpr const wchar_t* kIllumLayer = L"KVОсвещенность";

class CElemListBatch;

// Every illuminance text of the element with the key (every one for an empty key); layer gets the layer of
// the last one erased. The drawing's illuminance texts come from the batch when one is given.
void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists = nullptr);
// Every illuminance text of the room, with "KVОсвещенность" opened for the erase.
void DeleteRoomIllumTexts(NcDbObjectId room);
