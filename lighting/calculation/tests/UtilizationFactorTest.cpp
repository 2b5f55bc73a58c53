// The utilisation-factor method against hand calculations of its formulas: the zonal split with the
// method's own degree, the interpolation of the multipliers in λ and in the room index, the hemispheres and
// an intensity table that stops rising, the tabulated check with its tolerance, messages and diagnostic
// line, a negative wall coefficient, and the zones and tables the calculation refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "catalogue/tests/CatalogueFixture.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr double kDeg = 57.3;
const double kTwoPi = 2.0 * std::numbers::pi;
const double kLambdas[3] = {0.5, 1.0, 1.5};
const double kIndices[10] = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};

// The flux of a step of constant intensity I between two angles, by the method's degree.
double StepFlux(double I, double g0, double g1) { return I * (std::cos(g0 / kDeg) - std::cos(g1 / kDeg)) * kTwoPi; }

struct Outputs {
  int result = 0;
  double eta = 99, surfFinal = 99, wallFinal = 99, ceilFinal = 99, surfKss = 99, wall = 99, ceil = 99;
  double E = 99, Ew = 99, Ec = 99;
};

// A square room of side 2i at height 1 (so its index is i), no ceiling cavity.
struct Room {
  double i = 1.0, La = 0.0, Lb = 0.0;
  double N = 2, lampFlux = 1000.0, Kz = 1.0;
  double rs = 0.0, rw = 0.0, rc = 0.0;
};

class UtilizationFactor : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_old = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_old);
    CatalogueTest::TearDown();
  }
  static void Exec(const CString& sql) { g_db.ExecuteSQL(sql); }
  // The multiplier table rebuilt: zone j of the row of ratio λ and index R gets zone(j, λ, R).
  static void SetZonal(const std::function<double(int, double, double)>& zone, int rows = 30) {
    Exec(L"DELETE FROM \"Помещения Зональные множители Джонса-Нейхарда\"");
    for (int n = 0; n < rows; ++n) {
      const double L = kLambdas[n / 10], R = kIndices[n % 10];
      CString sql;
      sql.Format(L"INSERT INTO \"Помещения Зональные множители Джонса-Нейхарда\" VALUES (%.17g, %.17g", L, R);
      for (int j = 0; j < 9; ++j) sql.AppendFormat(L", %.17g", zone(j, L, R));
      Exec(sql + L")");
    }
  }
  static void SetTable(IntensityTable& t, std::initializer_list<std::pair<float, float>> rows) {
    for (auto& r : t)
      for (float& v : r) v = 0.0f;
    int k = 0;
    for (const auto& [g, I] : rows) {
      t[0][k] = g;
      for (int c = 1; c < 5; ++c) t[c][k] = I;
      ++k;
    }
  }
  Outputs Calc(const Room& r, const IntensityTable& t) {
    Outputs o;
    const double a = 2.0 * r.i;
    o.result = CalcUtilizationFactor(4 * a, a * a, r.La, r.Lb, 1.0, 0.0, r.N, t, 1, r.lampFlux, 1000.0, r.Kz, r.rs,
                                     r.rw, r.rc, o.eta, o.surfFinal, o.wallFinal, o.ceilFinal, o.surfKss, o.wall,
                                     o.ceil, o.E, o.Ew, o.Ec);
    return o;
  }

  std::wstring printed;
  IntensityTable table{};

 private:
  NcEdTextSink m_old;
};

// Reflectances 0 and multipliers 1: the working surface gets the lower hemisphere, the ceiling the upper,
// the walls nothing; a factor of 180/π instead of 57.3 would move E by 0.008 lx.
TEST_F(UtilizationFactor, NoReflectionAndFullMultipliersByHand) {
  SetZonal([](int, double, double) { return 1.0; });
  SetTable(table, {{0, 100}, {90, 100}, {180, 100}});
  const Room room{.i = 2.0};
  const Outputs o = Calc(room, table);
  ASSERT_EQ(o.result, 1);
  const double down = StepFlux(100, 0, 90), up = StepFlux(100, 90, 180);
  EXPECT_NEAR(o.eta, down / 1000, 1e-12);
  EXPECT_NEAR(o.surfFinal, down, 1e-9);
  EXPECT_NEAR(o.wallFinal, 0.0, 1e-9);
  EXPECT_NEAR(o.ceilFinal, up, 1e-9);
  EXPECT_NEAR(o.surfKss, down, 1e-9);
  EXPECT_NEAR(o.wall, 0.0, 1e-9);
  EXPECT_NEAR(o.ceil, up, 1e-9);
  const double E = 1000 * (down / 1000) * 2 / (1.1 * 16);
  EXPECT_NEAR(o.E, E, 1e-9);
  EXPECT_NEAR(o.Ew, 0.0, 1e-9);
  EXPECT_NEAR(o.Ec, 1000 * (up / 1000) * 2 / (1.1 * 16), 1e-9);
  EXPECT_GT(std::fabs(o.E - 1000 * 0.1 * std::numbers::pi * 2 / (1.1 * 16)), 5e-3);
}

// Zone 0 only, its multiplier λ² + R² of its row: on a tabulated value the row or block itself, between
// values the straight line between the neighbours (a wrong pair of neighbours gives another number).
TEST_F(UtilizationFactor, MultipliersInterpolatedInLambdaAndRoomIndex) {
  SetZonal([](int j, double L, double R) { return j == 0 ? L * L + R * R : 0.0; });
  SetTable(table, {{0, 100}, {5, 100}});
  const struct {
    const char* what;
    double La, Lb, i, z0;
  } cases[] = {
      {"no layout: first block", 0, 0, 1.0, 0.25 + 1.0},
      {"λ on a block", 1, 1, 1.0, 1.0 + 1.0},
      {"λ between blocks, mean of La and Lb", 0.5, 1.0, 1.0, 0.625 + 1.0},
      {"λ past the last block", 2, 2, 1.0, 2.25 + 1.0},
      {"i between rows", 1, 1, 0.9, 1.0 + 0.82},
      {"i below the first row", 1, 1, 0.5, 1.0 + 0.36},
      {"i past the last row", 1, 1, 6.0, 1.0 + 25.0},
      {"both between", 1.25, 1.25, 2.25, 1.625 + 5.125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outputs o = Calc({.i = c.i, .La = c.La, .Lb = c.Lb}, table);
    ASSERT_EQ(o.result, 1);
    const double direct = StepFlux(100, 0, 5);
    EXPECT_NEAR(o.surfKss, direct * c.z0, 1e-9);
    EXPECT_NEAR(o.wall, direct * (1 - c.z0), 1e-9);
    EXPECT_NEAR(o.eta, direct * c.z0 / 1000, 1e-12);
  }
}

// Zone j's multiplier (j + 1) / 10: the steps fall into their zones and hemispheres, and the table ends
// where its angles stop rising.
TEST_F(UtilizationFactor, StepsFallIntoTheirZonesAndHemispheres) {
  SetZonal([](int j, double, double) { return (j + 1) / 10.0; });
  const struct {
    const char* what;
    std::initializer_list<std::pair<float, float>> rows;
    double surf, wall, ceil;
  } cases[] = {
      {"either side of 90°", {{0, 0}, {89.5f, 0}, {90, 100}, {90.5f, 0}},
       StepFlux(50, 89.5, 90) * 0.9, StepFlux(50, 89.5, 90) * 0.1, StepFlux(50, 90, 90.5) * 0.9},
      {"angles stop rising", {{0, 100}, {30, 100}, {60, 100}, {60, 100}, {90, 100}},
       StepFlux(100, 0, 30) * 0.2 + StepFlux(100, 30, 60) * 0.5,
       StepFlux(100, 0, 60) - StepFlux(100, 0, 30) * 0.2 - StepFlux(100, 30, 60) * 0.5, 0.0},
      {"170-180° is zone 0", {{0, 0}, {90, 0}, {170, 0}, {180, 100}}, 0.0, 0.0, StepFlux(50, 170, 180) * 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetTable(table, c.rows);
    const Outputs o = Calc({}, table);
    ASSERT_EQ(o.result, 1);
    EXPECT_NEAR(o.surfKss, c.surf, 1e-9);
    EXPECT_NEAR(o.wall, c.wall, 1e-9);
    EXPECT_NEAR(o.ceil, c.ceil, 1e-9);
  }
}

// Inter-reflections with the three reflectances apart (surface 0.2, walls 0.5, ceiling 0.7, no cavity) in a
// room of index 1.5 (3 x 3 m, perimeter 12 m, height 1 m), multipliers 0.6, 100 cd over the whole sphere.
// Worked out step by step: Fs 376.947501, Fw 251.298334, Fc 377.034726 lm; F = (√(i² + 1) − 1)/i = 0.535184,
// G 0.348612, M 1.178395, q 0.162041, D 0.859668; kss 1.085499, kws 0.328442, kcs 0.513524, ksc 0.146721,
// kwc 0.264506, kcc 1.141029, ksw 0.175169, kww 1.315790, kcw 0.493744. Surface 685.329520, ceiling
// 551.983404, walls 582.843847 lm; E = 2 · 0.685330 · 1000 / (1.1 · 9) = 138.450408 lx, the walls' over their
// area 12 · 1 m²: 88.309674 lx, the ceiling's 111.511799 lx.
TEST_F(UtilizationFactor, InterReflectionsBetweenThreeDifferentReflectances) {
  SetZonal([](int, double, double) { return 0.6; });
  SetTable(table, {{0, 100}, {90, 100}, {180, 100}});
  const Outputs o = Calc({.i = 1.5, .rs = 0.2, .rw = 0.5, .rc = 0.7}, table);
  ASSERT_EQ(o.result, 1);
  EXPECT_NEAR(o.surfFinal, 685.329520, 1e-5);
  EXPECT_NEAR(o.ceilFinal, 551.983404, 1e-5);
  EXPECT_NEAR(o.wallFinal, 582.843847, 1e-5);
  EXPECT_NEAR(o.eta, 0.685330, 1e-6);
  EXPECT_NEAR(o.E, 138.450408, 1e-5);
  EXPECT_NEAR(o.Ew, 88.309674, 1e-5);
  EXPECT_NEAR(o.Ec, 111.511799, 1e-5);
}

// The tabulated coefficients of a combination of constant rows: the diagnostic line shows their
// differences from the computed ones.
TEST_F(UtilizationFactor, DiagnosticLineComparesTheTabulatedCoefficients) {
  SetZonal([](int, double, double) { return 1.0; });
  SetTable(table, {{0, 100}, {90, 100}, {180, 100}});
  for (const auto& [direct, value] : {std::pair{L"CeilToSurf", 0.1}, {L"WallToSurf", 0.2}, {L"SurfToSurf", 0.3}}) {
    CString sql;
    sql.Format(L"INSERT INTO \"Помещения Коэффициенты использования световых потоков\" VALUES ('%s', 0, 0, 0",
               direct);
    for (int k = 0; k < 17; ++k) sql.AppendFormat(L", %g", value);
    Exec(sql + L")");
  }
  const Outputs o = Calc({.i = 2.0}, table);
  ASSERT_EQ(o.result, 1);
  const double down = StepFlux(100, 0, 90), up = StepFlux(100, 90, 180);
  const double etaTab = (down * 0.3 + up * 0.1) / 1000, Et = 1000 * etaTab * 2 / (1.1 * 16);
  CString line;
  line.Format(L"\n dE==%f dA=%f dB=%f dC=%f dKi==%f", std::fabs(o.E - Et), 0.1, 0.2, 0.7,
              std::fabs(o.eta - etaTab));
  EXPECT_EQ(printed, std::wstring(line.GetString()));
}

// Rows holding 0.7005/0.4995/0.3 match the reflectances 0.7/0.5/0.3; rows holding 0.701 do not, and then
// the three messages come while the results stay what they were.
TEST_F(UtilizationFactor, ReflectanceToleranceAndMissingCombinations) {
  SetTable(table, {{0, 200}, {45, 150}, {90, 50}, {135, 20}, {180, 0}});
  Exec(L"UPDATE \"Помещения Коэффициенты использования световых потоков\" SET CeilRefl=0.7005, WallRefl=0.4995 "
       L"WHERE CeilRefl=0.7 AND WallRefl=0.5 AND SurfRefl=0.3");
  const Room room{.i = 1.5, .La = 2, .Lb = 2, .N = 6, .lampFlux = 3000, .Kz = 1.4, .rs = 0.3, .rw = 0.5, .rc = 0.7};
  const Outputs found = Calc(room, table);
  ASSERT_EQ(found.result, 1);
  EXPECT_EQ(printed.find(L"Для сочетания"), std::wstring::npos) << KvToUtf8(printed.c_str());
  EXPECT_GT(found.E, 0.0);

  Exec(L"UPDATE \"Помещения Коэффициенты использования световых потоков\" SET CeilRefl=0.701 "
       L"WHERE CeilRefl=0.7005");
  printed.clear();
  const Outputs missing = Calc(room, table);
  ASSERT_EQ(missing.result, 1);
  for (const wchar_t* what : {L"потолка", L"стен", L"рабочей поверхности"}) {
    CString text;
    text.Format(L"\nДля сочетания коэффициетов отражения: рабочая поверхность 0.30, стены 0.50,потолок 0.70 не "
                L"существует данных таблиц для определения коэффициента использования %s",
                what);
    EXPECT_NE(printed.find(text.GetString()), std::wstring::npos) << KvToUtf8(printed.c_str());
  }
  EXPECT_DOUBLE_EQ(missing.E, found.E);
  EXPECT_DOUBLE_EQ(missing.Ew, found.Ew);
  EXPECT_DOUBLE_EQ(missing.Ec, found.Ec);
}

TEST_F(UtilizationFactor, NegativeWallCoefficientStopsAfterTheZonalSplit) {
  SetZonal([](int, double, double) { return 0.5; });
  SetTable(table, {{0, 100}, {90, 100}, {180, 100}});
  const Outputs o = Calc({.rs = 0.3, .rw = 3.0, .rc = 0.7}, table);
  EXPECT_EQ(o.result, -1);
  EXPECT_NE(printed.find(L"\nКоэффициент многократных отражений стен отрицателен"), std::wstring::npos);
  for (double v : {o.eta, o.surfFinal, o.wallFinal, o.ceilFinal}) EXPECT_EQ(v, 99.0);
  for (double v : {o.E, o.Ew, o.Ec}) EXPECT_EQ(v, 0.0);
  const double down = StepFlux(100, 0, 90);
  EXPECT_NEAR(o.surfKss, down * 0.5, 1e-9);
  EXPECT_NEAR(o.wall, down * 0.5, 1e-9);
  EXPECT_NEAR(o.ceil, StepFlux(100, 90, 180) * 0.5, 1e-9);
}

// Zones with nothing to divide by and tables without their rows end with -1 and a message; no
// illuminance comes out of them. Each case cuts a table read before those the earlier cases cut.
TEST_F(UtilizationFactor, RefusedZonesAndShortTables) {
  SetTable(table, {{0, 100}, {90, 100}});
  const struct {
    const char* what;
    double P, S, H, Kz;
    const wchar_t* sql;
    const wchar_t* message;
  } cases[] = {
      {"no area", 8, 0, 1, 1, nullptr, L"Площадь, периметр и расчётная высота зоны должны быть больше нуля"},
      {"no perimeter", 0, 4, 1, 1, nullptr, L"Площадь, периметр и расчётная высота зоны должны быть больше нуля"},
      {"no height", 8, 4, 0, 1, nullptr, L"Площадь, периметр и расчётная высота зоны должны быть больше нуля"},
      {"no maintenance factor", 8, 4, 1, 0, nullptr, L"Коэффициент запаса должен быть больше нуля"},
      {"no coefficient row", 8, 4, 1, 1, L"DELETE FROM \"Помещения Коэффициенты использования световых потоков\"",
       L"В таблице \"Помещения Коэффициенты использования световых потоков\" недостаточно строк"},
      {"no index row", 8, 4, 1, 1, L"DELETE FROM \"Помещения Индексы помещений\"",
       L"В таблице \"Помещения Индексы помещений\" недостаточно строк"},
      {"29 multiplier rows", 8, 4, 1, 1,
       L"DELETE FROM \"Помещения Зональные множители Джонса-Нейхарда\" WHERE rowid = (SELECT max(rowid) FROM "
       L"\"Помещения Зональные множители Джонса-Нейхарда\")",
       L"В таблице \"Помещения Зональные множители Джонса-Нейхарда\" недостаточно строк"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.sql) Exec(c.sql);
    printed.clear();
    Outputs o;
    o.result = CalcUtilizationFactor(c.P, c.S, 1, 1, c.H, 0, 2, table, 1, 1000, 1000, c.Kz, 0.3, 0.5, 0.7, o.eta,
                                     o.surfFinal, o.wallFinal, o.ceilFinal, o.surfKss, o.wall, o.ceil, o.E, o.Ew,
                                     o.Ec);
    EXPECT_EQ(o.result, -1);
    EXPECT_NE(printed.find(c.message), std::wstring::npos) << KvToUtf8(printed.c_str());
    for (double v : {o.E, o.Ew, o.Ec}) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(o.eta, 99.0);
  }
}

TEST_F(UtilizationFactor, DatabaseErrorReachesTheCaller) {
  SetTable(table, {{0, 100}, {90, 100}});
  Exec(L"DROP TABLE \"Помещения Индексы помещений\"");
  try {
    Calc({}, table);
    ADD_FAILURE() << "no exception";
  } catch (CDBException* e) {
    e->Delete();
  }
}

}  // namespace
