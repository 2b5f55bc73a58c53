// The point method against hand calculations (luminaires above and beside the point, the polar angle past the
// table, C-planes between 270° and 360°, an element counting several luminaires, μ, a luminaire below the point,
// both faces of a vertical plane, metre and millimetre drawings), the IES file of the catalogue against the
// inverse-square law over the file's own candelas, and the obstruction of rays by interior objects.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/LumDataStruct.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/tests/InsertSession.h"
#include "lighting/calculation/InteriorObjects.h"
#include "lighting/calculation/LightRay.h"
#include "lighting/calculation/PointIlluminance.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "platform/nrx/NcDb3dSolid.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kDeg = 57.29577951308232;

// A group of like luminaires made by hand: its table, its flux and maintenance factor, its positions.
struct Group {
  std::unique_ptr<LumLightData> node = std::make_unique<LumLightData>();
  explicit Group(double lampFlux = 1000.0, int lamps = 1, double kz = 1.0) {
    node->LampFlux = lampFlux;
    node->LampsPerLuminaire = lamps;
    node->MaintenanceFactor = kz;
  }
  ~Group() {
    FreeRb(node->Points);
    FreeRb(node->Entities);
  }
  // Polar angles with the intensity of each of the four planes C0, C90, C180, C270.
  void Table(const std::vector<float>& gammas, const std::vector<std::vector<float>>& planes) {
    for (std::size_t i = 0; i < gammas.size(); ++i) {
      node->MainCurves[0][i] = gammas[i];
      for (int k = 0; k < 4; ++k) node->MainCurves[k + 1][i] = planes[k][i];
    }
  }
  void Isotropic(float i) { Table({0, 90, 180}, {{i, i, i}, {i, i, i}, {i, i, i}, {i, i, i}}); }
  void Add(const NcGePoint3d& at, NcDbObjectId lum) {
    resbuf* p = ncutNewRb(RT3DPOINT);
    p->resval.rpoint[0] = at.x;
    p->resval.rpoint[1] = at.y;
    p->resval.rpoint[2] = at.z;
    resbuf* e = ncutNewRb(RTENAME);
    ncdbGetAdsName(e->resval.rlname, lum);
    resbuf** tail = &node->Points;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = p;
    tail = &node->Entities;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = e;
    ++node->Count;
  }
};

class PointMethod : public ::testing::Test {
 protected:
  void SetUp() override { m_session = std::make_unique<InsertSession>(L""); }
  void TearDown() override {
    FreeRb(m_interior);
    m_session.reset();
  }
  // Drawing units per metre.
  double Unit() const { return m_session->db()->insunits() == NcDb::kUnitsMillimeters ? 1000.0 : 1.0; }
  NcGePoint3d At(double x, double y, double z) const { return {x * Unit(), y * Unit(), z * Unit()}; }
  static NcDbObjectId Append(NcDbEntity* e) {
    EXPECT_TRUE(AppendToModelSpace(e));
    const NcDbObjectId id = e->objectId();
    e->close();
    return id;
  }
  // A block luminaire stand-in: an entity without light records, its axis straight down and its C 0° plane
  // towards +Y.
  NcDbObjectId Lum() const { return Append(new NcDbLine(NcGePoint3d(), NcGePoint3d(1, 0, 0))); }
  NcDbObjectId Line(double x1, double y1, double x2, double y2) const {
    return Append(new NcDbLine(At(x1, y1, 0), At(x2, y2, 0)));
  }
  // Interior objects, in metres, added to the interior list.
  NcDbObjectId Interior(NcDbEntity* e, double height) {
    const NcDbObjectId id = Append(e);
    WriteInteriorRecords(id, height);
    resbuf* rb = ncutNewRb(RTENAME);
    ncdbGetAdsName(rb->resval.rlname, id);
    rb->rbnext = m_interior;
    m_interior = rb;
    return id;
  }
  NcDbObjectId Circle(double x, double y, double r, double h) {
    return Interior(new NcDbCircle(At(x, y, 0), NcGeVector3d(0, 0, 1), r * Unit()), h);
  }
  NcDbObjectId Rect(double x1, double y1, double x2, double y2, double h, bool closed = true) {
    auto* pl = new NcDbPolyline;
    const double pts[4][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (unsigned i = 0; i < 4; ++i) pl->addVertexAt(i, NcGePoint2d(pts[i][0] * Unit(), pts[i][1] * Unit()));
    pl->setClosed(closed);
    return Interior(pl, h);
  }
  static ads_name& Name(NcDbObjectId id) {
    static ads_name name;
    ncdbGetAdsName(name, id);
    return name;
  }
  // The horizontal illuminance at the point (metres).
  double Hor(const Group& g, NcGePoint3d q, double mu = 1.0) const {
    double e1 = -1, e2 = -1;
    const ads_name none = {0, 0};
    EXPECT_TRUE(CalcPointIlluminance(g.node.get(), m_interior, q, mu, none, L"hor", e1, e2));
    EXPECT_EQ(e2, 0.0);
    return e1;
  }

  std::unique_ptr<InsertSession> m_session;
  resbuf* m_interior = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

// Hand calculations of the horizontal mode, in a millimetre drawing and again in metres.
TEST_F(PointMethod, HorizontalHandCalculations) {
  for (const NcDb::UnitsValue units : {NcDb::kUnitsMillimeters, NcDb::kUnitsMeters}) {
    m_session->db()->setInsunits(units);
    SCOPED_TRACE(units == NcDb::kUnitsMillimeters ? "mm" : "m");
    const NcDbObjectId lum = Lum();
    // 100 cd/klm everywhere; 1000 lm: E = I cos α / d².
    Group iso;
    iso.Isotropic(100);
    iso.Add(At(0, 0, 3), lum);
    EXPECT_NEAR(Hor(iso, At(0, 0, 0)), 100.0 / 9.0, 1e-4);     // above the point
    EXPECT_NEAR(Hor(iso, At(4, 0, 0)), 100.0 * 0.6 / 25, 1e-4);  // beside: d = 5, cos α = 0.6
    EXPECT_NEAR(Hor(iso, At(0, 0, 0), 1.5), 1.5 * 100.0 / 9.0, 1e-4);  // μ
    // A luminaire below the point adds a negative term.
    EXPECT_NEAR(Hor(iso, At(0, 0, 4)), -100.0, 1e-4);
    // An element standing for three luminaires: three equal terms; two lamps of 1500 lm and Kз 1.25.
    Group three(1500, 2, 1.25);
    three.Isotropic(100);
    for (int i = 0; i < 3; ++i) three.Add(At(0, 0, 3), lum);
    EXPECT_NEAR(Hor(three, At(0, 0, 0)), 3 * 3.0 * 100.0 / 9.0 / 1.25, 1e-4);

    // Along γ: 100, 80, 50 at 0°, 30°, 60° in every plane; γ = atan(4/3) lies between 30° and 60°, and 80°
    // lies past the last angle, which gives its intensity.
    Group falling;
    falling.Table({0, 30, 60}, {{100, 80, 50}, {100, 80, 50}, {100, 80, 50}, {100, 80, 50}});
    falling.Add(At(0, 0, 3), lum);
    const double g = std::atan2(4.0, 3.0);
    const double i = 80.0 + (50.0 - 80.0) / (30.0 / kDeg) * (g - 30.0 / kDeg);
    EXPECT_NEAR(Hor(falling, At(4, 0, 0)), i * 0.6 / 25, 1e-4);
    const double far = 3 * std::tan(80.0 / kDeg), d80 = std::hypot(far, 3.0);
    EXPECT_NEAR(Hor(falling, At(far, 0, 0)), 50.0 * (3 / d80) / (d80 * d80), 1e-4);

    // Across C-planes: C0 100, C90 90, C180 80, C270 60. The C 0° plane runs towards +Y, C 90° towards +X;
    // 45° counter-clockwise of +Y is C 315°, halfway from the 270° row back to the 0° row.
    Group planes;
    planes.Table({0, 90}, {{100, 100}, {90, 90}, {80, 80}, {60, 60}});
    planes.Add(At(0, 0, 3), lum);
    const double s = 3 / std::sqrt(2.0);
    const double cos45 = 3 / std::hypot(3.0, 3.0), d2 = 18.0;
    EXPECT_NEAR(Hor(planes, At(0, 3, 0)), 100 * cos45 / d2, 1e-4);
    EXPECT_NEAR(Hor(planes, At(3, 0, 0)), 90 * cos45 / d2, 1e-4);
    EXPECT_NEAR(Hor(planes, At(-s, s, 0)), 80 * cos45 / d2, 1e-4);
    // Straight below, along the axis: any plane serves, the 0° one is taken.
    EXPECT_NEAR(Hor(planes, At(0, 0, 0)), 100.0 / 9.0, 1e-4);
    // A point at the luminaire itself adds nothing.
    EXPECT_EQ(Hor(planes, At(0, 0, 3)), 0.0);
  }
}

// The two faces of a vertical plane on a base line along X: the luminaire on the left of the line (+Y) lights
// the first face, the one on the right the second; μ is not applied. A base line of one point is refused with
// its message, one that is no line gives false.
TEST_F(PointMethod, VerticalFaces) {
  const NcDbObjectId lum = Lum();
  Group g;
  g.Isotropic(100);
  g.Add(At(0, 2, 3), lum);
  g.Add(At(0, -2, 3), lum);
  g.Add(At(0, -2, 3), lum);
  const NcDbObjectId base = Line(5, 0, -5, 0);
  NcGePoint3d q = At(0, 0, 1.5);
  double e1 = 0, e2 = 0;
  ASSERT_TRUE(CalcPointIlluminance(g.node.get(), nullptr, q, 3.0, Name(base), L"vert", e1, e2));
  EXPECT_NEAR(e1, 100 * 0.8 / 6.25, 1e-4);
  EXPECT_NEAR(e2, 2 * 100 * 0.8 / 6.25, 1e-4);

  m_user.Expect(L":answer ok \"Линия-основание вертикальной плоскости нормирования задана ошибочно одной точкой. "
                L"Установите её заново в режиме коррекции помещения\"");
  EXPECT_FALSE(CalcPointIlluminance(g.node.get(), nullptr, q, 1.0, Name(Line(1, 1, 1, 1)), L"vert", e1, e2));
  EXPECT_EQ(e1, 0.0);
  const NcDbObjectId circle = Append(new NcDbCircle(At(0, 0, 0), NcGeVector3d(0, 0, 1), 1));
  EXPECT_FALSE(CalcPointIlluminance(g.node.get(), nullptr, q, 1.0, Name(circle), L"vert", e1, e2));
  // Without luminaires nothing is read of the line.
  EXPECT_TRUE(CalcPointIlluminance(nullptr, nullptr, q, 1.0, Name(circle), L"vert", e1, e2));
}

// Rays past interior objects (heights in metres, the drawing in millimetres).
TEST_F(PointMethod, InteriorObjectsShade) {
  struct Ray {
    const char* name;
    NcGePoint3d p, q;
    bool free;
    double raisedTo;  // the point's height afterwards, m
  };
  const NcDbObjectId table = Circle(0, 0, 0.5, 0.8);
  const NcDbObjectId column = Circle(10, 0, 0.3, 3.0);
  const NcDbObjectId desk = Rect(20, -1, 22, 1, 0.8);
  const NcDbObjectId open = Rect(30, -1, 32, 1, 0.8, false);
  auto* solid = new NcDb3dSolid;
  solid->createFrustum(3000, 1000, 1000, 1000);
  const NcDbObjectId body = Interior(solid, 3.0);
  const struct {
    NcDbObjectId object;
    std::vector<Ray> rays;
  } cases[] = {
      {table,
       {{"on a round table, lit from above", At(3, 0, 3), At(0.2, 0, 0), true, 0.8},
        {"on a round table, lit from below its top", At(3, 0, 0.5), At(0.2, 0, 0), true, 0.8}}},
      {column,
       {{"through the column below its top", At(13, 0, 2.5), At(7, 0, 0), false, 0},
        {"over the column", At(13, 0, 20), At(9, 0, 0), true, 0},
        {"from within the column's radius", At(10.1, 0, 2.5), At(7, 0, 0), true, 0}}},
      {desk,
       {{"on the desk, the luminaire above", At(25, 0, 3), At(21, 0, 0), true, 0.8},
        {"on the desk, the luminaire at its top", At(25, 0, 0.8), At(21, 0, 0), false, 0},
        {"across its walls above the top", At(25, 0, 3), At(18, 0, 0), true, 0},
        {"across its walls below the top", At(25, 0, 1), At(18, 0, 0), false, 0},
        {"along Y through it", At(21, 5, 0.5), At(21, -5, 0), true, 0}}},
      {open,
       {{"where the closing edge would be", At(30.5, 0, 0.5), At(29, 0, 0), true, 0},
        {"across an edge it has", At(34, 0, 0.5), At(28, 0, 0), false, 0}}},
      {body, {{"a solid never blocks", At(2, 0, 1), At(-2, 0, 0), true, 0}}},
  };
  for (const auto& c : cases) {
    for (const Ray& r : c.rays) {
      SCOPED_TRACE(r.name);
      NcGePoint3d q = r.q;
      EXPECT_EQ(IsLightRayFree(Name(c.object), r.p, q), r.free);
      EXPECT_NEAR(q.z, r.raisedTo * 1000, 1e-9);
    }
  }
}

// The directions a luminaire's crossings of round objects leave clear are those whose discriminant the ray test
// computes not positive for every circle, at the edges of each circle's width too (directions tangent to it,
// and a few units of rounding to either side); most directions at random are clear, and every one from a luminaire
// within a circle in plan may cross it.
TEST(CircleCrossings, ClearDirectionsMissEveryCircle) {
  std::mt19937 random(108);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double pi = 3.141592653589793;
  int clear = 0, asked = 0;
  for (int luminaire = 0; luminaire < 200; ++luminaire) {
    const NcGePoint3d p(unit(random) * 100000, unit(random) * 100000, 3000);
    struct Circle {
      double ox, oy, r;
    };
    std::vector<Circle> circles;
    CCircleCrossings crossings;
    for (int k = 0; k < 20; ++k) {
      const NcGePoint3d m(unit(random) * 100000, unit(random) * 100000, 0);
      const Circle c{p.x - m.x, p.y - m.y, 10 + unit(random) * 2000};
      if (c.ox * c.ox + c.oy * c.oy <= c.r * c.r) continue;
      circles.push_back(c);
      crossings.Add(c.ox, c.oy, c.r);
    }
    auto ask = [&](double dx, double dy, bool counted) {
      bool crosses = false;
      for (const Circle& c : circles) {
        const double a = dx * dx + dy * dy, b = 2.0 * (c.ox * dx + c.oy * dy), cc = c.ox * c.ox + c.oy * c.oy - c.r * c.r;
        crosses = crosses || (a != 0.0 && b * b - 4.0 * a * cc > 0.0);
      }
      const bool may = crossings.MayCross(dx, dy);
      EXPECT_TRUE(may || !crosses) << "luminaire " << luminaire << ", direction " << dx << ", " << dy;
      asked += counted;
      clear += counted && !may;
    };
    for (int k = 0; k < 500; ++k) {
      const double angle = unit(random) * 2 * pi, length = 1 + unit(random) * 150000;
      ask(length * std::cos(angle), length * std::sin(angle), true);
    }
    // Tangent to each circle, on both sides, both ways, and nudged by a few units in the last place.
    for (const Circle& c : circles) {
      const double at = std::atan2(-c.oy, -c.ox), w = std::asin(c.r / std::sqrt(c.ox * c.ox + c.oy * c.oy));
      for (double side : {-w, w})
        for (double way : {0.0, pi})
          for (double nudge : {-4e-16, 0.0, 4e-16}) {
            const double angle = at + side + way + nudge, length = 1 + unit(random) * 150000;
            ask(length * std::cos(angle), length * std::sin(angle), false);
          }
    }
  }
  EXPECT_GT(clear, asked / 2);

  CCircleCrossings within;
  within.Add(100, -50, 400);
  for (double angle = 0; angle < 7; angle += 0.01) EXPECT_TRUE(within.MayCross(std::cos(angle), std::sin(angle)));
}

// In the point method a blocked luminaire gives nothing, and a point raised onto a table keeps its height for
// the later luminaires of the call.
TEST_F(PointMethod, ShadedAndRaisedPoints) {
  const NcDbObjectId lum = Lum();
  Group g;
  g.Isotropic(100);
  g.Add(At(0, 0, 3), lum);   // above the table: d = 2.2 once the point is raised
  g.Add(At(25, 0, 0.5), lum);  // behind the desk's wall
  Circle(0, 0, 0.5, 0.8);
  Rect(20, -1, 22, 1, 0.8);
  EXPECT_NEAR(Hor(g, At(0, 0, 0)), 100 / (2.2 * 2.2), 1e-4);
}

// The catalogue's IES luminaire (two 3000 lm lamps; candelas 300, 280, 220, 120, 20 at γ 0° to 90° in plane
// 0°, 300, 260, 180, 80, 10 in plane 90°) at points in those planes: the method agrees with I cos α / d² over
// the file's own candelas, interpolated linearly in γ.
class IesPoints : public CatalogueTest {};

TEST_F(IesPoints, AgreeWithTheInverseSquareLaw) {
  InsertSession session(L"");
  const std::string path = (Base() / "IES" / "Офисные" / "ЛПО" / "LPO-2x36.ies").string();
  // The file read apart: the candelas after the line of angle counts.
  std::ifstream in(path);
  std::string line;
  std::vector<double> numbers;
  bool body = false;
  for (int n = 0; std::getline(in, line); ++n) {
    if (line.rfind("TILT=", 0) == 0) {
      body = true;
      continue;
    }
    if (!body) continue;
    std::istringstream s(line);
    for (double v; s >> v;) numbers.push_back(v);
  }
  // 10 header numbers, 3 ballast numbers, 5 γ, 3 planes, then 3 x 5 candelas.
  ASSERT_EQ(numbers.size(), 13u + 5 + 3 + 15);
  const double* gammas = &numbers[13];
  const double* plane0 = &numbers[21];
  const double* plane90 = &numbers[31];
  const auto candela = [&](const double* plane, double g) {
    for (int j = 1; j < 5; ++j)
      if (g <= gammas[j]) return plane[j - 1] + (plane[j] - plane[j - 1]) * (g - gammas[j - 1]) / (gammas[j] - gammas[j - 1]);
    return plane[4];
  };

  auto data = std::make_unique<LumDataStruct>();
  ASSERT_EQ(GetCurvesFromIesFile(KvFromUtf8(path), *data, true), 1);
  Group g(3000, 2, 1.0);
  std::copy(&data->MainCurves[0][0], &data->MainCurves[0][0] + 5 * 361, &g.node->MainCurves[0][0]);
  ads_name none = {0, 0};
  auto* lumLine = new NcDbLine(NcGePoint3d(), NcGePoint3d(1, 0, 0));
  ASSERT_TRUE(AppendToModelSpace(lumLine));
  const NcDbObjectId lum = lumLine->objectId();
  lumLine->close();
  g.Add({0, 0, 3000}, lum);
  // Plane 0° runs along +Y, plane 90° along +X.
  const struct {
    double x, y;
    const double* plane;
  } points[] = {{0, 0, plane0}, {0, 1500, plane0}, {0, 2500, plane0}, {1200, 0, plane90}, {4000, 0, plane90}};
  for (const auto& p : points) {
    NcGePoint3d q(p.x, p.y, 0);
    const double d = std::hypot(std::hypot(p.x, p.y), 3000.0) / 1000, cosa = 3.0 / d;
    const double g0 = std::acos(cosa) * kDeg;
    double e1 = 0, e2 = 0;
    ASSERT_TRUE(CalcPointIlluminance(g.node.get(), nullptr, q, 1.0, none, L"hor", e1, e2));
    EXPECT_NEAR(e1, candela(p.plane, g0) * cosa / (d * d), 0.01 * e1) << p.x << "," << p.y;
  }
}

}  // namespace
