#include "elements/supply/WindingImpedances.h"

#include <algorithm>
#include <cmath>

#include "drawingdata/UnsetValue.h"

namespace {

constexpr double kNoImpedance = 1e-10;

// A winding pair's resistance from its short-circuit losses (kW) and its impedance from its short-circuit
// voltage (%), referred to the winding of voltage u and power s (kVA); the reactance of impedance z and
// resistance r.
double WindingR(double losses, double u, double s) {
  const double va = s * 1000.0;
  return losses * u * u / (va * va) * 1000.0;
}
double WindingZ(double ushort, double u, double s) { return ushort / 100.0 * u * u / (s * 1000.0) * 1000.0; }
double WindingX(double z, double r) { return std::sqrt(std::max(0.0, z * z - r * r)); }

// The pair's resistance and reactance referred to the winding of voltage u and power s; false (nothing
// changed) when a datum is missing.
bool PairImpedance(double losses, double ushort, double u, double s, double& r, double& x) {
  if (!IsSet(losses) || !IsSet(ushort) || !IsSet(u) || !IsSet(s) || s <= 0.0) return false;
  r = WindingR(losses, u, s);
  x = WindingX(WindingZ(ushort, u, s), r);
  return true;
}

}  // namespace

void CalcWindingImpedances(CTransformatorDopCatalogdata& t, double snomH) {
  if (t.WireCnt == 3) {
    double r = 0, x = 0;
    if (PairImpedance(t.DPshortHL, t.UshortHL, t.UnomL1, t.SnomL1, r, x)) {
      t.R1L = r;
      t.X1L = x;
      // The medium winding takes the high-to-medium losses when the row has them, and the impedance of the
      // high-to-low pair.
      const double losses = IsSet(t.DPshortHM) ? t.DPshortHM : t.DPshortHL;
      if (IsSet(losses) && IsSet(t.UnomM) && IsSet(t.SnomM) && t.SnomM > 0.0) {
        t.R1M = WindingR(losses, t.UnomM, t.SnomM);
        t.X1M = WindingX(WindingZ(t.UshortHL, t.UnomL1, t.SnomL1), t.R1M);
      }
    }
  } else {
    double r = 0, x = 0;
    if (PairImpedance(t.DPshortHL, t.UshortHL, t.UnomL1, snomH, r, x)) {
      t.R1L = r;
      t.X1L = x;
    }
  }
  if (t.SplitWire) {
    double r = 0, x = 0;
    // The halves' reactances come from the short-circuit voltage to one half, whole (no resistance taken off).
    auto half = [&](double u, double s, double& rHalf, double& xHalf) {
      if (!PairImpedance(t.DPshortHL, t.UshortHLn, u, s, r, x)) return;
      rHalf = r;
      xHalf = WindingZ(t.UshortHLn, u, s);
    };
    half(t.UnomL1, t.SnomL1, t.R1L1, t.X1L1);
    half(t.UnomL2, t.SnomL2, t.R1L2, t.X1L2);
  }
  if (t.WireCnt == 3) {
    if (t.Scheme.Find(L"D/Yн/") >= 0) {
      if (t.R0M == kNoImpedance) t.R0M = t.R1M;
      if (t.X0M == kNoImpedance) t.X0M = t.X1M;
    }
  } else if (t.Scheme.Find(L"D/Yн") >= 0) {
    if (t.R0L == kNoImpedance) t.R0L = t.R1L;
    if (t.X0L == kNoImpedance) t.X0L = t.X1L;
  }
}
