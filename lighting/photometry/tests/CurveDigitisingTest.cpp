// The rules of curve digitising: the gamma angle of a Cartesian grid line and of a polar ray, the number of a
// new curve, and where a picked intensity goes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/RecordValues.h"
#include "lighting/photometry/curves/CurveDigitising.h"
#include "lighting/photometry/curves/CurvesDataSet.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// A segment of 100 units marked as 20° gives a step of 25 units; a line 75 units right or left of the origin
// is the 15° line, whichever way the segment was picked.
TEST(CurveDigitising, DecartLineAngleIsTheDistanceOverTheStep) {
  const struct {
    double lineX, originX, step, angle;
  } cases[] = {
      {1075, 1000, 25, 15}, {925, 1000, 25, 15}, {1075, 1000, -25, 15}, {1000, 1000, 25, 0}, {1900, 1000, 25, 180},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(DecartLineAngle(c.lineX, c.originX, c.step), c.angle, 1e-12) << c.lineX << " step " << c.step;
  // No scale gives no angle, so no column is filled.
  EXPECT_LT(DecartLineAngle(1075, 1000, 0), 0);
  double z[37] = {};
  EXPECT_FALSE(StoreCurveIntensity(z, DecartLineAngle(1075, 1000, 0), 50));
}

// The downward ray turned by ±θ gives θ; across gives 90°, straight down 0°, straight up 180°.
TEST(CurveDigitising, PolarRayAngleFromTheRaysDirection) {
  for (double theta : {5.0, 40.0, 85.0, 120.0, 175.0}) {
    const double t = theta * std::numbers::pi / 180.0;
    for (double side : {1.0, -1.0})
      EXPECT_NEAR(PolarRayAngle(side * 22000 * std::sin(t), -22000 * std::cos(t)), theta, 1e-9) << side * theta;
  }
  EXPECT_DOUBLE_EQ(PolarRayAngle(0, -22000), 0);
  EXPECT_DOUBLE_EQ(PolarRayAngle(1e-9, -22000), 0);
  EXPECT_DOUBLE_EQ(PolarRayAngle(0, 22000), 180);
  EXPECT_DOUBLE_EQ(PolarRayAngle(22000, 0), 90);
  EXPECT_DOUBLE_EQ(PolarRayAngle(-22000, 1e-9), 90);
}

TEST(CurveDigitising, ANewCurveIsNumberedAfterTheLast) {
  const CString names[] = {L"7", L"12 кривая", L" 3", L"кривая", L""};
  const int next[] = {8, 13, 4, 1, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(NextCurveNumber(&names[i]), next[i]) << i;
  EXPECT_EQ(NextCurveNumber(nullptr), 1);  // an empty table
}

// A pick lands on the column of its angle within 0.001°; a later pick of that angle replaces it; an angle that
// is no multiple of 5° stores nothing.
TEST(CurveDigitising, APickFillsTheColumnOfItsAngle) {
  double z[37] = {};
  EXPECT_TRUE(StoreCurveIntensity(z, 15.0004, 180));
  EXPECT_TRUE(StoreCurveIntensity(z, 40, 200));
  EXPECT_TRUE(StoreCurveIntensity(z, 40, 210));
  EXPECT_TRUE(StoreCurveIntensity(z, 180, 5));
  EXPECT_FALSE(StoreCurveIntensity(z, 17, 99));
  EXPECT_FALSE(StoreCurveIntensity(z, 185, 99));
  for (int k = 0; k < 37; ++k) {
    const double expected = k == 3 ? 180 : k == 8 ? 210 : k == 36 ? 5 : 0;
    EXPECT_EQ(z[k], expected) << 5 * k;
  }
}

// A drawing beside the catalogue copy, and the temporary curve table read back in its order.
class CurveDigitisingCommands : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
  void TearDown() override {
    EXPECT_TRUE(m_user.Verify());
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  static void Execute(const CString& sql) {
    CDatabaseEx db;
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
    db.ExecuteSQL(sql);
    db.Close();
  }
  struct Row {
    CString name;
    double z[37];
    bool z0Null;
  };
  static std::vector<Row> Rows() {
    std::vector<Row> rows;
    CDatabaseEx db;
    EXPECT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &db));
    CCurvesDataSet set(&db);
    g_strSQL = L"SELECT * FROM \"Светильники Временные кривые силы света\"";
    EXPECT_TRUE(set.Open());
    for (; !set.IsEOF(); set.MoveNext()) {
      Row r{set.m_CurveName, {}, set.IsFieldNull(&set.m_Z[0]) != FALSE};
      for (int k = 0; k < 37; ++k) r.z[k] = set.m_Z[k];
      rows.push_back(r);
    }
    set.Close();
    db.Close();
    return rows;
  }
  int Lines() {
    int n = 0;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead).openStatus() == Nc::eOk) ++n;
    return n;
  }
  NcDbDatabase m_db;
};

// A cancel at any input of the scale, or a segment that spans no width, leaves the grid and the scale as they
// were.
TEST_F(CurveDigitisingCommands, TheScaleCancelledOrFlatDrawsNothing) {
  m_user.Expect(
      L":answer yes \"Перед началом работы\"\n:answer no \"будут удалены\"\n"
      L":answer ok \"Укажите точку начала координат кривых\"\n0,0\n"
      L":answer ok \"Введите масштаб по оси Х.\"\n0,0\n100,0\n20\n");
  DecartStartPoint();
  ASSERT_EQ(Lines(), 74);
  const wchar_t* inputs[] = {L":esc\n", L"0,0\n:esc\n", L"0,0\n100,0\n:esc\n",
                             L"0,0\n0,50\n20\n:answer ok \"Концы отрезка лежат на одной вертикали.\"\n"};
  for (const wchar_t* input : inputs) {
    m_user.Expect(
        L":answer yes \"Перед началом работы\"\n:answer no \"будут удалены\"\n"
        L":answer no \"Точка начала координат уже установлена\"\n:answer ok \"Введите масштаб по оси Х.\"\n");
    m_user.Expect(input);
    DecartStartPoint();
    EXPECT_TRUE(m_user.Verify()) << KvToUtf8(input);
    EXPECT_EQ(Lines(), 74) << KvToUtf8(input);
    ads_name origin;
    NcGePoint3d at;
    double step = 0;
    ASSERT_TRUE(FindCurveOrigin(origin, at));
    GetRealFromExtDic(origin, L"KVE_WHAT", 39, step);
    EXPECT_DOUBLE_EQ(step, 25.0) << KvToUtf8(input);
  }
}

// No to the question about the table keeps its rows, and the new curve is numbered after the last of them; the
// curve picked without its 0° line leaves [Z0] empty, the other unpicked angles 0. Yes empties the table, and
// No to the removal of the origin keeps it for the grid step.
TEST_F(CurveDigitisingCommands, TheTableKeptOrEmptiedAndTheCurvesNumbered) {
  Execute(L"INSERT INTO \"Светильники Временные кривые силы света\" (CurveName, Z0) VALUES ('3', 1), ('7 старая', 2)");
  m_user.Expect(
      L":answer yes \"Перед началом работы\"\n:answer no \"будут удалены\"\n"
      L":answer ok \"Укажите точку начала координат кривых\"\n1000,1000\n"
      L":answer ok \"Введите масштаб по оси Х.\"\n0,0\n100,0\n20\n");
  DecartStartPoint();
  m_user.Expect(L"4\n:answer ok \"Далее в цикле указывайте прямую\"\n:pick 1075,1500\n1075,1180\n:esc\n");
  AddDecartCurve();
  ASSERT_TRUE(m_user.Verify());
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].name, L"8");
  EXPECT_TRUE(rows[2].z0Null);
  EXPECT_DOUBLE_EQ(rows[2].z[3], 180.0);
  EXPECT_DOUBLE_EQ(rows[2].z[4], 0.0);

  ads_name origin;
  NcGePoint3d at;
  ASSERT_TRUE(FindCurveOrigin(origin, at));
  m_user.Expect(
      L":answer yes \"Перед началом работы\"\n:answer yes \"будут удалены\"\n"
      L":answer no \"Точка начала координат уже установлена\"\n:answer ok \"Введите масштаб по оси Х.\"\n:esc\n");
  DecartStartPoint();
  EXPECT_TRUE(Rows().empty());
  ads_name kept;
  ASSERT_TRUE(FindCurveOrigin(kept, at));
  EXPECT_TRUE(at.isEqualTo({1000, 1000, 0}));
  EXPECT_EQ(kept[1], origin[1]);
}

// A curve table that cannot be opened is said in Russian, and nothing is asked or drawn.
TEST_F(CurveDigitisingCommands, AMissingCurveTableIsSaid) {
  Execute(L"DROP TABLE \"Светильники Временные кривые силы света\"");
  m_user.Expect(L":answer ok \"Ошибка при работе с таблицей\"\n");
  AddPolarCurve();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Lines(), 0);
}

}  // namespace
