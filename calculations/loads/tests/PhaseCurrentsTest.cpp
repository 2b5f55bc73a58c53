#include <gtest/gtest.h>

#include <cmath>

#include "calculations/loads/PhaseCurrents.h"
#include "calculations/loads/tests/LoadsFixture.h"

namespace {

class PhaseLoads : public LoadsFixture {
 protected:
  // 10 kVA at cos φ 0.8 with phase poles, in a network mode.
  Elem addLoad(const wchar_t* poles, int mode, double uline = 400.0, double uphase = 230.0) {
    Elem e = addElem(L"H1", L"Электроприемник");
    rec(e, L"KVE_ELECTRICAL_CHAR", {{39, 10.0}, {42, 0.8}});
    rec(e, L"KVE_CONDITION", {{65, 1}, {66, 1}});
    rec(e, NetRecName(0, 1).GetString(), {{41, uline}, {42, uphase}, {60, mode}});
    for (const wchar_t* p = poles; *p; ++p) pole(e, *p, {{50, 0.0}});
    feed(e, poles);
    return e;
  }
};

// The constant of the pair B-C is 1.7321 rather than √3, so its shares are off by up to 3e-4.
constexpr double kShareTolerance = 5e-4;

TEST_F(PhaseLoads, SharesOfTheLoadByPhasePolesAndMode) {
  const struct {
    const wchar_t* poles;
    int mode, phase;
    double p, q;
  } cases[] = {
      {L"B", 12, 1, 8, 6},
      {L"ABC", 0, 2, 8.0 / 3, 2},
      {L"AC", 11, 0, 4, 3},
      {L"BC", 23, 2, 4, 3},
      // Between two phases of a three-phase network: S/√3 each, at the load angle −30° and +30°.
      {L"AB", 0, 0, 5.7320508, 0.6905989},
      {L"AB", 0, 1, 2.2679492, 5.3094011},
      {L"BC", 1, 1, 5.7320508, 0.6905989},
      {L"BC", 1, 2, 2.2679492, 5.3094011},
      {L"AC", 0, 2, 5.7320508, 0.6905989},
      {L"AC", 0, 0, 2.2679492, 5.3094011},
  };
  for (const auto& c : cases) {
    Elem e = addLoad(c.poles, c.mode);
    double p = -1, q = -1;
    SplitTwoPhaseLoad(e.name, c.phase, &p, &q);
    EXPECT_NEAR(p, c.p, kShareTolerance) << UserToUtf8(c.poles) << " " << c.phase;
    EXPECT_NEAR(q, c.q, kShareTolerance) << UserToUtf8(c.poles) << " " << c.phase;
  }
  // The two shares of a pair add up to the load; a phase outside the pair gets none.
  for (const wchar_t* pair : {L"AB", L"BC", L"AC"}) {
    Elem e = addLoad(pair, 0);
    double sum[2] = {0, 0};
    for (int phase = 0; phase < 3; ++phase) {
      double p = 0, q = 0;
      SplitTwoPhaseLoad(e.name, phase, &p, &q);
      sum[0] += p, sum[1] += q;
    }
    EXPECT_NEAR(sum[0], 8, kShareTolerance) << UserToUtf8(pair);
    EXPECT_NEAR(sum[1], 6, kShareTolerance) << UserToUtf8(pair);
  }
}

TEST_F(PhaseLoads, CurrentsOfThePowers) {
  const double r3 = std::sqrt(3.0);
  const struct {
    const wchar_t* poles;
    int mode;
    double total, a, b, c;  // active power in W of the total and of each phase
    double iTotal, iA, iB, iC;
  } cases[] = {
      {L"ABC", 0, 30000, 10000, 10000, 10000, 30000 / (r3 * 400), 10000 / (400 / r3), 10000 / (400 / r3),
       10000 / (400 / r3)},
      {L"AB", 0, 8000, 4000, 4000, 0, 8000 * r3 / 2 / 400, 4000.0 / 2 / 400, 4000.0 / 2 / 400, 0},
      {L"AB", 11, 8000, 4000, 4000, 0, 8000 / 230.0, 4000 / 115.0, 4000 / 115.0, 0},
      {L"AB", 13, 8000, 4000, 4000, 0, 8000 / 400.0, 4000 / 230.0, 4000 / 230.0, 0},
      // A load on phase B: its current on B, none on A.
      {L"B", 12, 2300, 0, 2300, 0, 10, 0, 10, 0},
      {L"C", 22, 2300, 0, 0, 2300, 10, 0, 0, 10},
      // No currents for two phases of a single-phase mode.
      {L"AB", 12, 2300, 1150, 1150, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Elem e = addLoad(c.poles, c.mode);
    double powers[12] = {0, c.total, 0, 0, c.a, 0, 0, c.b, 0, 0, c.c, 0};
    double currents[12] = {};
    CalcPhaseCurrents(e.name, powers, currents);
    const std::string what = UserToUtf8(c.poles) + " mode " + std::to_string(c.mode);
    EXPECT_DOUBLE_EQ(powers[0], c.total) << what;
    EXPECT_DOUBLE_EQ(powers[6], c.b) << what;
    EXPECT_NEAR(currents[1], c.iTotal, 1e-9) << what;
    EXPECT_NEAR(currents[4], c.iA, 1e-9) << what;
    EXPECT_NEAR(currents[7], c.iB, 1e-9) << what;
    EXPECT_NEAR(currents[10], c.iC, 1e-9) << what;
    EXPECT_NEAR(currents[0], c.iTotal, 1e-9) << what;
  }
}

// A network record without a voltage gives no currents (rather than dividing by 0) and names the element.
TEST_F(PhaseLoads, AnElementWithoutItsVoltageIsNamed) {
  for (const auto& [poles, mode] : {std::pair{L"ABC", 0}, std::pair{L"B", 12}}) {
    Elem e = addLoad(poles, mode, 0.0, 0.0);
    double powers[12] = {0, 3000, 0, 0, 1000, 0, 0, 1000, 0, 0, 1000, 0};
    double currents[12] = {};
    const size_t before = user.Printed().size();
    CalcPhaseCurrents(e.name, powers, currents);
    for (double i : currents) EXPECT_EQ(i, 0.0) << UserToUtf8(poles);
    EXPECT_NE(user.Printed().find(L"У элемента H1 в записи сети не задано напряжение", before), std::wstring::npos);
  }
}

}  // namespace
