#include <gtest/gtest.h>

#include <cmath>

#include "elements/insertion/LeadGeometry.h"

namespace {

using Points = std::vector<NcGePoint3d>;

struct Leads {
  Points start = Points(6, NcGePoint3d(0, 0, 0)), end = Points(6, NcGePoint3d(10, 0, 0));
  Points startOffsets = Points(6, NcGePoint3d()), endOffsets = Points(6, NcGePoint3d());
  void build(bool neutral = true, bool recompute = false) {
    BuildConnectLineGeom({{0, 0, 0}, {10, 0, 0}}, {-6, 0, 0}, {16, 0, 0}, true, neutral, true, true, start,
                         startOffsets, true, end, endOffsets, 1.5, 0, 0, recompute);
  }
};

::testing::AssertionResult Near(const NcGePoint3d& a, const NcGePoint3d& b) {
  if (a.distanceTo(b) < 1e-9) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(LeadGeometry, NewLeadsGetTheDefaultShape) {
  Leads l;
  l.build();
  EXPECT_TRUE(Near(l.start[0], {-6, 0, 0}));
  EXPECT_TRUE(Near(l.start[3], {-1.5, 0, 0}));
  // The start frame is turned by a quarter turn: rot(2s, s) = (-s, 2s).
  EXPECT_TRUE(Near(l.start[4], {-1.5, 3, 0}));
  EXPECT_TRUE(Near(l.start[1], {-6, 3, 0}));
  EXPECT_TRUE(Near(l.end[0], {16, 0, 0}));
  EXPECT_TRUE(Near(l.end[3], {11.5, 0, 0}));
  EXPECT_TRUE(Near(l.end[5], {11.5, 4.5, 0}));
}

TEST(LeadGeometry, OffConductorsCollapseMovedLeadsFollowRecomputeRestores) {
  Leads l;
  l.build(false);
  EXPECT_EQ(l.start[1], NcGePoint3d(0, 0, 0));
  EXPECT_EQ(l.start[4], NcGePoint3d(0, 0, 0));
  EXPECT_EQ(l.end[1], NcGePoint3d(10, 0, 0));

  Leads moved;
  moved.startOffsets[0] = {-1, 7, 0};
  moved.startOffsets[3] = {-1, 1, 0};
  moved.start[2] = {5, 5, 5};  // placed by hand, offset zero: stays
  moved.build();
  EXPECT_EQ(moved.start[0], NcGePoint3d(-1, 7, 0));
  EXPECT_EQ(moved.start[3], NcGePoint3d(-1, 1, 0));
  EXPECT_EQ(moved.start[2], NcGePoint3d(5, 5, 5));
  moved.build(true, true);
  EXPECT_TRUE(Near(moved.start[0], {-6, 0, 0}));
  EXPECT_TRUE(Near(moved.start[2], {-6, 4.5, 0}));
}

TEST(LeadGeometry, OffsetsFromTheEndVertex) {
  Points out;
  LeadOffsets(Points(6, NcGePoint3d(3, 4, 0)), {3, 4, 0}, out);
  EXPECT_EQ(out, Points(6, NcGePoint3d(0, 0, 0)));
}

}  // namespace
