/*
 * Checks the complex operators, angle, rotation and power against results worked out by hand,
 * mostly as tables of cases run through one loop.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/loads/Complex.h"

namespace {

constexpr double kPi = 3.141592653589793;

void ExpectNear(Complex got, Complex want, double tolerance, const char* what) {
  EXPECT_NEAR(got.re, want.re, tolerance) << what;
  EXPECT_NEAR(got.im, want.im, tolerance) << what;
}

TEST(ComplexArithmetic, OperationsAndZeroDivisorParts) {
  const struct {
    Complex got, want;
    double tolerance;
    const char* what;
  } cases[] = {
      {MakeComplex(1, 2) + MakeComplex(3, -5), {4, -3}, 0, "sum"},
      {MakeComplex(1, 2) - MakeComplex(3, -5), {-2, 7}, 0, "difference"},
      {MakeComplex(1, 2) * MakeComplex(3, -5), {13, 1}, 0, "product"},
      {2.5 * MakeComplex(2, -4), {5, -10}, 0, "real times"},
      {3 * MakeComplex(2, -4), {6, -12}, 0, "int times"},
      {MakeComplex(13, 1) / MakeComplex(3, -5), {1, 2}, 1e-12, "quotient"},
      {2.0 / MakeComplex(1, 1), {1, -1}, 1e-12, "real over"},
      {-2 / MakeComplex(1, 1), {-1, 1}, 1e-12, "int over"},
      // Both divisor parts become 1e-10.
      {MakeComplex(1, 1) / MakeComplex(0, 0), {1e10, 0}, 1e-3, "zero divisor"},
      // The zero imaginary part of the divisor is 1e-10, so the quotient is not real.
      {1.0 / MakeComplex(2, 0), {0.5, -2.5e-11}, 1e-24, "real divisor"},
  };
  for (const auto& c : cases) ExpectNear(c.got, c.want, c.tolerance, c.what);
  // 1 / (2 + j1e-10) has the imaginary part -1e-10 / 4 = -2.5e-11, small but not zero.
  EXPECT_NE((1.0 / MakeComplex(2, 0)).im, 0.0);
}

// Angles are in radians from 0 up to 2π: a point below the real axis gives 2π - t, not -t, and
// zero gives 0.
TEST(ComplexArithmetic, AngleIsInTheFullTurn) {
  const double t = std::atan(0.5);
  const struct {
    Complex z;
    double angle;
  } cases[] = {
      {{2, 1}, t},           {{-2, 1}, kPi - t},     {{-2, -1}, kPi + t}, {{2, -1}, 2 * kPi - t},
      {{0, 3}, kPi / 2},     {{0, -1}, 4.71238898038469}, {{5, 0}, 0},     {{-1, 0}, kPi},
      {{0, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetComplexAngle(c.z), c.angle) << c.z.re << "," << c.z.im;
}

// Degrees, counterclockwise: -j230 stands at 270°, and 120° more brings it to 30°, hence 230·cos
// 30° and 115.
TEST(ComplexArithmetic, RotationKeepsTheModulus) {
  ExpectNear(RotateComplex({1, 0}, 90), {0, 1}, 1e-9, "a quarter turn");
  ExpectNear(RotateComplex({3, 4}, 180), {-3, -4}, 1e-9, "half a turn");
  ExpectNear(RotateComplex({0, -230}, 120), {230 * std::cos(kPi / 6), 115}, 1e-9, "a third");
}

// The power is U times the conjugate of I, so a lagging current gives positive q: j230·(8 - j6) =
// 1380 + j1840.
TEST(ComplexArithmetic, PowerOfAVoltageAndCurrentPair) {
  // Starting from -1, an output left unwritten cannot pass for the expected p of 0.
  double p = -1, q = -1, s = -1;
  EXPECT_EQ(CalcComplexPower({230, 0}, {0, -10}, &p, &q, &s), 1);
  EXPECT_NEAR(p, 0, 1e-9);
  EXPECT_NEAR(q, 2300, 1e-9);
  EXPECT_NEAR(s, 2300, 1e-9);
  CalcComplexPower({0, 230}, {8, 6}, &p, &q, &s);  // the current lags by 53.13°
  EXPECT_NEAR(p, 1380, 1e-9);
  EXPECT_NEAR(q, 1840, 1e-9);
  EXPECT_NEAR(s, 2300, 1e-9);
  // The sign test has no tolerance: zero passes, and even -1e-300 counts as negative.
  EXPECT_TRUE(IsNonNegative(0.0));
  EXPECT_FALSE(IsNonNegative(-1e-300));
}

}  // namespace
