/*
 * Drives the laying of connections from scripted user input to the finished object in the drawing.
 * The script is queued with Expect before the call that consumes it; the route functions turn it
 * into points, and with fragment properties also into heights and factors, from which the object
 * is made. The rl command works on existing connections instead and replaces part of their course.
 * Entity counts taken before and after show whether temporary lines or half-made objects were left
 * behind.
 */
#include <gtest/gtest.h>

#include "connections/object/ConnectCourse.h"
#include "connections/object/CreateConnect.h"
#include "connections/object/LepPoints.h"
#include "connections/object/tests/LayingFixture.h"

namespace {

using ConnectLaying = LayingFixture;

std::size_t SpaceCount(NcDbDatabase* db) { return nced::spaceEntities(db).size(); }

TEST_F(ConnectLaying, NewObjectFillsEveryPerVertexList) {
  ConnectCreateOptions o;
  // The two bits combine into the lead mode as 1 and 2: both set at the start give 3, bit 1 alone
  // at the end gives 2.
  o.startBit0 = true, o.startBit1 = true, o.startSize = 1.5, o.endBit1 = true, o.endSize = 2;
  ads_name made;
  std::vector<NcGePoint3d> route = {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}};
  ASSERT_TRUE(CreateConnectObject(route[0], route, o, L"труба", L"лоток", L"по стене", made));
  NcDbObjectPointer<ZT_Connect> c(IdFromEName(made), NcDb::kForRead);
  ASSERT_EQ(c.openStatus(), Nc::eOk);
  std::int16_t count = 0, mode = 0, flag = 0;
  c->GetVertexCount(count);
  EXPECT_EQ(count, 3);
  std::vector<std::int16_t> kinds;
  c->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 1, 1}));
  EXPECT_EQ(c->Heights, (std::vector<double>{0, 0, 0}));
  // The one text given for the whole connection fills the run list and the rise list alike, once
  // per vertex.
  EXPECT_EQ(c->RiseLayingGroup, (std::vector<std::wstring>(3, L"лоток")));
  EXPECT_EQ(c->LayingPlacement, c->RiseLayingPlacement);
  EXPECT_EQ(c->SegmentLinetypes, (std::vector<std::wstring>(3, kConnectOwnLinetype)));
  EXPECT_EQ(c->SegmentColors, (std::vector<std::int16_t>(3, 256)));
  EXPECT_TRUE(SamePoints(c->HeightTextPoints, route));
  c->GetStartFeelerMode(mode);
  EXPECT_EQ(mode, 3);
  c->GetEndFeelerMode(mode);
  EXPECT_EQ(mode, 2);
  c->GetFlag(flag);
  EXPECT_EQ(flag, 1);
  c.close();
  // Here heights and segment kinds come from the caller, one per route point, instead of the
  // defaults 0 and 1.
  ASSERT_TRUE(CreateConnectObjectByFragments(route[0], route, {0.0, 3.0, 3.0}, {1, 0, 1}, o, L"", L"", L"", made));
  NcDbObjectPointer<ZT_Connect> f(IdFromEName(made), NcDb::kForRead);
  EXPECT_EQ(f->Heights, (std::vector<double>{0.0, 3.0, 3.0}));
  f->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 0, 1}));
  f.close();
  // A single point makes no connection.
  std::size_t before = SpaceCount(db());
  EXPECT_FALSE(CreateConnectObject(route[0], {route[0]}, o, L"", L"", L"", made));
  EXPECT_EQ(SpaceCount(db()), before);
}

TEST_F(ConnectLaying, PointsBeyondTheEndsOfASegment) {
  NcGePoint3d p;
  // With 1.5 the point lands 6 units past the end, at x = 16; the call below mirrors this before
  // the start, at x = -6.
  GetPointAfterSegment(p, {0, 0, 0}, {10, 0, 0}, 1.5);
  EXPECT_TRUE(p.isEqualTo({16, 0, 0}));
  GetPointBeforeSegment(p, {0, 0, 0}, {10, 0, 0}, 1.5);
  EXPECT_TRUE(p.isEqualTo({-6, 0, 0}));
}

TEST_F(ConnectLaying, LayingFromABranchPointAsTheUserGivesTheRoute) {
  std::size_t before = SpaceCount(db());
  // Typed words are ignored; Esc ends; the temporary lines go.
  m_user.Expect(L":answer no \"Вызывать диалог установки свойств фрагментов?\"\n10,0\nпотом\n10,10\n:esc");
  ads_name made;
  ASSERT_EQ(LayLepFromPoint({0, 0, 0}, ConnectCreateOptions{}, made), 1);
  EXPECT_TRUE(SamePoints(verticesOf(IdFromEName(made)), {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
  // Only the new connection is added, so the lines shown while picking are gone.
  EXPECT_EQ(SpaceCount(db()), before + 1);
  // Esc at the first point leaves no connection of one vertex.
  m_user.Expect(L":answer no\n:esc");
  EXPECT_EQ(LayLepFromPoint({0, 0, 0}, ConnectCreateOptions{}, made), 0);
  EXPECT_EQ(SpaceCount(db()), before + 1);
}

// The fragment dialog as a test sees it: each pass gives the next height, a refusal at the second.
int g_pass = 0;
bool FakeFragmentDialog(LepFragmentProps& props) {
  ++g_pass;
  // Pass 2 writes 99 and visibility 2 and then refuses, so either value turning up in a result
  // means that a refused dialog was read.
  if (g_pass == 2) {
    props.height = 99;
    props.visibility = 2;
    return false;
  }
  // Pass 1 gives 1.5 and pass 3 gives 4.5. Visibility 2 becomes factor 0, a hidden fragment, and
  // visibility 0 becomes factor 1.
  props.height = g_pass * 1.5;
  props.visibility = g_pass == 3 ? 2 : 0;
  return true;
}

TEST_F(ConnectLaying, FragmentPropertiesGiveOneHeightAndFactorPerVertex) {
  g_pass = 0;
  LepFragmentDialogFn old = SetLepFragmentDialogFn(FakeFragmentDialog);
  std::vector<NcGePoint3d> route;
  std::vector<double> heights;
  std::vector<std::int16_t> factors;
  m_user.Expect(L"10,0\n10,10\n:esc");
  // The start point is not part of route, but it has its own height. Two picked points therefore
  // come with four values: three passes and the repeat made by Esc.
  ASSERT_TRUE(GetLepPointsWithFragments(route, heights, factors, {0, 0, 0}));
  EXPECT_EQ(route.size(), 2u);
  // The refused pass keeps the previous height and counts; Esc repeats the last pass.
  EXPECT_EQ(heights, (std::vector<double>{1.5, 1.5, 4.5, 4.5}));
  EXPECT_EQ(factors, (std::vector<std::int16_t>{1, 1, 0, 0}));

  g_pass = 0;
  m_user.Expect(L":answer yes\n10,0\n10,10\n:esc");
  ads_name made;
  ASSERT_EQ(LayLepFromPoint({0, 0, 0}, ConnectCreateOptions{}, made), 1);
  NcDbObjectPointer<ZT_Connect> c(IdFromEName(made), NcDb::kForRead);
  // Start and two points make three vertices, so the fourth value is not used.
  EXPECT_EQ(c->Heights, (std::vector<double>{1.5, 1.5, 4.5}));
  std::vector<std::int16_t> kinds;
  c->GetSegmentKinds(kinds);
  EXPECT_EQ(kinds, (std::vector<std::int16_t>{1, 1, 0}));
  c.close();
  // The dialog function is shared by the whole program and has to be put back for the tests that
  // follow.
  SetLepFragmentDialogFn(old);
}

TEST_F(ConnectLaying, RouteWithoutAStartPointLeavesTheStartOut) {
  std::vector<NcGePoint3d> route;
  m_user.Expect(L"5,5\n10,5\n:esc");
  // The first picked point serves as the start and is left out, so two picks give one route point.
  ASSERT_TRUE(GetLepPoints(route, kNoLepStartPoint));
  EXPECT_TRUE(SamePoints(route, {{10, 5, 0}}));
  route.clear();
  m_user.Expect(L":esc");
  // True does not promise any points: Esc at once also succeeds, with an empty route.
  EXPECT_TRUE(GetLepPoints(route, kNoLepStartPoint));
  EXPECT_TRUE(route.empty());
}

TEST_F(ConnectLaying, RlReplacesTheCourseUpToWhereTheLastSegmentCrosses) {
  NcDbObjectId id = connection({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, L"W1");
  NcDbObjectId other = connection({{300, 0, 0}, {400, 0, 0}}, L"W2");
  // The first drawn segment crosses nothing, the last crosses fragment 1 of W1 at (100, 50).
  m_user.Expect(L":select all\n-70,-70\n-50,50\n50,50\n150,50\n:esc");
  rl();
  // The vertices before the crossing, (0, 0) and (100, 0), give way to the drawn points and the
  // crossing itself; (100, 100) stays. The first pick, (-70, -70), does not become a vertex.
  EXPECT_TRUE(SamePoints(verticesOf(id), {{-50, 50, 0}, {50, 50, 0}, {100, 50, 0}, {100, 100, 0}}));
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  std::int16_t count = 0;
  c->GetVertexCount(count);
  EXPECT_EQ(count, 4);
  // The per-vertex lists shift along with the vertices: three new entries with default values,
  // then the kept vertex with its own height, texts, linetype and colour.
  EXPECT_EQ(c->Heights, (std::vector<double>{0, 0, 0, 2.5}));
  EXPECT_EQ(c->LayingGroup, (std::vector<std::wstring>{L"", L"", L"", L"лоток"}));
  EXPECT_EQ(c->SegmentLinetypes[0], kConnectOwnLinetype);
  EXPECT_EQ(c->SegmentLinetypes[3], L"DASHED");
  EXPECT_EQ(c->SegmentColors, (std::vector<std::int16_t>{256, 256, 256, 3}));
  std::vector<NcGePoint3d> leads;
  c->GetStartFeelerPoints(leads);
  // The first end's leads follow the connection to its new first vertex.
  EXPECT_TRUE(leads[0].isEqualTo({-50, 50, 0}));
  // Closed before the next rl, which needs to open the same object itself.
  c.close();
  EXPECT_TRUE(SamePoints(verticesOf(other), {{300, 0, 0}, {400, 0, 0}}));

  // A route whose first segment crosses changes nothing; neither does a cancelled one.
  m_user.Expect(L":select all\n0,0\n50,-50\n50,50\n150,60\n:esc");
  rl();
  m_user.Expect(L":select all\n:esc");
  rl();
  EXPECT_EQ(verticesOf(id).size(), 4u);
  // With nothing selected the command shows a message, which the script answers with ok.
  m_user.Expect(L":esc\n:answer ok \"Не указаны ЛЭП-объекты\"");
  rl();
}

}  // namespace
