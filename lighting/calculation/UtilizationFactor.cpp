#include "lighting/calculation/UtilizationFactor.h"

#include <cmath>
#include <numbers>

#include "catalogue/KVRecordset.h"
#include "catalogue/LumDataStruct.h"
#include "lighting/calculation/UtilizationSets.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr int kBlocks = 3;
constexpr int kBlockRows = 10;
// The method's own degree: results depend on it, so it is not 180/π.
constexpr double kDegree = 57.3;
constexpr double kReflTolerance = 0.001;

// Linear interpolation of a tabulated value over ascending abscissas: the first value at or below the
// first abscissa, the last at or above the last one, else between the neighbours around x.
template <class Value>
double Interpolate(const double* abscissas, int n, double x, Value value) {
  if (x <= abscissas[0]) return value(0);
  if (x >= abscissas[n - 1]) return value(n - 1);
  int j = 0;
  while (j < n - 1 && abscissas[j] <= x) ++j;
  const double lo = value(j - 1), hi = value(j);
  return lo + (hi - lo) / (abscissas[j] - abscissas[j - 1]) * (x - abscissas[j - 1]);
}

// The zone of a mid-angle: 0 for 0-10° and 170-180°, … 8 for 80-100°; -1 outside 0-180°.
int ZoneOf(double mid) {
  for (int j = 0; j < kZoneCount; ++j)
    if ((10.0 * j <= mid && mid < 10.0 * j + 10.0) || (170.0 - 10.0 * j <= mid && mid < 180.0 - 10.0 * j)) return j;
  return -1;
}

struct ZonalTable {
  double lambda[kBlocks] = {};
  double index[kBlockRows] = {};
  double z[kBlocks][kBlockRows][kZoneCount] = {};
};

const wchar_t kZonalTable[] = L"Помещения Зональные множители Джонса-Нейхарда";
const wchar_t kIndexTable[] = L"Помещения Индексы помещений";
const wchar_t kCoefTable[] = L"Помещения Коэффициенты использования световых потоков";

// The catalogue's open connection for a table's set, so that the three tables of a calculation do not each
// connect again; none (the set connects on its own) while it is not open.
CDatabase* Catalogue() { return g_db.IsOpen() ? &g_db : nullptr; }

void OpenTable(CRecordset& set, const wchar_t* table) {
  g_strSQL.Format(L"SELECT * FROM \"%s\"", table);
  set.Open(CRecordset::snapshot, g_strSQL);
}

void PrintShortTable(const wchar_t* table) {
  ncutPrintf(L"\nВ таблице \"%s\" недостаточно строк: коэффициент использования не рассчитан", table);
}

bool ReadZonalTable(ZonalTable& t) {
  CTab3_5Set set(Catalogue());
  OpenTable(set, kZonalTable);
  for (int b = 0; b < kBlocks; ++b) {
    for (int r = 0; r < kBlockRows; ++r, set.MoveNext()) {
      if (set.IsEOF()) return false;
      if (r == 0) t.lambda[b] = set.m_L_H;
      if (b == kBlocks - 1) t.index[r] = set.m_ROOM_IND;
      for (int k = 0; k < kZoneCount; ++k) t.z[b][r][k] = set.m_Z[k];
    }
  }
  return true;
}

bool ReadIndexColumns(double (&index)[kIndexColumns]) {
  CDop3_7Set set(Catalogue());
  OpenTable(set, kIndexTable);
  if (set.IsEOF()) return false;
  for (int k = 0; k < kIndexColumns; ++k) index[k] = set.m_IR[k];
  return true;
}

// The tabulated coefficients from ceiling, walls and the working surface to the working surface, each 0
// after its message when the table holds no row of these reflectances. False for an empty table.
bool ReadTabulatedCoefficients(const double (&index)[kIndexColumns], double i, double rs, double rw, double rc,
                               double (&coef)[3]) {
  static const wchar_t* const kDirects[3] = {L"CeilToSurf", L"WallToSurf", L"SurfToSurf"};
  static const wchar_t* const kWhat[3] = {L"потолка", L"стен", L"рабочей поверхности"};
  CTab3_7Set set(Catalogue());
  OpenTable(set, kCoefTable);
  if (set.IsEOF()) return false;
  for (int d = 0; d < 3; ++d) {
    coef[d] = 0.0;
    bool found = false;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
      if (set.m_Direct != kDirects[d] || std::fabs(set.m_SurfRefl - rs) >= kReflTolerance ||
          std::fabs(set.m_WallRefl - rw) >= kReflTolerance || std::fabs(set.m_CeilRefl - rc) >= kReflTolerance)
        continue;
      coef[d] = Interpolate(index, kIndexColumns, i, [&](int k) { return set.m_IR[k]; });
      found = true;
      break;
    }
    if (found) continue;
    CString text;
    text.Format(L"Для сочетания коэффициетов отражения: рабочая поверхность %.2f, стены %.2f,потолок %.2f не "
                L"существует данных таблиц для определения коэффициента использования %s",
                rs, rw, rc, kWhat[d]);
    ncutPrintf(L"\n%s", text.GetString());
  }
  return true;
}

}  // namespace

void GetIntensityTable(const LumDataStruct& lum, IntensityTable& table) {
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < kIntensityAngles; ++k) table[r][k] = lum.MainCurves[r][k];
}

int CalcUtilizationFactor(double P, double S, double La, double Lb, double H, double hc, double N,
                          const IntensityTable& table, int lampCount, double lampFlux, double /*referenceFlux*/,
                          double Kz, double rs, double rw, double rc, double& eta, double& surfFluxFinal,
                          double& wallFluxFinal, double& ceilFluxFinal, double& surfFluxKss, double& wallFlux,
                          double& ceilFlux, double& E, double& Ew, double& Ec) {
  E = Ew = Ec = 0.0;
  if (!(P > 0.0) || !(S > 0.0) || !(H > 0.0)) {
    ncutPrintf(L"\nПлощадь, периметр и расчётная высота зоны должны быть больше нуля: коэффициент использования "
               L"не рассчитан");
    return -1;
  }
  if (!(Kz > 0.0)) {
    ncutPrintf(L"\nКоэффициент запаса должен быть больше нуля: коэффициент использования не рассчитан");
    return -1;
  }
  ZonalTable zt;
  if (!ReadZonalTable(zt)) {
    PrintShortTable(kZonalTable);
    return -1;
  }
  const double lambda = ((La + Lb) / 2.0) / H;
  const double i = (S / (P / 2.0)) / H;
  // The multipliers at λ (between blocks) and then at i (between rows).
  double z[kZoneCount];
  for (int k = 0; k < kZoneCount; ++k) {
    auto atRow = [&](int r) { return Interpolate(zt.lambda, kBlocks, lambda, [&](int b) { return zt.z[b][r][k]; }); };
    z[k] = Interpolate(zt.index, kBlockRows, i, atRow);
  }
  // The flux split over the steps of the intensity table, per 1000 lm.
  double down = 0.0, Fs = 0.0, Fc = 0.0;
  for (int k = 1; k < kIntensityAngles && table[0][k - 1] < table[0][k]; ++k) {
    const double g0 = table[0][k - 1], g1 = table[0][k];
    const double I0 = (table[1][k - 1] + table[2][k - 1] + table[3][k - 1] + table[4][k - 1]) / 4.0;
    const double I1 = (table[1][k] + table[2][k] + table[3][k] + table[4][k]) / 4.0;
    const double dOmega = (std::cos(g0 / kDegree) - std::cos(g1 / kDegree)) * 2.0 * std::numbers::pi;
    const int zone = ZoneOf((g1 + g0) / 2.0);
    const double dPhi = (I1 + I0) / 2.0 * dOmega, share = zone < 0 ? 0.0 : z[zone];
    if (g1 > 90.0) {
      Fc += dPhi * share;
    } else {
      down += dPhi;
      Fs += dPhi * share;
    }
  }
  const double Fw = down - Fs;
  surfFluxKss = Fs;
  wallFlux = Fw;
  ceilFlux = Fc;

  double index[kIndexColumns];
  if (!ReadIndexColumns(index)) {
    PrintShortTable(kIndexTable);
    return -1;
  }
  double coef[3];
  if (!ReadTabulatedCoefficients(index, i, rs, rw, rc, coef)) {
    PrintShortTable(kCoefTable);
    return -1;
  }
  const double Ucs = coef[0], Uws = coef[1], Uss = coef[2];

  // Inter-reflection between working surface, walls and ceiling (the ceiling cavity folded into an
  // effective ceiling reflectance).
  const double f = S / (S + P * hc);
  const double rce = rc * f / (1.0 - rc * (1.0 - f));
  const double F = (std::sqrt(i * i + 1.0) - 1.0) / i;
  const double G = (1.0 - F) * i / 2.0;
  const double M = 1.0 / (1.0 - rw * (1.0 - 2.0 * G));
  if (M < 0.0) {
    ncutPrintf(L"\nКоэффициент многократных отражений стен отрицателен");
    return -1;
  }
  const double q = (1.0 - F) * (1.0 - F) * i / 2.0;
  const double D = 1.0 - (rw * M * q * (2.0 * rce * rs * F + rce + rs) + rce * rs * F * F);
  const double kss = (1.0 - M * rce * rw * q) / D;
  const double kws = M * rw * (1.0 - F) * i / 2.0 * (rce * F + 1.0) / D;
  const double kcs = rce * (F + M * rw * q) / D;
  const double ksc = rs * (F + M * rw * q) / D;
  const double kwc = M * rw * (1.0 - F) * i / 2.0 * (rs * F + 1.0) / D;
  const double kcc = (1.0 - M * rw * rs * q) / D;
  const double ksw = rs * M * (1.0 - F) * (rce * F + 1.0) / D;
  const double kww = M * (1.0 - rs * rce * F * F) / D;
  const double kcw = rce * M * (1.0 - F) * (rs * F + 1.0) / D;

  surfFluxFinal = Fs * kss + Fw * kws + Fc * kcs;
  ceilFluxFinal = Fs * ksc + Fw * kwc + Fc * kcc;
  wallFluxFinal = Fs * ksw + Fw * kww + Fc * kcw;
  eta = surfFluxFinal / 1000.0;
  const double lumFlux = lampCount * lampFlux;
  E = lumFlux * eta * N / (Kz * 1.1 * S);
  Ew = lumFlux * (wallFluxFinal / 1000.0) * N / (Kz * 1.1 * P * H);
  Ec = lumFlux * (ceilFluxFinal / 1000.0) * N / (Kz * 1.1 * S);
  surfFluxKss = Fs * kss;

  const double etaTab = (Fs * Uss + Fw * Uws + Fc * Ucs) / 1000.0;
  const double Et = lumFlux * etaTab * N / (Kz * 1.1 * S);
  ncutPrintf(L"\n dE==%f dA=%f dB=%f dC=%f dKi==%f", std::fabs(E - Et), std::fabs(kcs - Ucs), std::fabs(kws - Uws),
             std::fabs(kss - Uss), std::fabs(eta - etaTab));
  return 1;
}
