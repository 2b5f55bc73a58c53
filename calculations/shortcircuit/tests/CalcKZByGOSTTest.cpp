// The currents of one chain against a hand calculation: a fault on the cable of the fixture chain at its
// input, output and a point 40 m along, metallic and arc in modes 0, 1 and 3, by the loop sums and by the
// zero-sequence method; the formula functions; faults in the data that must not break the numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/ElemSourceChain.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"

namespace {

const double kSqrt3 = std::sqrt(3.0);

class CalcKZ : public ShortChainFixture {
 protected:
  // The fixture chain with the fault on W1, 40 m from its start.
  void faultOnCable(int arcMode = 0, double arcR = 0) {
    buildChain();
    cond(w, 71, arcMode);
    real(w, L"KVE_CONDITION", 54, arcR);
    real(w, L"KVE_CONDITION", 56, 40);
    cond(w, 75, 1);
    task = taskOf(w);
  }
  const ShortCurrents& block(int b) const { return chain->Currents[b]; }
  ShortFaultTask task{};
};

// By hand, in Ω: W1 0.05 + j0.008 (40 m: 0.02 + j0.0032), joints 0.000128, contacts 0.001 (phase and N,
// not PE), node 0.01 + j0.02 (zero sequence 0.03 + j0.06); the cable's loop 0.1 + j0.016 (40 m: 0.04 +
// j0.0064); the node's loop share (10 + 10 + 30)/3 + j(20 + 20 + 60)/3 mΩ.
struct Position {
  int rms, peak;
  double r1, x1, rn, rg, xn;
};
const double kShare = 0.05 / 3, kShareX = 0.1 / 3;
const Position kPositions[] = {
    {kBlockOutRmsMetal, kBlockOutPeakMetal, 0.061128, 0.028, 0.1 + kShare + 0.002256, 0.1 + kShare + 0.001256,
     0.016 + kShareX},
    {kBlockInRmsMetal, kBlockInPeakMetal, 0.011128, 0.020, kShare + 0.002256, kShare + 0.001256, kShareX},
    {kBlockPointRmsMetal, kBlockPointPeakMetal, 0.031128, 0.0232, 0.04 + kShare + 0.002256, 0.04 + kShare + 0.001256,
     0.0064 + kShareX},
};

TEST(ShortFormulas, PeakArcFactorAndArcResistance) {
  EXPECT_NEAR(GetPeakFactor(1, 1), 1.5090692933, 1e-9);
  EXPECT_NEAR(GetPeakFactor(10, 1), 2.4524106689, 1e-9);
  EXPECT_NEAR(GetArcCurrentFactor(67.2356481638), 0.8388020753, 1e-9);
  EXPECT_NEAR(GetArcResistance(400, 3.4347866643, 28, 61.128, 0.8388020753), 13.979287, 1e-5);
  // A loop whose reactance alone exceeds what the arc leaves, or an arc resistance below 0, give none.
  EXPECT_EQ(GetArcResistance(400, 100, 28, 61.128, 0.8), 0.0);
  EXPECT_EQ(GetArcResistance(400, 3, 1, 1000, 0.8), 0.0);
  EXPECT_EQ(GetArcResistance(400, 0, 1, 1, 0.8), 0.0);
}

TEST_F(CalcKZ, MetallicCurrentsByTheLoopSumsAtEveryPosition) {
  faultOnCable();
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_DOUBLE_EQ(chain->Emf, 400);
  for (const Position& p : kPositions) {
    SCOPED_TRACE(p.rms);
    const double z1 = std::hypot(p.r1, p.x1), zn = std::hypot(p.rn, p.xn), zg = std::hypot(p.rg, p.xn);
    const double expected[4] = {400 / kSqrt3 / z1, 400 / (2 * z1), 400 / kSqrt3 / zn, 400 / kSqrt3 / zg};
    for (int k = 0; k < kFaultKindCount; ++k) {
      EXPECT_NEAR(block(p.rms).I[k], expected[k], expected[k] * 1e-7) << k;
      EXPECT_NEAR(block(p.rms + 1).I[k], expected[k], expected[k] * 1e-7) << k;  // arc mode 0
    }
    EXPECT_NEAR(block(p.peak).I[kFaultThree], expected[0] * GetPeakFactor(p.x1, p.r1), expected[0] * 1e-6);
    EXPECT_NEAR(block(p.peak).I[kFaultPhaseN], expected[2] * GetPeakFactor(p.xn, p.rn), expected[2] * 1e-6);
    for (int k = 0; k < kFaultKindCount; ++k) EXPECT_DOUBLE_EQ(block(p.rms).K[k], 1.0);
  }
  // The sums in the record: the positive sequence at the output, the N loop at the input.
  EXPECT_NEAR(chain->Z1[1][1], 0.061128, 1e-8);
  EXPECT_NEAR(chain->Z1[1][2], 0.028, 1e-8);
  EXPECT_NEAR(chain->ZLoop[2][1], kShare + 0.002256, 1e-8);
}

TEST_F(CalcKZ, ArcCurrentsInModesOneAndThree) {
  faultOnCable(3, 15);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  const double r = 0.061128, x = 0.028, z = std::hypot(r, x);
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultThree], 400 / kSqrt3 / std::hypot(r + 0.015, x), 1e-4);
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultTwo], 200 / std::hypot(r + 0.015, x), 1e-4);
  EXPECT_NEAR(block(kBlockOutPeakArc).I[kFaultThree],
              400 / kSqrt3 / std::hypot(r + 0.015, x) * GetPeakFactor(x, r), 1e-3);
  EXPECT_NEAR(block(kBlockOutRmsMetal).I[kFaultThree], 400 / kSqrt3 / z, 1e-4);

  FreeShortSourceChains(chain);
  chain = NewShortSourceChain();
  cond(w, 71, 1);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  // Kc of 67.2356 mΩ is 0.83880, the arc 13.9793 mΩ. Each kind's arc current is its metallic current times
  // Kc of its own loop: the two-phase loop (2/√3) Z1, the single-phase loops through N and PE.
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultThree], 2881.1062, 1e-3);
  const double two = 200 / z;
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultTwo], GetArcCurrentFactor(1000 * 2 / kSqrt3 * z) * two, 1e-6 * two);
  const Position& out = kPositions[0];
  const double zn = std::hypot(out.rn, out.xn), zg = std::hypot(out.rg, out.xn);
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultPhaseN], GetArcCurrentFactor(1000 * zn) * 400 / kSqrt3 / zn, 1e-3);
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultPhasePE], GetArcCurrentFactor(1000 * zg) * 400 / kSqrt3 / zg, 1e-3);

  // A mode above 3 counts as none.
  cond(w, 71, 5);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_DOUBLE_EQ(block(kBlockOutRmsArc).I[kFaultThree], block(kBlockOutRmsMetal).I[kFaultThree]);
}

TEST_F(CalcKZ, ZeroSequenceMethodReplacesTheSinglePhaseRms) {
  faultOnCable();
  setMethod(0);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  // The cable's zero sequence 3·loop − 2·Z1 = 0.2 + j0.032, the node's 0.03 + j0.06; the joints and the
  // contacts once for the phase and three times more where the return conductor has them (the breaker
  // switches N, not PE), as the loop sums count them.
  const double extra[2] = {4 * 0.000128 + 4 * 0.001, 4 * 0.000128 + 0.001};
  for (int k : {kFaultPhaseN, kFaultPhasePE}) {
    const double add = extra[k == kFaultPhasePE];
    const double out = kSqrt3 * 400 / std::hypot(2 * 0.061128 + 0.23 + add, 2 * 0.028 + 0.092);
    const double in = kSqrt3 * 400 / std::hypot(2 * 0.011128 + 0.03 + add, 2 * 0.020 + 0.06);
    EXPECT_NEAR(block(kBlockOutRmsMetal).I[k], out, out * 1e-7);
    EXPECT_NEAR(block(kBlockInRmsMetal).I[k], in, in * 1e-7);
  }
  // The point keeps the loop-sum value.
  const Position& p = kPositions[2];
  EXPECT_NEAR(block(kBlockPointRmsMetal).I[kFaultPhaseN], 400 / kSqrt3 / std::hypot(p.rn, p.xn), 1e-3);

  // Without N and PE poles both single-phase currents are 0.
  task.N = task.G = 0;
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_EQ(block(kBlockOutRmsMetal).I[kFaultPhaseN], 0.0);
  EXPECT_EQ(block(kBlockInRmsMetal).I[kFaultPhasePE], 0.0);
}

TEST_F(CalcKZ, PhasesOfTheTaskChooseTheFaultKinds) {
  faultOnCable();
  task.C = 0;
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_EQ(block(kBlockOutRmsMetal).I[kFaultThree], 0.0);
  EXPECT_GT(block(kBlockOutRmsMetal).I[kFaultTwo], 0.0);
  task.B = 0;
  FreeShortSourceChains(chain);
  chain = NewShortSourceChain();
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_EQ(block(kBlockOutRmsMetal).I[kFaultTwo], 0.0);
  EXPECT_GT(block(kBlockOutRmsMetal).I[kFaultPhaseN], 0.0);
}

TEST_F(CalcKZ, OpenBreakerLeavesTheChainUncalculated) {
  faultOnCable();
  cond(qf, 63, 1);
  EXPECT_EQ(CalcKZByGOST(&task, chain), 0);
  EXPECT_DOUBLE_EQ(chain->Emf, 7777777778.0);
  EXPECT_EQ(block(kBlockOutRmsMetal).I[kFaultThree], 0.0);
  EXPECT_EQ(CalcKZByGOST(nullptr, chain), 0);
}

// A receiver that feeds the fault: missing speeds and a resistance beyond its starting impedance give a
// finite, positive impedance, never a division by zero or the root of a negative number.
TEST_F(CalcKZ, FeedingMotorWithoutSpeedsStaysFinite) {
  ScElem motor = receiver(L"М2");
  ScElem w2 = cable(L"W2", 50);
  ScElem fault = receiver(L"Н1");
  link(motor, w2);
  link(w2, fault);
  cond(motor, 75, 1);
  real(motor, L"KVE_ELECTRICAL_CHAR", 39, 15);
  real(motor, L"KVE_ELECTRICAL_CHAR", 42, 0.85);
  real(motor, L"KVE_ELECTRICAL_CHAR", 43, 90);
  real(motor, L"KVE_ELECTRICAL_CHAR", 45, 0.01);  // a tiny starting ratio: R beyond 1000·U/(I·Kp)
  form(motor);
  ASSERT_TRUE(GetElemSourceChain(fault.name, kPathPhase, chain, 0.5));
  const ShortChainLinkRec* last = at(chain->PhaseLinks, 3);  // Н1, W2, the joints, М2
  ASSERT_NE(last, nullptr);
  EXPECT_STREQ(last->Designation, L"М2");
  EXPECT_TRUE(std::isfinite(last->R[0]) && last->R[0] > 0);
  EXPECT_TRUE(std::isfinite(last->X[0]) && last->X[0] > 0);
}

}  // namespace

namespace {

// With heating on, the RMS currents take the heated resistance sums; the peaks stay with the unheated ones.
TEST_F(CalcKZ, HeatingTakesTheHeatedResistances) {
  faultOnCable();
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  const double cold = block(kBlockOutRmsMetal).I[kFaultThree], coldPeak = block(kBlockOutPeakMetal).I[kFaultThree];
  for (ShortChainLinkRec* l = chain->PhaseLinks; l; l = l->next)
    for (int b = 0; b < kLinkBlockCount; ++b)
      for (int k = 0; k < kFaultKindCount; ++k) l->I[b][k] = 8000;
  task.Heating = 1;
  task.Duration = 1.0;
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  const ShortChainLinkRec* cable = chain->PhaseLinks;
  const double heatedR = cable->RHeat[2][0];
  ASSERT_GT(heatedR, 0.05 * 1.01);
  const double r = 0.061128 - 0.05 + heatedR;
  EXPECT_NEAR(chain->RHeatPhase[1], r, 1e-8);  // three-phase metallic at the output
  EXPECT_NEAR(block(kBlockOutRmsMetal).I[kFaultThree], 400 / kSqrt3 / std::hypot(r, 0.028), 1e-4);
  EXPECT_LT(block(kBlockOutRmsMetal).I[kFaultThree], cold);
  EXPECT_NEAR(block(kBlockOutPeakMetal).I[kFaultThree], coldPeak, 1e-6);
}

// Arc mode 2 has no rule of its own: it is taken by the arc current factor
// as mode 1, never from an unset resistance.
TEST_F(CalcKZ, ArcModeTwoIsTakenByTheArcCurrentFactor) {
  faultOnCable(2);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_NEAR(block(kBlockOutRmsArc).I[kFaultThree], 2881.1062, 1e-3);
}

TEST_F(CalcKZ, SourceVoltages) {
  // A node with a single phase pole gives its phase voltage.
  ScElem node = elem(L"ИП2", L"Источник питания", L"Источник питания", L"AN");
  ModStringInExtDic(node.id, L"KVE_WHAT", 4, L"Узел энергосистемы");
  real(node, L"KVE_ELECTRICAL_CHAR", 59, 5);
  ShortChainLinkRec* link = NewShortChainLink();
  chain->PhaseLinks = link;
  ads_name_set(node.name, link->Elem);
  SetRecText(link->SubKind, L"Узел энергосистемы");
  EXPECT_DOUBLE_EQ(GetChainSourceEmf(chain), 230 + 5);

  // A generator at its load: the subtransient EMF of 100 A at cos φ 0.8 through x''d 0.15 of 500 kVA, 400 V.
  ScElem g = elem(L"G1", L"Источник питания", L"Источник питания");
  ModStringInExtDic(g.id, L"KVE_WHAT", 4, L"Генератор");
  real(g, L"KVE_CALC_ELECTRICAL_CHAR", 59, 100);
  real(g, L"KVE_CALC_ELECTRICAL_CHAR", 50, 0.8);
  real(g, L"KVE_GENER_ELECTRICAL_CHAR", 39, 0.15);
  real(g, L"KVE_ELECTRICAL_CHAR", 39, 500);
  real(g, L"KVE_ELECTRICAL_CHAR", 40, 400);
  ads_name_set(g.name, link->Elem);
  SetRecText(link->SubKind, L"Генератор");
  const double du = 100 * (400.0 * 400 / (1000 * 500)) * 0.15;
  EXPECT_NEAR(GetChainSourceEmf(chain), kSqrt3 * std::hypot(400 / kSqrt3 + du * 0.6, du * 0.8), 1e-9);
}

}  // namespace

namespace {

TEST_F(CalcKZ, ZeroSequenceWalkStopsAtAnOpenFaultedDeviceOrABreak) {
  buildChain();
  setMethod(0);
  cond(qf, 63, 1);
  task = taskOf(qf);
  user.Expect(L":answer ok \"Коммутатор QF1 разомкнут по нейтральной цепи\"");
  EXPECT_EQ(CalcKZByGOST(&task, chain), 0);
  EXPECT_TRUE(user.Verify());
  EXPECT_GT(block(kBlockOutRmsMetal).I[kFaultThree], 0.0);  // the loop-sum currents are written before

  // No N link between the breaker and the cable: the circuit of N ends at the breaker, so the receiver has no
  // N link towards the source; the neutral path is released and the walk alerts the break.
  cond(qf, 63, 0);
  DeleteExistingBind(qf.name, 2, 1, w.name, 1, 1, L"KVE_NDER", L'N');
  form(s);
  FreeShortSourceChains(chain);
  chain = NewShortSourceChain();
  task = taskOf(m);
  user.Expect(L":answer ok \"Расчёт КЗ в цепи: На элементе М1 обрыв по нейтральному полюсу\"");
  EXPECT_EQ(CalcKZByGOST(&task, chain), 0);
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(chain->NeutralLinks, nullptr);
  EXPECT_NE(chain->ProtectiveLinks, nullptr);
  EXPECT_EQ(block(kBlockOutRmsMetal).I[kFaultPhaseN], 0.0);
}

}  // namespace

namespace {

// A return path that breaks before the source leaves its single-phase current uncalculated, and the command
// line says so by element and source, rather than a 0 passing for a result; the other return path is
// calculated.
TEST_F(CalcKZ, ABrokenReturnPathIsSaidNotPassedAsZero) {
  buildChain();
  setMethod(1);
  DeleteExistingBind(qf.name, 2, 1, w.name, 1, 1, L"KVE_NDER", L'N');
  form(s);
  task = taskOf(m);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_EQ(chain->NeutralLinks, nullptr);
  EXPECT_NE(user.Printed().find(L"Расчёт КЗ: цепь N от элемента М1 до источника ИП1 прервана, ток однофазного КЗ через N "
                                L"не рассчитан"),
            std::wstring::npos);
  EXPECT_EQ(user.Printed().find(L"цепь PE"), std::wstring::npos);
  EXPECT_GT(block(kBlockOutRmsMetal).I[kFaultPhasePE], 0.0);
}

// An element without a pole N: the command line names it and says its single-phase current through N is not
// calculated; the one through PE is.
TEST_F(CalcKZ, AnElementWithoutAPoleNIsSaidToHaveNoCurrentThroughN) {
  buildChain();
  RemovePolus(m.name, L'N');
  form(s);
  task = taskOf(m);
  task.N = 0;
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_NE(user.Printed().find(L"Расчёт КЗ: у элемента М1 нет полюса N, ток однофазного КЗ через N не рассчитан"),
            std::wstring::npos)
      << KvToUtf8(user.Printed());
  EXPECT_GT(block(kBlockOutRmsMetal).I[kFaultPhasePE], 0.0);
}

// A motor feeding a fault on its own cable, worked by hand by GOST 28249. ИП1 → QF1 → W1 (100 m, 0.05 +
// j0.008 Ω) → М2, the circuits formed from the motor. М2: 15 kW, cos φ 0.85, η 90 %, Kп 7, starting torque 1, 1450
// of 1500 rpm; W1's net 400/230 V, three phases linked.
//   Iн = 15000 / (√3 · 400 · 0.9) = 24.056 A, Iп = 7 Iн = 168.39 A, s = 50/1500 = 0.0333;
//   Pa = 15 · 0.85 = 12.75, Pl = 1.275;
//   R2 = 0.36 · 14.025 / (168.39² · 0.9667) · 10⁶ = 184.19 mΩ, R1 = 0.0333 · 400² · 0.85 / 12.75 = 355.56 mΩ,
//   rАД = R1 + 0.96 R2 = 532.38 mΩ; Zп = 230000 / 168.39 = 1365.85 mΩ, x"АД = √(Zп² − r²) = 1257.82 mΩ;
//   E"ф = √((230 · 0.85 − 24.056 · 0.53238)² + (230 · 0.52678 − 24.056 · 1.25782)²) = 204.06 V, 0.8872 Uф;
//   at the motor's terminals (W1's output) with the cable's joints, 0.128 mΩ:
//     I = 204.06 / |0.53251 + j1.25782| = 150.01 A;
//   at W1's input the cable is in the loop too: I = 204.06 / |0.58251 + j1.26582| = 147.04 A.
TEST_F(CalcKZ, AMotorFeedsWithItsSubtransientEmfFromItsOwnEnd) {
  s = source();
  qf = breaker();
  w = cable();
  ScElem motor = receiver(L"М2");
  link(s, qf);
  link(qf, w);
  link(w, motor);
  feedingMotor(motor);
  real(motor, L"KVE_MECHANICAL_CHAR", 42, 1);
  form(motor);
  task = taskOf(w);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_NEAR(chain->Emf, 400 * 0.88721, 0.01);
  EXPECT_NEAR(block(kBlockOutRmsMetal).I[kFaultThree], 150.01, 0.01);
  EXPECT_NEAR(block(kBlockInRmsMetal).I[kFaultThree], 147.04, 0.01);
  EXPECT_NEAR(chain->Z1[1][1], 0.53251, 1e-5);
  EXPECT_NEAR(chain->Z1[0][1], 0.58251, 1e-5);
}

}  // namespace
