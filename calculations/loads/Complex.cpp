#include "calculations/loads/Complex.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

Complex NonZeroDivisor(Complex z) {
  if (z.re == 0.0) z.re = 1e-10;
  if (z.im == 0.0) z.im = 1e-10;
  return z;
}

}  // namespace

Complex MakeComplex(double re, double im) { return {re, im}; }

Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
Complex operator*(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Complex operator*(double x, Complex z) { return {x * z.re, x * z.im}; }
Complex operator*(int x, Complex z) { return static_cast<double>(x) * z; }

Complex operator/(Complex a, Complex b) {
  b = NonZeroDivisor(b);
  const double n = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / n, (a.im * b.re - a.re * b.im) / n};
}

Complex operator/(double x, Complex z) {
  z = NonZeroDivisor(z);
  const double n = z.re * z.re + z.im * z.im;
  return {x * z.re / n, -x * z.im / n};
}

Complex operator/(int x, Complex z) {
  z = NonZeroDivisor(z);
  const double n = z.re * z.re + z.im * z.im;
  return {x * z.re / n, static_cast<double>(-x) * z.im / n};
}

Complex RotateComplex(Complex z, double degrees) {
  const double a = std::atan2(z.im, z.re) + degrees / 57.29577951308232;
  const double m = std::sqrt(std::pow(z.re, 2) + std::pow(z.im, 2));
  const double c = m * std::cos(a);
  return {c, c * std::tan(a)};
}

double GetComplexAngle(Complex z) {
  if (z.re == 0) {
    if (z.im > 0) return 1.5707963267948966;
    if (z.im < 0) return 4.71238898038469;
    return 0;
  }
  if (z.im == 0) return z.re > 0 ? 0 : kPi;
  const double t = std::fabs(std::atan(z.im / z.re));
  if (z.re > 0) return z.im > 0 ? t : 6.283185307179586 - t;
  return z.im > 0 ? kPi - t : kPi + t;
}

int CalcComplexPower(Complex U, Complex I, double* P, double* Q, double* S) {
  const double phi = GetComplexAngle(U) - GetComplexAngle(I);
  const double ui = std::hypot(U.re, U.im) * std::hypot(I.re, I.im);
  *P = ui * std::cos(phi);
  *Q = ui * std::sin(phi);
  *S = std::sqrt(*P * *P + *Q * *Q);
  return 1;
}

bool IsNonNegative(double x) { return x >= 0.0; }
