// The line electrical tables of the main catalogue and their lookups.
#include "catalogue/LepElectricTables.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

using LepTables = CatalogueTest;

LepIDopQuery CableQuery(const wchar_t* izol, const wchar_t* conduct, const wchar_t* media, int count) {
  LepIDopQuery q;
  q.DocName = L"ПУЭ";
  q.ClassName = L"Кабель силовой";
  q.IzolNat = izol;
  q.ConductNat = conduct;
  q.Count = count;
  q.Media = media;
  q.Allocation = L"Одиночная прокладка";
  q.Current = GetLepCurrentKind(1);
  q.Unom = 660.0;
  return q;
}

TEST_F(LepTables, ContinuousCurrentOfEachInsulationMaterialMediumAndCount) {
  struct Case {
    const wchar_t* conduct;
    const wchar_t* media;
    int count;
    double section;
    double current;
  } cases[] = {
      {L"Медь", L"воздух", 1, 25.0, 140.0},     {L"Медь", L"воздух", 2, 25.0, 115.0},
      {L"Медь", L"земля", 2, 25.0, 175.0},      {L"Медь", L"воздух", 3, 25.0, 95.0},
      {L"Медь", L"земля", 3, 25.0, 150.0},      {L"Медь", L"воздух", 1, 1.5, 23.0},
      {L"Медь", L"земля", 3, 185.0, 500.0},     {L"Медь", L"воздух", 1, 240.0, 605.0},
      {L"Алюминий", L"воздух", 1, 95.0, 250.0}, {L"Алюминий", L"воздух", 2, 10.0, 55.0},
      {L"Алюминий", L"земля", 2, 70.0, 245.0},  {L"Алюминий", L"воздух", 3, 2.5, 19.0},
      {L"Алюминий", L"земля", 3, 150.0, 335.0},
  };
  for (const wchar_t* izol : {L"ПВХ", L"Резина", L"пвх"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(KvToUtf8(CString(izol) + L" " + c.conduct + L" " + c.media) + " " + std::to_string(c.count) +
                   " " + std::to_string(c.section));
      LepIDopQuery q = CableQuery(izol, c.conduct, c.media, c.count);
      for (LepIDopForm form : {LepIDopForm::kLaying, LepIDopForm::kLayingAnyPlace}) {
        double value = 0.0;
        EXPECT_EQ(LookupIDop(q, form, c.section, value), 1);
        EXPECT_DOUBLE_EQ(value, c.current);
      }
      // The short form has no medium: the first row of the count answers.
      if (c.count == 1) {
        double value = 0.0;
        EXPECT_EQ(LookupIDop(q, LepIDopForm::kShort, c.section, value), 1);
        EXPECT_DOUBLE_EQ(value, c.current);
        EXPECT_EQ(LookupIDop(q, LepIDopForm::kSingleConductor, c.section, value), 1);
        EXPECT_DOUBLE_EQ(value, c.current);
      }
    }
  }
}

TEST_F(LepTables, ASectionTheTableLacksGivesNoValue) {
  double value = 0.0;
  // Standard sections with an empty cell, and a section that has no column.
  EXPECT_EQ(LookupIDop(CableQuery(L"ПВХ", L"Медь", L"воздух", 3), LepIDopForm::kLaying, 240.0, value), 0);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
  EXPECT_EQ(LookupIDop(CableQuery(L"ПВХ", L"Алюминий", L"воздух", 1), LepIDopForm::kLaying, 1.5, value), 0);
  EXPECT_EQ(LookupIDop(CableQuery(L"ПВХ", L"Медь", L"воздух", 1), LepIDopForm::kLaying, 13.0, value), 0);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
  EXPECT_EQ(GetLepSectionIndex(13.0), -1);
  EXPECT_EQ(GetLepSectionIndex(1000.0), 28);
  EXPECT_EQ(GetLepSectionIndex(0.5 + 1e-6), 0);
  // No row: an insulation, count, voltage or medium the table does not have.
  EXPECT_EQ(LookupIDop(CableQuery(L"СПЭ", L"Медь", L"воздух", 3), LepIDopForm::kLaying, 25.0, value), 0);
  EXPECT_EQ(LookupIDop(CableQuery(L"ПВХ", L"Медь", L"воздух", 4), LepIDopForm::kLaying, 25.0, value), 0);
  LepIDopQuery high = CableQuery(L"ПВХ", L"Медь", L"воздух", 3);
  high.Unom = 10000.0;
  EXPECT_EQ(LookupIDop(high, LepIDopForm::kLaying, 25.0, value), 0);
  EXPECT_EQ(LookupIDop(CableQuery(L"ПВХ", L"Медь", L"вода", 3), LepIDopForm::kLaying, 25.0, value), 0);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
}

TEST_F(LepTables, QuotesAndWildcardsInValuesMatchLiterally) {
  double value = 0.0;
  for (const wchar_t* izol : {L"ПВ'Х", L"%", L"_ВХ", L"*"}) {
    EXPECT_EQ(LookupIDop(CableQuery(izol, L"Медь", L"воздух", 1), LepIDopForm::kLaying, 25.0, value), 0)
        << KvToUtf8(izol);
  }
  LepIDopQuery q = CableQuery(L"ПВХ", L"Медь' OR '1'='1", L"воздух", 1);
  EXPECT_EQ(LookupIDop(q, LepIDopForm::kShort, 25.0, value), 0);
  EXPECT_EQ(LookupBusbarAllowCurrent(L"%", 1, L"переменный", L"Прямоугольная", 60.0, 6.0, value), 0);
}

TEST_F(LepTables, BusbarCurrentByMaterialBarsAndKindOfCurrent) {
  struct Case {
    const wchar_t* conduct;
    int bars;
    int netMode;
    double b, h, current;
  } cases[] = {
      {L"Медь", 1, 1, 60.0, 6.0, 1125.0},      {L"Медь", 1, 0, 40.0, 5.0, 700.0},
      {L"Медь", 2, 11, 100.0, 10.0, 3610.0},   {L"Алюминий", 1, 1, 80.0, 8.0, 1320.0},
      {L"Медь", 1, 21, 60.0, 6.0, 1145.0},     {L"медь", 1, 23, 100.0, 10.0, 2470.0},
  };
  for (const Case& c : cases) {
    double value = 0.0;
    EXPECT_EQ(LookupBusbarAllowCurrent(c.conduct, c.bars, GetLepCurrentKind(c.netMode), L"Прямоугольная", c.b, c.h,
                                       value),
              1)
        << c.b << "x" << c.h;
    EXPECT_DOUBLE_EQ(value, c.current);
  }
  double value = 0.0;
  EXPECT_EQ(LookupBusbarAllowCurrent(L"Алюминий", 2, L"переменный", L"Прямоугольная", 60.0, 6.0, value), 0);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
}

// Rows of several voltages: the line takes the row of the lowest voltage that covers its own, never the
// highest one, which would overstate what a low-voltage cable withstands.
TEST_F(LepTables, ShortTimeCurrentComesFromTheRowOfTheLinesVoltage) {
  const wchar_t* table = L"\"Кабели и провода Кратковременные токи\"";
  for (const wchar_t* row : {L"6000.0, \"S95\"=60.0", L"35000.0, \"S95\"=350.0", L"380.0, \"S95\"=3.8"}) {
    g_db.ExecuteSQL(CString(L"CREATE TEMP TABLE more AS SELECT * FROM ") + table +
                    L" WHERE IzolNat='ПВХ' AND ConductNat='Медь'");
    g_db.ExecuteSQL(CString(L"UPDATE more SET Unom=") + row);
    g_db.ExecuteSQL(CString(L"INSERT INTO ") + table + L" SELECT * FROM more");
    g_db.ExecuteSQL(L"DROP TABLE more");
  }
  const struct {
    double unom, value;
  } cases[] = {{380.0, 3.8}, {660.0, 10.925}, {1000.0, 10.925}, {6000.0, 60.0}, {10000.0, 350.0}};
  for (const auto& c : cases) {
    double value = 0.0;
    EXPECT_EQ(LookupIShortDop(L"Кабель силовой", L"ГОСТ Р 50571.4.43-2012", L"ПВХ", L"Медь", c.unom, 95.0, value),
              1)
        << c.unom;
    EXPECT_DOUBLE_EQ(value, c.value) << c.unom;
  }
}

TEST_F(LepTables, ShortTimeCurrentsThicknessesAndZeroSequence) {
  double value = 0.0;
  EXPECT_EQ(LookupIShortDop(L"Кабель силовой", L"ГОСТ Р 50571.4.43-2012", L"ПВХ", L"Медь", 660.0, 95.0, value),
            1);
  EXPECT_DOUBLE_EQ(value, 10.925);
  EXPECT_EQ(LookupIShortDop(L"Кабель силовой", L"ГОСТ Р 50571.4.43-2012", L"СПЭ", L"Алюминий", 1000.0, 240.0,
                            value),
            1);
  EXPECT_DOUBLE_EQ(value, 22.56);
  EXPECT_EQ(LookupIShortDop(L"Кабель силовой", L"ГОСТ Р 50571.4.43-2012", L"ПВХ", L"Медь", 660.0, 300.0, value),
            0);

  EXPECT_EQ(LookupIzolH(95.0, L"переменный", 380.0, L"ПВХ", value), 1);
  EXPECT_DOUBLE_EQ(value, 1.5);
  EXPECT_EQ(LookupIzolH(95.0, L"переменный", 1000.0, L"ПВХ", value), 1);
  EXPECT_DOUBLE_EQ(value, 1.6);
  EXPECT_EQ(LookupIzolH(95.0, L"переменный", 1000.0, L"СПЭ", value), 1);
  EXPECT_DOUBLE_EQ(value, 1.1);
  EXPECT_EQ(LookupIzolH(13.0, L"переменный", 1000.0, L"ПВХ", value), 0);

  EXPECT_EQ(LookupCoverH(10.0, L"ПВХ пластикат", value), 1);
  EXPECT_DOUBLE_EQ(value, 1.4);
  EXPECT_EQ(LookupCoverH(16.0, L"ПВХ пластикат", value), 1);
  EXPECT_DOUBLE_EQ(value, 1.6);
  EXPECT_EQ(LookupCoverH(16.0, L"Полиэтилен", value), 0);

  LepNullResistQuery q;
  q.ClassName = L"Кабель силовой";
  q.Unom = 660.0;
  q.ConductNat = L"Алюминий";
  q.CoverNat = L"ПВХ пластикат";
  q.Count = 3;
  q.Q = 50.0;
  q.Count1 = 1;
  q.Q1 = 25.0;
  LepNullResist z;
  ASSERT_EQ(LookupNullResist(q, z), 1);
  EXPECT_DOUBLE_EQ(z.R1, 0.7692);
  EXPECT_DOUBLE_EQ(z.R0, 0.7692 + 3 * 1.44);
  EXPECT_DOUBLE_EQ(z.X1, 0.0625);
  EXPECT_DOUBLE_EQ(z.X0, 0.25);
  q.Q1 = 16.0;
  EXPECT_EQ(LookupNullResist(q, z), 0);
  EXPECT_DOUBLE_EQ(z.R0, 0.0);
}

// A calculation's kept answers repeat what the catalogue answered, found or not, without asking it again;
// a query not kept still goes to the catalogue.
TEST_F(LepTables, KeptAnswersRepeatTheCatalogueWithoutAskingIt) {
  CLepLookupMemo memo;
  LepNullResistQuery q;
  q.ClassName = L"Кабель силовой";
  q.Unom = 660.0;
  q.ConductNat = L"Алюминий";
  q.CoverNat = L"ПВХ пластикат";
  q.Count = 3;
  q.Q = 50.0;
  q.Count1 = 1;
  q.Q1 = 25.0;
  LepNullResist first;
  ASSERT_EQ(LookupNullResist(q, first, nullptr, &memo), 1);
  double insulation = 0.0, sheath = 0.0;
  ASSERT_EQ(LookupIzolH(95.0, L"переменный", 380.0, L"ПВХ", insulation, nullptr, &memo), 1);
  ASSERT_EQ(LookupCoverH(16.0, L"Полиэтилен", sheath, nullptr, &memo), 0);

  g_db.Close();
  LepNullResist again;
  EXPECT_EQ(LookupNullResist(q, again, nullptr, &memo), 1);
  EXPECT_DOUBLE_EQ(again.R1, first.R1);
  EXPECT_DOUBLE_EQ(again.X1, first.X1);
  EXPECT_DOUBLE_EQ(again.R0, first.R0);
  EXPECT_DOUBLE_EQ(again.X0, first.X0);
  double value = 0.0;
  EXPECT_EQ(LookupIzolH(95.0, L"переменный", 380.0, L"ПВХ", value, nullptr, &memo), 1);
  EXPECT_DOUBLE_EQ(value, insulation);
  EXPECT_EQ(LookupCoverH(16.0, L"Полиэтилен", value, nullptr, &memo), 0);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
  EXPECT_NE(LookupIzolH(95.0, L"переменный", 1000.0, L"ПВХ", value, nullptr, &memo), 1);
}

TEST_F(LepTables, AFailedOpenIsReportedNotThrown) {
  g_db.Close();
  double value = 0.0;
  EXPECT_NE(LookupIDop(CableQuery(L"ПВХ", L"Медь", L"воздух", 1), LepIDopForm::kLaying, 25.0, value), 1);
  EXPECT_NE(LookupIzolH(95.0, L"переменный", 380.0, L"ПВХ", value), 1);
  EXPECT_DOUBLE_EQ(value, kCatalogUnset);
}

TEST(LepComputations, LoadedConductorCount) {
  // phases, pole flags, single conductor, neutral place, counts, sections
  EXPECT_EQ(GetLoadedConductorCount(3, TRUE, FALSE, FALSE, FALSE, 0, 3, 0, 0, 50.0, 0.0), 4);
  EXPECT_EQ(GetLoadedConductorCount(3, TRUE, FALSE, FALSE, FALSE, 1, 3, 1, 0, 50.0, 25.0), 3);
  EXPECT_EQ(GetLoadedConductorCount(3, TRUE, FALSE, FALSE, FALSE, 1, 3, 1, 0, 50.0, 50.0), 3);
  EXPECT_EQ(GetLoadedConductorCount(3, FALSE, TRUE, FALSE, FALSE, 1, 3, 1, 0, 25.0, 50.0), 4);
  EXPECT_EQ(GetLoadedConductorCount(3, FALSE, FALSE, TRUE, FALSE, 0, 3, 0, 0, 50.0, 0.0), 3);
  EXPECT_EQ(GetLoadedConductorCount(1, TRUE, TRUE, TRUE, FALSE, 0, 1, 0, 0, 2.5, 0.0), 2);
  EXPECT_EQ(GetLoadedConductorCount(3, TRUE, TRUE, TRUE, TRUE, 1, 3, 1, 1, 50.0, 70.0), 1);
}

TEST(LepComputations, ReactanceEstimates) {
  EXPECT_DOUBLE_EQ(CalcWireReactance(0.0, 50.0, 10.0), 1e-10);
  EXPECT_DOUBLE_EQ(CalcLoopReactance(0.0, 50.0, 50.0), 1e-10);
  EXPECT_NEAR(CalcWireReactance(0.5, 70.0, 10.0), 0.306, 1e-9);
  EXPECT_NEAR(CalcWireReactance(0.5, 16.0, 10.0), 0.306, 1e-9);  // the section does not enter
  EXPECT_NEAR(CalcLoopReactance(1000.0, 50.0, 50.0), 0.7272, 1e-4);
  EXPECT_EQ(GetLepCurrentKind(22), L"постоянный");
  EXPECT_EQ(GetLepCurrentKind(13), L"переменный");
}

}  // namespace
