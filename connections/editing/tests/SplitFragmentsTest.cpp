// Spreading overlapping connections along a segment.
#include <gtest/gtest.h>

#include "connections/editing/SplitFragments.h"
#include "connections/editing/tests/EditingFixture.h"

namespace {

// Builds overlapping connections, plays a scripted user against the command and reads the stored
// geometry back.
class SplitFragments : public EditingFixture {
 protected:
  // (0,0) (1000,0) (1000,1000), the start leads at the first vertex.
  NcDbObjectId Corner(const wchar_t* name) { return connection({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}, name); }
  static std::vector<NcGePoint3d> StartLeads(NcDbObjectId id) {
    // The object stays open for read only until the return, so a later command can open it for
    // writing.
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    std::vector<NcGePoint3d> p;
    c->GetStartFeelerPoints(p);
    return p;
  }
  // Plays one run of the command: the handles answer its selection in the order of ids, then
  // points supplies the message answers and coordinates.
  void Run(const std::vector<NcDbObjectId>& ids, const wchar_t* points) {
    std::wstring script = L":select";
    for (NcDbObjectId id : ids) script += L" " + handleOf(id);
    m_user.Expect((script + L"\n" + points).c_str());
    SplitLepFragments();
  }
};

TEST_F(SplitFragments, ThreeOverlappingConnectionsLieOneStepApartFromQ1) {
  const NcDbObjectId a = Corner(L"W1"), b = Corner(L"W2"), c = Corner(L"W3");
  // The secant crosses the horizontal segments at x=500. The spreading line is 200 long and three
  // connections leave two gaps, so the step is 200 / (3 - 1) = 100 and the segments land at y = 0,
  // 100 and 200.
  Run({a, b, c}, L":answer ok \"Задайте секущей линией раздвигаемые фрагменты\"\n500,-100\n500,100\n"
                 L":answer ok \"Задайте отрезок, вдоль которого будет выполнена раздвижка\"\n500,0\n500,200");
  EXPECT_TRUE(SamePoints(verticesOf(a), {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}));
  // The vertex shared with the vertical segment slides along it, so that segment now runs from
  // y=100 to y=1000 and its far end stays put.
  EXPECT_TRUE(SamePoints(verticesOf(b), {{0, 100, 0}, {1000, 100, 0}, {1000, 1000, 0}}));
  EXPECT_TRUE(SamePoints(verticesOf(c), {{0, 200, 0}, {1000, 200, 0}, {1000, 1000, 0}}));
  // The first segment moved: its start leads went along, the end leads stayed.
  EXPECT_TRUE(SamePoints(StartLeads(c), std::vector<NcGePoint3d>(6, {0, 200, 0})));
  NcDbObjectPointer<ZT_Connect> moved(c, NcDb::kForRead);
  std::vector<NcGePoint3d> end;
  moved->GetEndFeelerPoints(end);
  EXPECT_TRUE(SamePoints(end, std::vector<NcGePoint3d>(6, {1000, 1000, 0})));
}

TEST_F(SplitFragments, SingleConnectionGoesToQ1AndAPointSpreadingLineShiftsAcross) {
  struct Case {
    const wchar_t* spread;
    std::vector<NcGePoint3d> want;
  } cases[] = {
      // One connection counts as two: k = 0 puts the crossing at Q1.
      {L"300,50\n300,250", {{0, 50, 0}, {1000, 50, 0}, {1000, 1000, 0}}},
      // Q2 on Q1: the line across the horizontal segment at Q1; only the perpendicular shift.
      {L"700,-40\n700,-40", {{0, -40, 0}, {1000, -40, 0}, {1000, 1000, 0}}},
  };
  for (const Case& t : cases) {
    // A new connection for each case, so the shift of the previous case does not add to this one.
    const NcDbObjectId id = Corner(L"W1");
    Run({id}, (std::wstring(L":answer ok\n500,-100\n500,100\n:answer ok\n") + t.spread).c_str());
    EXPECT_TRUE(SamePoints(verticesOf(id), t.want)) << UserToUtf8(t.spread);
  }
}

TEST_F(SplitFragments, ACancelledPointMovesNothing) {
  // The first script cancels at the first secant point, the second at the last point of the
  // spreading line, when all other input has been given.
  for (const wchar_t* points : {L":answer ok\n:esc", L":answer ok\n500,-100\n500,100\n:answer ok\n500,0\n:esc"}) {
    const NcDbObjectId id = Corner(L"W1");
    Run({id}, points);
    EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}})) << UserToUtf8(points);
  }
}

TEST_F(SplitFragments, AnInnerSegmentOfAPolylineMovesWithItsTwoVertices) {
  auto* pl = new NcDbPolyline;
  // The test i % 3 == 0 picks the two outer vertices, which get y=0 and must stay where they are.
  for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, NcGePoint2d(i < 2 ? 0 : 1000, i % 3 == 0 ? 0 : 500));
  const NcDbObjectId id = add(pl);
  makeConnection(id, L"W9");
  // Vertices (0,0) (0,500) (1000,500) (1000,0): the inner segment at y=500 moves up by 100.
  Run({id}, L":answer ok\n500,400\n500,600\n:answer ok\n500,600\n500,600");
  NcDbObjectPointer<NcDbPolyline> got(id, NcDb::kForRead);
  std::vector<NcGePoint3d> v;
  for (unsigned i = 0; i < got->numVerts(); ++i) {
    NcGePoint3d p;
    got->getPointAt(i, p);
    v.push_back(p);
  }
  // Only y changes at the two inner vertices, so the neighbouring segments grow from 500 to 600
  // and keep their direction.
  EXPECT_TRUE(SamePoints(v, {{0, 0, 0}, {0, 600, 0}, {1000, 600, 0}, {1000, 0, 0}}));
}

}  // namespace
