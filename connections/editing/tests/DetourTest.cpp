// Detours of connections round an element: by the gauge lines of a picked element and by hand.
#include <gtest/gtest.h>

#include "connections/editing/Detour.h"
#include "connections/editing/tests/EditingFixture.h"

namespace {

class Detour : public EditingFixture {
 protected:
  // A board drawn as the rectangle (0,0)-(10,4).
  NcDbObjectId Board() {
    auto* pl = new NcDbPolyline;
    for (NcGePoint2d p : {NcGePoint2d(0, 0), NcGePoint2d(10, 0), NcGePoint2d(10, 4), NcGePoint2d(0, 4)})
      pl->addVertexAt(pl->numVerts(), p);
    pl->setClosed(true);
    const NcDbObjectId id = add(pl);
    ads_name n;
    ncdbGetAdsName(n, id);
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Устройство распределения и управления", 60, 0, 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    ncutRelRb(what);
    resbuf* draw = ncutBuildList(2, L"Щ1", 0);
    AddExtDicRec(id, L"KVE_DRAW", draw);
    ncutRelRb(draw);
    return id;
  }
  void ByGauge(const std::vector<NcDbObjectId>& conns, const wchar_t* pick, const wchar_t* answers = L"") {
    std::wstring script = L":select";
    for (NcDbObjectId c : conns) script += L" " + handleOf(c);
    script += std::wstring(L"\n:pick ") + pick + answers + L"\n:esc";
    m_user.Expect(script.c_str());
    RoundBarrierByAvtom();
  }
};

TEST_F(Detour, StraightConnectionsGoRoundOnThePickedSide) {
  // One connection a time: a pick point on another connection's outline would pick that one.
  struct Case {
    std::vector<NcGePoint3d> route;
    const wchar_t* pick;
    std::vector<NcGePoint3d> after;
  } cases[] = {
      {{{-20, 2, 0}, {30, 2, 0}}, L"5,4", {{-20, 2, 0}, {-3, 2, 0}, {-3, 7, 0}, {13, 7, 0}, {13, 2, 0}, {30, 2, 0}}},
      {{{-20, 2, 0}, {30, 2, 0}}, L"5,0", {{-20, 2, 0}, {-3, 2, 0}, {-3, -3, 0}, {13, -3, 0}, {13, 2, 0}, {30, 2, 0}}},
      // A vertical one goes by the bottom and top lines, to the side of the pick, without a question.
      {{{5, -20, 0}, {5, 30, 0}}, L"10,2", {{5, -20, 0}, {5, -3, 0}, {13, -3, 0}, {13, 7, 0}, {5, 7, 0}, {5, 30, 0}}},
  };
  for (const Case& c : cases) {
    const NcDbObjectId board = Board();
    const NcDbObjectId conn = connection(c.route, L"W1");
    ByGauge({conn}, c.pick);
    EXPECT_TRUE(SamePoints(verticesOf(conn), c.after)) << UserToUtf8(c.pick);
    m_user.Verify();
    for (NcDbObjectId id : {board, conn}) {
      NcDbObjectPointer<NcDbEntity> e(id, NcDb::kForWrite);
      e->erase();
    }
  }
}

TEST_F(Detour, DiagonalAsksCornerPassesAndAMissIsReported) {
  Board();
  // Through the gauge's corners (-3,-3) and (13,7): all four lines are crossed.
  const NcDbObjectId diagonal = connection({{-11, -8, 0}, {21, 12, 0}}, L"W4");
  ByGauge({diagonal}, L"5,4", L"\n:dialog 274\nclick 1\n:end");
  EXPECT_TRUE(SamePoints(verticesOf(diagonal), {{-11, -8, 0}, {-3, -3, 0}, {13, -3, 0}, {13, 7, 0}, {13, 7, 0}, {21, 12, 0}}));
  const NcDbObjectId corner = connection({{-5, 0, 0}, {0, -5, 0}}, L"W5");
  const NcDbObjectId away = connection({{100, 100, 0}, {200, 100, 0}}, L"W6");
  ByGauge({corner, away}, L"5,4", L"\n:answer ok \"Для ЛЭП W6 нет пересечений линиями габарита\"");
  EXPECT_EQ(verticesOf(corner).size(), 2u);
  EXPECT_EQ(verticesOf(away).size(), 2u);
}

TEST_F(Detour, ByHandTheLinesStartAtTheCorners) {
  const NcDbObjectId id = connection({{-10, 0, 0}, {30, 0, 0}}, L"W7");
  m_user.Expect((L":dialog 274\nclick 1\n:end\n:select " + handleOf(id) + L"\n0,10\n0,-10\n20,10\n20,-10\n:esc").c_str());
  RoundBarrier();
  EXPECT_TRUE(SamePoints(verticesOf(id), {{-10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}, {30, 0, 0}}));
  // The copy of the first line drawn meanwhile is gone.
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
  for (NcDbObjectId e : ms->entityIds()) EXPECT_FALSE(e.objectClass() == NcDbLine::desc() && !e.isErased());
}

TEST_F(Detour, RouteOf3dPolyline) {
  const NcDbObjectId run = polyline3d({{-10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {20, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  ads_name n;
  ncdbGetAdsName(n, run);
  NcDbLine k0({0, 10, 0}, {0, -10, 0}), k1({20, 10, 0}, {20, -10, 0});
  RouteLepRoundBarrier(n, &k0, &k1);
  NcDbObjectPointer<NcDb3dPolyline> p(run, NcDb::kForRead);
  EXPECT_TRUE(SamePoints(p->vertexPoints(), {{-10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}, {30, 0, 0}}));
}

}  // namespace
