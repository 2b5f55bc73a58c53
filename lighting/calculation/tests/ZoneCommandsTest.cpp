// Zones made with InsertCalcZone and edited: a rectangle with the dialog's values, Esc during it, the
// assignment over polylines and other objects with its message and question, the zone of a room, and the
// edit of one zone and of a group under the change boxes.
#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/Layers.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/ZoneCommands.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

std::vector<NcGePoint3d> Rect(double x, double w, double h) {
  return {{x, 0, 0}, {x + w, 0, 0}, {x + w, h, 0}, {x, h, 0}};
}

class ZoneCommands : public ZoneTest {
 protected:
  static CString Layer(NcDbObjectId id) {
    CString layer;
    GetEntLayerName(layer, id);
    return layer;
  }
  static bool Closed(NcDbObjectId id) {
    NcDbObjectPointer<NcDbPolyline> pl(id, NcDb::kForRead);
    return pl && pl->isClosed();
  }
  // A zone of its own with its values.
  NcDbObjectId Zone(double x, const CalcZoneData& data) {
    const NcDbObjectId zone = Outline(Rect(x, 4000, 3000));
    EXPECT_TRUE(CreateCalcZoneRecords(zone));
    WriteCalcZoneData(zone, data);
    return zone;
  }
};

TEST_F(ZoneCommands, RectangleBecomesAZoneWithTheDialogsValues) {
  m_user.Expect(L":dialog 2076\nset 1240 \"Офис\"\nset 649 \"2.7\"\nclick 1\n:end\n0,0\n5000,4000");
  InsertCalcZone();
  const auto lines = EntitiesOf<NcDbPolyline>();
  ASSERT_EQ(lines.size(), 1u);
  const NcDbObjectId zone = lines.front();
  EXPECT_TRUE(Closed(zone));
  EXPECT_TRUE(IsCalcZone(zone));
  EXPECT_EQ(Text(zone, L"KVE_CONDITION", 1), L"Офис");
  EXPECT_DOUBLE_EQ(Real(zone, L"KVE_CONDITION", 39), 2.7);
  EXPECT_DOUBLE_EQ(Real(zone, L"KVE_CONSTRUCTION", 47), 1.25);
  EXPECT_EQ(Int(zone, L"KVE_DRAW", 61), 8);
  EXPECT_NE(Layer(zone), L"KVПомещения");
  EXPECT_EQ(Layer(zone), Text(zone, L"KVE_DRAW", 3));
}

TEST_F(ZoneCommands, EscDuringTheRectangleMakesNothing) {
  const NcDbObjectId other = Outline(Rect(0, 100, 100));
  m_user.Expect(L":dialog 2076\nset 1240 \"Офис\"\nclick 1\n:end\n:esc");
  InsertCalcZone();
  EXPECT_EQ(Entities(), std::vector<NcDbObjectId>{other});
  EXPECT_FALSE(HasExtDicRec(other, L"KVE_WHAT"));
}

// The boxes of the photometric readers that an earlier command silenced show again once the zone command
// starts, whatever the user then does.
TEST_F(ZoneCommands, TheCommandRearmsTheReaderBoxes) {
  ShowCurveErrors = ShowIesVerticalZeroError = ShowIesHorizontalZeroError = 0;
  m_user.Expect(L":dialog 2076\nclick 2\n:end");
  InsertCalcZone();
  EXPECT_EQ(ShowCurveErrors, 1);
  EXPECT_EQ(ShowIesVerticalZeroError, 1);
  EXPECT_EQ(ShowIesHorizontalZeroError, 1);
}

// Two polylines (one open) and a circle: two zones, the open one closed, and the message on the circle.
TEST_F(ZoneCommands, AssignmentTakesThePolylinesOnly) {
  const NcDbObjectId a = Outline(Rect(0, 1000, 1000));
  const NcDbObjectId b = Outline(Rect(2000, 1000, 1000), false);
  auto* made = new NcDbCircle(NcGePoint3d(5000, 0, 0), NcGeVector3d(0, 0, 1), 500);
  ASSERT_TRUE(AppendToModelSpace(made));
  made->close();
  const NcDbObjectId circle = made->objectId();
  ASSERT_FALSE(circle.isNull());
  ASSERT_EQ(NcDbObjectPointer<NcDbCircle>(circle, NcDb::kForRead).openStatus(), Nc::eOk);
  m_user.Expect(L":dialog 2076\ncheck 1295\nset 1240 \"Склад\"\nclick 1\n:end\n:select all\n"
                L":answer ok \"не являются 2D-поллиниями\"");
  InsertCalcZone();
  EXPECT_TRUE(IsCalcZone(a));
  EXPECT_TRUE(IsCalcZone(b));
  EXPECT_TRUE(Closed(b));
  EXPECT_FALSE(HasExtDicRec(circle, L"KVE_WHAT"));
  EXPECT_EQ(Text(b, L"KVE_CONDITION", 1), L"Склад");
}

// An element among the selected objects asks first; No leaves every object as it was.
TEST_F(ZoneCommands, NoToTheElementQuestionChangesNothing) {
  const NcDbObjectId a = Outline(Rect(0, 1000, 1000), false);
  ASSERT_TRUE(CreateDefaultElemRec(a, L"KVE_WHAT"));
  SetElemString(a, L"KVE_WHAT", 2, L"Помещение");
  m_user.Expect(L":dialog 2076\ncheck 1295\nset 1240 \"Склад\"\nclick 1\n:end\n:select all\n"
                L":answer no \"имеют статус KV-элемента\"");
  InsertCalcZone();
  EXPECT_FALSE(IsCalcZone(a));
  EXPECT_EQ(Text(a, L"KVE_WHAT", 2), L"Помещение");
  EXPECT_FALSE(Closed(a));
}

// The zone of a room lives in its "KVE_ELEMENT0"; Cancel erases that record again.
TEST_F(ZoneCommands, RoomZoneMadeOrErased) {
  const NcDbObjectId room = Outline(Rect(0, 6000, 4000));
  m_user.Expect(L":dialog 2076\nclick 2\n:end");
  EXPECT_FALSE(InsertRoomCalcZone(room));
  EXPECT_FALSE(HasExtDicRec(room, L"KVE_ELEMENT0"));
  m_user.Expect(L":dialog 2076\nset 1240 \"Зона\"\nclick 1\n:end");
  ASSERT_TRUE(InsertRoomCalcZone(room));
  NcDbObjectId zone;
  ASSERT_TRUE(GetExtDicRecId(room, L"KVE_ELEMENT0", zone));
  EXPECT_TRUE(IsCalcZone(zone));
  EXPECT_EQ(Text(zone, L"KVE_CONDITION", 1), L"Зона");
  NcDbObjectId contour;
  ASSERT_TRUE(GetCalcZoneContour(zone, contour));
  EXPECT_EQ(contour, room);
}

// One zone: no change dialog; the new values are written and printed as the edit of the element.
TEST_F(ZoneCommands, OneZoneEditedWithoutTheChangeDialog) {
  CalcZoneData data;
  data.name = L"Офис";
  data.designation = L"З1";
  const NcDbObjectId zone = Zone(0, data);
  m_user.Expect(L":dialog 2076\nexpect 1240 \"Офис\"\nset 1240 \"Кабинет\"\nclick 1\n:end");
  ads_name current = {0, 0};
  RedactCalcZone({zone}, current);
  EXPECT_EQ(IdFromEName(current), zone);
  EXPECT_EQ(Text(zone, L"KVE_CONDITION", 1), L"Кабинет");
  EXPECT_NE(m_session->printed.find(L"Редактирование элемента З1"), std::wstring::npos);
}

// Three zones after 346: with 968 alone every zone gets the mounting height and keeps its own name,
// reflection, maintenance and layout; with 1595 the layout, reflection and maintenance go to all whatever
// 1594 and 1593 say.
TEST_F(ZoneCommands, GroupEditUnderTheChangeBoxes) {
  NcDbObjectIdArray zones;
  for (int i = 0; i < 3; ++i) {
    CalcZoneData d;
    d.name.Format(L"Зона %d", i);
    d.refWall = 0.1 * (i + 1);
    d.maintenance = 1.3 + i;
    d.placement.m_nTotal = 4 + i;
    d.direction = 10.0 * i;
    zones.push_back(Zone(5000.0 * i, d));
  }
  ads_name current = {0, 0};
  m_user.Expect(L":dialog 346\ncheck 968\nclick 1\n:end\n"
                L":dialog 2076\nexpect 1240 \"Зона 0\"\nset 649 \"2.5\"\nset 1081 \"0.7\"\nset 1221 \"1.6\"\nclick 1\n:end");
  RedactCalcZone(zones, current);
  EXPECT_EQ(IdFromEName(current), zones[2]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONDITION", 39), 2.5) << i;
    CString name;
    name.Format(L"Зона %d", i);
    EXPECT_EQ(Text(zones[i], L"KVE_CONDITION", 1), name);
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONSTRUCTION", 44), 0.1 * (i + 1));
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONSTRUCTION", 47), 1.3 + i);
    EXPECT_EQ(Int(zones[i], L"KVE_CONSTRUCTION", 61), 4 + i);
  }
  m_user.Expect(L":dialog 346\ncheck 1595\nuncheck 1594\nuncheck 1593\nclick 1\n:end\n"
                L":dialog 2076\nset 649 \"3.5\"\nset 1081 \"0.7\"\nset 1221 \"1.6\"\nclick 1\n:end");
  RedactCalcZone(zones, current);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONDITION", 39), 2.5) << i;  // 968 not ticked: kept
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONSTRUCTION", 44), 0.7);
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONSTRUCTION", 47), 1.6);
    EXPECT_EQ(Int(zones[i], L"KVE_CONSTRUCTION", 61), 4);  // the first zone's layout, shown in the dialog
    EXPECT_DOUBLE_EQ(Real(zones[i], L"KVE_CONSTRUCTION", 43), 10.0 * i);  // each keeps its direction
  }
}

}  // namespace
