#include "calculations/loads/PolusValues.h"

#include <cmath>

#include "calculations/loads/Complex.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/LinkState.h"

namespace {

constexpr wchar_t kPhases[3] = {L'A', L'B', L'C'};

// Two values of the first input's record of a pole, the record found in the element's dictionary opened
// once and itself opened once, each read as GetRealFromPolusRec reads it.
struct FirstInputPole {
  const CRecordRead rec;
  FirstInputPole(const CExtDicRecs& recs, wchar_t pole) : rec(RecordOf(recs, pole)) {}
  bool GetReal(int code, double& value) const { return rec.GetReal(code, value); }
  static NcDbObjectId RecordOf(const CExtDicRecs& recs, wchar_t pole) {
    NcDbObjectId id;
    return recs.Find(PolusRecName(pole, 0, 1).GetString(), id) ? id : NcDbObjectId();
  }
};

// The same values from a set opened on the element.
struct FirstInputPoleInSet {
  CElemRecordSet& recs;
  wchar_t pole;
  bool GetReal(int code, double& value) const { return GetRealFromPolusRec(recs, pole, 0, 1, code, value); }
};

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

// open(pole) gives the first input's record of the pole.
template <class OpenPole>
void MaxPhasePower(OpenPole&& open, double* P, double* Q, double* S) {
  *S = 0;
  for (wchar_t pole : kPhases) {
    double p = 0, q = 0;
    const auto record = open(pole);
    if (!record.GetReal(51, p)) continue;
    record.GetReal(52, q);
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

void GetMaxPhasePower(const ads_name elem, double* P, double* Q, double* S) {
  const CExtDicRecs recs(IdFromEName(elem));
  MaxPhasePower([&](wchar_t pole) { return FirstInputPole(recs, pole); }, P, Q, S);
}
void GetMaxPhasePower(CElemRecordSet& recs, double* P, double* Q, double* S) {
  MaxPhasePower([&](wchar_t pole) { return FirstInputPoleInSet{recs, pole}; }, P, Q, S);
}

void GetMaxPhaseCurrent(const ads_name elem, double* re, double* im, double* max, int* count) {
  *re = *im = *max = 0;
  double modulus[3] = {0, 0, 0};
  const CExtDicRecs recs(IdFromEName(elem));
  for (int i = 0; i < 3; ++i) {
    double r = 0, x = 0;
    const FirstInputPole record(recs, kPhases[i]);
    if (!record.rec.GetReal(53, r)) continue;
    record.rec.GetReal(54, x);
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

namespace {

// What the normal and the starting calculation's values share: the phase voltage and network of the current
// end, the calculated powers, the link state, and the current pole records.
struct CalcElectricalReads {
  double uph = kUnsetValue;
  int network = 0;
  double p = 0, q = 0, s = 0;
  char state[kLinkStateCount];
  CCurPolusRecs poles;

  explicit CalcElectricalReads(const ads_name elem) : poles(IdFromEName(elem)) {
    double ull = 0;
    GetRealFromCurNetRec(elem, 42, uph);
    GetIntFromCurNetRec(elem, 60, network);
    if (network == 1 && IsUnset(uph)) {
      GetRealFromCurNetRec(elem, 41, ull);
      uph = ull / std::sqrt(3.0);
    } else if (network == 11 || network == 21) {
      uph /= 2;
    }
    {
      const CElemRecordRead calc(IdFromEName(elem), L"KVE_CALC_ELECTRICAL_CHAR");
      calc.GetReal(54, p);
      calc.GetReal(55, q);
      calc.GetReal(56, s);
    }
    GetElemNderLinkState(elem, state);
  }
};

void CalcElectricalValuesOf(const CalcElectricalReads& r, int set, double lowest[3], double nominal[3],
                            double deviation[3]) {
  lowest[0] = lowest[1] = 0;
  lowest[2] = 1e8;
  // An element without a calculated power has no power factor to turn the nominal phasor by.
  nominal[0] = r.s != 0 ? r.uph * r.p / r.s : 0;
  nominal[1] = r.s != 0 ? r.uph * r.q / r.s : 0;
  nominal[2] = r.uph;

  const int powerCode = set == 1 ? 53 : 51, voltageCode = set == 1 ? 42 : 40;
  const bool threePhase = r.network == 0 || r.network == 1;
  const double turns[3] = {0, threePhase ? 120.0 : 180.0, threePhase ? 240.0 : 180.0};
  // Each pole's current record opened once for its powers and voltage.
  const int codes[4] = {powerCode, powerCode + 1, voltageCode, voltageCode + 1};
  for (int i = 0; i < 3; ++i) {
    if (!r.state[i]) continue;
    double values[4] = {0, 0, 0, 0};
    bool found[4];
    r.poles.GetReals(kPhases[i], codes, values, found);
    const double a = values[0], b = values[1];
    if (a == 0 || b == 0) continue;
    Complex v = MakeComplex(values[2], values[3]);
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

}  // namespace

void GetCalcElectricalValues(const ads_name elem, int set, int, double lowest[3], double nominal[3],
                             double deviation[3]) {
  CalcElectricalValuesOf(CalcElectricalReads(elem), set, lowest, nominal, deviation);
}

void GetCalcElectricalValuesOfBoth(const ads_name elem, double lowest[2][3], double nominal[2][3],
                                   double deviation[2][3]) {
  const CalcElectricalReads reads(elem);
  for (int set = 0; set < 2; ++set) CalcElectricalValuesOf(reads, set, lowest[set], nominal[set], deviation[set]);
}
