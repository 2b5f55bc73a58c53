#pragma once
// The records of a room (a closed 2D polyline of class "Помещение") and of its defaults record
// "KV_ROOM_INFORMATION": the room's marking values (number and purpose shown and their blocks, the label
// flags, the marking string) and its label placement, read from either and written into the room's
// "KVE_DRAW1".

#include "drawingdata/ElemMarkingData.h"
#include "elements/insertion/ElemPlacementMarkingData.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

inline constexpr const wchar_t* kRoomPurpose = L"Вспомогательный элемент";
inline constexpr const wchar_t* kRoomClass = L"Помещение";
inline constexpr const wchar_t* kRoomDefaults = L"KV_ROOM_INFORMATION";
inline constexpr const wchar_t* kRoomNumberBlock = L"НОМЕР ПОМЕЩЕНИЯ";
inline constexpr const wchar_t* kRoomNumberTag = L"НОМЕР";
inline constexpr int kRoomPrimitiveType = 8;  // 2D polyline


// The chain the readers take: the defaults record of the working drawing or the room's "KVE_DRAW1"; the
// caller frees it.
resbuf* GetRoomDefaultsChain();
resbuf* GetRoomDraw1Chain(NcDbObjectId room);

// Codes 6, 60, 174, 273, 272 and 289 of the chain into the marking data (60 and 174 as block × 100 + shown).
void ReadRoomMarking(const resbuf* chain, CElemMarkingData& data, CString& marking);
void WriteRoomMarking(NcDbObjectId room, const CElemMarkingData& data, const CString& marking);
// Code 7 into formatKind and the seventeen placement codes into the placement data; the block positions
// are not touched.
void ReadRoomLabelPlacement(const resbuf* chain, CElemPlacementMarkingData& data, CString& formatKind);
void WriteRoomLabelPlacement(NcDbObjectId room, const CElemPlacementMarkingData& data, const CString& formatKind);
