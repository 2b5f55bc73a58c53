#pragma once
// An element's reference label drawn as one multiline text per text block that shows something, refreshed
// from the element's records: texts of blocks that became empty are erased, missing ones created, the
// others given their new contents and place. Each text block b of a label owner (the element itself or a
// separate label entity of it) names its text in a slot: KVE_DRAW 330 + b for blocks 0..9, KVE_DRAW1
// 330 + b - 10 for blocks 10..19; a slot naming the owner itself is empty. A label text points back at its
// owner (KVE_WHAT 330).

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

extern const wchar_t* const kKeepLayers;  // "Не изменять"

// What the refresh asks of the leaders, installed when they exist: rebuild the text of every leader whose
// element list holds the entity. Without it no leader is touched.
struct LabelServices {
  void (*updateElemLeaders)(const ads_name ent) = nullptr;
};
extern LabelServices g_LabelServices;

// Refreshes the labels of the element the entity is or labels: its own label, then those of its label
// entities, and its leaders. group is an element group (texts of the element's own label move to its
// "Маркировка" layer) or "Не изменять" (layers kept). An extended record does nothing.
void RefreshElemMarking(const ads_name ent, const CString& group);
void UpdateElemMarking(NcDbObjectId ent, const CString& group);

// The record and code of block b's slot.
void LabelSlot(int block, const wchar_t*& rec, int& code);
// Erases the entity of every slot (KVE_DRAW, KVE_DRAW1, KVE_DRAW2, 330..339) that is valid and not the
// element, whoever it points back at, and empties the slot.
void EraseElemMarkingEntities(const ads_name elem);
// Moves every slot entity that belongs to the element to the layer.
void MoveElemMarkingToLayer(const ads_name elem, const CString& layer);
// The layer of the element's label texts: the first own slot entity of KVE_DRAW, then of KVE_DRAW1, then
// of KVE_DRAW2, a later record overriding; the element's layer when there is none.
CString GetElemMarkingLayer(const ads_name elem);
