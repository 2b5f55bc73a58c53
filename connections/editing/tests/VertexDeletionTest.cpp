/*
 * Checks the removal of connection and polyline vertices that lie inside a window, and the asking
 * for a secant line. The direct tests call DelConnectVertsInWindow on connections that are never
 * put in the database, while the loop test appends entities and drives DelLepVertsInWindow with a
 * list of entity names and a scripted user. Both start from FourVertices, which extends the
 * per-vertex lists together with the vertices, so that a kept vertex can be recognised by its
 * data.
 */
#include <gtest/gtest.h>

#include <memory>

#include "connections/editing/FragmentPicking.h"
#include "connections/editing/VertexDeletion.h"
#include "connections/object/tests/ConnectFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/user/GTestUser.h"

namespace {

class VertexDeletion : public ConnectFixture {
 protected:
  // The script is checked before the base fixture goes down. The scripted user is still in place
  // then, because the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    m_user.Verify();
    ConnectFixture::TearDown();
  }

  // P0 (0,0), P1 (2000,0), P2 (2000,3000), P3 (5000,3000): the fixture's connection and one more vertex.
  static ZT_Connect* FourVertices() {
    // The caller owns the result: it goes either into a unique_ptr or to Append, which hands it to
    // the database.
    ZT_Connect* c = MakeConnect();
    std::vector<NcGePoint3d> v;
    c->GetVertices(v);
    v.emplace_back(5000, 3000, 0);
    c->SetVertices(v);
    c->SetVertexCount(4);
    // Four different kinds, so the values left after a deletion tell which vertices they came
    // from.
    c->SetSegmentKinds({1, 2, 3, 4});
    c->Heights.push_back(9.0);
    for (auto* list : {&c->LayingIndividual, &c->LayingGroup, &c->LayingPlacement, &c->RiseLayingIndividual,
                       &c->RiseLayingGroup, &c->RiseLayingPlacement})
      list->push_back(L"");
    c->SegmentLinetypes.push_back(kConnectOwnLinetype);
    c->SegmentColors.push_back(7);
    c->HeightTextPoints.push_back(v.back());
    return c;
  }

  // The database owns the entity once it is appended. The entity and the block record are both
  // closed here, so a later open by id can succeed; the caller goes on with the id and not with
  // the pointer.
  NcDbObjectId Append(NcDbEntity* e) {
    NcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(ncdbOpenObject(ms, db.modelSpaceId(), NcDb::kForWrite), Nc::eOk);
    NcDbObjectId id;
    ms->appendNcDbEntity(id, e);
    e->close();
    ms->close();
    return id;
  }

  GTestUser m_user;
  // Declared after m_user because it refers to it: it is built second and destroyed first.
  KvScopedUser m_scope{m_user};
};

TEST_F(VertexDeletion, InnerVerticesGoAndTheKeptVertexKeepsItsFragmentData) {
  std::unique_ptr<ZT_Connect> c(FourVertices());
  // The window spans x 1000 to 3000 and y -10 to 3010, so it holds P1 and P2 and leaves both ends
  // outside.
  ASSERT_TRUE(DelConnectVertsInWindow(c.get(), {1000, -10, 0}, {3000, 3010, 0}));
  std::vector<NcGePoint3d> v;
  c->GetVertices(v);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0], NcGePoint3d(0, 0, 0));
  EXPECT_EQ(v[1], NcGePoint3d(5000, 3000, 0));
  std::int16_t count = 0;
  c->GetVertexCount(count);
  EXPECT_EQ(count, 2);
  std::vector<std::int16_t> kinds;
  c->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 4}));
  // 0.5 came with P0 from the fixture and 9.0 was added with P3, so the entries of the two removed
  // vertices are the ones that went.
  EXPECT_EQ(c->Heights, (std::vector<double>{0.5, 9.0}));
  EXPECT_EQ(c->LayingIndividual, (std::vector<std::wstring>{L"труба", L""}));
  EXPECT_EQ(c->SegmentLinetypes, (std::vector<std::wstring>{kConnectOwnLinetype, kConnectOwnLinetype}));
  EXPECT_EQ(c->SegmentColors, (std::vector<std::int16_t>{1, 7}));
  EXPECT_EQ(c->HeightTextPoints.size(), 2u);
}

TEST_F(VertexDeletion, EndsThatGoTakeTheirLeadPointsToTheNewEnds) {
  std::unique_ptr<ZT_Connect> c(FourVertices());
  // Around P0 and P3 at once: P1 and P2 become the ends.
  ASSERT_TRUE(DelConnectVertsInWindow(c.get(), {-100, -100, 0}, {100, 100, 0}));
  ASSERT_TRUE(DelConnectVertsInWindow(c.get(), {4900, 2900, 0}, {5100, 3100, 0}));
  std::vector<NcGePoint3d> start, end;
  c->GetStartFeelerPoints(start);
  c->GetEndFeelerPoints(end);
  EXPECT_EQ(start[0], NcGePoint3d(2000, 1, 0));  // was (0,1) by P0
  // P1 replaces P0 as the start, a shift of (2000,0) that applies to the last lead point as well
  // as to the first.
  EXPECT_EQ(start[5], NcGePoint3d(2001, 3, 0));
  // The end goes from P3 to P2, a shift of (-3000,0), which takes (9,1) to (-2991,1).
  EXPECT_EQ(end[0], NcGePoint3d(2000 + 9 - 5000, 3000 + 1 - 3000, 0));  // (9,1) kept its offset from P3
}

TEST_F(VertexDeletion, BorderVerticesStayAndTooFewLeftChangesNothing) {
  std::unique_ptr<ZT_Connect> c(FourVertices());
  // P1 lies on the border of this window.
  EXPECT_FALSE(DelConnectVertsInWindow(c.get(), {2000, -10, 0}, {2500, 10, 0}));
  // Everything but P0 inside: a connection of one vertex is not made.
  EXPECT_FALSE(DelConnectVertsInWindow(c.get(), {1000, -10, 0}, {6000, 4000, 0}));
  std::vector<NcGePoint3d> v;
  c->GetVertices(v);
  EXPECT_EQ(v.size(), 4u);
}

TEST_F(VertexDeletion, WindowLoopOverConnectionsAndPolylinesUntilCancelled) {
  const NcDbObjectId conn = Append(FourVertices());
  auto* pl = new NcDbPolyline;
  for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, NcGePoint2d(i * 10.0, 0));
  const NcDbObjectId poly = Append(pl);
  const NcDbObjectId line = Append(new NcDbLine({0, 0, 0}, {10, 0, 0}));
  ads_name a, b, l;
  ncdbGetAdsName(a, conn);
  ncdbGetAdsName(b, poly);
  ncdbGetAdsName(l, line);
  // The plain line stands between the two on purpose: the polyline behind it must still be
  // reached. The list is released by the test after the command returns.
  resbuf* list = ncutBuildList(RTENAME, a, RTENAME, l, RTENAME, b, 0);
  resbuf os;
  os.restype = RTSHORT;
  // A value other than zero, so that a command which switches snapping off and does not restore it
  // is noticed at the end.
  os.resval.rint = 35;
  ncedSetVar(L"OSMODE", &os);
  // The third window holds every vertex of both: nothing goes, and the user is told.
  m_user.Expect(L"5,-1\n25,1\n1000,-10\n3000,3010\n-100,-100\n10000,10000\n"
                L":expect-print \"Точки не удалены: в окне нет точек элементов или у элемента осталось бы менее двух точек\"\n:esc");
  EXPECT_EQ(DelLepVertsInWindow(list), RTNORM);
  ncutRelRb(list);
  {
    NcDbObjectPointer<NcDbPolyline> p(poly, NcDb::kForRead);
    ASSERT_EQ(p->numVerts(), 2u);
    NcGePoint2d q;
    p->getPointAt(1, q);
    EXPECT_EQ(q, NcGePoint2d(30, 0));
  }
  {
    NcDbObjectPointer<ZT_Connect> c(conn, NcDb::kForRead);
    std::vector<NcGePoint3d> v;
    c->GetVertices(v);
    EXPECT_EQ(v.size(), 2u);
  }
  // Cleared first, so the 35 below can only come from the variable itself.
  os.resval.rint = 0;
  ncedGetVar(L"OSMODE", &os);
  EXPECT_EQ(os.resval.rint, 35);
}

TEST_F(VertexDeletion, SecantLineNeedsBothPoints) {
  m_user.Expect(L"1,2\n3,4");
  std::unique_ptr<NcDbLine> line(GetLepSecantLine());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->startPoint(), NcGePoint3d(1, 2, 0));
  EXPECT_EQ(line->endPoint(), NcGePoint3d(3, 4, 0));
  // Cancel and Enter are each tried at the first and at the second point; one point alone gives no
  // line.
  for (const wchar_t* answers : {L":esc", L":enter", L"1,2\n:esc", L"1,2\n:enter"}) {
    m_user.Expect(answers);
    EXPECT_EQ(GetLepSecantLine(), nullptr) << UserToUtf8(answers);
  }
}

}  // namespace
