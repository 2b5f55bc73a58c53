#include <gtest/gtest.h>

#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/LinkGeometry.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Points = std::vector<NcGePoint3d>;

class LinkGeometry : public SchemeFixture {
 protected:
  Elem add(NcDbEntity* ent) {
    Elem e;
    e.id = addEntity(ent);
    nameOf(e.id, e.name);
    return e;
  }
  struct Contact {
    bool ok;
    Points all, starts, ends;
  };
  static Contact contact(const Elem& e) {
    Contact c;
    c.ok = GetElemContactPoints(e.name, c.all, c.starts, c.ends);
    return c;
  }
};

TEST_F(LinkGeometry, ContactPointsOfPolylinesMultilinesAndCurves) {
  auto* pl = new NcDbPolyline();
  pl->addVertexAt(0, {0, 0});
  pl->addVertexAt(1, {5, 0});
  pl->addVertexAt(2, {5, 5});
  auto* ml = new NcDbMline();
  for (const NcGePoint3d& p : {NcGePoint3d(0, 0, 0), NcGePoint3d(5, 0, 0), NcGePoint3d(5, 5, 0)}) ml->appendSeg(p);
  const Points three{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
  for (const Elem& e : {add(pl), add(ml)}) {
    Contact c = contact(e);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.all, three);
    EXPECT_EQ(c.starts, Points{three[0]});
    EXPECT_EQ(c.ends, (Points{three[1], three[2]}));
  }
  Contact line = contact(add(new NcDbLine({1, 2, 0}, {3, 4, 0})));
  EXPECT_TRUE(line.ok);
  EXPECT_EQ(line.all, (Points{{1, 2, 0}, {3, 4, 0}}));
  EXPECT_EQ(line.ends, Points{NcGePoint3d(3, 4, 0)});

  Contact text = contact(add(new NcDbText({0, 0, 0}, L"T")));
  EXPECT_FALSE(text.ok);
  EXPECT_TRUE(text.all.empty());
}

TEST_F(LinkGeometry, AConnectionGivesItsVerticesAndFirstLeadPoints) {
  // The connection's own reader is the module's; a stand-in reader takes any polyline as a connection.
  auto reader = [](const NcDbEntity* ent, Points& vertices, NcGePoint3d& s, NcGePoint3d& e) {
    const NcDbPolyline* pl = NcDbPolyline::cast(ent);
    if (!pl) return false;
    vertices = {{0, 0, 0}, {10, 0, 0}};
    s = {-1, 0, 0};
    e = {11, 0, 0};
    return true;
  };
  ConnectContactPointsFn old = SetConnectContactPointsFn(reader);
  auto* pl = new NcDbPolyline();
  pl->addVertexAt(0, {0, 0});
  Contact c = contact(add(pl));
  SetConnectContactPointsFn(old);
  EXPECT_EQ(c.all, (Points{{0, 0, 0}, {10, 0, 0}, {-1, 0, 0}, {11, 0, 0}}));
  EXPECT_EQ(c.starts, (Points{{0, 0, 0}, {-1, 0, 0}}));
  EXPECT_EQ(c.ends, (Points{{10, 0, 0}, {11, 0, 0}}));
}

TEST_F(LinkGeometry, ExtentsTakeTheLabelsAlong) {
  Elem e = add(new NcDbLine({0, 0, 5}, {10, 2, 5}));
  Elem label = add(new NcDbLine({-4, 1, 0}, {3, 9, 0}));
  Elem other = add(new NcDbLine({20, 20, 0}, {30, 30, 0}));
  ASSERT_TRUE(AddExtDicRec(e.id, L"KVE_LABEL1", Chain{ncutBuildList(330, label.name, 0)}));
  ads_point lo, hi;
  GetElemExtents(e.name, lo, hi);
  EXPECT_EQ(NcGePoint3d(lo[0], lo[1], lo[2]), NcGePoint3d(-4, 0, 0));
  EXPECT_EQ(NcGePoint3d(hi[0], hi[1], hi[2]), NcGePoint3d(10, 9, 0));
  resbuf* both = ncutBuildList(RTENAME, e.name, RTENAME, other.name, 0);
  GetElemListExtents(both, lo, hi);
  ncutRelRb(both);
  EXPECT_EQ(NcGePoint3d(hi[0], hi[1], hi[2]), NcGePoint3d(30, 30, 0));
}

TEST_F(LinkGeometry, SelectionAtPointsStopsAtTheFirstEmptyPoint) {
  Elem a = add(new NcDbLine({0, -1, 0}, {0, 1, 0}));
  add(new NcDbLine({50, -1, 0}, {50, 1, 0}));
  ads_name ss = {0, 0};
  EXPECT_FALSE(SelectAtPoints({{0, 0, 0}, {20, 0, 0}, {50, 0, 0}}, 0.001, ss));
  std::int32_t count = 0;
  ASSERT_EQ(ncedSSLength(ss, &count), RTNORM);
  ASSERT_EQ(count, 1);
  ads_name first;
  ncedSSName(ss, 0, first);
  EXPECT_TRUE(IsEqualEName(first, a.name));
  ncedSSFree(ss);

  EXPECT_TRUE(SelectAtPoints({{0, 0, 0}, {50, 0, 0}}, 0.001, ss));
  ncedSSLength(ss, &count);
  EXPECT_EQ(count, 2);
  ncedSSFree(ss);
}

TEST_F(LinkGeometry, ZoomToAWindowAndBack) {
  ncedRegisterHostCommands();
  double cx = 0, cy = 0, h = 0;
  nced::currentView(cx, cy, h);
  const double before = h;
  const ads_point a = {0, 0, 0}, b = {10, 5, 0};
  ZoomElemWindow(a, b);
  nced::currentView(cx, cy, h);
  EXPECT_DOUBLE_EQ(cx, 5);
  EXPECT_DOUBLE_EQ(cy, 2.5);
  EXPECT_GE(h, 5);  // the whole window shows, at the screen's proportions
  EXPECT_LT(h, 10);
  ZoomElemPrevious();
  nced::currentView(cx, cy, h);
  EXPECT_DOUBLE_EQ(h, before);
}

TEST(OverlayTextTest, WritesOverTheLineWithoutGrowingIt) {
  CString line = L"-----";
  OverlayText(line, L"AB", 2);
  EXPECT_EQ(line, L"--AB-");
  OverlayText(line, L"XYZ", 4);
  EXPECT_EQ(line, L"--ABX");
}

TEST_F(LinkGeometry, TheDatabaseOfAnEntity) {
  Elem e = add(nullptr);
  EXPECT_EQ(GetEntDatabase(e.name), &db);
  const ads_name none = {0, 0};
  EXPECT_EQ(GetEntDatabase(none), nullptr);
}

}  // namespace
