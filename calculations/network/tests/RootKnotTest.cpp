// The root knot of a source's network: EMFs by network mode, the star of the root worked by hand for a
// balanced and an unbalanced load, the neutral return, the demand coefficients of the root's load node, a
// generator source, the trunk write-back, and the schemes for which no root can be solved.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <utility>

#include "calculations/network/LoadPhaseZ.h"
#include "calculations/network/RootKnot.h"
#include "calculations/network/tests/NetworkFixture.h"

namespace {

const Complex kEmfNone{1e-8, 1e-8};
const double kPhaseU = 400 / std::sqrt(3.0);

TEST(SourceEmfs, FollowTheNetworkMode) {
  const struct {
    int mode, nderPhases;
    Complex EA, EB, EC;
  } cases[] = {
      {0, 3, {kPhaseU, 0}, {-kPhaseU / 2, -200}, {-kPhaseU / 2, 200}},
      {1, 3, {kPhaseU, 0}, {-kPhaseU / 2, -200}, {-kPhaseU / 2, 200}},
      {11, 2, {200, 0}, {-200, 0}, kEmfNone},
      {21, 2, {200, 0}, {-200, 0}, kEmfNone},
      {13, 1, {400, 0}, {-400, 0}, kEmfNone},
      {23, 1, {400, 0}, {-400, 0}, kEmfNone},
      {13, 2, {200, 0}, {-200, 0}, kEmfNone},
      {23, 2, {200, 0}, {-200, 0}, kEmfNone},
      {12, 1, {400, 0}, kEmfNone, kEmfNone},
      {22, 3, {400, 0}, kEmfNone, kEmfNone},
  };
  for (const auto& c : cases) {
    SourceEmfs emf{};
    ASSERT_TRUE(GetSourceEmfs(c.mode, 400, c.nderPhases, emf)) << c.mode;
    EXPECT_TRUE(Near(emf.EA, c.EA, 1e-12)) << c.mode;
    EXPECT_TRUE(Near(emf.EB, c.EB, 1e-12)) << c.mode;
    EXPECT_TRUE(Near(emf.EC, c.EC, 1e-12)) << c.mode << " " << c.nderPhases;
  }
  const std::pair<int, int> undefined[] = {{2, 3}, {10, 3}, {13, 0}, {13, 3}, {23, 0}, {-1, 3}};
  for (auto [mode, phases] : undefined) {
    SourceEmfs emf{};
    EXPECT_FALSE(GetSourceEmfs(mode, 400, phases, emf)) << mode << " " << phases;
  }
}

TEST(LoadPhaseZ, DemandCoefficientsWorkedByHand) {
  const struct {
    double kp;               // total active coefficient
    double kpPhase, kqPhase;  // of the asked phase
    const wchar_t* phase;
    Complex zeq, expected;
  } cases[] = {
      {1.0, 0.5, 0.8, L"B", {10, 6}, {10, 6}},        // a total of 1 leaves every phase as it is
      {0.7, 0.5, 0.8, L"B", {10, 6}, {20, 7.5}},
      {0.7, 0.25, 1.0, L"A", {10, 6}, {40, 6}},
      {0.7, 1.0, 0.5, L"C", {3, -4}, {3, -8}},        // a capacitive reactance keeps its sign
      {0.7, 0.0, 0.5, L"A", {10, 6}, {10, 12}},       // no calculated active load: the resistance unscaled
      {0.7, 0.5, -1.0, L"A", {10, 6}, {20, 6}},
      {0.7, 0.5, 0.8, L"D", {10, 6}, {10, 6}},        // no such phase
  };
  for (const auto& c : cases) {
    LoadNode* node = NewLoadNode();
    node->dKP = c.kp;
    for (int i = 0; i < 3; ++i) {
      node->dKPPhase[i] = 0.9;
      node->dKQPhase[i] = 0.9;
    }
    const int i = c.phase[0] - L'A';
    if (i >= 0 && i < 3) {
      node->dKPPhase[i] = c.kpPhase;
      node->dKQPhase[i] = c.kqPhase;
    }
    const Complex zeq = c.zeq;
    Complex z{-1, -1};
    GetLoadPhaseZ(node, c.phase, zeq, &z);
    EXPECT_TRUE(Near(z, c.expected, 1e-15)) << c.kpPhase << " " << c.kqPhase;
    EXPECT_TRUE(zeq.re == c.zeq.re && zeq.im == c.zeq.im);
    FreeLoadNodeList(node);
  }
}

class RootKnot : public NetworkFixture {
 protected:
  // ИП1 (10 + j20 mΩ) feeds W1 (100 m) to М1 and W2 (200 m) to М2.
  void twoCables(double s1 = 30, double s2 = 20, const wchar_t* poles = L"ABCN", int mode = 0) {
    s = source(L"ИП1", 10, 20, mode, poles);
    w1 = cable(L"W1", 100, 0.5, 0.08, poles);
    w2 = cable(L"W2", 200, 0.5, 0.08, poles);
    m1 = receiver(L"М1", s1, 0.8, poles);
    m2 = receiver(L"М2", s2, 0.8, poles);
    link(s, w1, poles);
    link(s, w2, poles);
    link(w1, m1, poles);
    link(w2, m2, poles);
  }
  Complex zeq() const {
    const Complex b1 = kTinyZ + cableZ(100) + receiverZ(30), b2 = kTinyZ + cableZ(200) + receiverZ(20);
    return 1 / (1 / b1 + 1 / b2);
  }
  // A new calculation over the same drawing.
  void restart() {
    FreePowerCalcKnotList(result.phaseKnots);
    FreePowerCalcKnotList(result.neutralKnots);
    ctx = NetWalkContext{};
    ctx.result = &result;
    ctx.bases = {&db};
  }
  static double pole(const NetElem& e, wchar_t letter, int side, int code) {
    double v = -1;
    GetRealFromPolusRec(e.name, letter, side, 1, code, v);
    return v;
  }
  NetElem s, w1, w2, m1, m2;
};

// The hand calculation: with equal loads on the three phases the star point stays at the source neutral, the
// phase currents are the EMFs over trunk and load, 120° apart, and the neutral carries no current.
TEST_F(RootKnot, BalancedSourceFeedingTwoCables) {
  twoCables();
  ASSERT_TRUE(walk(s));
  ASSERT_TRUE(CalcRootKnot(ctx));
  PowerCalcKnot* r = result.phaseKnots;
  const Complex ztrunk = kTinyZ + Z(0.01, 0.02);
  const Complex ea{kPhaseU, 0}, ia = ea / (ztrunk + zeq());
  EXPECT_TRUE(Near(ctx.EA, ea));
  EXPECT_TRUE(Near(ctx.EB, RotateComplex(ea, -120)));
  EXPECT_TRUE(Near(r->ZaccA, ztrunk));
  EXPECT_TRUE(Near(r->IA, ia));
  EXPECT_TRUE(Near(r->IB, RotateComplex(ia, -120)));
  EXPECT_TRUE(Near(r->IC, RotateComplex(ia, -240)));
  EXPECT_EQ(r->IN.re, 0.0);
  EXPECT_EQ(r->IN.im, 0.0);
  const Complex ua = ea - ztrunk * ia;
  EXPECT_TRUE(Near(r->UA, ua));
  EXPECT_TRUE(Near(r->UC, RotateComplex(ua, -240)));
  EXPECT_TRUE(Near(result.neutralKnots->ZaccN, kTinyZ + kTinyZ));
  EXPECT_EQ(ctx.deepestLevel, 1);
  // The root's values in the source's pole records of both ends, static-mode codes.
  for (int side : {0, 1}) {
    EXPECT_NEAR(pole(s, L'A', side, 40), ua.re, 1e-9);
    EXPECT_NEAR(pole(s, L'A', side, 41), ua.im, 1e-9);
    EXPECT_NEAR(pole(s, L'B', side, 51), r->IB.re, 1e-9);
    EXPECT_NEAR(pole(s, L'C', side, 52), r->IC.im, 1e-9);
    EXPECT_EQ(pole(s, L'A', side, 42), 0.0);  // start-mode codes untouched
  }
  EXPECT_EQ(pole(w1, L'A', 0, 40), 0.0);  // not on the trunk
}

// Unequal loads: the star point moves by Millman's rule, the neutral return being the path of the first
// phase branch (neutral control off), the trunk's in the control's case, or open without a neutral at all.
TEST_F(RootKnot, UnbalancedStarPoint) {
  const struct {
    const wchar_t* poles;
    bool control;
  } cases[] = {{L"ABCN", false}, {L"ABCN", true}, {L"ABC", false}};
  for (const auto& c : cases) {
    restart();
    ctx.neutralControl = c.control;
    twoCables(30, 20, c.poles);
    ASSERT_TRUE(walk(s));
    PowerCalcKnot* r = result.phaseKnots;
    r->ZeqA = r->ZeqA + Z(2, 1);  // an unbalance the hand calculation can follow
    const Complex za = r->ZeqA, zb = r->ZeqB, zc = r->ZeqC;
    const Complex zn = !std::wcschr(c.poles, L'N') ? Z(7777777777.0, kTiny)
                       : c.control                 ? ctx.ZtrunkN + 1 / ctx.YneutralBelow
                                                   : Z(reals(r->pathRA)[0], reals(r->pathXA)[0]);
    const Complex ztrunkN = c.control ? ctx.ZtrunkN : kTinyZ;
    ASSERT_TRUE(CalcRootKnot(ctx));
    const Complex ztrunk = kTinyZ + Z(0.01, 0.02);
    const Complex ea{kPhaseU, 0}, eb = RotateComplex(ea, -120), ec = RotateComplex(ea, -240);
    const Complex ya = 1 / (ztrunk + za), yb = 1 / (ztrunk + zb), yc = 1 / (ztrunk + zc), yn = 1 / zn;
    const Complex u0 = (ya * ea + yb * eb + yc * ec) / (ya + yb + yc + yn);
    const Complex in = yn * u0;
    EXPECT_TRUE(Near(r->IA, ya * (ea - u0))) << static_cast<int>(c.control);
    EXPECT_TRUE(Near(r->IC, yc * (ec - u0)));
    EXPECT_TRUE(Near(r->UB, eb - ztrunk * r->IB - ztrunkN * in));
    if (std::wcschr(c.poles, L'N')) {
      EXPECT_TRUE(Near(r->IN, in, 1e-9));
      EXPECT_GT(std::hypot(in.re, in.im), 1.0);
    } else {
      EXPECT_EQ(r->IN.re, 0.0);  // an open neutral: a negligible current clamped to 0
      EXPECT_GT(std::hypot(u0.re, u0.im), 1.0);
    }
  }
}

// The root's load node scales its equivalent impedances by its demand coefficients, except in the start mode
// when the setting says so.
TEST_F(RootKnot, DemandCoefficientsOfTheRoot) {
  const struct {
    int mode;
    bool noDemandInStart, scaled;
  } cases[] = {{0, false, true}, {0, true, true}, {1, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    restart();
    ctx.mode = c.mode;
    ctx.noDemandInStart = c.noDemandInStart;
    twoCables();
    LoadNode* rec = NewLoadNode();
    ads_name_set(s.name, rec->elem);
    rec->nLevel = 0;  // the root's record is found whatever its level
    rec->dKP = 0.6;
    rec->dKPPhase[0] = 0.5;
    rec->dKQPhase[0] = 0.8;
    ctx.loadRecords = rec;
    ASSERT_TRUE(walk(s));
    const Complex z = result.phaseKnots->ZeqA;
    ASSERT_TRUE(CalcRootKnot(ctx));
    const Complex zload = c.scaled ? Z(z.re / 0.5, z.im / 0.8) : z;
    const Complex ztrunk = kTinyZ + Z(0.01, 0.02);
    const Complex ia = result.phaseKnots->IA;
    // Phase A alone changes: B and C keep their coefficients of 1.
    const Complex ya = 1 / (ztrunk + zload), yb = 1 / (ztrunk + result.phaseKnots->ZeqB);
    const Complex ea{kPhaseU, 0}, eb = RotateComplex(ea, -120), ec = RotateComplex(ea, -240);
    const Complex zn = Z(reals(result.phaseKnots->pathRA)[0], reals(result.phaseKnots->pathXA)[0]);
    const Complex u0 = (ya * ea + yb * eb + yb * ec) / (ya + yb + yb + 1 / zn);
    EXPECT_TRUE(Near(ia, ya * (ea - u0))) << c.mode << " " << c.noDemandInStart;
    ctx.loadRecords = nullptr;
    FreeLoadNodeList(rec);
    // The start mode writes its own codes.
    const int code = c.mode == 0 ? 51 : 53;
    double v = 0;
    GetRealFromPolusRec(s.name, L'A', 0, 1, code, v);
    EXPECT_NEAR(v, ia.re, 1e-9);
  }
}

// A generator whose voltage addition is 0 drives its EMF from the nominal voltage scaled by the share of its
// own impedance in the smallest phase loop.
TEST_F(RootKnot, GeneratorVoltage) {
  twoCables();
  ModStringInExtDic(s.id, L"KVE_WHAT", 4, L"Генератор");
  ModRealInExtDic(s.id, L"KVE_ELECTRICAL_CHAR", 39, 100.0);  // kVA
  ModRealInExtDic(s.id, L"KVE_ELECTRICAL_CHAR", 59, 0.0);
  resbuf* gener = ncutBuildList(39, 0.2, 43, 0.01, 0);
  ASSERT_TRUE(AddExtDicRec(s.id, L"KVE_GENER_ELECTRICAL_CHAR", gener));
  ncutRelRb(gener);
  ModRealInExtDic(s.id, NetRecName(1, 1).GetString(), 41, 380.0);
  ASSERT_TRUE(walk(s));
  ASSERT_TRUE(CalcRootKnot(ctx));
  const double base = 400.0 * 400.0 / (100 * 1000);
  const Complex zg{0.01 * base, 0.2 * base};
  EXPECT_TRUE(Near(ctx.ZtrunkA, kTinyZ + zg));
  const Complex zmin = ctx.ZtrunkA + result.phaseKnots->ZeqA;
  const Complex ratio = zmin / (zmin - zg);
  const double u = 380 * std::hypot(ratio.re, ratio.im);
  EXPECT_TRUE(Near(ctx.EA, Z(u / std::sqrt(3.0), 0)));
}

// A single-phase source: phase A alone carries current, returned by the neutral; B and C have no EMF.
TEST_F(RootKnot, SinglePhaseSource) {
  twoCables(30, 20, L"AN", 12);
  ASSERT_TRUE(walk(s));
  ASSERT_TRUE(CalcRootKnot(ctx));
  PowerCalcKnot* r = result.phaseKnots;
  EXPECT_TRUE(Near(ctx.EA, Z(400, 0)));
  EXPECT_TRUE(Near(ctx.EB, Z(1e-8, 1e-8)));
  EXPECT_TRUE(Near(ctx.EC, Z(1e-8, 1e-8)));
  for (Complex i : {r->IB, r->IC}) EXPECT_TRUE(i.re == 0 && i.im == 0);
  EXPECT_GT(std::hypot(r->IA.re, r->IA.im), 1.0);
  // The current returns through the neutral: what phase A sends in, the neutral takes back.
  EXPECT_TRUE(Near(r->IN, r->IA, 1e-6));
}

// A scheme whose walks leave no knot of level 1, and a source of a network mode without EMFs: a message and
// nothing written.
TEST_F(RootKnot, NoRootToSolve) {
  s = source(L"ИП1");
  NetElem w = cable(L"W1", 10), m = receiver(L"М1", 10);
  link(s, w);
  link(w, m);
  ASSERT_TRUE(walk(s));
  EXPECT_EQ(result.phaseKnots, nullptr);
  user.Expect(L":answer ok \"Расчёт сети: в сети источника ИП1 нет узла первого уровня. Расчёт не выполнен\"");
  EXPECT_FALSE(CalcRootKnot(ctx));
  EXPECT_TRUE(user.Verify());

  restart();
  twoCables(30, 20, L"ABCN", 13);  // two-phase by line voltage, but node links on three phases
  ASSERT_TRUE(walk(s));
  user.Expect(L":answer ok \"Расчёт сети: для режима сети 13 источника ИП1 не определены ЭДС фаз. Расчёт не "
              L"выполнен\"");
  EXPECT_FALSE(CalcRootKnot(ctx));
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(pole(s, L'A', 0, 40), 0.0);
}

}  // namespace
