#include "calculations/shortcircuit/ShortFormulas.h"

#include <cmath>

double GetPeakFactor(double X, double R) {
  const double x = X / R;
  const double phi = std::atan(x);
  return std::sqrt(2.0) * (1 + std::sin(phi) * std::exp(-(0.01 * (1.57 + phi) / 3.14) / (x / 314)));
}

double GetArcCurrentFactor(double z) { return 0.6 - 0.0025 * z + 0.114 * std::sqrt(z) - 0.13 * std::pow(z, 0.333); }

double GetArcResistance(double E, double I, double X, double R, double Kc) {
  if (I <= 0 || Kc <= 0) return 0;
  const double radicand = E * E / (3 * I * I * Kc * Kc) - X * X;
  if (radicand <= 0) return 0;
  const double rd = std::sqrt(radicand) - R;
  return rd > 0 ? rd : 0;
}

namespace {
struct Step {
  double over;  // the row applies above this value
  double r;
};
double ByTable(const Step* rows, int count, double value) {
  double r = rows[0].r;
  for (int i = 1; i < count; ++i)
    if (value > rows[i].over) r = rows[i].r;
  return r;
}
}  // namespace

double GetBoltedJointR(double section) {
  static const Step rows[] = {{0, 0.00017},   {25, 0.000128},  {35, 0.000112},  {50, 0.000086}, {70, 0.000058},
                              {95, 0.000054}, {120, 0.000048}, {150, 0.000042}, {240, 0.000024}};
  return ByTable(rows, sizeof rows / sizeof rows[0], section);
}

double GetClosedContactR(double ratedCurrent) {
  static const Step rows[] = {{0, 0.0013},     {70, 0.001},    {100, 0.00075}, {150, 0.00065},
                              {200, 0.0006}, {400, 0.0004}, {600, 0.00025}, {1000, 0.00012}};
  return ByTable(rows, sizeof rows / sizeof rows[0], ratedCurrent);
}
