#pragma once
// What an object reference denotes, whether an entity name is usable, and the erase of an entity.
// Object kinds: 1 entity, 0 extended record, -1 anything else (null, erased, unreadable). Entity type codes:
// 0 block reference, 1 N_Light, 2 ZT_Connect, 3 ZT_Leader, 5 multileader, 6 line, 8 polyline, 10 circle, 9 other.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

int GetObjKind(NcDbObjectId id);
int GetObjKind(const ads_name ename);
// Not the null name, converts to an id, and that id is valid; the reasons are printed while record
// diagnostics are on.
bool IsValidEName(const ads_name ename);
// Not null, known to the host, and either opens for read or is held open by someone (statuses 90 to 92).
bool IsValidObjectId(NcDbObjectId id);
void CopyEName(ads_name target, const ads_name source);
// Both names denote the same object.
bool IsEqualEName(const ads_name a, const ads_name b);
int GetEntTypeCode(NcDbObjectId id);
// The DXF name of the object's class ("ZT_CONNECT", "LWPOLYLINE"); empty when it does not open.
CString GetObjDxfName(NcDbObjectId id);
// Passes the entity to the host's entity delete; 1 when it was erased, 0 when the host refused.
int EraseEnt(const ads_name ename);
int EraseEnt(NcDbObjectId id);
