#include "calculations/loads/PolusValues.h"

#include <cmath>

#include "calculations/loads/Complex.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/LinkState.h"

namespace {

constexpr wchar_t kPhases[3] = {L'A', L'B', L'C'};

}  // namespace

namespace {

// The two readers below by the element's name or from a set opened on it.
template <class Elem>
double MaxPolusValue(Elem&& elem) {
  double max = 0;
  for (wchar_t pole : kPhases) {
    double v = 0;
    if (GetRealFromPolusRec(elem, pole, 0, 1, 50, v) && (pole == L'A' || v > max)) max = v;
  }
  return max;
}

template <class Elem>
void MaxPhasePower(Elem&& elem, double* P, double* Q, double* S) {
  *S = 0;
  for (wchar_t pole : kPhases) {
    double p = 0, q = 0;
    if (!GetRealFromPolusRec(elem, pole, 0, 1, 51, p)) continue;
    GetRealFromPolusRec(elem, pole, 0, 1, 52, q);
    const double s = std::sqrt(p * p + q * q);
    if (pole != L'A' && s <= *S) continue;
    *S = s;
    *P = std::fabs(p);
    *Q = std::fabs(q);
  }
}

}  // namespace

double GetMaxPolusValue(const ads_name elem) { return MaxPolusValue(elem); }
double GetMaxPolusValue(CElemRecordSet& recs) { return MaxPolusValue(recs); }

void GetMaxPhasePower(const ads_name elem, double* P, double* Q, double* S) { MaxPhasePower(elem, P, Q, S); }
void GetMaxPhasePower(CElemRecordSet& recs, double* P, double* Q, double* S) { MaxPhasePower(recs, P, Q, S); }

void GetMaxPhaseCurrent(const ads_name elem, double* re, double* im, double* max, int* count) {
  *re = *im = *max = 0;
  double modulus[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    double r = 0, x = 0;
    if (!GetRealFromPolusRec(elem, kPhases[i], 0, 1, 53, r)) continue;
    GetRealFromPolusRec(elem, kPhases[i], 0, 1, 54, x);
    modulus[i] = std::sqrt(r * r + x * x);
    if (i == 0 || modulus[i] > *max) {
      *max = modulus[i];
      *re = r;
      *im = x;
    }
  }
  *count = 0;
  for (double m : modulus)
    if (std::fabs(m - *max) < 0.5) ++*count;
}

void GetMaxPhaseCurrentEx(const ads_name elem, double* re, double* im, double* max, int* count, double* extra) {
  GetElemReal(elem, L"KVE_MECHANICAL_CHAR", 43, *extra);
  GetMaxPhaseCurrent(elem, re, im, max, count);
}

void GetCalcElectricalValues(const ads_name elem, int set, int, double lowest[3], double nominal[3],
                             double deviation[3]) {
  lowest[0] = lowest[1] = 0;
  lowest[2] = 1e8;
  nominal[0] = nominal[1] = nominal[2] = 0;
  double uph = kUnsetValue, ull = 0;
  int network = 0;
  GetRealFromCurNetRec(elem, 42, uph);
  GetIntFromCurNetRec(elem, 60, network);
  if (network == 1 && IsUnset(uph)) {
    GetRealFromCurNetRec(elem, 41, ull);
    uph = ull / std::sqrt(3.0);
  } else if (network == 11 || network == 21) {
    uph /= 2;
  }
  double p = 0, q = 0, s = 0;
  GetElemReal(elem, L"KVE_CALC_ELECTRICAL_CHAR", 54, p);
  GetElemReal(elem, L"KVE_CALC_ELECTRICAL_CHAR", 55, q);
  GetElemReal(elem, L"KVE_CALC_ELECTRICAL_CHAR", 56, s);
  // An element without a calculated power has no power factor to turn the nominal phasor by.
  nominal[0] = s != 0 ? uph * p / s : 0;
  nominal[1] = s != 0 ? uph * q / s : 0;
  nominal[2] = uph;

  char state[kLinkStateCount];
  GetElemNderLinkState(elem, state);
  const int powerCode = set == 1 ? 53 : 51, voltageCode = set == 1 ? 42 : 40;
  const bool threePhase = network == 0 || network == 1;
  const double turns[3] = {0, threePhase ? 120.0 : 180.0, threePhase ? 240.0 : 180.0};
  for (int i = 0; i < 3; ++i) {
    if (!state[i]) continue;
    double a = 0, b = 0;
    GetRealFromCurPolusRec(elem, kPhases[i], powerCode, a);
    GetRealFromCurPolusRec(elem, kPhases[i], powerCode + 1, b);
    if (a == 0 || b == 0) continue;
    Complex v;
    GetRealFromCurPolusRec(elem, kPhases[i], voltageCode, v.re);
    GetRealFromCurPolusRec(elem, kPhases[i], voltageCode + 1, v.im);
    const double modulus = std::hypot(v.re, v.im);
    if (modulus >= lowest[2]) continue;
    if (i > 0) v = RotateComplex(v, turns[i]);
    lowest[0] = v.re;
    lowest[1] = v.im;
    lowest[2] = modulus;
    deviation[0] = std::fabs(v.re) - std::fabs(nominal[0]);
    deviation[1] = std::fabs(v.im) - std::fabs(nominal[1]);
    deviation[2] = modulus - nominal[2];
  }
}
