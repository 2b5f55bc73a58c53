/*
 * Checks how a connection answers grips, scaling, object snaps and extents, using a straight line
 * whose expected points can be worked out by hand. Each test takes copies of the point lists,
 * moves grips by index and compares the lists with copies in which only the expected entries are
 * shifted. What a vertex grip carries along depends on two modes set through free functions, one
 * for neighbouring vertices and one for leads. These modes outlive the object, so SetUp puts them
 * back before it builds a new one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "connections/object/tests/ConnectFixture.h"

namespace {

using Owned = std::unique_ptr<ZT_Connect>;
using Points = std::vector<NcGePoint3d>;

// A five-vertex line along x; first-end leads at y = 1..6 above vertex 0, last-end leads below vertex 4.
class ConnectGrips : public ConnectFixture {
 protected:
  // Tests also call this in their middle to get an unmoved object and the default modes again;
  // reset frees the previous connection.
  void SetUp() override {
    ConnectFixture::SetUp();
    MoveOneLepVertPoint();
    MoveEdgePointWithAllFeelers();
    c.reset(new ZT_Connect());
    c->SetVertices({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    c->SetVertexCount(5);
    // Placed on the vertices, so that one expected list serves both vertices and height texts.
    c->HeightTextPoints = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}};
    c->SetStartFeelerPoints({{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}, {0, 6, 0}});
    c->SetEndFeelerPoints({{40, -1, 0}, {40, -2, 0}, {40, -3, 0}, {40, -4, 0}, {40, -5, 0}, {40, -6, 0}});
  }
  Points vertices() const {
    Points v;
    c->GetVertices(v);
    return v;
  }
  Points start() const {
    Points p;
    c->GetStartFeelerPoints(p);
    return p;
  }
  Points end() const {
    Points p;
    c->GetEndFeelerPoints(p);
    return p;
  }
  // Works on its own copy of p, so the list taken before the move stays usable for the next case.
  static Points Shifted(Points p, std::initializer_list<int> which, const NcGeVector3d& o) {
    for (int i : which) p[i] = p[i] + o;
    return p;
  }
  Owned c;
  const NcGeVector3d o{0, 0.5, 0};
};

TEST_F(ConnectGrips, GripListOrder) {
  Points grips;
  ASSERT_EQ(c->getGripPoints(grips), Nc::eOk);
  // Each end gives 9 lead grips, 6 points and 3 midpoints, hence 18. Then come 5 vertices from 18,
  // 4 run midpoints from 23 and 5 height text points from 27. Lead 0 joins points 0 and 3, so its
  // midpoint lies at y = (1 + 4) / 2 = 2.5.
  ASSERT_EQ(grips.size(), 18u + 5 + 4 + 5);
  EXPECT_EQ(grips[6], NcGePoint3d(0, 2.5, 0));   // midpoint of first-end lead 0
  EXPECT_EQ(grips[18], NcGePoint3d(0, 0, 0));    // vertex 0
  EXPECT_EQ(grips[23], NcGePoint3d(5, 0, 0));    // midpoint of run 0
  EXPECT_EQ(grips[27], NcGePoint3d(0, 0, 0));    // height text point 0
}

TEST_F(ConnectGrips, VertexGripUnderEachMode) {
  const Points v0 = vertices(), s0 = start(), e0 = end();
  // Vertex index is grip minus 18, so grip 20 is vertex 2. The lead columns fill only when an end
  // vertex is among the moved ones, even if the grip itself was on an inner vertex.
  struct Case {
    void (*vertMode)();
    void (*leadMode)();
    int grip;
    std::initializer_list<int> moved;
    std::initializer_list<int> startLeads, endLeads;
  } cases[] = {
      {MoveOneLepVertPoint, MoveEdgePointWithAllFeelers, 20, {2}, {}, {}},
      {AddMoveNextLepVertPoint, MoveEdgePointWithAllFeelers, 20, {2, 3}, {}, {}},
      {AddMoveNextLepVertPoint, MoveEdgePointWithAllFeelers, 22, {4}, {}, {0, 1, 2, 3, 4, 5}},  // last vertex
      {AddMoveNextLepVertPoints, MoveEdgePointWithAllFeelers, 20, {2, 3, 4}, {}, {0, 1, 2, 3, 4, 5}},
      {AddMovePrevLepVertPoint, MoveEdgePointWithMiddleFeelers, 18, {0}, {3, 4, 5}, {}},  // first vertex
      {AddMovePrevLepVertPoints, MoveEdgePointWithMiddleFeelers, 20, {0, 1, 2}, {3, 4, 5}, {}},
      {MoveOneLepVertPoint, MoveEdgePointWithoutFeelers, 18, {0}, {}, {}},
  };
  for (const Case& k : cases) {
    SetUp();
    k.vertMode();
    k.leadMode();
    ASSERT_EQ(c->moveGripPointsAt({k.grip}, o), Nc::eOk);
    EXPECT_EQ(vertices(), Shifted(v0, k.moved, o)) << k.grip << " mode " << LepVertMoveMode;
    EXPECT_EQ(c->HeightTextPoints, Shifted(v0, k.moved, o)) << k.grip;
    EXPECT_EQ(start(), Shifted(s0, k.startLeads, o)) << k.grip;
    EXPECT_EQ(end(), Shifted(e0, k.endLeads, o)) << k.grip;
  }
}

TEST_F(ConnectGrips, RunLeadAndTextGrips) {
  const Points v0 = vertices(), s0 = start(), e0 = end();
  MoveEdgePointWithoutFeelers();
  c->moveGripPointsAt({23}, o);  // run 0 carries the first end's leads whatever the lead mode
  EXPECT_EQ(vertices(), Shifted(v0, {0, 1}, o));
  EXPECT_EQ(start(), Shifted(s0, {0, 1, 2, 3, 4, 5}, o));
  SetUp();
  c->moveGripPointsAt({0, 18}, o);  // the vertex carries its leads; the lead grip is not applied twice
  EXPECT_EQ(start(), Shifted(s0, {0, 1, 2, 3, 4, 5}, o));
  SetUp();
  // Grips 0 to 8 belong to the first end and 9 to 14 are the last end's points, so 15 is its first
  // midpoint. It carries both ends of that lead, points 0 and 3.
  c->moveGripPointsAt({15}, o);  // midpoint of last-end lead 0
  EXPECT_EQ(end(), Shifted(e0, {0, 3}, o));
  SetUp();
  c->moveGripPointsAt({28}, o);  // a height text grip
  EXPECT_EQ(vertices(), v0);
  EXPECT_EQ(c->HeightTextPoints, v0);
}

TEST_F(ConnectGrips, ScaleGrowsEndSizesButNotMarkSizes) {
  c->SetStartFeelerSize(3);
  c->SetEndFeelerSize(1.5);
  c->ConnectPref39 = 250;
  // Scaling by 2 about the origin takes the last vertex from 40 to 80, while the axis keeps its
  // unit length.
  ASSERT_EQ(c->transformBy(NcGeMatrix3d::scaling(2, {0, 0, 0})), Nc::eOk);
  double size = 0;
  c->GetStartFeelerSize(size);
  EXPECT_DOUBLE_EQ(size, 6);
  c->GetEndFeelerSize(size);
  EXPECT_DOUBLE_EQ(size, 3);
  EXPECT_EQ(c->ConnectPref39, 250);
  EXPECT_EQ(vertices()[4], NcGePoint3d(80, 0, 0));
  NcGeVector3d x;
  c->GetXAxis(x);
  EXPECT_EQ(x, NcGeVector3d(1, 0, 0));
}

TEST_F(ConnectGrips, SnapsAndExtents) {
  Points pts;
  // Mode 2 gives midpoints, those of the four runs first.
  c->getOsnapPoints(2, 0, {}, {}, NcGeMatrix3d(), pts);
  EXPECT_EQ(pts.size(), 4u + 12);
  EXPECT_EQ(pts[0], NcGePoint3d(5, 0, 0));
  pts.clear();
  c->getOsnapPoints(10, 0, {12, 3, 0}, {}, NcGeMatrix3d(), pts);
  EXPECT_EQ(pts[1], NcGePoint3d(12, 0, 0));
  pts.clear();
  // Mode 8 drops a perpendicular from the last point. From (25, 7) it meets only run 2, since on
  // the vertical leads the foot would be at y = 7, past their ends at 6 and 0.
  c->getOsnapPoints(8, 0, {}, {25, 7, 0}, NcGeMatrix3d(), pts);
  EXPECT_EQ(pts, Points{NcGePoint3d(25, 0, 0)});
  pts.clear();
  c->getOsnapPoints(7, 0, {}, {}, NcGeMatrix3d(), pts);
  EXPECT_TRUE(pts.empty());
  NcDbExtents ext;
  ASSERT_EQ(c->getGeomExtents(ext), Nc::eOk);
  EXPECT_EQ(ext.minPoint(), NcGePoint3d(0, -6, 0));
  EXPECT_EQ(ext.maxPoint(), NcGePoint3d(40, 6, 0));
}

TEST_F(ConnectGrips, LeadOffsetsFromTheEndVertices) {
  Points startOffsets, endOffsets;
  EXPECT_EQ(GetConnectLineVertices(c.get(), startOffsets, endOffsets), 1);
  // Offsets are lead point minus end vertex: for the last end (40, -1) minus (40, 0) gives (0,
  // -1).
  EXPECT_EQ(startOffsets[5], NcGePoint3d(0, 6, 0));
  EXPECT_EQ(endOffsets[0], NcGePoint3d(0, -1, 0));
}

}  // namespace
