// The luminaire count: the search over stub trials (the counts it tries and accepts, the iteration question,
// its ends when no layout or no count serves), and the count of the zone dialog on a real photometric file
// with its messages, the results dialog, leaving without placing and placing the luminaires.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "catalogue/LumDataStruct.h"
#include "elements/receivers/LumGroups.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/LumCountSearch.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/calculation/tests/ZoneFixture.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

struct SearchCase {
  const char* name;
  double en;
  std::function<double(int)> e;          // the stub's illuminance of n luminaires
  std::function<bool(int)> laidOut;      // whether n luminaires can be laid out
  std::vector<bool> answers;             // to the iteration questions, in turn
  LumCountEnd end;
  int count;                             // when found
  std::vector<int> tried;                // the counts tried, in order (empty: not compared)
  int questions = 0;
};

struct SearchRun {
  std::vector<int> tried;
  std::vector<int> limits;
  int accepted = 0;
  LumCountEnd end = LumCountEnd::stopped;
  int count = 0;
};

SearchRun Search(const SearchCase& c) {
  SearchRun r;
  std::size_t answer = 0;
  LumCountSteps steps;
  steps.layOut = [&](int n, LumRowsLayout& l) {
    if (!c.laidOut(n)) return false;
    l.rows = n;
    return true;
  };
  steps.trial = [&](int n, const LumRowsLayout&) {
    r.tried.push_back(n);
    return c.e(n);
  };
  steps.goOn = [&](int limit) {
    r.limits.push_back(limit);
    return answer < c.answers.size() && c.answers[answer++];
  };
  steps.accepted = [&](int n) { r.accepted = n; };
  LumRowsLayout layout;
  double e = 0;
  r.end = SearchLumCount(c.en, steps, r.count, layout, e);
  return r;
}

std::function<double(int)> Table(std::map<int, double> values) {
  return [values](int n) { return values.count(n) ? values.at(n) : 0.0; };
}
const auto kAlways = [](int) { return true; };

TEST(LumCountSearch, CountsOfTheSearch) {
  const SearchCase cases[] = {
      {"one luminaire enough", 300, Table({{1, 320}}), kAlways, {}, LumCountEnd::found, 1, {1, 1}},
      {"overshoot halves the growth", 300, Table({{1, 100}, {2, 200}, {3, 300}, {4, 400}}), kAlways, {},
       LumCountEnd::found, 3, {1, 2, 4, 2, 3, 3}},
      {"one above the previous count", 100, Table({{1, 20}, {2, 40}, {3, 80}, {4, 121}}), kAlways, {},
       LumCountEnd::found, 4, {1, 2, 4, 2, 3, 4, 4}},
      // The coarse count 4 cannot be laid out: down past 3 (exactly 0.9 of the norm) to 2, which falls short,
      // then up from 4 to the first count laid out.
      {"short below, up to the next laid out", 100, [](int n) { return 30.0 * n; },
       [](int n) { return n != 4 && n != 5; }, {}, LumCountEnd::found, 6, {1, 2, 4, 3, 2, 6}},
      {"exactly 0.9 of the norm goes down", 100, Table({{1, 50}, {2, 100}, {3, 0}}), [](int n) { return n != 3; }, {},
       LumCountEnd::found, 2, {}},
      // Ends the search would not reach without its bounds.
      {"nothing can be laid out", 100, Table({{1, 50}, {2, 100}}), [](int) { return false; }, {},
       LumCountEnd::noLayout, 0, {1, 2}},
      {"every trial fails", 100, [](int) { return 0.0; }, kAlways, {}, LumCountEnd::tooMany, 0, {}},
      {"short at every count above", 100, Table({{1, 50}, {2, 100}}), [](int n) { return n != 2; }, {},
       LumCountEnd::tooMany, 0, {}},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SearchRun r = Search(c);
    EXPECT_EQ(r.end, c.end);
    if (c.end == LumCountEnd::found) {
      EXPECT_EQ(r.count, c.count);
    }
    if (!c.tried.empty()) {
      EXPECT_EQ(r.tried, c.tried);
    }
    EXPECT_TRUE(r.limits.empty());
  }
}

// A threshold the coarse search reaches only at its 50th trial: the question comes before that trial's own
// acceptance; No stops there, Yes doubles the limit so that the search ends without a second question.
TEST(LumCountSearch, IterationQuestion) {
  const auto threshold = [](int n) { return n >= 10097 ? 1000.0 : 0.0; };
  const SearchCase no{"no", 100, threshold, kAlways, {false}, LumCountEnd::stopped, 0, {}};
  SearchRun r = Search(no);
  EXPECT_EQ(r.end, LumCountEnd::stopped);
  EXPECT_EQ(r.tried.size(), 50u);
  EXPECT_EQ(r.limits, std::vector<int>{50});
  EXPECT_EQ(r.accepted, 0);

  const SearchCase yes{"yes", 100, threshold, kAlways, {true}, LumCountEnd::found, 10097, {}};
  r = Search(yes);
  EXPECT_EQ(r.end, LumCountEnd::found);
  EXPECT_EQ(r.count, 10097);
  EXPECT_EQ(r.accepted, 10097);
  EXPECT_EQ(r.limits, std::vector<int>{50});
}

// The zone dialog on a 6 x 4 m zone of a millimetre drawing with the fluorescent luminaire of the catalogue's
// IES folder (two 3000 lm lamps "ЛБ 36").
// A published worked example of the lumen method (a factory area of 60 x 24 m lit to 200 lx by lamps of
// 18,000 lm, utilisation factor 0.4, maintenance factor 0.75: N = 200 x 60 x 24 / (18,000 x 0.4 x 0.75) = 53.33,
// so 54 lamps), rebuilt for the method: a luminaire whose lower hemisphere carries 400 lm per 1000 lm (so η is
// 0.4 with every zonal multiplier 1 and no reflection), Kз = 1 / 0.75. The method divides by the
// non-uniformity 1.1 and accepts 0.9 of the norm, which together ask for 0.99 of the example's flux, so 53
// luminaires (52.8 rounded up) would do; but its coarse search doubles from 1 and stops at the first count
// within (0.9, 1.2] of the norm, 64 (218 lx), which the downward phase keeps because it already exceeds 0.9 of
// the norm: the method gives 64 where the example gives 54.
class TextbookLumCount : public CatalogueTest {};

TEST_F(TextbookLumCount, FactoryAreaOfSixtyByTwentyFourMetres) {
  g_db.ExecuteSQL(L"UPDATE \"Помещения Зональные множители Джонса-Нейхарда\" SET \"Z5 \" = 1, Z15 = 1, Z25 = 1, "
                  L"Z35 = 1, Z45 = 1, Z55 = 1, Z65 = 1, Z75 = 1, Z85 = 1");
  for (const wchar_t* direct : {L"CeilToSurf", L"WallToSurf", L"SurfToSurf"}) {
    CString sql;
    sql.Format(L"INSERT INTO \"Помещения Коэффициенты использования световых потоков\" VALUES ('%s', 0, 0, 0", direct);
    for (int k = 0; k < 17; ++k) sql += L", 0.5";
    g_db.ExecuteSQL(sql + L")");
  }
  // A constant intensity down to the horizontal, none above: 2π I (1 - cos 90°) = 400 lm per 1000 lm.
  IntensityTable table{};
  const float I = static_cast<float>(400.0 / (2.0 * 3.141592653589793));
  const float angles[] = {0.0f, 45.0f, 89.99f, 90.0f, 180.0f};
  for (int k = 0; k < 5; ++k) {
    table[0][k] = angles[k];
    for (int c = 1; c < 5; ++c) table[c][k] = angles[k] <= 89.99f ? I : 0.0f;
  }
  const double S = 60.0 * 24.0, P = 2 * (60.0 + 24.0), Kz = 1.0 / 0.75;
  LumCountSteps steps;
  steps.layOut = [](int n, LumRowsLayout& l) {
    l.rows = 1;
    l.perRow = n;
    return true;
  };
  steps.trial = [&](int n, const LumRowsLayout&) {
    double eta = 0, sf = 0, wf = 0, cf = 0, sk = 0, w = 0, c = 0, E = 0, Ew = 0, Ec = 0;
    const int read = CalcUtilizationFactor(P, S, 0.0, 0.0, 6.0, 0.0, n, table, 1, 18000.0, 1000.0, Kz, 0.0, 0.0, 0.0,
                                           eta, sf, wf, cf, sk, w, c, E, Ew, Ec);
    EXPECT_NEAR(eta, 0.4, 1e-3);
    return read == 1 ? E : 0.0;
  };
  steps.goOn = [](int) { return true; };
  steps.accepted = [](int) {};
  int count = 0;
  LumRowsLayout layout;
  double e = 0;
  ASSERT_EQ(SearchLumCount(200.0, steps, count, layout, e), LumCountEnd::found);
  EXPECT_EQ(count, 64);
  EXPECT_NEAR(e, 18000.0 * 0.4 * 64 / (Kz * 1.1 * S), 0.1);
  EXPECT_GT(e, 0.9 * 200.0);
  EXPECT_LE(e, 1.2 * 200.0);
  // The fewest that reach 0.9 of the norm by the method's formula, and the example's own count.
  EXPECT_GT(18000.0 * 0.4 * 53 / (Kz * 1.1 * S), 0.9 * 200.0);
  EXPECT_LT(18000.0 * 0.4 * 52 / (Kz * 1.1 * S), 0.9 * 200.0);
  EXPECT_EQ(std::ceil(200.0 * S / (18000.0 * 0.4 * 0.75)), 54.0);
}

class ZoneLumCount : public ZoneTest {
 protected:
  void SetUp() override {
    ZoneTest::SetUp();
    m_zone = Outline({{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {0, 4000, 0}});
    ASSERT_TRUE(CreateCalcZoneRecords(m_zone));
    CalcZoneData z;
    z.name = L"Офис";
    z.eHorCommon = 300.0;
    WriteCalcZoneData(m_zone, z);
    WriteZoneVariants(m_zone, {kVariant});
  }
  void Open(CCalcZoneDialog& dlg) const {
    dlg.m_bEdit = 1;
    dlg.m_nPrimitiveKind = -1;
    dlg.m_idZone = dlg.m_idContour = m_zone;
    dlg.ReadElemData(m_zone, m_zone, false);
  }
  INT_PTR Run(CCalcZoneDialog& dlg, const std::wstring& lines) {
    m_user.Expect(L":dialog 2076\n" + lines + L"\n:end");
    CTemporaryResourceOverride resources;
    return dlg.DoModal();
  }
  static inline const LumVariant kVariant{L"ЛПО", L"ЛПО-2х36", L"ЛБ 36", L"Офисные", L"IES", L"LPO-2x36.ies"};
  NcDbObjectId m_zone;
};

// Each missing or refused value ends the count with its message, before anything is read or tried.
TEST_F(ZoneLumCount, MissingValuesEndTheCount) {
  const struct {
    const wchar_t* acts;
    const wchar_t* message;
  } cases[] = {
      {L"set 1114 \"не нормируется\"",
       L"Для системы общего освещения не установлено значение нормируемой общей освещённости для общейгоризонтальной "
       L"плоскости"},
      {L"click 1178\nset 1070 \"\"",
       L"Для системы комбинированного освещения не установлено значение нормируемой общей освещённости в "
       L"комбинированной для горизонтальной плоскости"},
      {L"set 649 \"0\"", L"Не задана монтажная высота светильников"},
      {L"set 1081 \"\"", L"Не задан коэффициент отражения от стен"},
      {L"set 1082 \"\"", L"Не задан коэффициент отражения от потолка"},
      {L"set 1083 \"\"", L"Не задан коэффициент отражения от рабочей поверхности"},
      {L"set 1221 \"\"", L"Не установлен коэффициент запаса"},
      {L"set 1221 \"0.95\"", L"Коэффициент запаса не может быть меньше 1"},
      {L"uncheck 1121", L"Не установлен расчёт для горизонтальной плоскости нормирования"},
      {L"set 1001 \"\"", L"Не установлено расстояние горизонтальной плоскости нормирования от пола"},
      {L"set 649 \"1.5\"\nset 1025 \"0.7\"",
       L"Расчётная высота (высота установки за вычетом свеса и высоты плоскости нормирования) должна быть больше 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.message));
    CCalcZoneDialog dlg;
    Open(dlg);
    ASSERT_EQ(Run(dlg, std::wstring(c.acts) + L"\nclick 1179\n:answer ok \"" + c.message + L"\"\nclick 2"), IDCANCEL);
    EXPECT_DOUBLE_EQ(dlg.m_zone.calcLightment, 0.0);
  }
  // A zone without a selected variant, and one whose contour has no area.
  CCalcZoneDialog none;
  Open(none);
  none.m_variants.clear();
  ASSERT_EQ(Run(none, L"click 1179\n:answer ok \"Не выбран вариант светильника из списка\"\nclick 2"), IDCANCEL);
  CCalcZoneDialog flat;
  Open(flat);
  flat.m_dArea = 0.0;
  ASSERT_EQ(Run(flat, L"click 1179\n:answer ok \"Площадь и периметр расчётной зоны должны быть больше 0\"\nclick 2"),
            IDCANCEL);
}

TEST_F(ZoneLumCount, LampNotInTheLuminaire) {
  WriteZoneVariants(m_zone, {{L"ЛПО", L"ЛПО-2х36", L"ЛБ 40", L"Офисные", L"IES", L"LPO-2x36.ies"}});
  CCalcZoneDialog dlg;
  Open(dlg);
  ASSERT_EQ(Run(dlg, L"click 1179\n:answer yes \"Марка лампы из списка вариантов расчёта отсутствует в светильнике.\\n"
                     L"Необходимо в режиме редактирования заменить марку лампы\"\nclick 2"),
            IDCANCEL);
  EXPECT_DOUBLE_EQ(dlg.m_zone.calcLightment, 0.0);
}
}  // namespace

namespace {

// The count on the real file, against the method worked by hand. The zone: S = 24 m², P = 20 m, H = 3 - 0.8
// = 2.2 m, no ceiling cavity, ρs 0.3, ρw 0.5, ρc 0.7, Kз 1.25, Eн 300 lx; the luminaire two 3000 lm lamps
// (Φ = 6000 lm). The count settles on N = 16 in 3 rows, La = 4/3 m, Lb = 1.125 m.
//  1. Intensities per 1000 lm: the file's candelas / 6. C0 300 280 220 120 20, C90 300 260 180 80 10 at
//     γ = 0, 22.5, 45, 67.5, 90°; C180 and C270 mirror them, so the mean of the four planes is
//     I = 50, 45, 33.333, 16.667, 2.5.
//  2. λ = ((La + Lb) / 2) / H = 0.55871 and i = (S / (P / 2)) / H = 1.09091.
//  3. Zonal multipliers, linear between the blocks λ 0.5 and 1.0 (t = 0.11742), then between the rows
//     i 1.0 and 1.25 (u = 0.36364): zone 10-20° 1; zone 30-40° 0.706 + 0.153 t = 0.72397 and
//     0.786 + 0.124 t = 0.80056, so 0.75182; zone 50-60° 0.222 - 0.050 t = 0.21613 and 0.395 + 0.013 t =
//     0.39653, so 0.28173; zone 70-80° 0.
//  4. Steps dω = 2π (cos γ1 - cos γ2) (degrees / 57.3) and dΦ = (I1 + I2) / 2 dω:
//     0-22.5°: 0.47821, 22.715, on the surface 22.715; 22.5-45°: 1.36184, 53.339, 40.101;
//     45-67.5°: 2.03817, 50.954, 14.355; 67.5-90°: 2.40425, 23.041, 0.
//     Φdown = 150.048, Φs = 77.171, Φw = Φdown - Φs = 72.877, Φc = 0.
//  5. F = (√(i² + 1) - 1) / i = 0.43990, G = (1 - F) i / 2 = 0.30551, M = 1 / (1 - ρw (1 - 2G)) = 1.24145,
//     q = (1 - F)² i / 2 = 0.17111, ρc' = ρc, D = 1 - (ρw M q (2 ρc' ρs F + ρc' + ρs) + ρc' ρs F²) = 0.83352,
//     kss = (1 - M ρc' ρw q) / D = 1.11053, kws = M ρw (1 - F) i / 2 (ρc' F + 1) / D = 0.29757.
//  6. Φs' = 77.171 × 1.11053 + 72.877 × 0.29757 = 85.701 + 21.686 = 107.387, η = 0.107387.
//  7. E = Φ η N / (Kз 1.1 S) = 6000 × 0.107387 × 16 / 33 = 312.40 lx; the count that reaches the norm,
//     N = Eн S Kз z / (Φ η) = 300 × 24 × 1.25 × 1.1 / (6000 × 0.107387) = 15.36, so 16.
// The results dialog of the same count shows those values; leaving it keeps the zone dialog open with the
// new illuminance and the layout unchanged.
TEST_F(ZoneLumCount, CountOnAnIesFileAndItsResults) {
  constexpr double kEta = 0.107387, kE = 312.40;
  CCalcZoneDialog first;
  Open(first);
  ASSERT_EQ(Run(first, L"click 1179\n:dialog 257\nclick 1\n:end\n:dialog 20000\nclick 2\n:end"), IDOK);
  const GroupElemPlacementData p = first.m_zone.placement;
  EXPECT_EQ(p.m_nTotal, static_cast<int>(std::ceil(300.0 * 24 * 1.25 * 1.1 / (6000 * kEta))));
  EXPECT_EQ(p.m_nRows, 3);
  EXPECT_NEAR(p.m_dRowPitch, 4.0 / 3.0, 1e-9);
  EXPECT_NEAR(p.m_dElemPitch, 1.125, 1e-9);
  EXPECT_NEAR(first.m_zone.calcLightment, kE, 0.01);

  CCalcZoneDialog dlg;
  Open(dlg);
  const auto shown = [](int id, double v) {
    return L"expect " + std::to_wstring(id) + L" \"" + std::wstring(FormatDouble(v, 2).GetString()) + L"\"\n";
  };
  std::wstring acts = L"click 1179\n:dialog 257\n" + shown(1187, 300) + shown(1188, kE) + shown(1189, p.m_nTotal) +
                      shown(1190, p.m_nRows) + shown(1191, p.m_dRowPitch) + shown(1193, p.m_dElemPitch) +
                      shown(1192, p.m_dRowEdge) + shown(1194, p.m_dElemEdge) +
                      shown(1209, (p.m_dRowPitch + p.m_dElemPitch) / 2 / 2.2) + shown(1198, 24.0 / 10.0 / 2.2) +
                      shown(1210, kEta) + L"expect 1195 \"\"\nexpect 1196 \"\"\nclick 2\n:end\nclick 2";
  ASSERT_EQ(Run(dlg, acts), IDCANCEL);
  EXPECT_NEAR(dlg.m_zone.calcLightment, kE, 0.01);
  EXPECT_EQ(dlg.m_zone.placement.m_nTotal, 1);
}

// "Принять и расставить": the zone accepted with the count's layout and direction, and the luminaires placed
// over it with their records. The luminaire dialog opens on the luminaires' kind "Устройство осветительное"
// and the variant's photometric folder, with the kind's luminaire symbol already chosen: OK at once places them.
TEST_F(ZoneLumCount, AcceptPlacesTheLuminaires) {
  CCalcZoneDialog dlg;
  Open(dlg);
  ASSERT_EQ(Run(dlg, L"set 1445 \"90\"\nclick 1179\n:dialog 257\nclick 1\n:end\n:dialog 20000\n"
                     L"expect 37529 \"Устройство осветительное\"\nexpect 37530 \"IES\"\nset 1022 \"EL\"\nclick 1\n:end"),
            IDOK);
  EXPECT_DOUBLE_EQ(Real(m_zone, L"KVE_CONSTRUCTION", 43), 90.0);
  EXPECT_DOUBLE_EQ(dlg.m_zone.direction, 90.0);
  std::vector<NcDbObjectId> lums;
  for (NcDbObjectId id : Entities())
    if (IsLuminaireElem(id)) lums.push_back(id);
  // The layout of the receivers places them by the count's rows and spacings.
  ASSERT_GE(lums.size(), static_cast<std::size_t>(dlg.m_zone.placement.m_nRows));
  for (NcDbObjectId id : lums) {
    EXPECT_EQ(Text(id, L"KVE_WHAT", 303), L"ЛПО-2х36");
    EXPECT_EQ(Text(id, L"KVE_LTU_LAMPDATA", 303), L"ЛБ 36");
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_LTU_LAMPDATA", 50), 3000.0);
    EXPECT_DOUBLE_EQ(Real(id, L"KVE_LIGHT_CHAR", 41), 1.25);
    // Drawn with the first symbol of the kind's luminaire class.
    NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead);
    ASSERT_EQ(ref.openStatus(), Nc::eOk);
    NcDbObjectPointer<NcDbBlockTableRecord> block(ref->blockTableRecord(), NcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Nc::eOk);
    std::wstring name;
    block->getName(name);
    EXPECT_EQ(name, L"EL1");
  }
}

// A refused acceptance of the zone keeps its dialog open and places nothing.
TEST_F(ZoneLumCount, RefusedAcceptancePlacesNothing) {
  CCalcZoneDialog dlg;
  Open(dlg);
  const std::size_t before = Entities().size();
  ASSERT_EQ(Run(dlg, L"set 1240 \"\"\nclick 1179\n:dialog 257\nclick 1\n:end\n"
                     L":answer ok \"Не задано наименование зоны\"\nclick 2"),
            IDCANCEL);
  EXPECT_EQ(Entities().size(), before);
}

}  // namespace
