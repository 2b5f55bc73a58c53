// Trip times of the zones and laws, on trip records and curve chains built here.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/ElemSet.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr double U = kCatalogUnset;

// An electronic long-time release at 100 A with the given law, pickup band 1.05/1.3.
CFullTripCatalogData Breaker(const wchar_t* law) {
  CFullTripCatalogData t;
  t.SetDefaults();
  t.IbnVal = t.I1Val = 100.0;
  t.KbLTDLow = 1.05;
  t.KbLTDUpp = 1.3;
  t.LTDBreaker = L"Электронный";
  t.LTDName = law;
  t.I1fVal = 100.0;
  t.T1fVal = 10.0;
  return t;
}

struct Case {
  const char* name;
  std::function<void(CFullTripCatalogData&, TripHolderValues&)> setup;
  const wchar_t* timeBand;
  const wchar_t* currentBand;
  bool tolerances;  // both kinds
  double current;
  int code;
  double time;  // checked for positive codes
};

int Trip(CFullTripCatalogData& t, const TripHolderValues& h, const Case& c, double& time, CString& msg,
        const TccCurveRecord* chain = nullptr, int n = 1) {
  BOOL show = FALSE;
  return CalcTripTime(t, chain, h, n, c.timeBand, c.currentBand, c.tolerances, c.tolerances, c.current, show, time,
                      msg);
}

TEST(TripTime, ZonesLawsAndBandEdges) {
  const auto none = [](CFullTripCatalogData&, TripHolderValues&) {};
  const auto inst = [](CFullTripCatalogData& t, TripHolderValues&) {
    t.INSTMainBreaker = L"Электромагнитный";
    t.I3MainVal = 1000.0;
    t.DI3MainLow = t.DI3MainUpp = 0.2;
    t.T3MainVal = 0.02;
    t.DT3MainLowVal = 0.5;
    t.DT3MainUppVal = 150.0;  // absolute 50 s
  };
  const auto i2t = [](CFullTripCatalogData& t, TripHolderValues& h) {
    t.STDBreaker = L"Электронный";
    t.STDName = L"I2t_const";
    t.I2Val = 400.0;
    t.I2fVal = 1000.0;
    t.T2fOnVal = 0.1;
    h.STDOn = h.STDI2tOn = 1;
  };
  const auto definite = [](CFullTripCatalogData& t, TripHolderValues& h) {
    t.STDBreaker = L"Электронный";
    t.I2Val = 400.0;
    t.DI2Low = t.DI2Upp = 0.1;
    t.T2fOffVal = 0.3;
    t.DT2OffLowVal = t.DT2OffUppVal = 0.1;
    h.STDOn = 1;
  };
  const auto law = [](const wchar_t* kind, double tms) {
    return [=](CFullTripCatalogData& t, TripHolderValues& h) {
      t.LTDName = kind;
      h.TMS = tms;
    };
  };
  const auto noLtd = [](CFullTripCatalogData& t, TripHolderValues&) { t.LTDBreaker = L"Нет"; };
  const auto plusInst = [&](auto first) {
    return [=](CFullTripCatalogData& t, TripHolderValues& h) {
      first(t, h);
      inst(t, h);
    };
  };
  const Case cases[] = {
      // The long-time pickup: strictly above the lower edge, at or above the upper edge.
      {"lower edge not reached", none, kBandUpper, kBandLower, true, 105.0, kTripNone, 0},
      {"just above lower edge", none, kBandUpper, kBandLower, true, 105.0001, kTripLongTime, 100.0 * 100 * 10 / (105.0001 * 105.0001)},
      {"upper edge reached", none, kBandUpper, kBandUpper, true, 130.0, kTripLongTime, 1e5 / (130.0 * 130.0)},
      {"upper edge missed", none, kBandUpper, kBandUpper, true, 129.99, kTripNone, 0},
      {"other band text", none, kBandUpper, L"средняя", true, 1e6, kTripNone, 0},
      // Instantaneous: its edges pick up; a tolerance above 100 is absolute.
      {"inst upper time 50.02", inst, kBandUpper, kBandUpper, true, 1200.0, kTripInstant, 50.02},
      {"inst lower time", inst, kBandLower, kBandLower, true, 800.5, kTripInstant, 0.01},
      // The lower edge of the instantaneous band itself does not trip at once.
      {"inst lower edge holds", inst, kBandLower, kBandLower, true, 800.0, kTripLongTime, 1e5 / (800.0 * 800)},
      {"inst before std", plusInst(i2t), kBandUpper, kBandUpper, false, 5000.0, kTripInstant, 0.02},
      // I²t ramp with its floor.
      {"i2t at 500 A", plusInst(i2t), kBandUpper, kBandUpper, false, 500.0, kTripShortTime, 0.4},
      {"i2t floor at 900 A", i2t, kBandUpper, kBandUpper, false, 2000.0, kTripShortTime, 0.1},
      {"std edge 400 A", i2t, kBandUpper, kBandUpper, false, 400.0, kTripShortTime, 1000.0 * 1000 * 0.1 / (400.0 * 400)},
      {"definite upper", definite, kBandUpper, kBandUpper, true, 441.0, kTripShortTime, 0.33},
      {"definite lower", definite, kBandLower, kBandLower, true, 360.0, kTripShortTime, 0.27},
      // Constant-I^n·t laws.
      {"(2I)2t", law(L"(2I)2t_const", 1), kBandUpper, kBandUpper, false, 400.0, kTripLongTime, 4e4 * 10 / 16e4},
      {"I5t", law(L"I5t_const", 1), kBandUpper, kBandUpper, false, 200.0, kTripLongTime, 10.0 / 32},
      {"I0t", law(L"I0t_const", 1), kBandUpper, kBandUpper, false, 200.0, kTripLongTime, 10.0},
      {"unknown t_const", law(L"I7t_const", 1), kBandUpper, kBandUpper, false, 200.0, kTripLongTime, -1.0},
      // IEC 60255-151 inverse-time curves (A, p) at a few multiples of the setting.
      {"NI M10", law(L"нормально инверсная", 1), kBandUpper, kBandUpper, false, 1000.0, kTripLongTime, 2.9706},
      {"NI M2", law(L"нормально инверсная", 1), kBandUpper, kBandUpper, false, 200.0, kTripLongTime, 10.029},
      {"NI M5 TMS .5", law(L"нормально инверсная", 0.5), kBandUpper, kBandUpper, false, 500.0, kTripLongTime, 2.1397},
      {"VI M10", law(L"сильно инверсная", 1), kBandUpper, kBandUpper, false, 1000.0, kTripLongTime, 1.5},
      {"EI M10", law(L"чрезвычайно инверсная", 1), kBandUpper, kBandUpper, false, 1000.0, kTripLongTime, 80.0 / 99},
      {"LTI M10", law(L"длительно инверсная", 1), kBandUpper, kBandUpper, false, 1000.0, kTripLongTime, 120.0 / 9},
      {"EI at the setting", law(L"чрезвычайно инверсная", 1), kBandUpper, kBandUpper, false, 100.0, kTripUndetermined, 0},
      {"LTI at the setting", law(L"длительно инверсная", 1), kBandUpper, kBandLower, false, 100.0005, kTripUndetermined, 0},
      // Induction relays: singular at the band multiple.
      {"РТ80 at pickup", law(L"РТ80", 1), kBandUpper, kBandUpper, true, 130.0, kTripUndetermined, 0},
      {"РТВ4 at 2x", law(L"РТВ4", 1), kBandLower, kBandUpper, true, 210.0, kTripLongTime,
       1.0 / (20.0 * std::pow((210.0 / 105.0 - 1.0) / 6.0, 1.8)) + 10.0},
      // Without a long-time release nothing picks up below the instantaneous band.
      {"no release", noLtd, kBandUpper, kBandUpper, true, 500.0, kTripNone, 0},
  };
  for (const Case& c : cases) {
    CFullTripCatalogData t = Breaker(L"I2t_const");
    TripHolderValues h;
    c.setup(t, h);
    double time = -1.0;
    CString msg;
    EXPECT_EQ(Trip(t, h, c, time, msg), c.code) << c.name;
    if (c.code > 0) {
      EXPECT_NEAR(time, c.time, 1e-3 * std::fabs(c.time) + 1e-9) << c.name;
    }
  }
}

TEST(TripTime, LongTimeToleranceAndMissingFormulaData) {
  CFullTripCatalogData t = Breaker(L"I2t_const");
  t.DT1UppVal = 0.2;
  t.DT1LowVal = 101.0;  // absolute 1 s
  TripHolderValues h;
  double upper = 0, lower = 0;
  CString msg;
  const Case up{"", nullptr, kBandUpper, kBandUpper, true, 200.0, 0, 0};
  const Case low{"", nullptr, kBandLower, kBandUpper, true, 200.0, 0, 0};
  ASSERT_EQ(Trip(t, h, up, upper, msg), kTripLongTime);
  ASSERT_EQ(Trip(t, h, low, lower, msg), kTripLongTime);
  EXPECT_NEAR(upper, 2.5 * 1.2, 1e-9);
  EXPECT_NEAR(lower, 2.5 - 1.0, 1e-9);

  t.I1fVal = U;
  double time = 7.0;
  EXPECT_EQ(Trip(t, h, up, time, msg), kTripNone);
  EXPECT_EQ(time, 7.0);
  EXPECT_EQ(msg, L"Не задано время T1f или ток I1f, определяющие времена срабатывания в зоне LTD");
}

// Switched-off tolerances and the defaults of unset ones stay in the record for later calls.
TEST(TripTime, ToleranceReplacementsStayInTheRecord) {
  CFullTripCatalogData t = Breaker(L"I2t_const");
  t.INSTMainBreaker = L"Электромагнитный";
  t.I3MainVal = 1000.0;
  t.STDBreaker = L"Электронный";
  TripHolderValues h;
  h.STDOn = 1;
  double time = 0;
  CString msg;
  Trip(t, h, {"", nullptr, kBandUpper, kBandUpper, true, 50.0, 0, 0}, time, msg);
  EXPECT_EQ(t.DI3MainUpp, 0.2);
  EXPECT_EQ(t.DI2Low, 0.2);
  EXPECT_EQ(t.DT3MainLowVal, 0.0);
  EXPECT_EQ(t.DT1LowVal, 0.0);
  EXPECT_EQ(msg, L"Не задано верхнее значение погрешности времени срабатывания основного мгновенного расцепителя");

  CFullTripCatalogData off = Breaker(L"I2t_const");
  off.DT1UppVal = 0.3;
  off.STDBreaker = L"Электронный";
  Trip(off, h, {"", nullptr, kBandUpper, kBandUpper, false, 50.0, 0, 0}, time, msg);
  EXPECT_EQ(off.KbLTDLow, 1.0);
  EXPECT_EQ(off.KbLTDUpp, 1.0);
  EXPECT_EQ(off.DT1UppVal, 0.0);
  EXPECT_EQ(off.DI2Upp, 0.0);
}

TEST(TripTime, FormulaKinds) {
  for (const wchar_t* kind : {L"I2t_const", L"xt_constY", L"РТ80", L"РТВ4", L"нормально инверсная",
                              L"сильно инверсная", L"чрезвычайно инверсная", L"длительно инверсная"})
    EXPECT_TRUE(IsTccFormulaKind(kind)) << KvToUtf8(kind);
  for (const wchar_t* kind : {L"B", L"I2T_CONST", L"Нормально инверсная", L""})
    EXPECT_FALSE(IsTccFormulaKind(kind)) << KvToUtf8(kind);
}

// The zone arithmetic on bands given directly: which zone picks up at each edge of each band, and what the
// long-time zone lacks.
TEST(TripZoneTime, ZoneByBandEdge) {
  CFullTripCatalogData t = Breaker(L"I2t_const");
  t.T3MainVal = 0.02;
  t.DT3MainLowVal = t.DT3MainUppVal = 0.0;
  t.T2fOffVal = 0.3;
  t.DT2OffLowVal = t.DT2OffUppVal = 0.0;
  t.DT1LowVal = t.DT1UppVal = 0.0;
  TripBands b;
  b.ltdOn = b.stdOn = b.mainOn = b.ltdFormula = true;
  b.ltdLow = 105, b.ltdUpp = 130, b.stdLow = 360, b.stdUpp = 440, b.mainLow = 800, b.mainUpp = 1200;
  const TripEdges lower = TripEdgesOf(kBandLower, kBandLower), upper = TripEdgesOf(kBandUpper, kBandUpper);
  const struct {
    TripEdges edges;
    double current;
    int code;
  } cases[] = {
      {lower, 800.0, kTripShortTime},  // an instantaneous release holds at its lower edge itself
      {lower, 800.01, kTripInstant},   {upper, 1199.0, kTripShortTime}, {upper, 1200.0, kTripInstant},
      {lower, 360.0, kTripShortTime},  {lower, 359.0, kTripLongTime},   {upper, 439.0, kTripLongTime},
      {lower, 105.0, kTripNone},       {lower, 105.1, kTripLongTime},   {upper, 129.0, kTripNone},
      {upper, 130.0, kTripLongTime},
  };
  const TripHolderValues h;
  for (const auto& c : cases) {
    double time = 0;
    CString msg;
    TripShortfall shortfall;
    EXPECT_EQ(TripZoneTime(t, b, nullptr, h, 1, c.edges, c.current, time, msg, shortfall), c.code) << c.current;
    EXPECT_EQ(shortfall, TripShortfall::None);
  }

  double time = 0;
  CString msg;
  TripShortfall shortfall;
  CFullTripCatalogData curve = Breaker(L"C");
  TripBands table = b;
  table.ltdFormula = false;
  EXPECT_EQ(TripZoneTime(curve, table, nullptr, h, 1, upper, 200.0, time, msg, shortfall), kTripNoCurve);
  EXPECT_EQ(shortfall, TripShortfall::NoCurve);
  t.T1fVal = U;
  EXPECT_EQ(TripZoneTime(t, b, nullptr, h, 1, upper, 200.0, time, msg, shortfall), kTripNone);
  EXPECT_EQ(shortfall, TripShortfall::NoFormulaData);
  EXPECT_TRUE(msg.IsEmpty());
}

// A record prepared once answers every current as a fresh calculation on a fresh copy does: the chart
// samples a curve this way.
TEST(TripZoneTime, PreparedOnceAnswersAsEachCalculation) {
  CFullTripCatalogData t = Breaker(L"I2t_const");
  t.INSTMainBreaker = L"Электромагнитный";
  t.I3MainVal = 1000.0;  // its tolerances unset: replaced in preparing
  t.T3MainVal = 0.02;
  t.STDBreaker = L"Электронный";
  t.STDName = L"I2t_const";
  t.I2Val = 400.0;
  t.I2fVal = 1000.0;
  t.T2fOnVal = 0.1;
  TripHolderValues h;
  h.STDOn = h.STDI2tOn = 1;
  for (const wchar_t* band : {kBandLower, kBandUpper})
    for (BOOL tolerances : {TRUE, FALSE}) {
      CFullTripCatalogData prepared(t);
      BOOL show = FALSE;
      CString msg;
      const TripBands bands = PrepareTripBands(prepared, h, tolerances, tolerances, show, msg);
      for (double current = 50.0; current < 2000.0; current *= 1.07) {
        CFullTripCatalogData copy(t);
        double once = 0, each = 0;
        CString m1, m2;
        TripShortfall shortfall;
        BOOL quiet = FALSE;
        const int code = CalcTripTime(copy, nullptr, h, 1, band, band, tolerances, tolerances, current, quiet, each, m1);
        EXPECT_EQ(TripZoneTime(prepared, bands, nullptr, h, 1, TripEdgesOf(band, band), current, once, m2, shortfall),
                  code)
            << current;
        EXPECT_EQ(once, each) << current;
      }
    }
}

// ---- table curves ----

TccCurveRecord* Points(short poles, double mediaT, const wchar_t* base, std::vector<std::pair<double, double>> pts,
                       double low, double upp, const wchar_t* level = L"верхняя") {
  auto* r = new TccCurveRecord;
  r->PhaseCnt = poles;
  r->MediaT = mediaT;
  CopyToField(r->XFrom, base);
  CopyToField(r->CLevel, level);
  r->XLowLimit = low;
  r->XUpLimit = upp;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    r->D[k] = pts[k].first;
    r->K[k] = pts[k].second;
  }
  return r;
}

TccCurveRecord* Chain(std::initializer_list<TccCurveRecord*> recs) {
  TccCurveRecord* head = nullptr;
  TccCurveRecord** tail = &head;
  for (TccCurveRecord* r : recs) {
    *tail = r;
    tail = &r->next;
  }
  return head;
}

int CurveTime(const TccCurveRecord* chain, double current, int n, double mediaT, double& time, CString& msg) {
  return GetTccCurveTime(chain, L"KV", U, U, 10.0, U, U, mediaT, n, current, time, msg);
}

TEST(TccCurveTime, PointTableInterpolatesLogarithmically) {
  TccCurveRecord* chain = Chain({Points(1, 30, L"I1", {{2, 100}, {4, 10}}, 1.5, 6)});
  struct {
    double current;
    int code;
    double time;
    const wchar_t* msg;
  } cases[] = {
      {30.0, kTripLongTime, std::pow(10.0, 1.5), L""},
      {40.0, kTripLongTime, 10.0, L""},
      {20.0, kTripLongTime, 100.0, L""},
      {50.0, kTripTableError, 0.0, L"Невозможно определить правую границу"},
      {16.0, kTripNone, 0.0, L"Невозможно определить левую границу"},
      {10.0, kTripNone, -1.0, L"Контролируемый ток находится ниже области определения время-токовой кривой"},
  };
  for (const auto& c : cases) {
    double time = -1.0;
    CString msg;
    EXPECT_EQ(CurveTime(chain, c.current, 1, 30, time, msg), c.code) << c.current;
    EXPECT_NEAR(time, c.time, 1e-9) << c.current;
    EXPECT_EQ(msg, c.msg) << c.current;
  }
  FreePtrList(chain);
  EXPECT_EQ(chain, nullptr);
}

TEST(TccCurveTime, AboveTheDomainGivesTheUpperEnd) {
  TccCurveRecord* chain = Chain({Points(1, 30, L"Нет", {{20, 100}, {60, 5}}, 20, 60)});
  double time = 0;
  CString msg;
  EXPECT_EQ(CurveTime(chain, 80.0, 1, 30, time, msg), kTripShortTime);
  EXPECT_NEAR(time, 5.0, 1e-9);
  EXPECT_EQ(msg, L"Для KV контролируемый ток находится выше области определения время-токовой кривой");
  FreePtrList(chain);
  EXPECT_EQ(CurveTime(nullptr, 80.0, 1, 30, time, msg), kTripNoCurve);
}

// The nearest pole count at or above n, with 0.1 per extra pole; temperatures correct by 0.5 % per degree.
TEST(TccCurveTime, PoleCountAndTemperatureCorrection) {
  TccCurveRecord* chain = Chain({Points(1, 30, L"Нет", {{10, 100}, {1000, 1}}, 1, 1000),
                                 Points(3, 30, L"Нет", {{10, 100}, {1000, 10}}, 1, 1000),
                                 Points(3, 40, L"Нет", {{10, 100}, {1000, 1000}}, 1, 1000)});
  double time = 0;
  CString msg;
  // n = 2: the 3-pole curve, I' = 110 / 1.1 = 100 A, at 30 °C (equally near 40 °C loses).
  ASSERT_EQ(CurveTime(chain, 110.0, 2, 35, time, msg), kTripLongTime);
  const double reduced = 110.0 / ((1.0 + 0.005 * (30 - 35)) * 1.1);
  EXPECT_NEAR(time, std::pow(10.0, 2.0 - (reduced - 10.0) / 990.0), 1e-9);

  std::wstring alert;
  NcEdTextSink old = ncedSetAlertSink([&](const std::wstring& text) { alert = text; });
  EXPECT_EQ(CurveTime(chain, 110.0, 4, 30, time, msg), kTripTableError);
  ncedSetAlertSink(old);
  EXPECT_EQ(alert, std::wstring(msg.GetString())) << KvToUtf8(msg);
  EXPECT_NE(alert.find(L"Для марки \"KV\", номинального тока расцепителя \"I1=10A\" количество фаз коммутатора n=4"),
            std::wstring::npos) << KvToUtf8(alert.c_str());
  FreePtrList(chain);
}

TEST(TccCurveTime, PolynomialOfTheLogarithm) {
  TccCurveRecord* r = Points(1, 30, L"Нет", {{0, 3.5}, {1, -2}}, 1, 100);
  r->CalcXCond = 10;
  r->CalcTmCond = 10;
  r->KI = 1;
  r->DI = 1;
  double time = 0;
  CString msg;
  EXPECT_EQ(CurveTime(r, 10.0, 1, 30, time, msg), kTripLongTime);
  EXPECT_NEAR(time, std::pow(10.0, 3.5) / 100.0, 1e-9);
  FreePtrList(r);
}

// A middle curve first in the chain takes the long-time tolerance; upper bands are already edges.
TEST(TccCurveTime, MiddleCurveTakesTheTolerance) {
  for (const wchar_t* level : {L"средняя", L"верхняя"}) {
    TccCurveRecord* chain = Chain({Points(1, 20, L"I1", {{2, 100}, {4, 10}}, 1.5, 6, level)});
    CFullTripCatalogData t = Breaker(L"B");
    t.LTDBreaker = L"Тепловой";
    t.I1Val = 10.0;
    t.DT1UppVal = 0.5;
    TripHolderValues h;
    double time = 0;
    CString msg;
    EXPECT_EQ(Trip(t, h, {"", nullptr, kBandUpper, kBandUpper, true, 40.0, 0, 0}, time, msg, chain), kTripLongTime);
    EXPECT_NEAR(time, CString(level) == L"средняя" ? 15.0 : 10.0, 1e-9) << KvToUtf8(level);
    FreePtrList(chain);
  }
  CFullTripCatalogData t = Breaker(L"B");
  TripHolderValues h;
  double time = 0;
  CString msg;
  EXPECT_EQ(Trip(t, h, {"", nullptr, kBandUpper, kBandUpper, true, 200.0, 0, 0}, time, msg), kTripNoCurve);
}

struct Outer {
  Outer* next = nullptr;
  TccCurveRecord* list = nullptr;
};

TEST(TccCurveTime, ChainsOfChainsRelease) {
  Outer* head = new Outer{new Outer{nullptr, nullptr}, Chain({new TccCurveRecord, new TccCurveRecord})};
  FreePtrListList(head);
  EXPECT_EQ(head, nullptr);
  FreePtrListList(head);
  TccCurveRecord* none = nullptr;
  FreePtrList(none);
}

}  // namespace
