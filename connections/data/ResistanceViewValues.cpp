// The values the resistance view shows of a connection, and the temperature factor of its conductors.
#include "connections/data/ResistanceViewValues.h"

#include <algorithm>
#include <iterator>

double ConductorTemperatureFactor(const CString& material, double temperature) {
  if (material == L"Медь") return 1.0 + 0.004 * (temperature - 20.0);
  if (material == L"Алюминий") return 1.0 + 0.0039 * (temperature - 20.0);
  return 1.0;
}

void FillResistanceView(const CConnectionElemData& d, int n, double k, double values[28]) {
  const double m = n > 0 ? 1.0 / n : 1.0;
  const double* z = d.CalculatedImpedances;
  const double v[28] = {d.RC20 * m * k,
                        d.RC20_1 * m * k,
                        d.RC20_2 * m * k,
                        d.R0 * m * k,
                        d.CSchemeElemCatalogData::R * m * k,
                        d.X0 * m,
                        d.CSchemeElemCatalogData::X * m,
                        d.CConnectionDopCatalogData::X50 * m,
                        z[6] * m,  // the loop with the separate conductor
                        z[7] * m,
                        z[8] * m,
                        z[0] * m,
                        z[1] * m,
                        z[2] * m,
                        d.LoopX * m,
                        d.LoopX1 * m,
                        d.LoopX2 * m,
                        d.LoopZ * m,
                        d.LoopZ1 * m,
                        d.LoopZ2 * m,
                        z[4] * m,
                        d.LoopScreenX * m,
                        d.LoopScreenZ * m,
                        z[3] * m,
                        d.LoopCoverX * m,
                        d.LoopCoverZ * m,
                        d.CoverRC20 * m * k,
                        d.ScreenRC20 * m * k};
  std::copy(std::begin(v), std::end(v), values);
}
