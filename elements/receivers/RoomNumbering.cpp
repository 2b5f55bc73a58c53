/*
 * Numbers the rooms of the drawing and sets their floor and level. Numbering sorts the rooms into
 * rows, then replaces the text and circle of each and links the new ones to the room, which is how
 * a later run finds them. A new entity is identified as the last one in the drawing, so it is
 * looked up directly after it is drawn.
 */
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

void Link(NcDbObjectId room, int code, NcDbObjectId to) {
  ads_name name;
  if (ncdbGetAdsName(name, to) == Nc::eOk) SetElemEName(room, kWhat, code, name);
}

struct PlacedRoom {
  NcDbObjectId id;
  double x = 0.0, y = 0.0, bottom = 0.0, top = 0.0;
};

// A room without extents sits at the origin, so it still gets a place in the order.
PlacedRoom Place(NcDbObjectId id) {
  PlacedRoom p{id};
  NcGePoint3d lower, upper;
  if (!GetEntExtents(id, lower, upper)) return p;
  p.x = (lower.x + upper.x) / 2.0;
  p.y = (lower.y + upper.y) / 2.0;
  p.bottom = lower.y;
  p.top = upper.y;
  return p;
}

// Either centre may lie within the other's height, limits included. Heights 0 to 10 (centre 5) and
// 4 to 20 (centre 12) share a row because 5 lies in 4 to 20, though 12 is outside 0 to 10.
bool SameRow(const PlacedRoom& a, const PlacedRoom& b) {
  return (a.bottom <= b.y && b.y <= a.top) || (b.bottom <= a.y && a.y <= b.top);
}

}  // namespace

NcDbObjectId RoomMarkEntity(NcDbObjectId room, int code) {
  ads_name name;
  if (!GetElemEName(room, kWhat, code, name) || !IsValidEName(name)) return {};
  const NcDbObjectId id = IdFromEName(name);
  return id == room ? NcDbObjectId() : id;
}

void EraseRoomMark(NcDbObjectId room, int code) {
  if (const NcDbObjectId mark = RoomMarkEntity(room, code); !mark.isNull()) EraseEnt(mark);
  // A code that points at the room itself means no mark: RoomMarkEntity returns null for it.
  Link(room, code, room);
}

std::vector<NcDbObjectId> OrderRoomsByRows(const std::vector<NcDbObjectId>& rooms) {
  std::vector<PlacedRoom> left;
  for (NcDbObjectId id : rooms) left.push_back(Place(id));
  std::vector<NcDbObjectId> order;
  while (!left.empty()) {
    // The seed is always in its own row, as its centre lies within its own height, so each pass
    // shortens the list and the loop ends.
    const auto seed = std::max_element(left.begin(), left.end(),
                                       [](const PlacedRoom& a, const PlacedRoom& b) { return a.y < b.y; });
    std::vector<PlacedRoom> row;
    std::vector<PlacedRoom> rest;
    // Rooms are tested against the seed only, not against others already in the row, so a
    // staircase of overlapping rooms does not merge into one row.
    for (const PlacedRoom& p : left) (SameRow(*seed, p) ? row : rest).push_back(p);
    std::stable_sort(row.begin(), row.end(), [](const PlacedRoom& a, const PlacedRoom& b) { return a.x < b.x; });
    for (const PlacedRoom& p : row) order.push_back(p.id);
    left.swap(rest);
  }
  return order;
}

void DrawRoomNumber(NcDbObjectId room, const CString& number) {
  ads_name roomName;
  ncdbGetAdsName(roomName, room);
  ads_point centre = {0, 0, 0};
  GetEntCenter(roomName, centre);
  NcGePoint3d at(centre[0], centre[1], centre[2]);
  if (const NcDbObjectId old = RoomMarkEntity(room, 332); !old.isNull()) {
    {
      // The inner block closes the text before it is erased. A number block does not open as a
      // text, which leaves the centre in place.
      NcDbObjectPointer<NcDbText> text(old, NcDb::kForRead);
      // A default-aligned text is held by its position, any other by its alignment point; the
      // numbers drawn below are centred and so use the latter.
      if (text) at = text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
    }
    EraseEnt(old);
  }
  if (const NcDbObjectId circle = RoomMarkEntity(room, 333); !circle.isNull()) EraseEnt(circle);

  const NcDbObjectId before = LastEntity();
  DrawText(number, at, 0.0, 0.0, 0.0, 256, NcDb::kTextVertMid, NcDb::kTextCenter);
  const NcDbObjectId text = LastEntity();
  // An unchanged last entity means that no text was drawn; going on would relabel and link some
  // unrelated entity.
  if (text.isNull() || text == before) return;
  MoveToRoomLayer(text, kRoomMarkLayer);
  Link(room, 332, text);

  NcGePoint3d lower, upper;
  if (!GetEntExtents(text, lower, upper)) return;
  // The larger side of the text sets the circle: a text 5 wide and 2.5 high gives 1.8 * 5 = 9.
  const double diameter = 1.8 * std::max(upper.x - lower.x, upper.y - lower.y);
  if (!(diameter > 0)) return;
  ads_point c = {at.x, at.y, at.z};
  // The _D option makes the command read the number as a diameter; without it the circle would be
  // twice as large.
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
  short osmode = 0;
  SaveOsmode(osmode);
  int n = 1;
  // The loop body has no return, only continue, so the snap mode is restored after the last room.
  for (NcDbObjectId room : OrderRoomsByRows(GetRoomElems())) {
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
  // Converted in place once, before the loop; inside it the level would be scaled again for each
  // room.
  MetersToDrawUnits(level);
  for (NcDbObjectId room : rooms) {
    // The floor is stored before the polyline is opened, so a room that cannot be opened still
    // gets its floor and keeps only its old level.
    SetElemInt(room, L"KVE_DRAW", 64, dlg.m_nFloor);
    NcDbObjectPointer<NcDbPolyline> pline(room, NcDb::kForWrite);
    if (pline.openStatus() != Nc::eOk) {
      ncutPrintf(L"\nНевозможно открыть площадку для изменения высоты. Статус=%d", static_cast<int>(pline.openStatus()));
      continue;
    }
    pline->setElevation(level);
  }
}
