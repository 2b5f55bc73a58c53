/*
 * Tests how a leader answers editing: dragging grips and stretch points, transformations, extents,
 * object snap and its plane. Grip indices run through the vertices, then the shelf end, then the
 * capture point, so with two vertices 2 is the shelf end and 3 the capture point. Dragging the
 * shelf end changes the character limit and leaves the stored point alone, while the other grips
 * move points directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "annotation/tests/LeaderFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGi.h"

namespace {

using Owned = std::unique_ptr<ZT_Leader>;

// (0,0) to (10,10); a capture tick to (-1,-1); one line of ten characters 20 units wide.
ZT_Leader* TenCharacters(std::vector<std::wstring> lines = {L"0123456789"}) {
  ZT_Leader* l = LeaderFixture::MakeLeader({{0, 0, 0}, {10, 10, 0}}, std::move(lines));
  // Makes each character 2 units wide at width factor 1. The limits expected below rest on this:
  // half a character per unit dragged.
  l->textHeight = 2.0 / kNcGiCharWidth;
  l->widthFactor = 1.0;
  return l;
}

class LeaderGripsTest : public LeaderFixture {};

TEST_F(LeaderGripsTest, ShelfEndGripSetsTheCharacterLimit) {
  const struct {
    const char* name;
    NcGePoint3d shelfEnd;
    NcGeVector3d offset;
    std::vector<std::wstring> lines;
    int limit;
  } cases[] = {
      {"dragged 30.2 along the text: 10 characters / 20 units x 30.2", {10, 10, 0}, {30.2, 4, 0}, {L"0123456789"}, 15},
      {"dragged left of the last vertex: negative", {20, 10, 0}, {-15, 0, 0}, {L"0123456789"}, -2},
      {"dragged onto the last vertex: +1", {20, 10, 0}, {-10, 0, 0}, {L"0123456789"}, 1},
      {"no text lines: the limit stays", {20, 10, 0}, {-15, 0, 0}, {}, 100},
      {"lines without width: the limit stays", {20, 10, 0}, {-15, 0, 0}, {L""}, 100},
  };
  for (const auto& c : cases) {
    Owned l(TenCharacters(c.lines));
    l->SetShelfEndPoint(c.shelfEnd);
    // The distance from the last vertex is turned into characters and cut toward zero: 30.2 gives
    // 15.1 and so 15, -5 gives -2.5 and so -2. A distance of 0 gives 1, so the limit does not
    // become 0.
    EXPECT_EQ(l->moveGripPointsAt({2}, c.offset), Nc::eOk);
    EXPECT_EQ(l->shelfCharLimit, c.limit) << c.name;
    EXPECT_EQ(l->shelfEndPointValue(), c.shelfEnd) << c.name << ": the next drawing places it";
  }
}

TEST_F(LeaderGripsTest, ShelfEndStretchMeasuresFromTheLastVertex) {
  Owned l(TenCharacters());
  l->SetShelfEndPoint({20, 10, 0});
  // Only X counts: the shelf end at 30.2 stands 20.2 right of the last vertex.
  l->moveStretchPointsAt({2}, {10.2, 99, 0});
  EXPECT_EQ(l->shelfCharLimit, 10);
  // The shelf end still stands at 20, as the first stretch did not move it: 20 - 14 - 10 = -4
  // units, which is -2 characters.
  l->moveStretchPointsAt({2}, {-14, 0, 0});
  EXPECT_EQ(l->shelfCharLimit, -2);
}

TEST_F(LeaderGripsTest, CaptureGripTurnsATickAndMovesAFrameCorner) {
  Owned tick(TenCharacters()), frame(TenCharacters());
  frame->captureMode = 1;
  // The drag takes the capture point from (-1,-1) to (-3,2). The tick only takes that direction
  // and keeps its length of the square root of 2, while in mode 1 the point lands there.
  for (ZT_Leader* l : {tick.get(), frame.get()}) l->moveGripPointsAt({3}, {-2, 3, 0});
  const NcGePoint3d q = tick->capturePointValue();
  EXPECT_NEAR(q.distanceTo({0, 0, 0}), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(q.x / q.y, -3.0 / 2.0, 1e-12);
  EXPECT_EQ(frame->capturePointValue(), NcGePoint3d(-3, 2, 0));
}

TEST_F(LeaderGripsTest, VertexGripsMoveTheirPoints) {
  Owned l(MakeLeader({{0, 0, 1}, {5, 5, 2}, {10, 10, 3}}));
  l->SetShelfEndPoint({20, 10, 0});
  // Grip 0 carries the whole leader along, grips 1 and 2 only their own vertex, with the shelf end
  // following the last one in X and Y.
  l->moveGripPointsAt({0}, {1, 2, 3});
  EXPECT_EQ(l->vertices, (std::vector<NcGePoint3d>{{1, 2, 1}, {6, 7, 2}, {11, 12, 3}})) << "Z kept";
  EXPECT_EQ(l->shelfEndPointValue(), NcGePoint3d(21, 12, 0));
  EXPECT_EQ(l->capturePointValue(), NcGePoint3d(0, 1, 4)) << "the capture point moves in Z too";
  l->moveGripPointsAt({1}, {0, 0, 1});
  EXPECT_EQ(l->vertices[1], NcGePoint3d(6, 7, 3));
  l->moveGripPointsAt({2}, {1, 1, 1});
  EXPECT_EQ(l->vertices[2], NcGePoint3d(12, 13, 4));
  EXPECT_EQ(l->shelfEndPointValue(), NcGePoint3d(22, 13, 0));
  const std::vector<NcGePoint3d> before = l->vertices;
  // An empty index list and a zero offset must both leave the leader as it is.
  l->moveGripPointsAt({}, {1, 1, 0});
  l->moveGripPointsAt({0}, {0, 0, 0});
  EXPECT_EQ(l->vertices, before);
}

TEST_F(LeaderGripsTest, GripAndStretchPointsInTheirOrder) {
  Owned l(MakeLeader({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}));
  l->SetShelfEndPoint({20, 10, 0});
  std::vector<NcGePoint3d> grips, stretch;
  l->getGripPoints(grips);
  l->getStretchPoints(stretch);
  EXPECT_EQ(grips, (std::vector<NcGePoint3d>{{0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {20, 10, 0}, {-1, -1, 0}}));
  EXPECT_EQ(stretch, (std::vector<NcGePoint3d>{{0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {20, 10, 0}}));
  // The capture point is not among the stretch points, yet it goes along with the first vertex:
  // (-1,-1) becomes (0,-1).
  l->moveStretchPointsAt({0}, {1, 0, 0});
  EXPECT_EQ(l->vertices[0], NcGePoint3d(1, 0, 0));
  EXPECT_EQ(l->capturePointValue(), NcGePoint3d(0, -1, 0));
}

TEST_F(LeaderGripsTest, ATransformationScalesTheTextHeightOnlyBySize) {
  Owned scaled(TenCharacters()), turned(TenCharacters());
  scaled->textHeight = 2.5;
  turned->textHeight = 2.5;
  scaled->transformBy(NcGeMatrix3d::scaling(2.0));
  turned->transformBy(NcGeMatrix3d::rotation(std::numbers::pi / 2, NcGeVector3d::kZAxis));
  EXPECT_DOUBLE_EQ(scaled->textHeight, 5.0);
  EXPECT_EQ(scaled->vertices[1], NcGePoint3d(20, 20, 0));
  EXPECT_DOUBLE_EQ(turned->textHeight, 2.5);
  NcGeVector3d x;
  turned->GetXAxis(x);
  // Compared with a tolerance, because the cosine of pi / 2 is not exactly 0 in floating point.
  EXPECT_TRUE(x.isEqualTo({0, 1, 0}, NcGeTol{1e-12, 1e-12}));
  EXPECT_TRUE(turned->capturePointValue().isEqualTo({1, -1, 0}, NcGeTol{1e-12, 1e-12}));
}

TEST_F(LeaderGripsTest, ExtentsHoldOnlyTheCaptureElement) {
  Owned l(TenCharacters({L"далеко стоящий текст"}));
  NcDbExtents ext;
  ASSERT_EQ(l->getGeomExtents(ext), Nc::eOk);
  // The box reaches one unit each way from the first vertex, as far as the capture point lies; the
  // vertex at (10,10) and the text stay outside.
  EXPECT_EQ(ext.minPoint(), NcGePoint3d(-1, -1, 0));
  EXPECT_EQ(ext.maxPoint(), NcGePoint3d(1, 1, 0));
}

TEST_F(LeaderGripsTest, SnapPointsByMode) {
  Owned l(MakeLeader({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}));
  l->SetShelfEndPoint({9, 4, 0});
  const NcGeMatrix3d view;
  const struct {
    int mode;
    NcGePoint3d pick;
    std::vector<NcGePoint3d> points;
  } cases[] = {
      {1, {}, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {9, 4, 0}, {-1, -1, 0}}},
      {2, {}, {{2, 0, 0}, {4, 2, 0}, {-0.5, -0.5, 0}}},
      {10, {3, 1, 5}, {{3, 0, 0}, {4, 1, 0}, {0, 0, 0}}},
      {7, {}, {{0, 0, 0}}},
      {3, {}, {}},
      {5, {}, {}},
  };
  // Mode 2 gives the middle of each segment and of the line to the capture point, but none for the
  // shelf. Mode 10 gives the nearest point on each of these lines: the pick (3,1,5) falls on
  // (3,0,0) and (4,1,0), and on the capture line it stops at its end (0,0,0). Modes without points
  // still return eOk.
  for (const auto& c : cases) {
    std::vector<NcGePoint3d> out;
    EXPECT_EQ(l->getOsnapPoints(c.mode, 0, c.pick, {}, view, out), Nc::eOk);
    EXPECT_EQ(out, c.points) << "mode " << c.mode;
  }
}

TEST_F(LeaderGripsTest, PlaneThroughTheFirstVertexIsNotPlanar) {
  Owned l(TenCharacters());
  l->vertices[0] = {2, 3, 4};
  NcGePoint3d origin;
  NcGeVector3d x, y;
  // Starts at -1 so that the 0 checked below must have been written by the call.
  int planarity = -1;
  l->getPlane(origin, x, y, planarity);
  EXPECT_EQ(origin, NcGePoint3d(2, 3, 4));
  EXPECT_EQ(x, NcGeVector3d(1, 0, 0));
  EXPECT_EQ(y, NcGeVector3d(0, 1, 0));
  EXPECT_EQ(planarity, 0);
}

}  // namespace
