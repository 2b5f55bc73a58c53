// Moving vertices onto a point or a line, from the mode dialog on.
#include <gtest/gtest.h>

#include "connections/editing/EditingDialogs.h"
#include "connections/editing/VertexMoving.h"
#include "connections/editing/tests/EditingFixture.h"
#include "shell/ShellResources.h"

namespace {

class VertexMoving : public EditingFixture {
 protected:
  // The resources are added after the base set-up and before a test scripts dialog 159.
  void SetUp() override {
    EditingFixture::SetUp();
    AddConnectionEditingResources(ShellResourceModule());
  }
  // All six start leads sit at (0,1), one unit from the first vertex, so a test can tell whether
  // they followed it. The write pointer closes on return, before the command opens the connection.
  NcDbObjectId Route() {
    const NcDbObjectId id = connection({{0, 0, 0}, {2, 3, 0}, {2, 30, 0}, {40, 30, 0}}, L"W1");
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, {0, 1, 0}));
    return id;
  }
  std::vector<NcGePoint3d> StartLeads(NcDbObjectId id) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    std::vector<NcGePoint3d> leads;
    c->GetStartFeelerPoints(leads);
    return leads;
  }
};

TEST_F(VertexMoving, TargetsOnALine) {
  const NcGePoint3d a(5, 0, 0), b(5, 10, 0), o(0, 0, 0), x(10, 0, 0);
  // One call of VertexTargetOnLine: vertex v moves in the given direction onto the line
  // lineA-lineB. The vector d matters in the rows with direction 0, and an empty to means that no
  // target is expected. In the (1,-1) row, going from (3,4) down to y=0 takes 4 units, so x
  // becomes 3 + 4 = 7.
  struct Case {
    NcGePoint3d v;
    int direction;
    NcGeVector3d d;
    NcGePoint3d lineA, lineB;
    std::optional<NcGePoint3d> to;
  } cases[] = {
      {{2, 3, 0}, 1, {}, a, b, NcGePoint3d(5, 3, 0)},
      {{2, 30, 0}, 1, {}, a, b, NcGePoint3d(5, 30, 0)},  // both lines extended
      {{3, 4, 0}, 3, {}, o, x, NcGePoint3d(3, 0, 0)},
      {{12, 4, 0}, 3, {}, o, x, std::nullopt},  // the foot lies off the segment
      {{3, 4, 0}, 0, {1, 0, 0}, o, x, std::nullopt},  // parallel to the line
      {{3, 4, 0}, 0, {1, -1, 0}, o, x, NcGePoint3d(7, 0, 0)},
      {{3, 4, 0}, 2, {}, o, x, NcGePoint3d(3, 0, 0)},
  };
  for (const Case& c : cases) {
    const std::optional<NcGePoint3d> to = VertexTargetOnLine(c.v, c.direction, c.d, c.lineA, c.lineB);
    // Stops at a mismatch, so the comparison below never reads an empty expected point.
    ASSERT_EQ(to.has_value(), c.to.has_value()) << c.v.x << "," << c.v.y << " direction " << c.direction;
    if (to) {
      EXPECT_TRUE(to->isEqualTo(*c.to)) << to->x << "," << to->y;
    }
  }
}

TEST_F(VertexMoving, OntoAPointTheLeadsStay) {
  const NcDbObjectId id = Route();
  // The window takes the first two vertices; (2,30) lies on its border.
  m_user.Expect((L":dialog 159\nclick 1\n:end\n:select " + handleOf(id) + L"\n7,7\n-1,-1\n3,30\n:esc").c_str());
  // The script gives the target point 7,7 first and the window corners after it; the cancel ends
  // the loop over windows.
  MoveVertex();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{7, 7, 0}, {7, 7, 0}, {2, 30, 0}, {40, 30, 0}}));
  EXPECT_EQ(StartLeads(id)[0], NcGePoint3d(0, 1, 0));
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  // The height text point of a moved vertex ends up on the target too.
  EXPECT_EQ(c->HeightTextPoints[1], NcGePoint3d(7, 7, 0));
}

TEST_F(VertexMoving, HorizontallyOntoAnExistingLineTheFirstVertexTakesItsLeads) {
  const NcDbObjectId id = Route();
  const NcDbObjectId target = add(new NcDbLine({5, 0, 0}, {5, 10, 0}));
  // The upper corner is now at y=31, so (2,30) is inside as well. It lands at (5,30), beyond the
  // end of the picked line at y=10.
  m_user.Expect((L":dialog 159\ncheck 1687\ncheck 1817\ncheck 1865\nclick 1\n:end\n:select " + handleOf(id) +
                 L"\n:pick " + handleOf(target) + L"\n-1,-1\n3,31\n:esc")
                    .c_str());
  MoveVertex();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{5, 0, 0}, {5, 3, 0}, {5, 30, 0}, {40, 30, 0}}));
  // The first vertex moved by (5,0), and the leads went by the same amount from (0,1) to (5,1).
  EXPECT_TRUE(SamePoints(StartLeads(id), std::vector<NcGePoint3d>(6, {5, 1, 0})));
}

TEST_F(VertexMoving, VerticallyOntoAVirtualLineThatGoesAfterwards) {
  const NcDbObjectId id = Route();
  auto* lw = new NcDbPolyline;
  lw->addVertexAt(0, {1, 50});
  lw->addVertexAt(1, {3, 60});
  const NcDbObjectId pl = add(lw);
  makeConnection(pl, L"W2");
  // Two points give the line y=100 instead of a picked entity. The window from (0.5,20) to
  // (2.5,70) holds (2,30) of the route and (1,50) of the polyline, but not (3,60).
  m_user.Expect((L":dialog 159\ncheck 1687\ncheck 1818\ncheck 1866\nclick 1\n:end\n:select " + handleOf(id) + L" " +
                 handleOf(pl) + L"\n0,100\n50,100\n0.5,20\n2.5,70\n:esc")
                    .c_str());
  MoveVertex();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {2, 3, 0}, {2, 100, 0}, {40, 30, 0}}));
  NcDbObjectPointer<NcDbPolyline> p(pl, NcDb::kForRead);
  NcGePoint2d q;
  p->getPointAt(0, q);
  EXPECT_EQ(q, NcGePoint2d(1, 100));
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
  // The line drawn for the command must be gone; an erased one may still be listed, hence the test
  // of isErased.
  for (NcDbObjectId e : ms->entityIds()) EXPECT_FALSE(e.objectClass() == NcDbLine::desc() && !e.isErased());
}

TEST_F(VertexMoving, CancelAndMissingTargetsEndTheCommand) {
  const NcDbObjectId id = Route();
  // The dialog is left with button 2, and no further input is scripted, so the command has to end
  // there.
  m_user.Expect(L":dialog 159\nclick 2\n:end");
  MoveVertex();
  m_user.Expect((L":dialog 159\ncheck 1687\ncheck 1817\nclick 1\n:end\n:select " + handleOf(id) +
                 L"\n:esc\n:answer ok \"Не указана линия\"")
                    .c_str());
  MoveVertex();
  // Checked after both runs: neither leaving the dialog nor cancelling the pick of the line may
  // touch the route.
  EXPECT_TRUE(SamePoints(verticesOf(id), {{0, 0, 0}, {2, 3, 0}, {2, 30, 0}, {40, 30, 0}}));
}

}  // namespace
