// The curve lookup on the sample catalogue, and a sample B-characteristic breaker against the bands of
// IEC 60898-1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

class TccLookup : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_db));
  }
  void TearDown() override {
    m_db.Close();
    CatalogueTest::TearDown();
  }
  TccCurveRecord* Lookup(const wchar_t* name, const wchar_t* band, const wchar_t* heat) {
    CString msg = L"как было";
    TccCurveRecord* chain = GetCommutTccCurve(&m_db, name, L"KV-16", 16.0, kCatalogUnset, band, heat, msg);
    EXPECT_EQ(msg, L"как было");
    return chain;
  }
  static std::vector<std::wstring> Levels(const TccCurveRecord* chain) {
    std::vector<std::wstring> levels;
    for (; chain; chain = chain->next) levels.push_back(std::wstring(chain->CLevel) + L"/" + std::to_wstring(chain->PhaseCnt));
    return levels;
  }
  CDatabaseEx m_db;
};

TEST_F(TccLookup, BandAndMiddleRowsInTableOrder) {
  TccCurveRecord* upper = Lookup(L"KV-B", kBandUpper, L"холодное");
  EXPECT_EQ(Levels(upper), (std::vector<std::wstring>{L"верхняя/1", L"средняя/1", L"верхняя/3"}));
  ASSERT_NE(upper, nullptr);
  EXPECT_STREQ(upper->XFrom, L"I1");
  EXPECT_STREQ(upper->next->XFrom, L"Нет");
  EXPECT_EQ(upper->next->next->MediaT, 40.0);
  EXPECT_EQ(upper->D[1], 2.55);
  EXPECT_EQ(upper->K[1], 60.0);
  EXPECT_EQ(upper->D[5], 0.0);  // empty pairs read as absent points
  FreePtrList(upper);

  TccCurveRecord* lower = Lookup(L"KV-B", kBandLower, L"холодное");
  EXPECT_EQ(Levels(lower), (std::vector<std::wstring>{L"средняя/1", L"нижняя/1"}));
  FreePtrList(lower);

  EXPECT_EQ(Lookup(L"KV-B", kBandLower, L"нагретое"), nullptr);  // the hot state has an upper row only
  EXPECT_EQ(Lookup(L"KV-Нет", kBandUpper, L"холодное"), nullptr);

  TccCurveRecord* poly = Lookup(L"KV-Полином", kBandUpper, L"холодное");
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->CalcTmCond, 10.0);
  EXPECT_EQ(poly->CalcXCond, 10.0);
  FreePtrList(poly);
}

// The adjustable breakers' long-time curve is in the table: below the instantaneous band a current finds a
// time between the band's edges, in multiples of the setting I1 (250 A here); below 1.05 I1 nothing trips.
TEST_F(TccLookup, ElectronicLongTimeCurveGivesTimesInItsBand) {
  struct Case {
    double current, lowest, highest;
  } cases[] = {{500, 43.2, 64.8}, {1500, 4.79, 7.21}, {2000, 2.592 * 0.8, 4.8}};
  for (const wchar_t* heat : {L"холодное", L"нагретое"}) {
    TccCurveRecord* lower = Lookup(L"Электронный L", kBandLower, heat);
    TccCurveRecord* upper = Lookup(L"Электронный L", kBandUpper, heat);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    for (const Case& c : cases) {
      double low = 0, high = 0;
      CString msg;
      EXPECT_EQ(GetTccCurveTime(lower, L"ВА88-37", 250, kCatalogUnset, 250, kCatalogUnset, 6, 30, 3, c.current, low, msg),
                kTripLongTime) << c.current;
      EXPECT_EQ(GetTccCurveTime(upper, L"ВА88-37", 250, kCatalogUnset, 250, kCatalogUnset, 6, 30, 3, c.current, high, msg),
                kTripLongTime) << c.current;
      EXPECT_GE(low, c.lowest) << c.current;
      EXPECT_LT(low, high) << c.current;
      EXPECT_LE(high, c.highest) << c.current;
    }
    double time = 0;
    CString msg;
    EXPECT_EQ(GetTccCurveTime(lower, L"ВА88-37", 250, kCatalogUnset, 250, kCatalogUnset, 6, 30, 3, 260, time, msg),
              kTripNone);
    FreePtrList(lower);
    FreePtrList(upper);
  }
}

TEST_F(TccLookup, ApostropheNameAndLongSeriesText) {
  TccCurveRecord* chain = Lookup(L"KV'Т", kBandUpper, L"холодное");
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->next, nullptr);
  EXPECT_EQ(std::wstring(chain->Serias).size(), 99u);
  EXPECT_EQ(std::wstring(chain->Serias).substr(0, 17), L"KV60898, KV60898-");
  EXPECT_EQ(chain->MediaT, 30.0);
  EXPECT_EQ(chain->K[1], 10.0);
  FreePtrList(chain);
  EXPECT_EQ(Lookup(L"KV' OR '1'='1", kBandUpper, L"холодное"), nullptr);
}

// A 16 A B-characteristic breaker: thermal zone on the sample curve, magnetic release 3 to 5 In.
TEST_F(TccLookup, SampleBCurveBreakerStaysInItsBand) {
  CFullTripCatalogData t;
  t.SetDefaults();
  t.IbnVal = t.I1Val = 16.0;
  t.KbLTDLow = 1.13;
  t.KbLTDUpp = 1.45;
  t.LTDBreaker = L"Тепловой";
  t.LTDName = L"KV-B";
  t.INSTMainBreaker = L"Электромагнитный";
  t.I3MainVal = 64.0;
  t.DI3MainLow = t.DI3MainUpp = 0.25;
  t.T3MainVal = 0.01;
  t.DT3MainLowVal = t.DT3MainUppVal = 0.0;
  TripHolderValues h;
  h.MediaT = 30.0;

  const auto trip = [&](const wchar_t* band, double multiple, double& time) {
    TccCurveRecord* chain = Lookup(L"KV-B", band, L"холодное");
    CFullTripCatalogData copy = t;
    BOOL show = FALSE;
    CString msg;
    time = -1.0;
    const int code = CalcTripTime(copy, chain, h, 1, band, band, TRUE, TRUE, 16.0 * multiple, show, time, msg);
    FreePtrList(chain);
    return code;
  };
  double time = 0;
  EXPECT_EQ(trip(kBandLower, 1.13, time), kTripNone);  // conventional non-tripping current
  EXPECT_EQ(trip(kBandUpper, 1.45, time), kTripLongTime);
  EXPECT_LE(time, 3600.0);  // conventional tripping current: within 1 h
  EXPECT_EQ(trip(kBandUpper, 2.55, time), kTripLongTime);
  EXPECT_LE(time, 60.0);
  EXPECT_EQ(trip(kBandLower, 2.55, time), kTripLongTime);
  EXPECT_GE(time, 1.0);
  EXPECT_EQ(trip(kBandLower, 2.9, time), kTripLongTime);  // below 3 In the magnet holds
  EXPECT_EQ(trip(kBandLower, 3.0, time), kTripLongTime);  // nor at 3 In itself: no trip within 0.1 s
  EXPECT_GE(time, 0.1);
  EXPECT_EQ(trip(kBandLower, 3.01, time), kTripInstant);
  EXPECT_EQ(trip(kBandUpper, 5.0, time), kTripInstant);  // at 5 In it trips at once
  EXPECT_LT(time, 0.1);
}

}  // namespace
