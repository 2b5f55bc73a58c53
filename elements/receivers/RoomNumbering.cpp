#include "elements/receivers/RoomNumbering.h"

#include <algorithm>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Texts.h"
#include "elements/receivers/RoomPick.h"
#include "elements/receivers/RoomPlanDialogs.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SortEntsByPosition.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";

NcDbObjectId LastEntity() {
  ads_name last;
  return ncdbEntLast(last) == RTNORM ? IdFromEName(last) : NcDbObjectId();
}

// The entity of the room's code when it is a valid one other than the room itself.
NcDbObjectId OtherEntity(NcDbObjectId room, int code) {
  ads_name name;
  if (!GetElemEName(room, kWhat, code, name) || !IsValidEName(name)) return {};
  const NcDbObjectId id = IdFromEName(name);
  return id == room ? NcDbObjectId() : id;
}

void Link(NcDbObjectId room, int code, NcDbObjectId to) {
  ads_name name;
  if (ncdbGetAdsName(name, to) == Nc::eOk) SetElemEName(room, kWhat, code, name);
}

}  // namespace

void DrawRoomNumber(NcDbObjectId room, const CString& number) {
  ads_name roomName;
  ncdbGetAdsName(roomName, room);
  ads_point centre = {0, 0, 0};
  GetEntCenter(roomName, centre);
  NcGePoint3d at(centre[0], centre[1], centre[2]);
  if (const NcDbObjectId old = OtherEntity(room, 332); !old.isNull()) {
    {
      NcDbObjectPointer<NcDbText> text(old, NcDb::kForRead);
      if (text) at = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    }
    EraseEnt(old);
  }
  if (const NcDbObjectId circle = OtherEntity(room, 333); !circle.isNull()) EraseEnt(circle);

  const NcDbObjectId before = LastEntity();
  DrawText(number, at, 0.0, 0.0, 0.0, 256, NcDb::kTextVertMid, NcDb::kTextCenter);
  const NcDbObjectId text = LastEntity();
  if (text.isNull() || text == before) return;
  MoveToRoomLayer(text, kRoomMarkLayer);
  Link(room, 332, text);

  NcGePoint3d lower, upper;
  if (!GetEntExtents(text, lower, upper)) return;
  const double diameter = 1.8 * std::max(upper.x - lower.x, upper.y - lower.y);
  if (!(diameter > 0)) return;
  ads_point c = {at.x, at.y, at.z};
  ncedCommandS(RTSTR, L"_CIRCLE", RT3DPOINT, c, RTSTR, L"_D", RTREAL, diameter, RTNONE);
  const NcDbObjectId circle = LastEntity();
  if (circle.isNull() || circle == text) return;
  MoveToRoomLayer(circle, kRoomMarkLayer);
  Link(room, 333, circle);
}

void RoomNumbering() {
  CTemporaryResourceOverride resources;
  CRoomNumberingDialog dlg;
  dlg.m_nMode = 0;
  if (dlg.DoModal() != IDOK) return;
  resbuf* list = nullptr;
  resbuf** tail = &list;
  for (NcDbObjectId room : GetRoomElems()) {
    *tail = ncutNewRb(RTENAME);
    ncdbGetAdsName((*tail)->resval.rlname, room);
    tail = &(*tail)->rbnext;
  }
  SortEntsByPosition(list, 1, 1);
  short osmode = 0;
  SaveOsmode(osmode);
  int n = 1;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    const NcDbObjectId room = IdFromEName(rb->resval.rlname);
    if (dlg.m_nMode == 1) {
      // Only a number given before can be drawn again; a room without one keeps its marks.
      int stored = 0;
      if (!GetElemInt(room, L"KVE_DRAW", 62, stored) || stored <= 0) continue;
      DrawRoomNumber(room, FormatInt(stored));
      continue;
    }
    DrawRoomNumber(room, FormatInt(n));
    SetElemInt(room, L"KVE_DRAW", 62, n);
    ++n;
  }
  RestoreOsmode(osmode);
  FreeRb(list);
}

void ChangeRooms() {
  CTemporaryResourceOverride resources;
  const std::vector<NcDbObjectId> rooms = SelectRooms();
  if (rooms.empty()) return;
  CChangeRoomsDialog dlg;
  dlg.m_dHeight = 0.0;
  dlg.m_nFloor = 1;
  if (dlg.DoModal() != IDOK) return;
  double level = dlg.m_dHeight;
  MetersToDrawUnits(level);
  for (NcDbObjectId room : rooms) {
    SetElemInt(room, L"KVE_DRAW", 64, dlg.m_nFloor);
    NcDbObjectPointer<NcDbPolyline> pline(room, NcDb::kForWrite);
    if (pline.openStatus() != Nc::eOk) {
      ncutPrintf(L"\nНевозможно открыть площадку для изменения высоты. Статус=%d", static_cast<int>(pline.openStatus()));
      continue;
    }
    pline->setElevation(level);
  }
}
