// The flux listing of the curve table: the zone sums of each hemisphere, against the flux worked by hand and
// against the closed form of a cosine curve, and the listing of the catalogue's curves.
#include <cmath>
#include <numbers>
#include <string>

#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "lighting/photometry/curves/CurveListing.h"

namespace {

// A curve of 37 intensities, 0 everywhere but where set.
struct Curve {
  double z[37] = {};
};

TEST(CurveZoneFluxes, EachHemisphereItsNineZones) {
  const struct {
    const char* what;
    int index;  // of the one intensity set, 5° each
    double value, down, up;
  } cases[] = {
      // 100 × 2π × (cos 0 − cos(10/57.3)).
      {"Z5 only", 1, 100, 9.544, 0},
      {"Z95 only", 19, 100, 0, 100 * 2 * std::numbers::pi * (std::cos(90 / 57.3) - std::cos(100 / 57.3))},
      // Even angles and the poles are no zone centres.
      {"Z10 only", 2, 100, 0, 0},
      {"Z0 only", 0, 100, 0, 0},
      {"Z180 only", 36, 100, 0, 0},
      // An empty cell reads as the unset value, which is no intensity.
      {"unset Z5", 1, 7777777778.0, 0, 0},
  };
  for (const auto& c : cases) {
    Curve curve;
    curve.z[c.index] = c.value;
    double down = -1, up = -1;
    CurveZoneFluxes(curve.z, down, up);
    EXPECT_NEAR(down, c.down, 1e-3) << c.what;
    EXPECT_NEAR(up, c.up, 1e-9) << c.what;
  }
}

// A cosine curve I0·cos θ sends π·I0 downwards; the zone sums are a midpoint rule over 10° zones, whose relative
// error for sin θ cos θ is at most π·h²/12 (h the zone in radians), some 0.8%.
TEST(CurveZoneFluxes, ACosineCurveAgreesWithItsClosedForm) {
  Curve curve;
  const double i0 = 1000.0;
  for (int k = 0; k <= 18; ++k) curve.z[k] = i0 * std::cos(5.0 * k * std::numbers::pi / 180.0);
  double down = 0, up = 0;
  CurveZoneFluxes(curve.z, down, up);
  const double h = 10.0 * std::numbers::pi / 180.0;
  EXPECT_NEAR(down, std::numbers::pi * i0, std::numbers::pi * i0 * std::numbers::pi * h * h / 12.0);
  EXPECT_NEAR(up, 0.0, 1e-6);
}

class CurveListingTest : public CatalogueTest {};

// Every row in the table's order with its two sums; the cosine row of 1000 lm sends about 1000 lm down.
TEST_F(CurveListingTest, ListsEveryCurve) {
  ListCurveFluxes();
  const std::wstring printed = m_user.Printed();
  const std::size_t d = printed.find(L"\n                             Д Фн=1003.7, Фв=0.0");
  const std::size_t g1 = printed.find(L"                           Г-1 Фн=");
  const std::size_t g2 = printed.find(L"                           Г-2 Фн=");
  EXPECT_NE(d, std::wstring::npos) << KvToUtf8(CString(printed.c_str()));
  EXPECT_NE(g1, std::wstring::npos);
  EXPECT_NE(g2, std::wstring::npos);
  EXPECT_LT(d, g1);
  EXPECT_LT(g1, g2);
}

// A table that cannot be opened is reported on the command line and lists nothing.
TEST_F(CurveListingTest, AMissingTableIsReported) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
  db.ExecuteSQL(L"DROP TABLE \"Светильники Кривые силы света\"");
  db.Close();
  ListCurveFluxes();
  const std::wstring printed = m_user.Printed();
  EXPECT_NE(printed.find(L"\nОшибка при открытии таблицы \"Светильники Кривые силы света\": "), std::wstring::npos)
      << KvToUtf8(CString(printed.c_str()));
  EXPECT_EQ(printed.find(L"Фн="), std::wstring::npos);
}

}  // namespace
