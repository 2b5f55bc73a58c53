// The laying readers, the catalogue's laying methods and the fragment picking.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionElemData.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/editing/LayingConditions.h"
#include "connections/object/tests/LayingFixture.h"
#include "drawingdata/WholeRecords.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbDictionary.h"

namespace {

class Laying : public LayingFixture {
 protected:
  // A connection object P0 (0,0), P1 (2500,0), P2 (2500,1000), P3 (4000,1000) with its own texts per
  // fragment and heights 1, 1, 3, 3.
  NcDbObjectId FourVertexConnection(std::vector<std::int16_t> kinds = {1, 1, 1, 1}) {
    NcDbObjectId id = connection({{0, 0, 0}, {2500, 0, 0}, {2500, 1000, 0}, {4000, 1000, 0}}, L"Гр1");
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->SetSegmentKinds(kinds);
    c->Heights = {1.0, 1.0, 3.0, 3.0};
    c->LayingIndividual = {L"труба", L"лоток", L"короб", L""};
    c->LayingGroup = {L"", L"пучок", L"", L""};
    c->LayingPlacement = {L"стена", L"", L"пол", L""};
    c->RiseLayingIndividual = {L"-", L"стояк1", L"стояк2", L"-"};
    c->RiseLayingGroup = {L"-", L"-", L"шахта", L"-"};
    c->RiseLayingPlacement = {L"-", L"-", L"-", L"-"};
    // The rise at P2 is drawn upwards from it.
    c->HeightTextPoints = {{0, 0, 0}, {2500, 0, 0}, {2500, 1000, 2000}, {4000, 1000, 0}};
    return id;
  }
  static void SetGroups(NcDbObjectId id, int groups) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (int g = 0; g < groups; ++g) {
      std::wstring n = std::to_wstring(g + 1);
      *tail = ncutBuildList(1, n.c_str(), 4, L"в трубе", 6, L"", 7, L"по стене", 39, 2.5 + g, 40, 10.0 * (g + 1), 304,
                            L"-", 306, L"-", 307, L"-", 0);
      while (*tail) tail = &(*tail)->rbnext;
    }
    *tail = ncutBuildList(1, L"лишний", 4, L"обрывок", 0);  // an incomplete group is left out
    if (!SetExtDicRecChain(id, head, L"KVE_CONNECTION_LAYING_CONDITION"))
      AddExtDicRec(id, L"KVE_CONNECTION_LAYING_CONDITION", head);
    ncutRelRb(head);
  }
  NcDbObjectId PrimitiveLine() {
    NcDbObjectId id = add(new NcDbLine({0, 0, 0}, {100, 0, 0}));
    makeConnection(id, L"Гр2");
    return id;
  }
};

TEST_F(Laying, PrimitiveConnectionGivesTheRecordsGroupsWhateverItsGeometry) {
  const NcDbObjectId line = PrimitiveLine();
  SetGroups(line, 3);
  CConnectionLayingConditionArray c;
  GetLepLayingConditions(line, c);
  ASSERT_EQ(c.GetSize(), 3);
  EXPECT_EQ(c[2].m_strFragments, L"3");
  EXPECT_EQ(c[2].m_strLaying, L"в трубе  по стене");
  EXPECT_DOUBLE_EQ(c[2].m_dElevation, 4.5);
  EXPECT_DOUBLE_EQ(c[2].m_dLength, 30.0);
  EXPECT_EQ(c[2].m_strRiseLaying, L"- - -");
}

TEST_F(Laying, ObjectFragmentsWinUnlessTheRecordHoldsMoreGroups) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  const NcDbObjectId id = FourVertexConnection({1, 0, 2, 1});
  CConnectionLayingConditionArray c;
  SetGroups(id, 3);  // as many as the fragments: the object's fragments
  GetLepLayingConditions(id, c);
  ASSERT_EQ(c.GetSize(), 3);
  EXPECT_DOUBLE_EQ(c[0].m_dLength, 2.5);  // 2500 mm, counted once
  EXPECT_DOUBLE_EQ(c[1].m_dLength, 0.0);  // a fragment that does not count
  EXPECT_DOUBLE_EQ(c[2].m_dLength, 3.0);  // 1500 mm counted twice
  EXPECT_EQ(c[0].m_strLaying, L"труба  стена");
  EXPECT_EQ(c[1].m_strFragments, L"2");
  // The first fragment has no rise; the second is as high as the first; the third rises by 2 m.
  EXPECT_EQ(c[0].m_strRiseIndividual, L"-");
  EXPECT_EQ(c[1].m_strRiseIndividual, L"-");
  EXPECT_DOUBLE_EQ(c[1].m_dRise, 0.0);
  EXPECT_DOUBLE_EQ(c[2].m_dRise, 2.0);
  EXPECT_EQ(c[2].m_strRiseLaying, L"стояк2 шахта -");
  SetGroups(id, 4);
  GetLepLayingConditions(id, c);
  ASSERT_EQ(c.GetSize(), 4);
  EXPECT_DOUBLE_EQ(c[0].m_dLength, 10.0);
  db()->setInsunits(NcDb::kUnitsMeters);
  SetGroups(id, 0);
  GetLepLayingConditions(id, c);
  EXPECT_DOUBLE_EQ(c[0].m_dLength, 2500.0);
}

TEST_F(Laying, HeightsOfObjectAndPrimitive) {
  std::vector<CString> h = {L"старое"};
  GetLepHeightList(NcDbObjectId(), h);
  EXPECT_EQ(h, std::vector<CString>{L"старое"});
  GetLepHeightList(FourVertexConnection(), h);
  EXPECT_EQ(h, (std::vector<CString>{L"1", L"3"}));
  const NcDbObjectId line = PrimitiveLine();
  resbuf* cond = ncutBuildList(39, 2.75, 0);
  SetExtDicRecChain(line, cond, L"KVE_CONDITION");
  ncutRelRb(cond);
  GetLepHeightList(line, h);
  EXPECT_EQ(h, std::vector<CString>{L"2.75"});
}

TEST_F(Laying, TextAtPointOfFragmentsAndRises) {
  const NcDbObjectId id = FourVertexConnection({1, 0, 1, 1});
  ads_name n;
  ncdbGetAdsName(n, id);
  struct Case {
    NcGePoint3d at;
    int kind;
    const wchar_t* text;
  } cases[] = {
      {{1000, 0, 0}, 4, L"труба"},
      {{1000, 0, 0}, 467, L"труба  стена"},
      {{2500, 500, 0}, 6, L"пучок"},
      {{3000, 1000, 0}, 7, L"пол"},
      // The rise at P2 follows the uncounted fragment 1: it is charged to fragment 1, after fragment 0,
      // the last one that counts.
      {{2500, 1000, 1000}, 4, L"стояк1"},
      {{2500, 10, 1}, 4, L""},
      {{5000, 0, 0}, 4, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetLepLayingTextAtPoint(n, c.at, false, c.kind), c.text) << c.at.x << "," << c.at.y << "," << c.at.z;
  ads_name line;
  ncdbGetAdsName(line, PrimitiveLine());
  EXPECT_EQ(GetLepLayingTextAtPoint(line, {50, 0, 0}, false, 4), L"");
}

// A tray embedded in the connection (a KVE_ELEMENT record with records of its own) named by a container
// shows its label text when resolved.
TEST_F(Laying, ResolvedContainerShowsTheEmbeddedElementsLabel) {
  const NcDbObjectId id = FourVertexConnection();
  {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
    c->LayingGroup[0] = L"Л1";
  }
  resbuf* own = ncutBuildList(1, L"Лоток", 0);
  NcDbObjectId tray;
  ASSERT_TRUE(AddExtDicRec(id, L"KVE_ELEMENT1", own, &tray));
  ncutRelRb(own);
  for (const auto& [rec, code, text] : {std::tuple{L"KVE_WHAT", 2, L"Кабеленесущее изделие"}, std::tuple{L"KVE_DRAW", 2, L"Л1"}}) {
    resbuf* chain = ncutBuildList(code, text, 0);
    ASSERT_TRUE(AddExtDicRec(tray, rec, chain));
    ncutRelRb(chain);
  }
  const RecListBuilder before = g_RecListBuilders.cabelSupport;
  g_RecListBuilders.cabelSupport = [](NcDbObjectId, NcDbObjectId) {
    RecTextNode* first = NewRecTextNode(L"Лоток Л1", 0, 0);
    first->next = NewRecTextNode(L"200x50", 1, 0);
    return first;
  };
  ads_name n;
  ncdbGetAdsName(n, id);
  EXPECT_EQ(GetLepLayingTextAtPoint(n, {1000, 0, 0}, true, 6), L"Лоток Л1 200x50");
  EXPECT_EQ(GetLepLayingTextAtPoint(n, {1000, 0, 0}, true, 467), L"труба Лоток Л1 200x50 стена");
  EXPECT_EQ(GetLepLayingTextAtPoint(n, {1000, 0, 0}, false, 6), L"Л1");
  g_RecListBuilders.cabelSupport = before;
}

TEST_F(Laying, RiseAfterOnlyUncountedFragmentsGoesToTheFirst) {
  const NcDbObjectId id = FourVertexConnection({0, 0, 1, 1});
  ads_name n;
  ncdbGetAdsName(n, id);
  EXPECT_EQ(GetLepLayingTextAtPoint(n, {2500, 1000, 1000}, false, 4), L"-");
}

TEST_F(Laying, SecantCrossingsOfObjectAndPolyline) {
  ads_name conn, pl;
  ncdbGetAdsName(conn, FourVertexConnection());
  auto* poly = new NcDbPolyline;
  for (NcGePoint2d p : {NcGePoint2d(0, 0), NcGePoint2d(100, 0), NcGePoint2d(100, 100), NcGePoint2d(0, 100)})
    poly->addVertexAt(poly->numVerts(), p);
  ncdbGetAdsName(pl, add(poly));
  NcGePoint3d x;
  // Across fragments 0 and 2 of the object: the crossing on fragment 0 only.
  NcDbLine both({1000, -10, 0}, {3000, 1100, 0});
  EXPECT_EQ(LineCrossLep(conn, &both, x), 1);
  EXPECT_NEAR(x.y, 0, 1e-9);
  NcDbLine twice({50, -10, 0}, {50, 110, 0});
  EXPECT_EQ(LineCrossLep(pl, &twice, x), -4);
  EXPECT_NE(printed.find(L"\nLineCrossLep: Более одного пересечения с ЛЭП"), std::wstring::npos);
  NcDbLine none({-10, -10, 0}, {-10, 110, 0});
  EXPECT_EQ(LineCrossLep(pl, &none, x), -3);
  EXPECT_NE(printed.find(L"\nLineCrossLep: Нет пересечения с ЛЭП"), std::wstring::npos);
  ads_name bad = {0, 0};
  EXPECT_EQ(LineCrossLep(bad, &none, x), -1);
  EXPECT_NE(printed.find(L"\nLineCrossLep: Невозможно открыть элемент"), std::wstring::npos);
}

TEST_F(Laying, PickingRule) {
  const std::vector<NcGePoint3d> v = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // A window through P1 on its border does not pick it.
  EXPECT_EQ(PickVerticesInWindow(v, {10, -1, 0}, {20, 1, 0}), std::vector<int>{});
  EXPECT_EQ(PickVerticesInWindow(v, {11, 11, 0}, {5, -1, 0}), (std::vector<int>{1, 2}));
  // A crossing on an inner vertex picks both sides; the last vertex alone is its own box.
  EXPECT_EQ(PickFragmentsAtCrossing(v, {10, 0, 0}), (std::vector<int>{0, 1}));
  EXPECT_EQ(PickFragmentsAtCrossing(v, {0, 10, 0}), (std::vector<int>{2, 3}));
  // A zigzag whose boxes overlap: only the fragment the point lies on.
  const std::vector<NcGePoint3d> zig = {{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}};
  EXPECT_EQ(PickFragmentsAtCrossing(zig, {2, 2, 0}), std::vector<int>{0});
}

TEST_F(Laying, WindowInputEndsOnCancelOrEmpty) {
  NcGePoint3d a, b;
  m_user.Expect(L"1,2\n5,6");
  ASSERT_TRUE(GetPointsWindow(a, b));
  EXPECT_EQ(a, NcGePoint3d(1, 2, 0));
  EXPECT_EQ(b, NcGePoint3d(5, 6, 0));
  for (const wchar_t* answers : {L":esc", L":enter", L"1,2\n:esc", L"1,2\n:enter"}) {
    m_user.Expect(answers);
    EXPECT_FALSE(GetPointsWindow(a, b)) << UserToUtf8(answers);
  }
}

// The connection data and the label texts read through the installed readers.
TEST_F(Laying, DataAndLabelsReadThroughTheInstalledReaders) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  const NcDbObjectId id = FourVertexConnection({1, 0, 1, 1});
  {
    CConnectionElemData before;
    before.ReadElemData(id, id, true);
    EXPECT_EQ(before.LayingConditions.GetSize(), 1);  // the default entry: nothing read yet
    EXPECT_TRUE(before.HeightsLaying.Read.empty());
  }
  InstallLayingReaders();
  CConnectionElemData d;
  d.ReadElemData(id, id, true);
  ASSERT_EQ(d.LayingConditions.GetSize(), 3);
  EXPECT_DOUBLE_EQ(d.LayingConditions[2].m_dLength, 1.5);
  EXPECT_EQ(d.HeightsLaying.Read, (std::vector<CString>{L"1", L"3"}));
  // Variant 2 with the caption: the text of the rise the point lies on, after the uncounted fragment 1.
  EXPECT_EQ(MakeLepLayingPropText(id, 12, {{2500, 1000, 1000}}), L"Способ прокладки:стояк1 - -");
  EXPECT_EQ(MakeLepLayingPropText(id, 2, {{1000, 0, 0}}), L"труба  стена");
  EXPECT_EQ(MakeLepLayingPropText(id, 12), L"");
  ResetConnectionDialogServices();
}

class LayingMethods : public CatalogueTest {};

TEST_F(LayingMethods, RowsOfTheCatalogueTable) {
  CCableLayingConditionSet set(&g_db);
  ASSERT_TRUE(set.Open());
  std::vector<CString> first, third;
  for (; !set.IsEOF(); set.MoveNext()) first.push_back(set.m_Conteiner1), third.push_back(set.m_LineType);
  set.Close();
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], L"в трубе");
  EXPECT_EQ(third[1], L"DASHED");
}

}  // namespace
