// Uniform layouts: the geometry dialog on a room (its grid worked out by the lighting calculation's layout)
// and the positions of the three layout modes, also in a zone turned by 90°.
#include <gtest/gtest.h>

#include "drawingdata/ElemRecords.h"
#include "elements/receivers/ElemPlaceGeomDialog.h"
#include "elements/receivers/UniformLayout.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

std::vector<NcGePoint3d> Rect(double w, double h) {
  return {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}, {0, 0, 0}};
}

class UniformLayout : public RoomTest {
 protected:
  // A room outline; with an angle, its calculation zone (its first embedded element) turned by it.
  NcDbObjectId Room(const std::vector<NcGePoint3d>& points, double zoneDegrees = 0.0) {
    const NcDbObjectId room = Outline(points);
    EXPECT_TRUE(CreateDefaultElemRec(room, L"KVE_WHAT"));
    SetElemString(room, L"KVE_WHAT", 2, L"Помещение");
    if (zoneDegrees == 0.0) return room;
    resbuf* chain = ncutBuildList(1, L"KVE_ELEMENT0", 0);
    NcDbObjectId zone;
    EXPECT_TRUE(AddExtDicRec(room, L"KVE_ELEMENT0", chain, &zone));
    ncutRelRb(chain);
    EXPECT_TRUE(CreateDefaultElemRec(zone, L"KVE_WHAT"));
    SetElemString(zone, L"KVE_WHAT", 2, L"Расчетная зона освещения");
    EXPECT_TRUE(CreateDefaultElemRec(zone, L"KVE_CONSTRUCTION"));
    SetElemReal(zone, L"KVE_CONSTRUCTION", 43, zoneDegrees);
    return room;
  }
  static void ExpectPoints(const std::vector<NcGePoint3d>& got, const std::vector<NcGePoint3d>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i].isEqualTo(want[i], NcGeTol{1e-6, 1e-6}))
          << i << ": " << got[i].x << "," << got[i].y << " want " << want[i].x << "," << want[i].y;
  }
};

TEST_F(UniformLayout, PositionsOfTheThreeModes) {
  const NcDbObjectId room = Room(Rect(6000, 4000));
  const struct {
    const char* what;
    int mode;
    double pitch, edge;
    std::vector<double> xs;
  } cases[] = {
      {"mode 0", 0, 2000, 1000, {1000, 3000, 5000}},
      // (6000 + 2400) / 2400 = 3.5 elements: exactly .5 goes down, three parts of 2000.
      {"mode 0, half", 0, 2400, 0, {1000, 3000, 5000}},
      {"mode 0, no pitch", 0, 0, 0, {3000}},
      // From 500 at 2000: 500, 2500, 4500 leave 1500 at the end; the start moves to (1500 + 500) / 2.
      {"mode 1", 1, 2000, 500, {1000, 3000, 5000}},
      {"mode 1, no pitch", 1, 0, 700, {3000}},
      {"mode 2", 2, 2000, 500, {500, 2500, 4500}},
      {"mode 2, no pitch", 2, 0, 700, {700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<NcGePoint3d> points, want;
    ASSERT_TRUE(LayOutElemsInRoom(room, c.mode, 2, 2000, c.pitch, 1000, c.edge, 2800, points));
    for (double y : {1000.0, 3000.0})
      for (double x : c.xs) want.emplace_back(x, y, 2800);
    ExpectPoints(points, want);
  }
  std::vector<NcGePoint3d> points;
  EXPECT_FALSE(LayOutElemsInRoom(NcDbObjectId(), 0, 1, 0, 0, 0, 0, 0, points));
}

// In mode 0 the short arm of an L-shaped room, 1.5 pitches long, gets one element in its middle.
TEST_F(UniformLayout, ShortRowOfAnLShapedRoomGetsOneElementInItsMiddle) {
  const NcDbObjectId room =
      Room({{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {3000, 4000, 0}, {3000, 2000, 0}, {0, 2000, 0}});
  std::vector<NcGePoint3d> points;
  ASSERT_TRUE(LayOutElemsInRoom(room, 0, 2, 2000, 2000, 1000, 1000, 0, points));
  ExpectPoints(points, {{1000, 1000, 0}, {3000, 1000, 0}, {5000, 1000, 0}, {4500, 3000, 0}});
}

// A zone turned by 90°: the rows run along the drawing's y axis.
TEST_F(UniformLayout, TurnedZoneLaysRowsAlongY) {
  const NcDbObjectId room = Room(Rect(4000, 6000), 90.0);
  EXPECT_NEAR(GetLayoutZoneAngle(room), M_PI / 2, 1e-15);
  std::vector<NcGePoint3d> points;
  ASSERT_TRUE(LayOutElemsInRoom(room, 2, 2, 2000, 2000, 1000, 1000, 0, points));
  ExpectPoints(points, {{3000, 1000, 0}, {3000, 3000, 0}, {3000, 5000, 0}, {1000, 1000, 0}, {1000, 3000, 0},
                        {1000, 5000, 0}});
}

// Six in a 6 m square: two and three rows tie, and rows of one each then grow on to six.
TEST_F(UniformLayout, DialogShowsTheGridAndStoresItOnAcceptance) {
  GroupElemPlacementData data;
  data.m_nTotal = 6;
  CElemPlaceGeomDialog dlg;
  dlg.m_pData = &data;
  dlg.m_idOutline = Room(Rect(6000, 6000));
  m_user.Expect(
      L":dialog 1026\nexpect 1157 \"6\"\nexpect 637 \"1\"\nexpect 1161 \"1\"\nexpect 1162 \"0.5\"\n"
      L"expect 1168 \"0\"\nexpect 1169 \"3\"\n"
      L"check 1165\nset 1157 \"9\"\n"
      L":answer ok \"Количество рядов не может быть больше количества элементов\"\n"
      L"expect 1157 \"6\"\nexpect 637 \"1\"\nexpect 1161 \"1\"\nexpect 1168 \"0\"\n"
      L"check 1791\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(data.m_nTotal, 6);
  EXPECT_EQ(data.m_nRows, 6);
  EXPECT_EQ(data.m_nPerRow, 1);
  EXPECT_EQ(data.m_nRowsMode, 1);
  EXPECT_EQ(data.m_nLayoutMode, 0);
  EXPECT_DOUBLE_EQ(data.m_dRowPitch, 1.0);
  EXPECT_DOUBLE_EQ(data.m_dRowEdge, 0.5);
  EXPECT_DOUBLE_EQ(data.m_dElemPitch, 0.0);
  EXPECT_DOUBLE_EQ(data.m_dElemEdge, 3.0);
}

// Counts are read strictly ("-2" rows, "1,5" elements are refused, not taken as -2 or 1), then what a
// layout needs is checked; nothing of a refused OK reaches the data.
TEST_F(UniformLayout, DialogRefusesWhatALayoutNeeds) {
  GroupElemPlacementData data;
  data.m_nTotal = 6;
  data.m_nRowsMode = 1;
  data.m_nRows = 2;
  CElemPlaceGeomDialog dlg;
  dlg.m_pData = &data;
  dlg.m_idOutline = Room(Rect(6000, 6000));
  m_user.Expect(L":dialog 1026\nset 1157 \"-2\"\nclick 1\n:answer ok \"Введите целое число от 0 до 100000.\"\n"
                L"set 1157 \"0\"\nset 1159 \"1,5\"\nclick 1\n:answer ok \"Введите целое число.\"\nset 1159 \"6\"\n"
                L"click 1\n:answer ok \"Не задано количество рядов\"\n"
                L"set 1159 \"\"\nset 1157 \"3\"\n:answer ok \"Задайте вначале общее количество элементов\"\n"
                L"click 1\n:answer ok \"Не задано общее количество элементов\"\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(data.m_nRows, 2);
  EXPECT_DOUBLE_EQ(data.m_dElemPitch, 0.0);
}

// The dialog computes the grid in the frame of the room's zone, as the layout places the positions: in a
// 4 x 6 m room turned by 90° six elements make 2 rows of 3 across its 6 m (the unturned outline would give 3
// rows of 2), and the positions follow those rows.
TEST_F(UniformLayout, DialogGridAndPositionsShareTheTurnedFrame) {
  GroupElemPlacementData data;
  data.m_nTotal = 6;
  data.m_nLayoutMode = 0;
  CElemPlaceGeomDialog dlg;
  dlg.m_pData = &data;
  dlg.m_idOutline = Room(Rect(4000, 6000), 90.0);
  m_user.Expect(L":dialog 1026\nexpect 1157 \"2\"\nexpect 637 \"3\"\nexpect 1161 \"2\"\nexpect 1168 \"2\"\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  std::vector<NcGePoint3d> points;
  ASSERT_TRUE(LayOutElemsInRoom(dlg.m_idOutline, data.m_nLayoutMode, data.m_nRows, data.m_dRowPitch * 1000,
                                data.m_dElemPitch * 1000, data.m_dRowEdge * 1000, data.m_dElemEdge * 1000, 0, points));
  ExpectPoints(points, {{3000, 1000, 0}, {3000, 3000, 0}, {3000, 5000, 0}, {1000, 1000, 0}, {1000, 3000, 0},
                        {1000, 5000, 0}});
}

}  // namespace
