#include "elements/receivers/ReceiverCurrents.h"

#include <algorithm>
#include <cmath>

namespace {

bool ModeIn(int mode, std::initializer_list<int> modes) { return std::find(modes.begin(), modes.end(), mode) != modes.end(); }

}  // namespace

double SupplyCurrent(double s, const ElemSupply& supply, double voltsPerUnit) {
  const int phases = supply.PhaseCount();
  const int mode = supply.NetMode;
  const double u = supply.UnomPhase / voltsPerUnit, u0 = supply.Unom1 / voltsPerUnit;
  if (phases == 3 && u > 0) return s / (std::sqrt(3.0) * u);
  if (phases == 2 && u > 0 && ModeIn(mode, {0, 1, 11, 13, 21, 23})) return s / u;
  if (phases == 1 && u0 > 0 && ModeIn(mode, {0, 12, 13, 22, 23})) return s / u0;
  return 0.0;
}

double ShownNominalCurrent(double shownS, int unit, double demand, double efficiency, const ElemSupply& supply) {
  if (efficiency == 0.0) return 0.0;
  return SupplyCurrent(shownS * demand * (unit == 1 ? 1000.0 : 1.0) / (efficiency / 100.0), supply, 1.0);
}

ReceiverLoads CalcReceiverLoads(double s, double cosFi, double demand, double efficiency, const ElemSupply& supply) {
  ReceiverLoads l;
  const double sinFi = std::sin(std::acos(std::clamp(cosFi, -1.0, 1.0)));
  l.nominalS = s;
  l.nominalP = s * cosFi;
  l.nominalQ = cosFi == 0.0 ? s : s * sinFi;
  const double factor = efficiency != 0.0 ? demand / efficiency * 100.0 : 0.0;
  l.calcS = s * factor;
  l.calcP = s * cosFi * factor;
  l.calcQ = s * sinFi * factor;
  l.current = SupplyCurrent(l.calcS, supply, 1000.0);
  l.activeCurrent = l.current * cosFi;
  l.reactiveCurrent = l.current * sinFi;
  return l;
}
