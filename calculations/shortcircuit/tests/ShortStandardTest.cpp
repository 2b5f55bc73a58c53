// Single-phase faults by the symmetrical components of GOST 28249 (I = √3 E / |2 Z1 + Z0|) against the loop
// sums: a D/Yn transformer, an element in the neutral, a feeding motor; and the data no current can be
// found from.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/ShortFormulas.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"

namespace {

const double kSqrt3 = std::sqrt(3.0);

class ShortStandard : public ShortChainFixture {
 protected:
  // A 630 kVA D/Yn transformer as the source, in mΩ referred to 0.4 kV: Z1 = Z0 = 3.1 + j13.6, and the
  // supplying network's reactance 1.0.
  static ScElem transformer(const wchar_t* designation = L"Т1") {
    ScElem t = elem(designation, L"Источник питания", L"Источник питания");
    ModStringInExtDic(t.id, L"KVE_WHAT", 6, L"Трансформатор силовой");
    real(t, L"KVE_ELECTRICAL_CHAR", 40, 400);
    real(t, L"KVE_ELECTRICAL_CHAR", 49, 3.1);
    real(t, L"KVE_ELECTRICAL_CHAR", 48, 13.6);
    real(t, L"KVE_ELECTRICAL_CHAR", 53, 3.1);
    real(t, L"KVE_ELECTRICAL_CHAR", 52, 13.6);
    real(t, L"KVE_ELECTRICAL_CHAR", 142, 5.5);
    real(t, L"KVE_ELECTRICAL_CHAR", 146, 630);
    real(t, L"KVE_CONDITION", 50, 1.0);
    return t;
  }
  // The single-phase RMS and peak currents at the output of the faulted element by one method.
  struct SinglePhase {
    double rmsN, rmsG, peakN;
  };
  SinglePhase calc(const ScElem& faulted, int method) {
    setMethod(method);
    FreeShortSourceChains(chain);
    chain = NewShortSourceChain();
    ShortFaultTask task = taskOf(faulted);
    EXPECT_EQ(CalcKZByGOST(&task, chain), 1);
    const ShortCurrents& rms = chain->Currents[kBlockOutRmsMetal];
    return {rms.I[kFaultPhaseN], rms.I[kFaultPhasePE], chain->Currents[kBlockOutPeakMetal].I[kFaultPhaseN]};
  }
};

// The network's reactance lies in the positive sequence only: at the end of a 100 m cable both methods give
// √3 E / |2 Z1 + Z0| with Z0 of the transformer alone.
TEST_F(ShortStandard, DYnTransformerKeepsTheNetworkOutOfTheZeroSequence) {
  const ScElem t = transformer();
  w = cable();
  m = receiver();
  link(t, w);
  link(w, m);
  form(t);
  // W1: Z1 0.05 + j0.008 Ω, loop 0.1 + j0.016 Ω so Z0 = 0.2 + j0.032 Ω; the joints 0.000128 Ω on each of
  // the phase and the return conductor.
  const double r1 = 0.0031 + 0.05 + 0.000128, x1 = 0.0136 + 0.001 + 0.008;
  const double r0 = 0.0031 + 0.2 + 4 * 0.000128, x0 = 0.0136 + 0.032;
  const double expected = kSqrt3 * 400 / std::hypot(2 * r1 + r0, 2 * x1 + x0);
  const SinglePhase loop = calc(w, 1), zero = calc(w, 0);
  EXPECT_NEAR(loop.rmsN, expected, expected * 1e-8);
  EXPECT_NEAR(zero.rmsN, expected, expected * 1e-8);
  EXPECT_NEAR(zero.rmsG, expected, expected * 1e-8);
}

// An element in the phases and the neutral counts in both: the two methods agree, and the peak, found from
// the loop, is at least √2 times the RMS value.
TEST_F(ShortStandard, ElementInTheNeutralCountsAsItsPolesSay) {
  s = source();
  const ScElem g = elem(L"Z1", L"Схемный элемент", L"Промежуточный элемент");
  real(g, L"KVE_ELECTRICAL_CHAR", 48, 0.02);
  real(g, L"KVE_ELECTRICAL_CHAR", 49, 0.001);
  w = cable();
  m = receiver();
  link(s, g);
  link(g, w);
  link(w, m);
  form(s);
  const SinglePhase loop = calc(w, 1), zero = calc(w, 0);
  EXPECT_NEAR(zero.rmsN, loop.rmsN, loop.rmsN * 1e-8);
  EXPECT_NEAR(zero.rmsG, loop.rmsG, loop.rmsG * 1e-8);
  EXPECT_GE(zero.peakN, std::sqrt(2.0) * zero.rmsN);
  // Through N the element counts once in the loop, as an apparatus or a transient resistance does: node
  // share, Z, the cable's loop, its joints twice.
  const double rn = (10.0 + 10 + 30) / 3000 + 0.02 + 0.1 + 2 * 0.000128;
  const double xn = (20.0 + 20 + 60) / 3000 + 0.001 + 0.016;
  EXPECT_NEAR(loop.rmsN, 400 / kSqrt3 / std::hypot(rn, xn), 1e-5);
}

// A motor feeding the fault has no neutral to walk: the zero-sequence method keeps the loop's currents and
// asks nothing.
TEST_F(ShortStandard, FeedingMotorIsCalculatedByTheZeroSequenceMethodToo) {
  const ScElem motor = receiver(L"М2");
  const ScElem w2 = cable(L"W2", 50);
  const ScElem fault = receiver(L"Н1");
  link(motor, w2);
  link(w2, fault);
  cond(motor, 75, 1);
  real(motor, L"KVE_ELECTRICAL_CHAR", 39, 15);
  real(motor, L"KVE_ELECTRICAL_CHAR", 42, 0.85);
  real(motor, L"KVE_ELECTRICAL_CHAR", 43, 90);
  real(motor, L"KVE_ELECTRICAL_CHAR", 45, 7);
  form(motor);
  const SinglePhase loop = calc(fault, 1), zero = calc(fault, 0);
  EXPECT_GT(loop.rmsN, 0.0);
  EXPECT_DOUBLE_EQ(zero.rmsN, loop.rmsN);
  EXPECT_DOUBLE_EQ(zero.rmsG, loop.rmsG);
  EXPECT_TRUE(user.Verify());
}

// Data no current can be found from: the chain is refused with an alert naming the element and the value,
// and its currents stay unwritten.
TEST_F(ShortStandard, DataWithoutACurrentIsRefused) {
  struct Case {
    const char* name;
    void (*spoil)(const ScElem& source, const ScElem& cable);
    bool transformerSource;
    const wchar_t* alert;
  };
  const Case cases[] = {
      {"transformer of no impedance",
       [](const ScElem& t, const ScElem&) {
         real(t, L"KVE_ELECTRICAL_CHAR", 48, 0);
         real(t, L"KVE_ELECTRICAL_CHAR", 49, 0);
       },
       true, L"Сопротивление трансформатора Т1 равно нулю"},
      {"network node of no impedance",
       [](const ScElem& n, const ScElem&) {
         real(n, L"KVE_ELECTRICAL_CHAR", 49, 0);
         real(n, L"KVE_ELECTRICAL_CHAR", 50, 0);
       },
       false, L"Сопротивление источника ИП1 равно нулю"},
      {"uk 0", [](const ScElem& t, const ScElem&) { real(t, L"KVE_ELECTRICAL_CHAR", 142, 0); }, true,
       L"Напряжение короткого замыкания трансформатора Т1 равно 0"},
      {"Sn 0", [](const ScElem& t, const ScElem&) { real(t, L"KVE_ELECTRICAL_CHAR", 146, 0); }, true,
       L"Номинальная мощность трансформатора Т1 равна 0"},
      {"negative length", [](const ScElem&, const ScElem& w) { real(w, L"KVE_CONSTRUCTION", 50, -10); }, false,
       L"Длина линии W1 отрицательна (-10"},
      {"point beyond the end",
       [](const ScElem&, const ScElem& w) {
         real(w, L"KVE_CONDITION", 56, 150);
         cond(w, 75, 1);
       },
       false, L"Точка КЗ на линии W1 (150"},
      {"point before the start", [](const ScElem&, const ScElem& w) { real(w, L"KVE_CONDITION", 56, -0.5); }, false,
       L"Точка КЗ на линии W1 (-50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScElem src = c.transformerSource ? transformer() : source();
    const ScElem line = cable();
    const ScElem load = receiver();
    link(src, line);
    link(line, load);
    form(src);
    c.spoil(src, line);
    FreeShortSourceChains(chain);
    chain = NewShortSourceChain();
    ShortFaultTask task = taskOf(line);
    user.Expect(L":answer ok \"" + std::wstring(c.alert) + L"\"");
    EXPECT_EQ(CalcKZByGOST(&task, chain), 0);
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(chain->Currents[kBlockOutRmsMetal].I[kFaultThree], 0.0);
  }
}

}  // namespace
