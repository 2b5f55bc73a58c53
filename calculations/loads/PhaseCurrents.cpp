#include "calculations/loads/PhaseCurrents.h"

#include <algorithm>
#include <cmath>

#include "calculations/loads/Complex.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/LinkState.h"

namespace {

bool IsTwoWire(int mode) { return mode == 11 || mode == 13 || mode == 21 || mode == 23; }
bool IsThreePhase(int mode) { return mode == 0 || mode == 1; }

// A network record without a voltage gives no currents: the element is named, so the user can give it one.
bool VoltageGiven(const ads_name elem, double divisor) {
  if (divisor > 0) return true;
  CString designation;
  GetElemString(elem, L"KVE_DRAW", 2, designation);
  ncutPrintf(L"\nУ элемента %s в записи сети не задано напряжение: его токи не рассчитаны", designation.GetString());
  return false;
}

}  // namespace

void SplitTwoPhaseLoad(const ads_name elem, int k, double* P, double* Q) {
  double s = 0, cosPhi = 1;
  GetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 39, s);
  GetElemReal(elem, L"KVE_ELECTRICAL_CHAR", 42, cosPhi);
  int mode = 0;
  GetIntFromCurNetRec(elem, 60, mode);
  const bool has[3] = {IsPolusExist(elem, 'A'), IsPolusExist(elem, 'B'), IsPolusExist(elem, 'C')};
  const int n = has[0] + has[1] + has[2];
  const double p = s * cosPhi, phi = std::acos(cosPhi);
  if (n == 1) {
    *P = p;
    *Q = p * std::tan(phi);
  } else if (n == 3) {
    *P = p / 3;
    *Q = p * std::tan(phi) / 3;
  } else if (n == 2 && IsTwoWire(mode)) {
    *P = s * cosPhi / 2;
    *Q = s * std::sin(phi) / 2;
  } else if (n == 2 && IsThreePhase(mode)) {
    // The pair in the order A-B, B-C, C-A: its constant and the turn of each of its two phases.
    struct Pair {
      int first, second;
      Complex d;
      double firstTurn, secondTurn;
    };
    static const Pair pairs[] = {{0, 1, {1.5, 0.8660254}, 0, 4.1887902047863905},
                                 {1, 2, {0, -1.7321}, 4.1887902047863905, 2.0943951023931953},
                                 {2, 0, {-1.5, 0.8660254}, 2.0943951023931953, 0}};
    for (const Pair& pair : pairs) {
      if (!has[pair.first] || !has[pair.second]) continue;
      if (k != pair.first && k != pair.second) return;
      const Complex z = cosPhi * MakeComplex(cosPhi, std::sin(phi));
      const Complex w = pair.d / z;
      const double psi = k == pair.first ? pair.firstTurn - GetComplexAngle(w)
                                         : pair.secondTurn - GetComplexAngle(-1 * w);
      const double share = p / 3 * std::hypot(w.re, w.im);
      *P = share * std::cos(psi);
      *Q = share * std::sin(psi);
      return;
    }
  }
}

void CalcPhaseCurrents(const ads_name elem, double powers[12], double currents[12]) {
  char state[kLinkStateCount];
  GetElemLinkState(elem, state);
  CalcPhaseCurrents(elem, state, powers, currents);
}

CurNetValues ReadCurNetValues(const ads_name elem) {
  CurNetValues v;
  GetRealFromCurNetRec(elem, 41, v.uline);
  GetRealFromCurNetRec(elem, 42, v.uphase);
  GetIntFromCurNetRec(elem, 60, v.mode);
  return v;
}

CurNetValues ReadCurNetValues(const CExtDicRecs& recs, const int number[2], const bool has[2]) {
  CurNetValues v;
  CString name;
  for (int side = 0; side < 2; ++side) {
    if (!has[side]) continue;
    GetNetRecName(name, side, number[side]);
    NcDbObjectId id;
    if (!recs.Find(name.GetString(), id)) continue;
    const CRecordRead net(id);
    if (!net.IsOpen()) continue;
    net.GetReal(41, v.uline);
    net.GetReal(42, v.uphase);
    net.GetInt(60, v.mode);
    break;
  }
  return v;
}

void CalcPhaseCurrents(const ads_name elem, const char phases[3], double powers[12], double currents[12]) {
  CalcPhaseCurrents(elem, ReadCurNetValues(elem), phases, powers, currents);
}

void CalcPhaseCurrents(const ads_name elem, const CurNetValues& net, const char phases[3], double powers[12],
                       double currents[12]) {
  const double uline = net.uline;
  const int mode = net.mode;
  double uphase = net.uphase;
  if (IsThreePhase(mode)) uphase = uline / std::sqrt(3.0);
  const char* state = phases;
  const int n = (state[0] ? 1 : 0) + (state[1] ? 1 : 0) + (state[2] ? 1 : 0);
  for (int t = 0; t < 4; ++t) powers[3 * t] = std::hypot(powers[3 * t + 1], powers[3 * t + 2]);

  double totalDivisor = 0, phaseDivisor = 0;
  if (n == 3) {
    totalDivisor = std::sqrt(3.0) * uline, phaseDivisor = uphase;
  } else if (n == 2 && IsThreePhase(mode)) {
    totalDivisor = uline * 2 / std::sqrt(3.0), phaseDivisor = 2 * uline;
  } else if (n == 2 && (mode == 11 || mode == 21)) {
    totalDivisor = uphase, phaseDivisor = uphase / 2;
  } else if (n == 2 && (mode == 13 || mode == 23)) {
    totalDivisor = uline, phaseDivisor = uphase;
  } else if (n == 1) {
    // The element's own phase carries its currents.
    const int phase = state[0] ? 1 : state[1] ? 2 : 3;
    if (!VoltageGiven(elem, uphase)) return;
    for (int i = 0; i < 3; ++i) currents[i] = currents[3 * phase + i] = powers[i] / uphase;
    return;
  } else {
    return;
  }
  if (!VoltageGiven(elem, std::min(totalDivisor, phaseDivisor))) return;
  for (int i = 0; i < 3; ++i) currents[i] = powers[i] / totalDivisor;
  for (int i = 3; i < 12; ++i) currents[i] = powers[i] / phaseDivisor;
}
