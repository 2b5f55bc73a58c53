#pragma once
// Rooms already on the plan for the room commands: closed rectangles with the records of a room (class,
// number, name, floor, the self references), the dialogs of the commands in the resources, and a few
// readers of what the commands leave.

#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/RoomPlanDialogs.h"
#include "elements/receivers/RoomRecords.h"
#include "elements/receivers/tests/RoomFixture.h"
#include "platform/nrx/NcDbPolylines.h"
#include "shell/ShellResources.h"

class RoomPlanTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddRoomPlanResources(m_module);
    AddShellResources(m_module);
  }
  // A room of the kind over the rectangle (x0, y0)-(x1, y1).
  NcDbObjectId AddRoom(double x0, double y0, double x1, double y1, const wchar_t* number, int floor = 1,
                       const wchar_t* name = L"Кабинет", const wchar_t* kind = kRoomClass) {
    const NcDbObjectId room = Outline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_CONSTRUCTION"})
      EXPECT_TRUE(CreateDefaultElemRec(room, rec));
    SetElemString(room, L"KVE_WHAT", 1, kRoomPurpose);
    SetElemString(room, L"KVE_WHAT", 2, kind);
    SetElemString(room, L"KVE_WHAT", 4, kind);
    SetElemString(room, L"KVE_WHAT", 6, kind);
    SetElemString(room, L"KVE_DRAW", 2, number);
    SetElemInt(room, L"KVE_DRAW", 64, floor);
    SetElemString(room, L"KVE_CONDITION", 1, name);
    return room;
  }
  // A line from (0, 0) to (10, 0).
  static NcDbObjectId AddLine() {
    auto* line = new NcDbLine(NcGePoint3d(0, 0, 0), NcGePoint3d(10, 0, 0));
    EXPECT_TRUE(AppendToModelSpace(line));
    const NcDbObjectId id = line->objectId();
    line->close();
    return id;
  }
  static std::wstring HandleOf(NcDbObjectId id) {
    wchar_t buf[32];
    GetHandleText(id, buf);
    return buf;
  }
  static CString LayerOf(NcDbObjectId id) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    return ent ? CString(ent->layer()) : CString();
  }
  static bool Erased(NcDbObjectId id) { return NcDbObjectPointer<NcDbEntity>(id, NcDb::kForRead).openStatus() != Nc::eOk; }
};
