#include "calculations/loads/ConductorShortTemp.h"

#include <cmath>

namespace {

struct ConductorConstants {
  const wchar_t* material;
  double beta;   // °C
  double rho20;  // Ω·m
  double c;      // J/(K·m³)
};

// Copper and aluminium as the adiabatic heating of conductors takes them (annealed copper 1.7241e-8 Ω·m and
// aluminium 2.8264e-8 Ω·m at 20 °C): K 226 and 148, so that k·S/√t of a PVC-insulated conductor ends at its
// 160 °C limit. The alloy keeps its own resistivity.
constexpr ConductorConstants kConstants[] = {
    {L"Медь", 234.5, 1.7241e-8, 3.45e6},
    {L"Алюминий", 228.0, 2.8264e-8, 2.5e6},
    {L"Алюминиевый сплав АД31", 228.0, 3.05e-8, 2.5e6},
};

const ConductorConstants* FindConstants(const CString& material) {
  for (const auto& m : kConstants)
    if (material == m.material) return &m;
  return nullptr;
}

double KOf(const ConductorConstants& m) { return std::sqrt(m.c * (m.beta + 20.0) * 1e-12 / m.rho20); }

}  // namespace

bool GetConductorShortK(const CString& material, double& k) {
  const ConductorConstants* m = FindConstants(material);
  if (!m) return false;
  k = KOf(*m);
  return true;
}

double CalcConductorShortTemp(const CString& material, double startTemp, double section, double current,
                              double time) {
  const ConductorConstants* m = FindConstants(material);
  if (!m || !(section > 0.0)) return kConductorTempUnset;
  const double k = KOf(*m);
  const double t = (startTemp + m->beta) * std::exp(current * current * time / (k * k * section * section)) - m->beta;
  return std::isfinite(t) ? t : kConductorTempUnset;
}
