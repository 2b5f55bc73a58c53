// The calculated loads of a receiver against a hand calculation: powers with the demand coefficient and the
// efficiency, and the current of three-, two- and one-phase receivers in each group of network modes.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/receivers/ReceiverCurrents.h"

namespace {

ElemSupply Supply(int phases, int mode) {
  ElemSupply s;
  for (int i = 0; i < 3; ++i) s.Set(static_cast<ElemSupply::Flag>(ElemSupply::kL1 + i), i < phases);
  s.NetMode = mode;
  s.UnomPhase = 400.0;
  s.Unom1 = 230.0;
  return s;
}

TEST(ReceiverLoadsCalc, PowersWithDemandAndEfficiency) {
  // 10 kVA at cos 0.8, Kс 0.7, η 80 %: the calculated S is 10 · 0.7 / 80 · 100 = 8.75 kVA.
  const ReceiverLoads l = CalcReceiverLoads(10.0, 0.8, 0.7, 80.0, Supply(3, 0));
  EXPECT_DOUBLE_EQ(l.nominalP, 8.0);
  EXPECT_NEAR(l.nominalQ, 6.0, 1e-12);
  EXPECT_DOUBLE_EQ(l.calcS, 8.75);
  EXPECT_DOUBLE_EQ(l.calcP, 7.0);
  EXPECT_NEAR(l.calcQ, 5.25, 1e-12);
  EXPECT_NEAR(l.current, 8.75 / (std::sqrt(3.0) * 0.4), 1e-12);
  EXPECT_NEAR(l.activeCurrent, l.current * 0.8, 1e-12);
  EXPECT_NEAR(l.reactiveCurrent, l.current * 0.6, 1e-12);
  const ReceiverLoads zeroCos = CalcReceiverLoads(5.0, 0.0, 1.0, 100.0, Supply(3, 0));
  EXPECT_DOUBLE_EQ(zeroCos.nominalQ, 5.0);
  const ReceiverLoads unity = CalcReceiverLoads(5.0, 1.0, 1.0, 100.0, Supply(3, 0));
  EXPECT_DOUBLE_EQ(unity.nominalQ, 0.0);
  EXPECT_DOUBLE_EQ(unity.reactiveCurrent, 0.0);
}

TEST(ReceiverLoadsCalc, CurrentByPhasesAndNetworkMode) {
  const double three = 4.0 / (std::sqrt(3.0) * 0.4), two = 4.0 / 0.4, one = 4.0 / 0.23;
  const struct {
    int phases, mode;
    double current;
  } cases[] = {{3, 0, three}, {3, 1, three}, {3, 21, three},                                   // three phases
               {2, 0, two},   {2, 1, two},   {2, 11, two}, {2, 13, two}, {2, 21, two}, {2, 23, two},
               {2, 12, 0.0},  {2, 22, 0.0},                                                     // no two-phase mode
               {1, 0, one},   {1, 12, one},  {1, 13, one}, {1, 22, one}, {1, 23, one},
               {1, 1, 0.0},   {1, 11, 0.0},  {1, 21, 0.0},                                      // no one-phase mode
               {0, 0, 0.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(CalcReceiverLoads(4.0, 1.0, 1.0, 100.0, Supply(c.phases, c.mode)).current, c.current, 1e-9)
        << c.phases << " phases, mode " << c.mode;
}

// The current shown beside "Inom, А": 2 kVA with Kс 0.5 and η 80 % on a three-phase 400 V supply, typed in
// kVA or as 2000 VA, and on a single-phase 230 V supply in mode 12.
TEST(ReceiverLoadsCalc, ShownNominalCurrent) {
  const double three = 2000.0 * 0.5 / 0.8 / (std::sqrt(3.0) * 400.0);
  EXPECT_NEAR(ShownNominalCurrent(2.0, 1, 0.5, 80.0, Supply(3, 0)), three, 1e-12);
  EXPECT_NEAR(ShownNominalCurrent(2000.0, 0, 0.5, 80.0, Supply(3, 0)), three, 1e-12);
  EXPECT_NEAR(ShownNominalCurrent(2.0, 1, 0.5, 80.0, Supply(1, 12)), 1250.0 / 230.0, 1e-12);
  EXPECT_DOUBLE_EQ(ShownNominalCurrent(2.0, 1, 0.5, 80.0, Supply(2, 12)), 0.0);
}

}  // namespace
