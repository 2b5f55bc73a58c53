// The trip-setting routines against hand evaluations of the list texts, bases, steps and tolerance texts,
// without a window: values, the chosen value kept or replaced, and the residual non-operating current.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ElemSet.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/BreakerSelectDialog.h"
#include "elements/commutcatalogue/TripSettings.h"

namespace {

constexpr double U = kCatalogUnset;

std::vector<double> Values(const SettingValues& v) { return std::vector<double>(v.GetData(), v.GetData() + v.GetSize()); }

void ExpectValues(const SettingValues& got, const std::vector<double>& want, const wchar_t* what) {
  const std::vector<double> g = Values(got);
  ASSERT_EQ(g.size(), want.size()) << what;
  for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i], want[i], 1e-9) << what << " #" << i;
}

TEST(TripSettings, ListTextsByTheirBase) {
  CTripSettingRoutines r(2);
  r.m_Trip.IbnVal = 160;
  r.m_Trip.I0Val = 80;
  r.m_Trip.I1Val = 250;
  r.m_Trip.I1rVal = 200;
  r.m_Trip.I2Val = U;  // a base the device does not have
  r.m_Trip.I3MainVal = 1000;
  struct Case {
    const wchar_t* list;
    const wchar_t* base;
    std::vector<double> values;
  } cases[] = {
      {L"0.4,0.5,0.63,0.8,1", L"I1", {100, 125, 157.5, 200, 250}},
      {L"100A,160A,250A", L"I1", {100, 160, 250}},  // amperes whatever the base
      {L"0.5,1", L"400A", {200, 400}},              // an absolute base
      {L"2,3", L"", {320, 480}},                    // no base: In
      {L"2,3", L"i1", {320, 480}},                  // the names are case-sensitive
      {L"1.5,2", L"I0", {120, 160}},
      {L"1.5,2", L"I1r", {300, 400}},
      {L"1.5,2", L"I2", {U}},  // an unset base offers nothing
      {L"0.2,0.5", L"I3", {200, 500}},  // the instantaneous setting, not the short-time one
      {L" 2 , 4", L"In", {320, 640}},
      {L",2,4", L"In", {320, 640}},
      {L"2, ,4,", L"In", {320, 640}},  // a blank piece is dropped
      {L"0,5", L"In", {0, 800}},       // a decimal comma splits the number
      {L"x", L"In", {0}},              // not a number reads 0
      {L"Нет", L"In", {U}},
      {L"", L"In", {U}},
      {L",,", L"In", {U}},
      {L"0.333", L"In", {53.28}},  // truncated to the 0.01 grid, never raised
  };
  for (const Case& c : cases) {
    SettingValues v;
    r.FillSettingArray(c.list, c.base, v);
    ExpectValues(v, c.values, c.list);
  }
}

TEST(TripSettings, TimeAndResidualListsKeepTheirStep) {
  struct Case {
    const wchar_t* list;
    double step;
    std::vector<double> values;
  } cases[] = {
      {L"0.05,0.1,0.2", 0.001, {0.05, 0.1, 0.2}},
      {L"0.016", 0.001, {0.016}},
      {L"0.016", 0.01, {0.01}},
      {L"0.03,0.1,0.3", 0.01, {0.03, 0.1, 0.3}},
      {L"1.13,1.15", 0.01, {1.13, 1.15}},
      {L"10-20", 0.01, {10}},  // no ranges
  };
  for (const Case& c : cases) {
    SettingValues v;
    CElemSet::ParseDoubleList(c.list, 1.0, c.step, v, L',');
    ExpectValues(v, c.values, c.list);
  }
}

TEST(TripSettings, TheChosenValueStaysWhenShownAlike) {
  CListBox none;  // no window: only the reconciliation
  SettingValues v;
  for (double x : {0.016, 0.05, 0.1, 0.05}) v.Add(x);
  struct Case {
    int decimals;
    double chosen;
    int selected;
    double after;
  } cases[] = {
      {2, 0.02, 0, 0.016},  // 0.016 shows as "0.02" with two decimals
      {6, 0.02, 0, 0.016},  // not at six: the first value
      {6, 0.05, 3, 0.05},   // the later of two equal values
      {2, 0.3, 0, 0.016},
      {2, U, 0, 0.016},
  };
  for (const Case& c : cases) {
    CTripSettingRoutines r(c.decimals);
    double chosen = c.chosen;
    EXPECT_EQ(r.FillSettingListBox(none, v, chosen), c.selected) << c.decimals << " " << c.chosen;
    EXPECT_DOUBLE_EQ(chosen, c.after);
  }
  SettingValues empty;
  empty.Add(U);
  double chosen = 5;
  EXPECT_EQ(CTripSettingRoutines(2).FillSettingListBox(none, empty, chosen), -1);
  EXPECT_DOUBLE_EQ(chosen, U);
}

TEST(TripSettings, TolerancesAndCatalogueUnits) {
  EXPECT_DOUBLE_EQ(CTripSettingRoutines::ParseToleranceValue(L"0.2"), 0.2);
  EXPECT_DOUBLE_EQ(CTripSettingRoutines::ParseToleranceValue(L"0.05с"), 100.05);
  EXPECT_DOUBLE_EQ(CTripSettingRoutines::ParseToleranceValue(L"0.05C"), 100.05);
  EXPECT_DOUBLE_EQ(CTripSettingRoutines::ParseToleranceValue(L""), U);
  EXPECT_DOUBLE_EQ(CatalogCurrentTolerance(-20.0), 0.2);
  EXPECT_DOUBLE_EQ(CatalogCurrentTolerance(33.3), 0.333);
  EXPECT_DOUBLE_EQ(CatalogCurrentTolerance(U), U);
  EXPECT_DOUBLE_EQ(CatalogCapacityKA(4500), 4.5);
  EXPECT_DOUBLE_EQ(CatalogCapacityKA(U), U);
}

TEST(TripSettings, BreakingCapacityAtTheVoltage) {
  struct Case {
    const wchar_t* text;
    double u;
    double value;
  } cases[] = {
      {L"U0-250:6000,U250-440:4500", 400, 4500}, {L"U0-250:6000,U250-440:4500", 230, 6000},
      {L"U0-250:6000,U250-440:4500", 250, 6000},  // the upper bound belongs to the band
      {L"U0-250:6000,U250-440:4500", 0, U},       {L"U0-250:6000,U250-440:4500", 690, U},
      {L"25", 690, 25},                            {L"25kA", 400, U},
      {L"", 400, U},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseSettingValueByUnom(c.u, c.text), c.value) << c.text << " " << c.u;
}

TEST(TripSettings, ResidualNonOperatingCurrent) {
  struct Case {
    const wchar_t* idn0;
    const wchar_t* idn;
    double chosen;
    double value;
  } cases[] = {
      {L"0.5,0.5,0.5", L"0.1,0.5,1", 0.5, 0.25},    {L"0.05A,0.25A,0.5A", L"0.1,0.5,1", 0.5, 0.25},
      {L"0.5", L"0.1,0.5,1", 0.5, 0.25},            {L"0.5", L"", 0.5, 0.25},
      {L"0.5,0.5", L"0.1,0.5,1", 1.0, U},  // the walk runs out first
      {L"", L"0.1,0.5,1", 0.5, U},                  {L"0.5", L"0.1", U, U},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(EvaluateIDn0(c.idn0, c.idn, c.chosen), c.value) << c.idn0;
}

TEST(TripSettings, RatedVoltageAgainstTheNetwork) {
  struct Case {
    int mode;
    double net, ac, dc;
    const wchar_t* message;
  } cases[] = {
      {1, 400, 230, 400, kMsgVarUnomMismatch},  {21, 400, 400, 220, kMsgConstUnomMismatch},
      {1, 400, 400, 220, nullptr},              {21, 220, 230, 220, nullptr},  // equal passes
      {1, 400, U, 220, nullptr},                {22, 400, 230, U, nullptr},    // unset passes
      {20, 400, 230, 220, nullptr},             {1, U, 230, 220, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VoltageMismatch(c.mode, c.net, c.ac, c.dc), c.message) << c.mode << " " << c.net;
}

}  // namespace
