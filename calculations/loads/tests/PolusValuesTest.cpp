#include <gtest/gtest.h>

#include <cmath>

#include "calculations/loads/PolusValues.h"
#include "calculations/loads/tests/LoadsFixture.h"

namespace {

using PolusValues = LoadsFixture;

TEST_F(PolusValues, LargestCurrentPowerAndDesignCurrentOfThePhasePoles) {
  Elem e = addElem(L"QF1");
  pole(e, L'A', {{50, 12.0}, {51, 3.0}, {52, -4.0}, {53, 3.0}, {54, 4.0}});
  pole(e, L'B', {{50, 15.0}, {51, 6.0}, {52, -8.0}, {53, 0.0}, {54, -10.0}});
  pole(e, L'C', {{50, 9.0}, {53, 9.6}, {54, 0.0}});
  rec(e, L"KVE_MECHANICAL_CHAR", {{43, 0.25}});
  EXPECT_DOUBLE_EQ(GetMaxPolusValue(e.name), 15);
  double p = 0, q = 0, s = 0;
  GetMaxPhasePower(e.name, &p, &q, &s);
  EXPECT_DOUBLE_EQ(s, 10);
  EXPECT_DOUBLE_EQ(p, 6);
  EXPECT_DOUBLE_EQ(q, 8);
  double re = 1, im = 1, max = 1, extra = 0;
  int count = 0;
  GetMaxPhaseCurrentEx(e.name, &re, &im, &max, &count, &extra);
  EXPECT_DOUBLE_EQ(max, 10);
  EXPECT_DOUBLE_EQ(re, 0);
  EXPECT_DOUBLE_EQ(im, -10);
  EXPECT_EQ(count, 2);  // C's 9.6 A lies within 0.5 A of B's
  EXPECT_DOUBLE_EQ(extra, 0.25);
}

TEST_F(PolusValues, AnElementWithoutDataGivesZeroOnThreePoles) {
  Elem e = addElem(L"QF2");
  double re = 1, im = 1, max = 1, p = 7, q = 7, s = 7;
  int count = 0;
  GetMaxPhaseCurrent(e.name, &re, &im, &max, &count);
  EXPECT_EQ(max, 0);
  EXPECT_EQ(count, 3);
  GetMaxPhasePower(e.name, &p, &q, &s);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(p, 7);
  EXPECT_EQ(q, 7);
  EXPECT_EQ(GetMaxPolusValue(e.name), 0);
}

// 230 V at cos φ 0.8 nominal; A at 225 V, B at 200 V (turned back by 120° into A's place); C lower still but
// not connected.
TEST_F(PolusValues, LowestVoltageOfTheConnectedPolesAndItsDeviation) {
  Elem e = addElem(L"H1", L"Электроприемник");
  rec(e, L"KVE_CONDITION", {{65, 1}, {66, 1}});
  rec(e, NetRecName(0, 1).GetString(), {{41, 400.0}, {42, 230.0}, {60, 0}});
  rec(e, L"KVE_CALC_ELECTRICAL_CHAR", {{54, 8.0}, {55, 6.0}, {56, 10.0}});
  pole(e, L'A', {{40, 225.0}, {41, 0.0}, {51, 1.0}, {52, 1.0}});
  pole(e, L'B', {{40, -100.0}, {41, -173.20508075688772}, {51, 1.0}, {52, 1.0}});
  pole(e, L'C', {{40, -50.0}, {41, 80.0}, {51, 1.0}, {52, 1.0}});
  feed(e, L"AB");
  double lowest[3], nominal[3], deviation[3] = {9, 9, 9};
  GetCalcElectricalValues(e.name, 0, 0, lowest, nominal, deviation);
  EXPECT_DOUBLE_EQ(nominal[0], 184);
  EXPECT_DOUBLE_EQ(nominal[1], 138);
  EXPECT_DOUBLE_EQ(nominal[2], 230);
  EXPECT_NEAR(lowest[0], 200, 1e-9);
  EXPECT_NEAR(lowest[1], 0, 1e-9);
  EXPECT_NEAR(lowest[2], 200, 1e-9);
  EXPECT_NEAR(deviation[0], 16, 1e-9);
  EXPECT_NEAR(deviation[1], -138, 1e-9);
  EXPECT_NEAR(deviation[2], -30, 1e-9);
  // The starting calculation has no powers on the poles: nothing counts.
  GetCalcElectricalValues(e.name, 1, 0, lowest, nominal, deviation);
  EXPECT_EQ(lowest[2], 1e8);
  // Both calculations at once give what each gives alone, a deviation without a lowest pole left as it was.
  double both[3][2][3], one[3][2][3];
  for (auto* values : {&both, &one})
    for (auto& array : *values)
      for (auto& set : array)
        for (double& v : set) v = 7;
  GetCalcElectricalValuesOfBoth(e.name, both[0], both[1], both[2]);
  for (int set = 0; set < 2; ++set) GetCalcElectricalValues(e.name, set, 0, one[0][set], one[1][set], one[2][set]);
  for (int a = 0; a < 3; ++a)
    for (int set = 0; set < 2; ++set)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(both[a][set][c], one[a][set][c]) << a << set << c;
}

}  // namespace
