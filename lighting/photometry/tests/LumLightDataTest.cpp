// The light data of placed luminaires: the groups the tolerances make (height within 1 unit of a node's first
// luminaire, maintenance factor within 0.001), units counted, the curves of each node's photometric file, the
// room list through the outline test, and the outline test against a plain ray count on concave outlines.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/Globals.h"

namespace {

class LumLightDataTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
    m_db.setInsunits(NcDb::kUnitsMillimeters);
    m_oldInstall = g_strInstallPath;
    g_strInstallPath = m_install;
  }
  void TearDown() override {
    g_strInstallPath = m_oldInstall;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  NcDbObjectId Append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  struct Lum {
    double x, y, height;  // height in metres
    const wchar_t* mark = L"ДПО-40";
    const wchar_t* lamp = L"LED 40";
    double maintenance = 1.25;
    int units = 1;
    const wchar_t* kind = L"КИ.СВЕТИЛЬНИК.LDT";
    const wchar_t* file = L"DPO-LED-40.ldt";
    int apart = 0;  // KVE_CONDITION 63
  };
  // A luminaire element: a circle with the records the light data reads.
  NcDbObjectId Luminaire(const Lum& l) {
    const NcDbObjectId id = Append(new NcDbCircle(NcGePoint3d(l.x, l.y, 0), NcGeVector3d(0, 0, 1), 100));
    const auto record = [id](const wchar_t* name, resbuf* chain) {
      EXPECT_TRUE(AddExtDicRec(id, name, chain));
      ncutRelRb(chain);
    };
    record(L"KVE_WHAT", ncutBuildList(2, L"Электроприемник", 6, L"Светильник", 8, l.kind, 9, l.file, 302, L"ДПО", 303,
                                      l.mark, 307, L"Офисные", 308, L"LDT", 0));
    record(L"KVE_LIGHT_CHAR", ncutBuildList(41, l.maintenance, 44, 1000.0, 60, static_cast<short>(1), 0));
    record(L"KVE_LTU_LAMPDATA", ncutBuildList(40, 40.0, 50, 4000.0, 303, l.lamp, 0));
    record(L"KVE_CONSTRUCTION", ncutBuildList(66, static_cast<short>(l.units), 0));
    record(L"KVE_CONDITION",
           ncutBuildList(39, l.height, 63, static_cast<short>(l.apart), 69, static_cast<short>(0), 0));
    return id;
  }
  static resbuf* Names(std::initializer_list<NcDbObjectId> ids) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (NcDbObjectId id : ids) {
      *tail = ncutNewRb(RTENAME);
      ncdbGetAdsName((*tail)->resval.rlname, id);
      tail = &(*tail)->rbnext;
    }
    return head;
  }
  static std::vector<int> Counts(const LumLightData* list) {
    std::vector<int> counts;
    for (; list; list = list->Next) counts.push_back(list->Count);
    return counts;
  }
  NcDbObjectId Outline(std::initializer_list<std::pair<double, double>> points) {
    auto* pl = new NcDbPolyline();
    unsigned i = 0;
    for (const auto& [x, y] : points) pl->addVertexAt(i++, NcGePoint2d(x, y));
    pl->setClosed(true);
    return Append(pl);
  }

  NcDbDatabase m_db{true};
  CString m_oldInstall;
};

TEST_F(LumLightDataTest, GroupsByMarkLampHeightAndMaintenanceOnBothSidesOfTheirLimits) {
  // Heights 3000, 3000.5 and 3002 mm: the first two together, the third alone (always against the first).
  const NcDbObjectId a = Luminaire({0, 0, 3.0}), b = Luminaire({1000, 0, 3.0005}), c = Luminaire({2000, 0, 3.002});
  // Maintenance 1.25 against 1.2509 (one group) and 1.4 (another); a lamp of another mark; four units.
  const NcDbObjectId d = Luminaire({3000, 0, 3.0, L"ДПО-40", L"LED 40", 1.2509});
  const NcDbObjectId e = Luminaire({4000, 0, 3.0, L"ДПО-40", L"LED 40", 1.4});
  const NcDbObjectId f = Luminaire({5000, 0, 3.0, L"ДПО-40", L"LED 36"});
  const NcDbObjectId g = Luminaire({6000, 0, 3.0, L"ДПО-40", L"LED 40", 1.25, 4});
  resbuf* chain = Names({a, b, c, d, e, f, g});
  LumLightData* list = GetLumLightData(chain);
  EXPECT_EQ(Counts(list), (std::vector<int>{2 + 1 + 4, 1, 1, 1}));
  ASSERT_TRUE(list);
  EXPECT_EQ(std::wstring(list->Mark), L"ДПО-40");
  EXPECT_EQ(std::wstring(list->LampMark), L"LED 40");
  EXPECT_EQ(list->LampsPerLuminaire, 1);
  EXPECT_EQ(list->LampFlux, 4000.0);
  EXPECT_EQ(list->MaintenanceFactor, 1.25);
  EXPECT_EQ(list->Points->resval.rpoint[2], 3000.0);
  // Points and entities run parallel, the four units of g last.
  int n = 0;
  const resbuf* p = list->Points;
  for (const resbuf* en = list->Entities; en; en = en->rbnext, p = p->rbnext, ++n) ASSERT_TRUE(p);
  EXPECT_EQ(n, 7);
  // The node's curves come from its EULUMDAT file.
  EXPECT_GT(list->MainCurves[1][0], 0.0f);
  FreeLumDataList(list);
  EXPECT_EQ(list, nullptr);
  ncutRelRb(chain);
}

TEST_F(LumLightDataTest, UnitsOfZeroOpenNoNodeAndPathsOutOfBaseReadNothing) {
  const NcDbObjectId none = Luminaire({0, 0, 3.0, L"ДПО-40", L"LED 40", 1.25, 0});
  const NcDbObjectId out = Luminaire({0, 0, 3.0, L"ДПО-40", L"LED 40", 1.25, 1, L"КИ.СВЕТИЛЬНИК.LDT", L"..\\..\\x.ldt"});
  resbuf* chain = Names({none, out});
  LumLightData* list = GetLumLightData(chain);
  EXPECT_EQ(Counts(list), (std::vector<int>{1}));
  ASSERT_TRUE(list);
  for (float v : list->MainCurves[1]) ASSERT_EQ(v, 0.0f);
  FreeLumDataList(list);
  ncutRelRb(chain);
}

TEST_F(LumLightDataTest, RoomListTakesTheLuminairesInsideItsOutline) {
  // A U-shaped room: the notch between its arms is outside.
  const NcDbObjectId room = Outline({{0, 0}, {3000, 0}, {3000, 3000}, {2000, 3000}, {2000, 1000}, {1000, 1000},
                                     {1000, 3000}, {0, 3000}});
  Luminaire({500, 2000, 3.0});                                       // left arm
  Luminaire({2500, 2000, 3.0});                                      // right arm
  Luminaire({1500, 2000, 3.0});                                      // the notch
  Luminaire({1500, 500, 3.0, L"ДПО-40", L"LED 40", 1.25, 1, L"КИ.СВЕТИЛЬНИК.LDT", L"DPO-LED-40.ldt", 1});  // apart
  ads_name name;
  ncdbGetAdsName(name, room);
  LumLightData* list = GetRoomLumList(name);
  EXPECT_EQ(Counts(list), (std::vector<int>{2}));
  FreeLumDataList(list);
}

TEST_F(LumLightDataTest, RoomListsOfOneRunAgreeWithEachRoomAlone) {
  // A room whose right side bulges out to x = 3000: a luminaire in the bulge lies beyond its corners' box.
  auto* bulged = new NcDbPolyline();
  bulged->addVertexAt(0, NcGePoint2d(0, 0));
  bulged->addVertexAt(1, NcGePoint2d(2000, 0), 1.0);
  bulged->addVertexAt(2, NcGePoint2d(2000, 2000));
  bulged->addVertexAt(3, NcGePoint2d(0, 2000));
  bulged->setClosed(true);
  const NcDbObjectId arc = Append(bulged);
  const NcDbObjectId square = Outline({{5000, 0}, {7000, 0}, {7000, 2000}, {5000, 2000}});
  const NcDbObjectId empty = Outline({{9000, 0}, {9500, 0}, {9500, 500}, {9000, 500}});
  Luminaire({2800, 1000, 3.0});                  // in the bulge
  Luminaire({1000, 1000, 3.0, L"ДПО-40", L"LED 36"});  // inside the corners
  Luminaire({3100, 1000, 3.0});                  // just beyond the bulge
  Luminaire({5000, 1000, 3.0});                  // on the square's side: outside
  Luminaire({6000, 1000, 3.0});
  Luminaire({6000, 1500, 3.0, L"ДПО-40", L"LED 40", 1.25, 1, L"КИ.СВЕТИЛЬНИК.LDT", L"DPO-LED-40.ldt", 1});  // apart
  CRoomLumLists run;
  const std::vector<int> expected[] = {{1, 1}, {1}, {}};
  int k = 0;
  for (NcDbObjectId room : {arc, square, empty}) {
    ads_name name;
    ncdbGetAdsName(name, room);
    LumLightData* fromRun = run.List(name);
    LumLightData* alone = GetRoomLumList(name);
    EXPECT_EQ(Counts(fromRun), expected[k]) << k;
    EXPECT_EQ(Counts(alone), expected[k]) << k;
    for (const LumLightData *a = fromRun, *b = alone; a && b; a = a->Next, b = b->Next) {
      EXPECT_EQ(std::wstring(a->LampMark), b->LampMark);
      EXPECT_EQ(std::memcmp(a->MainCurves, b->MainCurves, sizeof a->MainCurves), 0);
      EXPECT_GT(a->MainCurves[1][0], 0.0f);
    }
    FreeLumDataList(fromRun);
    FreeLumDataList(alone);
    ++k;
  }
}

TEST_F(LumLightDataTest, PointInCurveAgreesWithARayCountOnConcaveOutlines) {
  const std::vector<std::pair<double, double>> star = {{0, 0}, {40, 20}, {100, 0}, {70, 50}, {100, 100},
                                                        {50, 70}, {0, 100}, {30, 50}};
  const NcDbObjectId id = Outline({{0, 0}, {40, 20}, {100, 0}, {70, 50}, {100, 100}, {50, 70}, {0, 100}, {30, 50}});
  // A plain crossing count along +x.
  auto byCount = [&](double px, double py) {
    bool inside = false;
    for (std::size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
      const auto [xi, yi] = star[i];
      const auto [xj, yj] = star[j];
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
  NcDbObjectPointer<NcDbPolyline> outline(id, NcDb::kForRead);
  ASSERT_EQ(outline.openStatus(), Nc::eOk);
  for (double x = 1.3; x < 100; x += 7.1)
    for (double y = 2.7; y < 100; y += 6.9)
      EXPECT_EQ(IsPointInCurve(*outline.object(), NcGePoint3d(x, y, 0)), byCount(x, y)) << x << "," << y;
}

}  // namespace
