/*
 * Finds the rooms that commands work on and keeps one of them as the current room. Picking and
 * selecting both test the class text in the entity's own record. The current room is held twice,
 * as a reference in a drawing record and by its layer, so setting or clearing it has to change
 * both: the room that loses the role returns to the rooms layer.
 */
#include "elements/receivers/RoomPick.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/IllumTexts.h"
#include "elements/receivers/RoomRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

NcDbDatabase* Working() { return ncdbHostApplicationServices()->workingDatabase(); }

CString Kind(NcDbObjectId id) {
  CString kind;
  GetElemString(id, L"KVE_WHAT", 4, kind);
  return kind;
}

bool ToName(NcDbObjectId id, ads_name& name) {
  // Zeroed first, so that a null id leaves the null name, which StoreCurrentRoom writes to clear
  // the record.
  name[0] = name[1] = 0;
  return !id.isNull() && ncdbGetAdsName(name, id) == Nc::eOk;
}

// The record's room; null when the record or its code is missing.
NcDbObjectId StoredCurrentRoom(bool& recordExists) {
  // Tells a missing record from one whose room was cleared: SetCurrentRoom adds a record in the
  // first case and overwrites it in the second.
  recordExists = false;
  NcDbObjectId id;
  if (!GetRootDicEntryId(kCurRoomRec, id)) return {};
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  if (!rec) return {};
  recordExists = true;
  for (const resbuf* rb = rec->data(); rb; rb = rb->rbnext)
    if (rb->restype == 330) return IdFromEName(rb->resval.rlname);
  return {};
}

// Code 330 of the record becomes the room (null clears it).
void StoreCurrentRoom(NcDbObjectId room) {
  ads_name name = {0, 0};
  ToName(room, name);
  // The final 0 ends the list. The new chain replaces the whole record, so the name under code 1
  // is written again along with the room.
  resbuf* chain = ncutBuildList(1, kCurRoomRec, 330, name, 0);
  if (NcDbXrecord* rec = GetXRecFromRootDic(kCurRoomRec)) {
    rec->setFromRbChain(*chain);
    rec->close();
  }
  ncutRelRb(chain);
}

}  // namespace

bool IsRoomElem(NcDbObjectId id, bool withZones) {
  if (id.isNull() || !HasExtDicRec(id, L"KVE_WHAT")) return false;
  const CString kind = Kind(id);
  return kind == kRoomClass || kind == kSiteClass || (withZones && kind == kCalcZoneClass);
}

int PickRoom(ads_name room, ads_name extDict) {
  // A cancelled pick uses up an attempt just as a wrong entity does.
  for (int attempt = 0; attempt < 4; ++attempt) {
    ads_point at;
    if (ncedEntSel(L"\nУКАЖИТЕ ПОМЕЩЕНИЕ(ПЛОЩАДКУ)", room, at) != RTNORM) {
      ncedAlert(L"Не указано помещение");
      continue;
    }
    const NcDbObjectId id = IdFromEName(room);
    // GetExtDicEName also fills the caller's extDict, so this call is needed even though the class
    // is checked separately below.
    if (!GetExtDicEName(room, extDict) || !HasExtDicRec(id, L"KVE_WHAT")) {
      ncedAlert(L"Указанный элемент не является помещением");
      continue;
    }
    if (!IsRoomElem(id, true)) {
      ncedAlert(L"Указанный элемент не является помещением(площадкой)");
      continue;
    }
    return 1;
  }
  ncedAlert(L"Не удаётся указать помещение");
  return 0;
}

std::vector<NcDbObjectId> SelectRooms() {
  AfxMessageBox(L"Укажите помещение(площадку)");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"SelectRoom: Не указаны примитивы");
    return {};
  }
  std::vector<NcDbObjectId> rooms;
  std::int32_t length = 0;
  // From here on the selection set exists, so both the error exit and the normal end free it.
  if (ncedSSLength(ss, &length) != RTNORM) {
    AfxMessageBox(L"SelectRoom: Ошибки при возврате количества примитивов в наборе");
    ncedSSFree(ss);
    return {};
  }
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name ent;
    if (ncedSSName(ss, i, ent) != RTNORM) continue;
    const NcDbObjectId id = IdFromEName(ent);
    if (IsRoomElem(id, false)) rooms.push_back(id);
  }
  ncedSSFree(ss);
  return rooms;
}

std::vector<NcDbObjectId> GetRoomElems(const ads_name ss) {
  ElemFilterTexts filter;
  // Sites are left out here, unlike in SelectRooms: numbering and the schedule skip them, while
  // ChangeRooms reaches them.
  filter.kind = kRoomClass;
  resbuf* list = GetElemList(Working(), ss, false, 0, filter, false, {});
  std::vector<NcDbObjectId> rooms;
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) rooms.push_back(IdFromEName(rb->resval.rlname));
  FreeRb(list);
  return rooms;
}

NcDbObjectId GetCurrentRoom() {
  bool exists = false;
  const NcDbObjectId room = StoredCurrentRoom(exists);
  ads_name name;
  // A null id already fails in ToName; the second test drops a stored reference whose entity is no
  // longer valid.
  return ToName(room, name) && IsValidEName(name) ? room : NcDbObjectId();
}

void MoveToRoomLayer(NcDbObjectId id, const wchar_t* layer) {
  NcDbDatabase* db = Working();
  if (!db) return;
  bool known = false;
  {
    // The inner block closes the layer table before CreateLayer has to add to it.
    NcDbObjectPointer<NcDbLayerTable> layers(db->layerTableId(), NcDb::kForRead);
    known = layers && layers->has(layer);
  }
  if (!known) CreateLayer(layer, 7, false, false, false);
  MoveEntToLayer(id, layer);
}

void SetCurrentRoom() {
  ads_name room, dict;
  if (!PickRoom(room, dict)) return;
  const NcDbObjectId picked = IdFromEName(room);
  bool exists = false;
  const NcDbObjectId stored = StoredCurrentRoom(exists);
  if (!exists) {
    resbuf* chain = ncutBuildList(1, kCurRoomRec, 330, room, 0);
    if (!chain || !AddDicRec(Working()->namedObjectsDictionaryId(), kCurRoomRec, chain))
      ncutPrintf(L"\nОшибки при построении списка xrecord\n");
    ncutRelRb(chain);
  } else if (stored != picked) {
    // A cleared or invalid old room has no layer to go back to and is passed over. Picking the
    // room that is already current skips this branch and only puts it on the current layer again.
    ads_name old;
    if (ToName(stored, old) && IsValidEName(old)) MoveToRoomLayer(stored, kRoomsLayer);
    StoreCurrentRoom(picked);
  }
  MoveToRoomLayer(picked, kCurrentRoomsLayer);
}

void DelCurrentRoom() {
  const NcDbObjectId room = GetCurrentRoom();
  if (room.isNull()) {
    ncedAlert(L"Не существует текущего помещения");
    return;
  }
  MoveToRoomLayer(room, kRoomsLayer);
  // The record itself stays, with a null room, and the next SetCurrentRoom overwrites it.
  StoreCurrentRoom(NcDbObjectId());
}

void DelCalcPointMark() {
  // The user is asked only when there is no current room; the pick may then be a calculation zone
  // too.
  NcDbObjectId room = GetCurrentRoom();
  if (room.isNull()) {
    ads_name picked, dict;
    if (!PickRoom(picked, dict)) return;
    room = IdFromEName(picked);
  }
  DeleteRoomIllumTexts(room);
}
