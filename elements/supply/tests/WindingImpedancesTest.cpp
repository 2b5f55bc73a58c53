// The winding impedances of power transformers against hand calculations, the zero sequence of the
// connection group, and the missing data that must leave values alone rather than give NaN or infinity.
#include <gtest/gtest.h>

#include <cmath>

#include "elements/supply/WindingImpedances.h"

namespace {

constexpr double kNone = 1e-10;

// A 10/0.4 kV two-winding transformer of the given power, losses (W) and short-circuit voltage (%).
CTransformatorDopCatalogdata TwoWinding(double losses, double ushort, const wchar_t* scheme = L"Y/Yн-0") {
  CTransformatorDopCatalogdata t;
  t.UnomH = 10000;
  t.UnomL1 = 400;
  t.DPshortHL = losses;
  t.UshortHL = ushort;
  t.Scheme = scheme;
  return t;
}

TEST(WindingImpedances, TwoWindingsAgreeWithTheHandCalculation) {
  // 630 kVA, 7600 W, 5.5 %: R = 7600 * 400^2 / 630000^2 Ohm, Z = 0.055 * 400^2 / 630000 Ohm.
  CTransformatorDopCatalogdata t = TwoWinding(7600, 5.5);
  CalcWindingImpedances(t, 630);
  const double r = 7600.0 * 160000.0 / (630000.0 * 630000.0) * 1000.0;
  const double z = 0.055 * 160000.0 / 630000.0 * 1000.0;
  EXPECT_NEAR(t.R1L, 3.0637, 1e-4);
  EXPECT_DOUBLE_EQ(t.R1L, r);
  EXPECT_DOUBLE_EQ(t.X1L, std::sqrt(z * z - r * r));
  EXPECT_NEAR(t.X1L, 13.628, 1e-3);
  // Y/Yн gives no zero sequence from the positive one.
  EXPECT_EQ(t.R0L, kNone);
  EXPECT_EQ(t.X0L, kNone);
}

TEST(WindingImpedances, DeltaStarTakesTheZeroSequenceOnlyWhereNoneIsGiven) {
  CTransformatorDopCatalogdata fresh = TwoWinding(7600, 5.5, L"D/Yн-11");
  CalcWindingImpedances(fresh, 630);
  EXPECT_DOUBLE_EQ(fresh.R0L, fresh.R1L);
  EXPECT_DOUBLE_EQ(fresh.X0L, fresh.X1L);

  CTransformatorDopCatalogdata given = TwoWinding(7600, 5.5, L"D/Yн-11");
  given.R0L = 3.02;
  CalcWindingImpedances(given, 630);
  EXPECT_DOUBLE_EQ(given.R0L, 3.02);
  EXPECT_DOUBLE_EQ(given.X0L, given.X1L);
}

TEST(WindingImpedances, ThreeWindingsReferTheMediumWindingToItsOwnPower) {
  CTransformatorDopCatalogdata t;
  t.WireCnt = 3;
  t.UnomM = 10500;
  t.UnomL1 = 6300;
  t.SnomM = 6300;
  t.SnomL1 = 6300;
  t.DPshortHL = 46500;
  t.UshortHL = 16.5;
  t.Scheme = L"D/Yн/D-11-11";
  const double z = 0.165 * 6300.0 * 6300.0 / 6.3e6 * 1000.0;
  CTransformatorDopCatalogdata withHM = t;
  withHM.DPshortHM = 40000;
  CalcWindingImpedances(withHM, 6300);
  EXPECT_DOUBLE_EQ(withHM.R1M, 40000.0 * 10500.0 * 10500.0 / (6.3e6 * 6.3e6) * 1000.0);
  EXPECT_DOUBLE_EQ(withHM.X1M, std::sqrt(z * z - withHM.R1M * withHM.R1M));
  // Without the high-to-medium losses the high-to-low ones serve.
  CalcWindingImpedances(t, 6300);
  EXPECT_DOUBLE_EQ(t.R1M, 46500.0 * 10500.0 * 10500.0 / (6.3e6 * 6.3e6) * 1000.0);
  EXPECT_DOUBLE_EQ(t.R0M, t.R1M);
  EXPECT_DOUBLE_EQ(t.X0M, t.X1M);
  EXPECT_EQ(t.R0L, kNone);
}

TEST(WindingImpedances, SplitHalvesTakeTheVoltageToOneHalf) {
  CTransformatorDopCatalogdata t = TwoWinding(16000, 6, L"D/Yн-11-11");
  t.SplitWire = TRUE;
  t.UnomL2 = 400;
  t.SnomL1 = 800;
  t.UshortHLn = 11;
  CalcWindingImpedances(t, 1600);
  EXPECT_DOUBLE_EQ(t.X1L1, 0.11 * 160000.0 / 800000.0 * 1000.0);
  EXPECT_DOUBLE_EQ(t.R1L1, 16000.0 * 160000.0 / (800000.0 * 800000.0) * 1000.0);
  // The second half has no power: its values stay.
  EXPECT_EQ(t.X1L2, kNone);
  EXPECT_EQ(t.R1L2, kNone);
}

// Missing data never produce NaN or infinity in the values that go into the element.
TEST(WindingImpedances, MissingDataLeaveTheValuesFinite) {
  struct Case {
    const char* what;
    int wires;
    double snomH, snomL1, snomM, losses, ushort;
  } cases[] = {
      {"two windings without power", 2, 0, 0, 0, 7600, 5.5},
      {"two windings without losses", 2, 630, 0, 0, 7777777778.0, 5.5},
      {"three windings without winding powers", 3, 6300, 0, 0, 46500, 16.5},
      {"three windings without a medium power", 3, 6300, 6300, 0, 46500, 16.5},
      {"losses larger than the impedance", 2, 630, 0, 0, 1e6, 0.1},
  };
  for (const Case& c : cases) {
    CTransformatorDopCatalogdata t = TwoWinding(c.losses, c.ushort);
    t.WireCnt = c.wires;
    t.UnomM = 10500;
    t.SnomL1 = c.snomL1;
    t.SnomM = c.snomM;
    CalcWindingImpedances(t, c.snomH);
    for (double v : {t.R1L, t.X1L, t.R1M, t.X1M, t.R1L1, t.X1L1, t.R0L, t.X0L}) {
      EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
    if (c.snomH == 0 || c.losses > 7777777777.0) {
      EXPECT_EQ(t.R1L, kNone) << c.what;
    }
  }
  CTransformatorDopCatalogdata over = TwoWinding(1e6, 0.1);
  CalcWindingImpedances(over, 630);
  EXPECT_EQ(over.X1L, 0.0);
  EXPECT_GT(over.R1L, 0.0);
}

}  // namespace
