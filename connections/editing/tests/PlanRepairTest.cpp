// Flattening selected entities and pushing coincident vertices of connection objects apart.
#include <gtest/gtest.h>

#include "connections/editing/PlanRepair.h"
#include "connections/editing/tests/EditingFixture.h"

namespace {

class PlanRepair : public EditingFixture {};

TEST_F(PlanRepair, FlatteningPutsEveryKindIntoTheGroundPlaneButA3dPolyline) {
  const NcDbObjectId conn = connection({{0, 0, 2500}, {100, 0, 2500}}, L"W1");
  {
    // The scope ends the write access before SetZeroH opens the same object.
    NcDbObjectPointer<ZT_Connect> c(conn, NcDb::kForWrite);
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, {0, 5, 2500}));
    // These heights are data kept apart from the z coordinates, and flattening must leave them
    // alone.
    c->Heights = {2.5, 3.5};
  }
  const NcDbObjectId line = add(new NcDbLine({0, 0, 5}, {1, 1, 7}));
  const NcDbObjectId circle = add(new NcDbCircle({3, 3, 9}, {0, 0, 1}, 2));
  auto* lw = new NcDbPolyline;
  lw->addVertexAt(0, {0, 0});
  lw->addVertexAt(1, {5, 0});
  // A flat polyline's vertices have no z of their own; its height is this single elevation.
  lw->setElevation(12);
  const NcDbObjectId poly = add(lw);
  const NcDbObjectId run = polyline3d({{0, 0, 4}, {5, 5, 8}});
  // The 3D polyline is selected too, so its unchanged vertices show that the command itself passes
  // it over.
  m_user.Expect(L":select all");
  SetZeroH();
  EXPECT_TRUE(SamePoints(verticesOf(conn), {{0, 0, 0}, {100, 0, 0}}));
  {
    NcDbObjectPointer<ZT_Connect> c(conn, NcDb::kForRead);
    EXPECT_EQ(c->HeightTextPoints[1], NcGePoint3d(100, 0, 0));
    std::vector<NcGePoint3d> start;
    c->GetStartFeelerPoints(start);
    EXPECT_EQ(start[5], NcGePoint3d(0, 5, 0));
    EXPECT_EQ(c->Heights, (std::vector<double>{2.5, 3.5}));
  }
  NcDbObjectPointer<NcDbLine> l(line, NcDb::kForRead);
  EXPECT_EQ(l->endPoint(), NcGePoint3d(1, 1, 0));
  NcDbObjectPointer<NcDbCircle> c(circle, NcDb::kForRead);
  EXPECT_EQ(c->center(), NcGePoint3d(3, 3, 0));
  NcDbObjectPointer<NcDbPolyline> p(poly, NcDb::kForRead);
  EXPECT_EQ(p->elevation(), 0);
  NcDbObjectPointer<NcDb3dPolyline> r(run, NcDb::kForRead);
  EXPECT_EQ(r->vertexPoints(), (std::vector<NcGePoint3d>{{0, 0, 4}, {5, 5, 8}}));
}

// The later vertex of a coincident pair moves one unit towards its next neighbour: the second
// (100, 50) becomes (101, 50) on the way to (200, 50). In the triple the last one moves just 0.5,
// as a full unit would put it on the middle vertex at (6, 5).
TEST_F(PlanRepair, CoincidentVerticesPushedApartAlongTheirFragment) {
  struct Case {
    std::vector<NcGePoint3d> before;
    int messages;
    std::vector<NcGePoint3d> after;
  } cases[] = {
      {{{100, 50, 0}, {100, 50, 0}, {200, 50, 0}}, 1, {{100, 50, 0}, {101, 50, 0}, {200, 50, 0}}},
      // At the origin a vertex moves as anywhere else.
      {{{0, 0, 0}, {0, 0, 0}, {0, 10, 0}}, 1, {{0, 0, 0}, {0, 1, 0}, {0, 10, 0}}},
      // Three at one point: the middle one has no other neighbour and goes along x, the last one half way
      // back to it.
      {{{5, 5, 0}, {5, 5, 0}, {5, 5, 0}}, 2, {{5, 5, 0}, {6, 5, 0}, {5.5, 5, 0}}},
      {{{0, 0, 0}, {10, 0, 0}}, 0, {{0, 0, 0}, {10, 0, 0}}},
  };
  for (const Case& c : cases) {
    const NcDbObjectId id = connection(c.before, L"W7");
    std::wstring answers = L":select " + handleOf(id);
    // One question is scripted for each coincidence, and yes lets the search go on. The object
    // without coincident vertices gets none.
    for (int m = 0; m < c.messages; ++m) answers += L"\n:answer yes \"Для ЛЭП W7 обнаружено совпадение вершинных точек. Продолжить\"";
    m_user.Expect(answers.c_str());
    ControlIsSameVert();
    EXPECT_TRUE(SamePoints(verticesOf(id), c.after)) << c.messages;
    m_user.Verify();
  }
}

// The vertex that raised the question is already moved to (1, 0) when no is answered. The answer
// then ends the whole run: the second pair of W8 at (10, 0) and the pair in W9 stay coincident.
TEST_F(PlanRepair, NoStopsAtTheFirstCoincidence) {
  const NcDbObjectId a = connection({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, L"W8");
  const NcDbObjectId b = connection({{0, 5, 0}, {0, 5, 0}, {10, 5, 0}}, L"W9");
  // W8 is selected first, so its first pair is the one asked about.
  m_user.Expect((L":select " + handleOf(a) + L" " + handleOf(b) + L"\n:answer no").c_str());
  ControlIsSameVert();
  EXPECT_TRUE(SamePoints(verticesOf(a), {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {10, 0, 0}}));
  EXPECT_TRUE(SamePoints(verticesOf(b), {{0, 5, 0}, {0, 5, 0}, {10, 5, 0}}));
}

}  // namespace
