/*
 * Builds the four main curves from the plane table and integrates either set of intensities to a
 * luminous flux. Row 0 of the plane table holds the gamma angles and column 0 the plane angles, so
 * gamma index k of a main curve matches column k + 1. Interpolation tells its success by the sum
 * it returns, and the check for unformed curves later applies a sum as well.
 */
#include "lighting/photometry/curves/MainCurves.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "lighting/photometry/curves/CurveFlags.h"

namespace kv::photometry {

void CopyPlaneToMainCurve(LumDataStruct& d, int main, int plane) {
  for (int k = 0; k < d.GammaCount; ++k) d.MainCurves[main][k] = d.PlaneTable[plane][k + 1];
}

double InterpolateMainCurvePair(LumDataStruct& d, int main, int second, double a, bool needsFlag) {
  int i = 1;
  // Relies on plane angles that rise down the table. The flag is asked of the upper row alone.
  while (i <= d.PlaneCount &&
         !(d.PlaneTable[i][0] > a && (!needsFlag || d.PlaneTable[i][LumCurveData::kHasData] > 0)))
    ++i;
  // With no row above a, or none before it, the main curve is left untouched.
  if (i > d.PlaneCount || i < 2) return 0.0;
  const double lo = std::fabs(d.PlaneTable[i - 1][0]), hi = std::fabs(d.PlaneTable[i][0]);
  if (hi == lo) return 0.0;
  double sum = 0.0;
  for (int k = 0; k < d.GammaCount; ++k) {
    const double below = d.PlaneTable[i - 1][k + 1], above = d.PlaneTable[i][k + 1];
    // Planes at 75 and 105 holding 200 and 260 give 200 + 60 / 30 * 15 = 230 at a = 90.
    const float value = static_cast<float>(below + (above - below) / (hi - lo) * (a - lo));
    d.MainCurves[main][k] = value;
    if (second > 0) d.MainCurves[second][k] = value;
    sum += value;
  }
  return sum;
}

double InterpolateMainCurve(LumDataStruct& d, int main, double a, bool needsFlag) {
  return InterpolateMainCurvePair(d, main, 0, a, needsFlag);
}

int FirstUnformedMainCurve(const LumDataStruct& d) {
  for (int r = 1; r <= 4; ++r) {
    double sum = 0.0;
    for (int k = 0; k < LumCurveData::kAngles; ++k) sum += d.MainCurves[r][k];
    // The negated comparison makes a NaN sum count as unformed too.
    if (!(sum >= 0.0001)) return r;
  }
  return 0;
}

CString UnformedCurveText(const CString& path, int main) {
  CString text;
  text.Format(L"Ошибка при возврате кривых из файла %s\nНе сформирована кривая для азимутального угла %d град\n%s",
              path.GetString(), (main - 1) * 90, kCurveQuestion);
  return text;
}

double PlaneTableFlux(const LumDataStruct& d) {
  // A EULUMDAT file of a symmetric luminaire fills only its first rows (flagged): those are its planes.
  int n = d.PlaneCount;
  // When no row is flagged, n stays at PlaneCount.
  for (int i = d.PlaneCount; i >= 1; --i)
    if (d.PlaneTable[i][LumCurveData::kHasData] > 0) {
      n = i;
      break;
    }
  const int g = d.GammaCount;
  if (n < 1 || g < 2) return 0.0;
  constexpr double rad = std::numbers::pi / 180.0;
  // The flux of each plane per radian of azimuth: ∫ I(γ) sin γ dγ by the trapezoid rule.
  std::vector<double> perRadian(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    double s = 0.0;
    for (int k = 1; k < g; ++k) {
      const double g0 = d.PlaneTable[0][k] * rad, g1 = d.PlaneTable[0][k + 1] * rad;
      const double i0 = d.PlaneTable[i][k], i1 = d.PlaneTable[i][k + 1];
      s += 0.5 * (i0 * std::sin(g0) + i1 * std::sin(g1)) * (g1 - g0);
    }
    perRadian[static_cast<std::size_t>(i)] = s;
  }
  if (n == 1) return 2.0 * std::numbers::pi * perRadian[1];
  // The azimuth each plane stands for: half way to its neighbours, the ends of the range up to its limits.
  const double first = d.PlaneTable[1][0], last = d.PlaneTable[n][0];
  double span = 0.0, copies = 1.0;
  // Planes at 0, 90, 180 and 270 span 270 degrees and already make the full circle.
  if (last - first >= 270.0) {
    span = 360.0;  // the whole circle, the last plane wrapping to the first
  } else if (last - first > 90.0) {
    span = 180.0, copies = 2.0;
  } else {
    span = 90.0, copies = 4.0;
  }
  double flux = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double c = d.PlaneTable[i][0];
    // Planes at 0, 90 and 180 get widths of 45, 90 and 45 degrees, doubled by copies. A full
    // circle listing both 0 and 360 gains no extra width, as 360 - 360 is the first angle itself.
    const double before = i > 1 ? d.PlaneTable[i - 1][0] : (span == 360.0 ? d.PlaneTable[n][0] - 360.0 : c);
    const double after = i < n ? d.PlaneTable[i + 1][0] : (span == 360.0 ? d.PlaneTable[1][0] + 360.0 : c);
    const double width = (after - before) / 2.0 * rad;
    flux += perRadian[static_cast<std::size_t>(i)] * width;
  }
  return flux * copies;
}

}  // namespace kv::photometry

namespace kv::photometry {

double MainCurvesFlux(const LumDataStruct& d) {
  constexpr double rad = std::numbers::pi / 180.0;
  double flux = 0.0;
  // Stops where gamma no longer rises, so zeros after the last angle add nothing.
  for (int k = 0; k + 1 < d.GammaCount && d.MainCurves[0][k + 1] > d.MainCurves[0][k]; ++k) {
    const double g0 = d.MainCurves[0][k] * rad, g1 = d.MainCurves[0][k + 1] * rad;
    // Each curve covers a quarter turn, π/2; an intensity of 1 everywhere comes to about 4π.
    for (int r = 1; r <= 4; ++r)
      flux += 0.5 * (d.MainCurves[r][k] * std::sin(g0) + d.MainCurves[r][k + 1] * std::sin(g1)) * (g1 - g0) *
              (std::numbers::pi / 2.0);
  }
  return flux;
}

}  // namespace kv::photometry
