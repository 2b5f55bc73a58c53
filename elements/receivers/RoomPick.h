#pragma once
// Rooms already on the plan: the room test, a room picked by the user or several selected, the layers of
// rooms, and the current room of the drawing (the record "KVE_CUR_ROOM" of the named-objects dictionary,
// code 330 its room) with its commands.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kRoomsLayer = L"KVПомещения";
inline constexpr const wchar_t* kCurrentRoomsLayer = L"KVТекущиеПомещения";
inline constexpr const wchar_t* kCurRoomRec = L"KVE_CUR_ROOM";
inline constexpr const wchar_t* kSiteClass = L"Площадка";
inline constexpr const wchar_t* kCalcZoneClass = L"Расчетная зона освещения";

// A room or site ("KVE_WHAT" 4); with zones a lighting calculation zone counts too.
bool IsRoomElem(NcDbObjectId id, bool withZones);
// Up to four attempts at picking a room, site or calculation zone, each failure told in an alert: 1 with
// the room and its extension dictionary, 0 when every attempt failed.
int PickRoom(ads_name room, ads_name extDict);
// The rooms and sites among the objects the user selects, in selection order; empty after a message.
std::vector<NcDbObjectId> SelectRooms();
// The elements of class "Помещение" of the working drawing, or of the selection set only.
std::vector<NcDbObjectId> GetRoomElems(const ads_name ss = nullptr);

// The current room; null when the record is missing or its room is no valid entity.
NcDbObjectId GetCurrentRoom();
// The entity moves to the layer, which is made when the drawing lacks it.
void MoveToRoomLayer(NcDbObjectId id, const wchar_t* layer);

// Commands SetCurrentRoom, DelCurrentRoom and DelCalcPointMark.
void SetCurrentRoom();
void DelCurrentRoom();
void DelCalcPointMark();
