// The lightning-protection zone: its radii by both normative documents from hand calculations, the drawn
// section of one and two rods in metre and millimetre drawings, grips, snaps and both filers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "annotation/LightningZoneFormulas.h"
#include "annotation/ZT_LightningProtectZone.h"
#include "drawingdata/DxfFieldReading.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

using Zone = std::unique_ptr<ZT_LightningProtectZone>;

class LightningZone : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ZT_LightningProtectZone::desc()) ZT_LightningProtectZone::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }

  static Zone Make(int document, int category, std::vector<std::pair<NcGePoint3d, double>> rods, double hx) {
    Zone z(new ZT_LightningProtectZone());
    z->document = static_cast<std::int16_t>(document);
    z->category = static_cast<std::int16_t>(category);
    z->rodCount = static_cast<std::int16_t>(rods.size());
    for (std::size_t i = 0; i < rods.size(); ++i) {
      z->rodPoints[i] = rods[i].first;
      z->rodHeights[i] = rods[i].second;
    }
    z->zoneHeight = hx;
    return z;
  }
  static std::vector<NcGiPrimitive> Draw(const ZT_LightningProtectZone& z, NcGiRegenType type = kNcGiStandardDisplay) {
    NcGiWorldDraw wd(type);
    const_cast<ZT_LightningProtectZone&>(z).worldDraw(&wd);
    return wd.primitives();
  }
  static std::vector<double> CircleRadii(const std::vector<NcGiPrimitive>& drawn) {
    std::vector<double> radii;
    for (const NcGiPrimitive& p : drawn)
      if (p.kind == NcGiPrimitive::kCircle) radii.push_back(p.radius);
    return radii;
  }
  static int Count(const std::vector<NcGiPrimitive>& drawn, NcGiPrimitive::Kind kind) {
    int n = 0;
    for (const NcGiPrimitive& p : drawn) n += p.kind == kind;
    return n;
  }
  // Whether a drawn segment ends at the point.
  static bool SegmentEndsAt(const std::vector<NcGiPrimitive>& drawn, const NcGePoint3d& at, double tol) {
    for (const NcGiPrimitive& p : drawn)
      if (p.kind == NcGiPrimitive::kPolyline)
        for (const NcGePoint3d& q : p.points)
          if (q.distanceTo(at) < tol) return true;
    return false;
  }

  NcDbDatabase db;
};

// rx by hand: first document zone A (1.1 - 0.002h)(h - hx/0.85), zone B 1.5(h - hx/0.92); second document
// r0 (h0 - hx) / h0 with h0 and r0 of the rod's height band.
TEST_F(LightningZone, SingleRodRadiusForEveryCategoryAndBandInMetreAndMillimetreDrawings) {
  struct Case {
    int document, category;
    double h, hx, rx;
  } cases[] = {
      {0, 0, 20, 5, 14.964706},   // 1.06 * (20 - 5.882353)
      {0, 1, 20, 5, 21.847826},   // 1.5 * (20 - 5.434783)
      {0, 0, 120, 30, 72.847059}, // 0.86 * (120 - 35.294118)
      {0, 1, 120, 30, 131.086957},
      {1, 0, 20, 5, 7.714286},    // h0 14, r0 12
      {1, 0, 30, 5, 13.714286},   // the band's top: h0 21, r0 18
      {1, 0, 60, 10, 25.216209},  // h0 (0.7 - 0.000714*30)*60 = 40.7148, r0 (0.6 - 0.00143*30)*60 = 33.426
      {1, 0, 100, 10, 42.299467}, // h0 65.002, r0 49.99
      {1, 0, 120, 20, 40.596825}, // h0 75.6, r0 55.2
      {1, 0, 150, 10, 53.333333}, // h0 90, r0 60
      {1, 1, 20, 5, 11.0},        // h0 16, r0 16
      {1, 1, 60, 10, 35.962250},  // h0 48, r0 45.426
      {1, 1, 120, 20, 66.051282}, // h0 93.6, r0 84
      {1, 2, 20, 5, 16.941176},   // h0 17, r0 24
      {1, 2, 60, 10, 57.882353},  // h0 51, r0 72
      {1, 2, 120, 20, 113.835294} // h0 102, r0 141.6
  };
  for (const Case& c : cases) {
    for (NcDb::UnitsValue units : {NcDb::kUnitsMeters, NcDb::kUnitsMillimeters}) {
      db.setInsunits(units);
      const double k = units == NcDb::kUnitsMillimeters ? 1000.0 : 1.0;
      const Zone z = Make(c.document, c.category, {{NcGePoint3d(5 * k, 7 * k, 0), c.h}}, c.hx);
      const std::vector<NcGiPrimitive> drawn = Draw(*z);
      ASSERT_EQ(CircleRadii(drawn).size(), 1u) << c.document << c.category << " " << c.h;
      EXPECT_NEAR(CircleRadii(drawn)[0], c.rx * k, 1e-5 * k) << c.document << c.category << " " << c.h;
      EXPECT_TRUE(drawn[0].points[0].isEqualTo(NcGePoint3d(5 * k, 7 * k, 0)));
    }
  }
}

TEST_F(LightningZone, NothingIsDrawnWhereNoFormulaHoldsOrForOtherRegenerations) {
  db.setInsunits(NcDb::kUnitsMeters);
  EXPECT_TRUE(Draw(*Make(0, 2, {{NcGePoint3d(), 20}}, 5)).empty());     // category 2 under the first document
  EXPECT_TRUE(Draw(*Make(1, 1, {{NcGePoint3d(), 151}}, 5)).empty());    // above 150 m under the second
  EXPECT_TRUE(Draw(*Make(1, 1, {{NcGePoint3d(), 10}}, 9)).empty());     // the zone height above h0 = 8
  EXPECT_TRUE(Draw(*Make(0, 1, {}, 5)).empty());
  const Zone z = Make(0, 1, {{NcGePoint3d(), 20}}, 5);
  EXPECT_TRUE(Draw(*z, kNcGiForExplode).empty());
  EXPECT_TRUE(Draw(*z, kNcGiForExtents).empty());
  for (NcGiRegenType t : {kNcGiHideOrShadeCommand, kNcGiRenderCommand, kNcGiSaveWorldDrawForProxy})
    EXPECT_EQ(CircleRadii(Draw(*z, t)).size(), 1u);
}

// Two rods of 20 m, hx 5 m unless said: the pair's waist rcx = rc (hc - hx) / hc, by hand.
TEST_F(LightningZone, TwoRodZonesAtInsideAndBeyondTheirValidityDistances) {
  struct Case {
    const char* what;
    int document, category;
    double L, hx;
    bool joined;
    double rcx;
  } cases[] = {
      {"A, L = h takes r0", 0, 0, 20, 5, true, 14.964706},        // rc 21.2, hc 17
      {"A, h < L < 2h", 0, 0, 30, 5, true, 15.669081},            // rc 21.2*1.1, hc 17 - 0.176*10
      {"A, L = 4h", 0, 0, 80, 5, true, 2.844224},                 // rc 12.72, hc 6.44
      {"A, beyond 4h", 0, 0, 80.01, 5, false, 0},
      {"A, one point", 0, 0, 0, 5, false, 0},
      {"B, L = 5h", 0, 1, 100, 5, true, 9.166667},                // rc 30, hc 18.4 - 0.14*80
      {"B, beyond 6h", 0, 1, 120.01, 5, false, 0},
      {"0.99, L <= Lc", 1, 1, 40, 5, true, 12.0},                 // rc 16, hc h = 20
      {"0.99, Lc < L < Lmax", 1, 1, 70, 5, true, 6.0},            // hc (95 - 70) / (95 - 45) * 16
      {"0.99, at Lmax: a waist of no height", 1, 1, 95, 5, false, 0},
      {"0.99, at Lmax, zone at the ground", 1, 1, 95, 0, false, 0},
      {"0.99, beyond Lmax", 1, 1, 95.01, 5, false, 0},
  };
  db.setInsunits(NcDb::kUnitsMeters);
  for (const Case& c : cases) {
    const Zone z = Make(c.document, c.category, {{NcGePoint3d(0, 0, 0), 20}, {NcGePoint3d(c.L, 0, 0), 20}}, c.hx);
    const std::vector<NcGiPrimitive> drawn = Draw(*z);
    if (!c.joined) {
      EXPECT_EQ(CircleRadii(drawn).size(), 2u) << c.what;
      EXPECT_EQ(Count(drawn, NcGiPrimitive::kArc), 0) << c.what;
      continue;
    }
    EXPECT_EQ(Count(drawn, NcGiPrimitive::kArc), 2) << c.what;
    EXPECT_EQ(Count(drawn, NcGiPrimitive::kPolyline), 4) << c.what;
    EXPECT_NEAR(z->m_rcx, c.rcx, 1e-5) << c.what;
    EXPECT_TRUE(SegmentEndsAt(drawn, NcGePoint3d(c.L / 2, c.rcx, 0), 1e-5)) << c.what;
    EXPECT_TRUE(SegmentEndsAt(drawn, NcGePoint3d(c.L / 2, -c.rcx, 0), 1e-5)) << c.what;
  }
}

TEST_F(LightningZone, ANegativeWaistDrawsTheSplitOutlineOnTheRodsAxis) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  // Zone A, L = 4h, hx 8: hc 6.44 < hx, rcx 12.72 * (6.44 - 8) / 6.44 = -3.081242; rx 1.06 * (20 - 8/0.85).
  const Zone z = Make(0, 0, {{NcGePoint3d(0, 0, 0), 20}, {NcGePoint3d(80000, 0, 0), 20}}, 8);
  const std::vector<NcGiPrimitive> drawn = Draw(*z);
  EXPECT_NEAR(z->m_rcx, -3081.242, 1e-2);
  EXPECT_NEAR(z->m_rods[0].rx, 11223.529, 1e-2);
  ASSERT_EQ(Count(drawn, NcGiPrimitive::kPolyline), 4);
  for (const NcGiPrimitive& p : drawn) {
    if (p.kind == NcGiPrimitive::kArc) {
      EXPECT_NEAR(p.radius, 11223.529, 1e-2);
    }
    if (p.kind != NcGiPrimitive::kPolyline) continue;
    // Every segment runs from a tangent point to its crossing with the axis, inside the gap between the rods.
    const NcGePoint3d& end = p.points[1];
    EXPECT_NEAR(end.y, 0, 1e-6);
    EXPECT_GT(end.x, 0);
    EXPECT_LT(end.x, 80000);
  }
}

// The middle band of the second document: Lmax = (4.75 - 0.00357 (h - 30)) h meets the bands on either side.
TEST_F(LightningZone, TheSecondDocumentsMiddleBandJoinsRodsUpToItsLmax) {
  // h 60, 0.99: Lmax 278.574, Lc 115.74; at L 250 hc = (278.574 - 250) / (278.574 - 115.74) * 48, r0 45.426.
  const PairZone p = TwoRodZone(1, 1, 60, 60, 250, 5);
  ASSERT_TRUE(p.joined);
  EXPECT_NEAR(p.hc, 8.423007, 1e-5);
  EXPECT_NEAR(p.rcx, 18.460572, 1e-5);
  EXPECT_FALSE(TwoRodZone(1, 1, 60, 60, 278.6, 5).joined);
  for (int category : {0, 1, 2}) {
    double below = 0, above = 0;
    for (double L = 1; L < 1000; L += 0.5) {
      if (TwoRodZone(1, category, 100, 100, L, 5).joined) below = L;
      if (TwoRodZone(1, category, 100.001, 100.001, L, 5).joined) above = L;
    }
    EXPECT_NEAR(below, above, 1.0) << category;
  }
}

// A building 10 m high under one rod of 30 m and under a pair of 25 m rods 60 m apart, worked by hand:
// - first document, zone B: rx = 1.5 · (30 − 10 / 0.92) = 1.5 · (30 − 10.8696) = 1.5 · 19.1304 = 28.696;
// - first document, zone A: rx = (1.1 − 0.002 · 30) · (30 − 10 / 0.85) = 1.04 · (30 − 11.7647) = 1.04 · 18.2353
//   = 18.965;
// - second document, reliability 0.99, a rod up to 30 m: h0 = r0 = 0.8 · 30 = 24, rx = 24 · (24 − 10) / 24 = 14;
// - the pair, first document, zone B (L = 60 within 6 · 25 = 150, and above h = 25): h0 = 0.92 · 25 = 23,
//   rc = r0 = 1.5 · 25 = 37.5, hc = 23 − 0.14 · (60 − 25) = 23 − 4.9 = 18.1,
//   rcx = 37.5 · (18.1 − 10) / 18.1 = 37.5 · 0.447514 = 16.782.
TEST_F(LightningZone, ATenMetreBuildingGetsTheRadiiWorkedByHand) {
  EXPECT_NEAR(SingleRodZone(0, 1, 30, 10).rx, 28.696, 0.001);
  EXPECT_NEAR(SingleRodZone(0, 0, 30, 10).rx, 18.965, 0.001);
  EXPECT_NEAR(SingleRodZone(1, 1, 30, 10).rx, 14.0, 0.001);
  const PairZone b = TwoRodZone(0, 1, 25, 25, 60, 10);
  ASSERT_TRUE(b.joined);
  EXPECT_NEAR(b.hc, 18.1, 0.001);
  EXPECT_NEAR(b.rcx, 16.782, 0.001);
}

TEST_F(LightningZone, GripsMoveRodsInPlanAndSnapsOfferTheRods) {
  db.setInsunits(NcDb::kUnitsMeters);
  Zone z = Make(0, 1, {{NcGePoint3d(0, 0, 3), 20}, {NcGePoint3d(40, 0, 4), 20}}, 5);
  std::vector<NcGePoint3d> grips;
  z->getGripPoints(grips);
  ASSERT_EQ(grips.size(), 2u);
  EXPECT_EQ(z->moveGripPointsAt({1, 5}, NcGeVector3d(1, 2, 9)), Nc::eOk);
  EXPECT_TRUE(z->rodPoints[1].isEqualTo(NcGePoint3d(41, 2, 4)));
  EXPECT_TRUE(z->rodPoints[0].isEqualTo(NcGePoint3d(0, 0, 3)));
  EXPECT_EQ(z->transformBy(NcGeMatrix3d::translation(NcGeVector3d(0, 0, 1))), Nc::eOk);
  EXPECT_TRUE(z->rodPoints[0].isEqualTo(NcGePoint3d(0, 0, 4)));
  EXPECT_EQ(z->rodHeights[0], 20);

  std::vector<NcGePoint3d> snaps;
  z->getOsnapPoints(2, 0, NcGePoint3d(), NcGePoint3d(), NcGeMatrix3d(), snaps);
  EXPECT_EQ(snaps.size(), 2u);  // the pair's midpoint twice
  snaps.clear();
  z->getOsnapPoints(3, 0, NcGePoint3d(), NcGePoint3d(), NcGeMatrix3d(), snaps);
  EXPECT_EQ(snaps.size(), 2u);
  snaps.clear();
  Zone one = Make(0, 1, {{NcGePoint3d(0, 0, 0), 20}}, 5);
  Draw(*one);
  one->getOsnapPoints(10, 0, NcGePoint3d(100, 0, 7), NcGePoint3d(), NcGeMatrix3d(), snaps);
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_TRUE(snaps[0].isEqualTo(NcGePoint3d(21.847826, 0, 0), NcGeTol{1e-5, 1e-5}));
}

// ---- filing ----

class LightningZoneFiling : public LightningZone {
 protected:
  std::vector<NcDxfGroup> DxfOut(const ZT_LightningProtectZone& z) {
    NcDbDxfFiler f(&db);
    EXPECT_EQ(z.dxfOutFields(&f), Nc::eOk);
    return f.written();
  }
  Nc::ErrorStatus DxfIn(ZT_LightningProtectZone& z, const std::vector<NcDxfGroup>& groups,
                        std::wstring* message = nullptr) {
    NcDbDxfFiler f(&db, &groups, 0, groups.size());
    const Nc::ErrorStatus es = z.dxfInFields(&f);
    if (message) *message = f.errorMessage();
    return es;
  }
  static std::vector<int> OwnCodes(const std::vector<NcDxfGroup>& groups) {
    std::vector<int> codes;
    bool own = false;
    for (const NcDxfGroup& g : groups) {
      if (g.code == 100 && g.value == "ZT_LightningProtectZone") own = true;
      // A point's Y and Z follow at its code + 10 and + 20.
      if (own && (g.code < 20 || g.code >= 40)) codes.push_back(g.code);
    }
    return codes;
  }
  static std::string Fields(const ZT_LightningProtectZone& z) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%g %g %g|%d %d %d|%g,%g,%g %g,%g,%g|%g %g|%g", z.xAxis.x, z.yAxis.y, z.zAxis.z,
                  z.category, z.document, z.rodCount, z.rodPoints[0].x, z.rodPoints[0].y, z.rodPoints[0].z,
                  z.rodPoints[1].x, z.rodPoints[1].y, z.rodPoints[1].z, z.rodHeights[0], z.rodHeights[1],
                  z.zoneHeight);
    return buf;
  }
  static Zone Filled(int rods) {
    Zone z = Make(1, 2, {{NcGePoint3d(1, 2, 3), 22.5}}, 7.5);
    if (rods == 2) {
      z->rodCount = 2;
      z->rodPoints[1] = NcGePoint3d(40, 5, 0);
      z->rodHeights[1] = 31;
    }
    z->xAxis = NcGeVector3d(0, 1, 0);
    z->yAxis = NcGeVector3d(-1, 0, 0);
    z->zAxis = NcGeVector3d(0, 0, -1);
    return z;
  }
};

TEST_F(LightningZoneFiling, BothFilersKeepOneAndTwoRodZonesWithTheirCodes) {
  for (int rods : {1, 2}) {
    const Zone z = Filled(rods);
    const std::vector<NcDxfGroup> groups = DxfOut(*z);
    const std::vector<int> expected = rods == 1 ? std::vector<int>{100, 70, 10, 11, 12, 71, 72, 73, 13, 40, 41}
                                                : std::vector<int>{100, 70, 10, 11, 12, 71, 72, 73, 13, 14, 40, 41, 42};
    EXPECT_EQ(OwnCodes(groups), expected) << rods;
    Zone back(new ZT_LightningProtectZone());
    EXPECT_EQ(DxfIn(*back, groups), Nc::eOk);
    EXPECT_EQ(Fields(*back), Fields(*z)) << rods;

    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    ASSERT_EQ(z->dwgOutFields(&f), Nc::eOk);
    f.rewind();
    Zone fromDwg(new ZT_LightningProtectZone());
    EXPECT_EQ(fromDwg->dwgInFields(&f), Nc::eOk);
    EXPECT_EQ(Fields(*fromDwg), Fields(*z)) << rods;
  }
}

TEST_F(LightningZoneFiling, ANewerVersionAWrongCodeAndTooManyRodsAreRefused) {
  const Zone z = Filled(2);
  std::vector<NcDxfGroup> groups = DxfOut(*z);
  auto at = [&groups](int code) {
    bool own = false;
    for (NcDxfGroup& g : groups) {
      own = own || (g.code == 100 && g.value == "ZT_LightningProtectZone");
      if (own && g.code == code) return &g;
    }
    return static_cast<NcDxfGroup*>(nullptr);
  };
  {
    std::vector<NcDxfGroup> newer = groups;
    std::swap(groups, newer);
    at(70)->value = "2";
    std::swap(groups, newer);
    Zone back(new ZT_LightningProtectZone());
    EXPECT_EQ(DxfIn(*back, newer), Nc::eNotImplementedYet);
  }
  {
    std::vector<NcDxfGroup> wrong = groups;
    std::swap(groups, wrong);
    at(72)->code = 74;
    std::swap(groups, wrong);
    Zone back(new ZT_LightningProtectZone());
    std::wstring message;
    EXPECT_EQ(DxfIn(*back, wrong, &message), kDxfUnexpectedGroup);
    EXPECT_EQ(message, L"nОшибка: ожидался код группы 72");
    EXPECT_EQ(back->category, 2);  // read before the mismatch
  }
  {
    // A seed with three rods: refused at the count, no rod read.
    at(73)->value = "3";
    Zone back(new ZT_LightningProtectZone());
    back->rodPoints[1] = NcGePoint3d(9, 9, 9);
    std::wstring message;
    EXPECT_NE(DxfIn(*back, groups, &message), Nc::eOk);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(back->rodCount, 1);
    EXPECT_TRUE(back->rodPoints[1].isEqualTo(NcGePoint3d(9, 9, 9)));
  }
  {
    // The binary form: the version right after the entity's own fields, the rod count after the three axes
    // and two integers.
    NcDbDwgFiler f(NcDb::kFileFiler, &db);
    ASSERT_EQ(z->dwgOutFields(&f), Nc::eOk);
    NcDbDwgFiler head(NcDb::kFileFiler, &db);
    z->NcDbEntity::dwgOutFields(&head);
    const std::size_t versionAt = head.bytes().size(), countAt = versionAt + 2 + 3 * 24 + 2 * 2;
    for (auto [offset, value, status] : {std::tuple{versionAt, 2, Nc::eNotImplementedYet},
                                         std::tuple{countAt, 3, Nc::eInvalidInput}}) {
      std::vector<std::uint8_t> bytes = f.bytes();
      bytes[offset] = static_cast<std::uint8_t>(value);
      NcDbDwgFiler in(NcDb::kFileFiler, &db);
      in.setBytes(bytes);
      Zone back(new ZT_LightningProtectZone());
      EXPECT_EQ(back->dwgInFields(&in), status);
      EXPECT_EQ(back->rodCount, 1);
      EXPECT_TRUE(back->rodPoints[0].isEqualTo(NcGePoint3d()));
    }
  }
}

// A drawing another program wrote holds zones as their DXF groups alone: they open (the filings asked for their
// fields on an object the reader holds open), draw and save.
TEST_F(LightningZoneFiling, ZonesOpenDrawAndSaveFromTheirDxfGroupsAlone) {
  for (int rods : {1, 2}) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ZT_LightningProtectZone* z = Filled(rods).release();
    ASSERT_EQ(ms->appendNcDbEntity(id, z), Nc::eOk);
    z->close();
  }
  nrxtest::expectSameFromDxfFieldsAlone(db, "ZT_LIGHTING_PROTECT_ZONE");
}

}  // namespace
