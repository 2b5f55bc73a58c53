#pragma once
// The complex value of the scheme calculations (impedances, voltages, currents, powers) and its arithmetic.
// Every operation takes its operands by value. A divisor part that is exactly 0 is taken as 1e-10, so a
// zero divisor gives a very large finite quotient instead of a failure.

struct Complex {
  double re = 0;
  double im = 0;
};

Complex MakeComplex(double re, double im);

Complex operator+(Complex a, Complex b);
Complex operator-(Complex a, Complex b);
Complex operator*(Complex a, Complex b);
Complex operator*(double x, Complex z);
Complex operator*(int x, Complex z);
Complex operator/(Complex a, Complex b);
Complex operator/(double x, Complex z);
Complex operator/(int x, Complex z);

// z turned by the angle in degrees.
Complex RotateComplex(Complex z, double degrees);
// The phase angle of z in radians, in [0, 2π); 0 for zero.
double GetComplexAngle(Complex z);
// The per-phase active, reactive and apparent power of a voltage and a current phasor; returns 1.
int CalcComplexPower(Complex U, Complex I, double* P, double* Q, double* S);
bool IsNonNegative(double x);
