// Room geometry for lighting: area and perimeter in both drawing units, the turned vertex chain, its Y range,
// the chord at a horizontal line in the cases that decide it, and the uniform layout of luminaires in rows.
#include <gtest/gtest.h>

#include <numbers>

#include "drawingdata/tests/RecordFixture.h"
#include "lighting/calculation/RoomGeometry.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

VertList RoomRect(double w, double h) { return {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}, {0, 0, 0}}; }

class RoomGeometry : public RecordFixture {
 protected:
  NcDbObjectId Pline(const std::vector<NcGePoint2d>& points, bool closed) {
    auto* pl = new NcDbPolyline;
    for (unsigned i = 0; i < points.size(); ++i) pl->addVertexAt(i, points[i]);
    pl->setClosed(closed);
    return addEntity(pl);
  }
};

TEST_F(RoomGeometry, AreaAndPerimeterInMetresInEitherUnits) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  double area = 0, length = 0;
  ASSERT_TRUE(GetCurveAreaAndLength(Pline({{0, 0}, {6000, 0}, {6000, 3000}, {0, 3000}}, true), area, length));
  EXPECT_DOUBLE_EQ(area, 18.0);
  EXPECT_DOUBLE_EQ(length, 18.0);
  db.setInsunits(NcDb::kUnitsMeters);
  ASSERT_TRUE(GetCurveAreaAndLength(Pline({{0, 0}, {6, 0}, {6, 3}, {0, 3}}, true), area, length));
  EXPECT_DOUBLE_EQ(area, 18.0);
  EXPECT_DOUBLE_EQ(length, 18.0);
  // No polyline: nothing to measure.
  EXPECT_FALSE(GetCurveAreaAndLength(addEntity(), area, length));
  EXPECT_EQ(area, 0.0);
  EXPECT_EQ(length, 0.0);
}

TEST_F(RoomGeometry, VertexChainIsTurnedAndClosedByItsFirstVertex) {
  const VertList closed = GetPlineVertList(Pline({{0, 0}, {6, 0}, {6, 3}, {0, 3}}, true), 0.0);
  ASSERT_EQ(closed.size(), 5u);
  EXPECT_TRUE(closed.back().isEqualTo(closed.front()));
  EXPECT_EQ(GetPlineVertList(Pline({{0, 0}, {6, 0}, {6, 3}}, false), 0.0).size(), 3u);
  // Turned by 90°: a row along the drawing's Y runs along X.
  const VertList turned = GetPlineVertList(Pline({{2, 0}, {2, 5}}, false), std::numbers::pi / 2);
  EXPECT_NEAR(turned[0].x, 0.0, 1e-12);
  EXPECT_NEAR(turned[0].y, -2.0, 1e-12);
  EXPECT_NEAR(turned[1].x, 5.0, 1e-12);
  EXPECT_NEAR(turned[1].y, -2.0, 1e-12);
  EXPECT_TRUE(GetPlineVertList(addEntity(), 0.0).empty());
}

TEST(VertListYRange, EqualHeightsKeepTheEarlierVertex) {
  NcGePoint3d low, high;
  GetVertListYRange({{1, 0, 0}, {5, 0, 0}, {5, 4, 0}, {2, 4, 0}}, low, high);
  EXPECT_TRUE(low.isEqualTo({1, 0, 0}));
  EXPECT_TRUE(high.isEqualTo({5, 4, 0}));
}

TEST(VertListXRangeAtY, ChordsOfTheDecidingCases) {
  const VertList quad = {{0, 0, 0}, {40, 0, 0}, {50, 30, 0}, {0, 40, 0}, {0, 0, 0}};
  const struct {
    const char* what;
    VertList chain;
    double y, x1, x2;
  } cases[] = {
      {"through the middle", RoomRect(60, 30), 10, 0, 60},
      {"along the bottom edge", RoomRect(60, 30), 0, 0, 60},
      {"top vertex of a triangle", {{0, 0, 0}, {60, 0, 0}, {20, 30, 0}, {0, 0, 0}}, 30, 20, 20},
      // One vertex on the line, neither top nor bottom: from the opposite side to that vertex.
      {"side vertex", quad, 30, 0, 50},
      // Narrower than 1 unit: the crossing takes the segment end's x, not 0.25.
      {"near-vertical side", {{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {0.5, 10, 0}, {0, 0, 0}}, 5, 0, 40},
      {"slanted side", {{0, 0, 0}, {40, 0, 0}, {40, 10, 0}, {10, 10, 0}, {0, 0, 0}}, 5, 5, 40},
      {"line misses", RoomRect(60, 30), 50, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double x1 = -1, x2 = -1;
    GetVertListXRangeAtY(c.chain, c.y, x1, x2);
    EXPECT_DOUBLE_EQ(x1, c.x1);
    EXPECT_DOUBLE_EQ(x2, c.x2);
  }
}

TEST_F(RoomGeometry, LumGridLayoutsByHand) {
  const struct {
    const char* what;
    VertList chain;
    int count, rowsMode, givenRows;
    bool millimetres;
    int rows, perRow;
    double rowDist, rowMargin, step, stepMargin;
  } cases[] = {
      {"one luminaire", RoomRect(6, 4), 1, 0, 0, false, 1, 1, 0.0, 2.0, 0.0, 3.0},
      // One row: its distance (the depth 2) equals the step 20 / 10; two rows mismatch by 3.
      {"one row", RoomRect(20, 2), 10, 0, 0, false, 1, 10, 0.0, 1.0, 2.0, 1.0},
      // 1 and 2 rows mismatch alike (1.5): the rows grow on; 3 rows mismatch by 3.5 and end at 2.
      {"two rows", RoomRect(12, 3), 8, 0, 0, false, 2, 4, 1.5, 0.75, 3.0, 1.5},
      // 2 and 3 rows tie, then rows of one each grow on to six.
      {"many", RoomRect(6, 6), 6, 0, 0, false, 6, 1, 1.0, 0.5, 0.0, 3.0},
      {"many in mm", RoomRect(6000, 6000), 6, 0, 0, true, 6, 1, 1.0, 0.5, 0.0, 3.0},
      {"given 2 rows for 5", RoomRect(6, 6), 5, 1, 2, false, 2, 3, 3.0, 1.5, 2.4, 1.2},
      {"given 4 rows for 4", RoomRect(6, 6), 4, 1, 4, false, 4, 1, 1.5, 0.75, 0.0, 3.0},
      {"given 1 row in mm", RoomRect(6000, 3000), 3, 1, 1, true, 1, 3, 0.0, 1.5, 2.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    db.setInsunits(c.millimetres ? NcDb::kUnitsMillimeters : NcDb::kUnitsMeters);
    int rows = c.givenRows, perRow = -1;
    double L1 = -1, a1 = -1, L2 = -1, a2 = -1;
    ASSERT_TRUE(CalcLumGrid(c.chain, c.count, 0, c.rowsMode, rows, perRow, L1, a1, L2, a2));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(perRow, c.perRow);
    EXPECT_NEAR(L1, c.rowDist, 1e-12);
    EXPECT_NEAR(a1, c.rowMargin, 1e-12);
    EXPECT_NEAR(L2, c.step, 1e-12);
    EXPECT_NEAR(a2, c.stepMargin, 1e-12);
  }
}

TEST(LumGrid, NoLayoutLeavesTheOutputsUntouched) {
  for (const auto& [chain, rowsMode, givenRows] :
       {std::tuple{VertList{}, 0, 0}, std::tuple{RoomRect(6, 6), 1, 0}}) {
    int rows = givenRows, perRow = 7;
    double L1 = 7, a1 = 7, L2 = 7, a2 = 7;
    EXPECT_FALSE(CalcLumGrid(chain, 6, 0, rowsMode, rows, perRow, L1, a1, L2, a2));
    EXPECT_EQ(rows, givenRows);
    EXPECT_EQ(perRow, 7);
    for (double v : {L1, a1, L2, a2}) EXPECT_EQ(v, 7.0);
  }
}

}  // namespace
