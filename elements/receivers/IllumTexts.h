#pragma once
// The illuminance texts the point calculation leaves on the plan (elements of kind "Текст расчета
// освещённости", "KVE_WHAT" 330 their room or element, "KVE_DRAW" 1 their key): erased before new results,
// or for a room on request, the layers they lie on keeping their off, frozen and locked states.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kIllumTextClass = L"Текст расчета освещённости";
inline constexpr const wchar_t* kIllumLayer = L"KVОсвещенность";

#include <vector>

class CElemListBatch;

// An illuminance text of the drawing as the erase reads it: its element ("KVE_WHAT" 330, null when it has
// none) and, when that is one of the elements asked for, its key and layer.
struct IllumTextRead {
  NcDbObjectId id, owner;
  bool asked = false;
  CString key, layer;
};
// The drawing's illuminance texts in drawing order (from the batch when one is given), with the key and layer
// of those of the owners.
std::vector<IllumTextRead> ReadIllumTexts(const std::vector<NcDbObjectId>& owners, CElemListBatch* lists = nullptr);

// Every illuminance text of the element with the key (every one for an empty key); layer gets the layer of
// the last one erased. The drawing's illuminance texts come from the batch when one is given.
void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer, CElemListBatch* lists = nullptr);
// The same with the texts as ReadIllumTexts read them, the element among its owners, the drawing unchanged since.
void DeleteElemIllumTexts(NcDbObjectId elem, const CString& key, CString& layer,
                          const std::vector<IllumTextRead>& texts);
// Every illuminance text of the room, with "KVОсвещенность" opened for the erase.
void DeleteRoomIllumTexts(NcDbObjectId room);
