// A worked example of the GOST 28249 method published for a workshop's 0.4 kV board: a 630 kVA transformer
// (Rт 3.43 mΩ, Xт 13.54 mΩ) behind a network of 0.89 mΩ, the overcurrent coils of the incoming breaker
// (0.14 + j0.08 mΩ), aluminium busbars 100×10 (0.035 + j0.09 mΩ) and the transient resistance of the fault
// point, 15 mΩ. The example sums the loop to RΣ = 18.60 mΩ and XΣ = 14.60 mΩ; the three-phase current at the
// busbars is then U / (√3 ZΣ) at 400 V. The chain must come to the same sums and current, within the
// example's rounding to a hundredth of a milliohm.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"

namespace {

class ShortWorkedExample : public ShortChainFixture {
 protected:
  static ScElem transformer() {
    ScElem t = elem(L"Т1", L"Источник питания", L"Источник питания");
    ModStringInExtDic(t.id, L"KVE_WHAT", 6, L"Трансформатор силовой");
    real(t, L"KVE_ELECTRICAL_CHAR", 40, 400);
    real(t, L"KVE_ELECTRICAL_CHAR", 49, 3.43);
    real(t, L"KVE_ELECTRICAL_CHAR", 48, 13.54);
    real(t, L"KVE_ELECTRICAL_CHAR", 53, 3.43);
    real(t, L"KVE_ELECTRICAL_CHAR", 52, 13.54);
    real(t, L"KVE_ELECTRICAL_CHAR", 142, 5.5);
    real(t, L"KVE_ELECTRICAL_CHAR", 146, 630);
    real(t, L"KVE_CONDITION", 50, 0.89);  // the supplying network, referred to 0.4 kV
    return t;
  }
  // A part of the chain given by its own resistance and reactance in mΩ.
  static ScElem part(const wchar_t* designation, double r, double x) {
    ScElem e = elem(designation, L"Схемный элемент", L"Промежуточный элемент");
    real(e, L"KVE_ELECTRICAL_CHAR", 48, r / 1000);
    real(e, L"KVE_ELECTRICAL_CHAR", 49, x / 1000);
    return e;
  }
};

TEST_F(ShortWorkedExample, BoardOfA630kVATransformerBehindATransientResistance) {
  const ScElem t = transformer();
  const ScElem coils = part(L"QF1", 0.14, 0.08);
  const ScElem busbars = part(L"Ш1", 0.035, 0.09);
  const ScElem transient = part(L"Rпер", 15, 0);
  link(t, coils);
  link(coils, busbars);
  link(busbars, transient);
  form(t);

  ShortFaultTask task = taskOf(transient);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  // The example's sums, mΩ.
  EXPECT_NEAR(chain->Z1[1][1] * 1000, 18.60, 0.01);
  EXPECT_NEAR(chain->Z1[1][2] * 1000, 14.60, 0.01);
  // Its current, kA: 400 / (√3 · 23.65 mΩ) = 9.77 kA.
  const double three = chain->Currents[kBlockOutRmsMetal].I[kFaultThree];
  EXPECT_NEAR(three / 1000, 400 / (std::sqrt(3.0) * std::hypot(18.60, 14.60)), 0.01);
  EXPECT_NEAR(three / 1000, 9.77, 0.01);
  // Two-phase: √3/2 of it.
  EXPECT_NEAR(chain->Currents[kBlockOutRmsMetal].I[kFaultTwo], three * std::sqrt(3.0) / 2, three * 1e-9);
  // Single-phase by the loop (2 Z1Σ + Z0Σ) / 3: the breaker's coils, the busbars and the transient resistance
  // are the same in the zero sequence, so each counts once; the network stays behind the transformer's
  // delta. RΣ = (2 · 18.605 + 18.605) / 3 = 18.605 mΩ, XΣ = (2 · 14.60 + 13.54 + 0.17) / 3 = 14.30 mΩ:
  // 230.94 V / 23.47 mΩ = 9.84 kA (the transient resistance counted in N as well gave 6.3 kA).
  EXPECT_NEAR(chain->Currents[kBlockOutRmsMetal].I[kFaultPhaseN] / 1000,
              400 / std::sqrt(3.0) / std::hypot(18.605, 14.303), 0.01);
  // The same by the symmetrical components: √3 · 400 V / |2 Z1Σ + Z0Σ| = 692.82 V / |55.815 + j42.91 mΩ|
  // = 9.84 kA; the transient resistance four times in Z0Σ gave 6.3 kA.
  setMethod(0);
  ASSERT_EQ(CalcKZByGOST(&task, chain), 1);
  EXPECT_NEAR(chain->Currents[kBlockOutRmsMetal].I[kFaultPhaseN] / 1000,
              std::sqrt(3.0) * 400 / std::hypot(3 * 18.605, 2 * 14.60 + 13.54 + 0.17), 0.01);
}

}  // namespace
