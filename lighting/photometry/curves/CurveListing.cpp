#include "lighting/photometry/curves/CurveListing.h"

#include <cmath>

#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "lighting/photometry/curves/CurvesDataSet.h"
#include "platform/nrx/NcEdOutput.h"

void CurveZoneFluxes(const double intensities[37], double& down, double& up) {
  constexpr double kTwoPi = 6.283185307179586, kDegrees = 57.3;
  auto zones = [&](int first) {
    double sum = 0.0;
    for (int theta = first; theta < first + 90; theta += 10) {
      // An empty cell of the table reads as the unset value: no intensity there.
      const double i = IsSet(intensities[theta / 5]) ? intensities[theta / 5] : 0.0;
      sum += i * kTwoPi * (std::cos((theta - 5) / kDegrees) - std::cos((theta + 5) / kDegrees));
    }
    return sum;
  };
  down = zones(5);
  up = zones(95);
}

void ListCurveFluxes() {
  // The curve table stands beside the luminaire rows that name its curves.
  CDatabaseEx db;
  if (!OpenCatalogDatabase(L"Receivers.mdb", &db)) return;
  CCurvesDataSet set(&db);
  g_strSQL = L"SELECT * FROM [Светильники Кривые силы света]";
  try {
    if (!set.Open()) return;
    for (; !set.IsEOF(); set.MoveNext()) {
      double down = 0.0, up = 0.0;
      CurveZoneFluxes(set.m_Z, down, up);
      ncutPrintf(L"\n%30s Фн=%5.1f, Фв=%3.1f", set.m_CurveName.GetString(), down, up);
    }
    set.Close();
  } catch (CDBException* e) {
    ncutPrintf(L"\nОшибка при открытии таблицы \"Светильники Кривые силы света\": %s", e->m_strError.GetString());
    e->Delete();
  }
}
