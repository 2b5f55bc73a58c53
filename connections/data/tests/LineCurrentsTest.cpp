#include "connections/data/LineCurrents.h"

#include <string>

#include "connections/data/tests/CommandLineFixture.h"

namespace {

using LineCurrents = CatalogueCommandLineTest;

// A cable on a three-phase supply without neutral.
LineCurrentData Cable(const wchar_t* conduct, const wchar_t* media, int count, double q) {
  LineCurrentData d;
  d.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
  d.ClassName = L"Кабель силовой";
  d.ConductNat = conduct;
  d.IzolNat = L"ПВХ";
  d.DocIDop = L"ПУЭ";
  d.DocIShort = L"ГОСТ Р 50571.4.43-2012";
  d.Media = media;
  d.Allocation = L"Одиночная прокладка";
  d.Count = count;
  d.Q = q;
  d.Input.PolusFlags[0] = d.Input.PolusFlags[1] = d.Input.PolusFlags[2] = 1;
  return d;
}

TEST_F(LineCurrents, CablesTakeTheSectionColumnOfTheirRow) {
  struct Case {
    const wchar_t* conduct;
    const wchar_t* media;
    double q;
    double current;
  } cases[] = {
      {L"Медь", L"воздух", 2.5, 25.0},     {L"Медь", L"воздух", 95.0, 220.0},
      {L"Медь", L"земля", 25.0, 150.0},    {L"Алюминий", L"воздух", 25.0, 75.0},
      {L"Алюминий", L"земля", 95.0, 255.0}, {L"Алюминий", L"земля", 2.5, 29.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(CString(c.conduct) + L" " + c.media) + " " + std::to_string(c.q));
    LineCurrentData d = Cable(c.conduct, c.media, 3, c.q);
    EXPECT_DOUBLE_EQ(d.CalcIDop(), c.current);
    EXPECT_DOUBLE_EQ(d.IDop, c.current);
    // A second call keeps the value found, it does not look up or scale it again.
    EXPECT_DOUBLE_EQ(d.CalcIDop(), c.current);
  }
  EXPECT_EQ(m_printed, L"");
}

TEST_F(LineCurrents, LoadedCoresFollowTheSupplyAndTheNeutral) {
  // Single-phase on L1 and N, neutral in the main cores: two loaded cores.
  LineCurrentData single = Cable(L"Медь", L"воздух", 2, 25.0);
  single.Input = ElemSupply{};
  single.Input.PolusFlags[0] = single.Input.PolusFlags[4] = 1;
  single.Input.NetMode = 12;
  EXPECT_EQ(single.GetLoadedCoreCount(), 2);
  EXPECT_DOUBLE_EQ(single.CalcIDop(), 115.0);
  // The neutral in larger first additional cores loads one more core; in smaller ones it does not.
  LineCurrentData extra = Cable(L"Медь", L"воздух", 3, 25.0);
  extra.Input.PolusFlags[4] = 1;
  extra.Count1 = 1;
  extra.NPlacement = 1;
  extra.Q1 = 35.0;
  EXPECT_EQ(extra.GetLoadedCoreCount(), 4);
  extra.Q1 = 16.0;
  EXPECT_EQ(extra.GetLoadedCoreCount(), 3);
  // No phase at the input: the output's phases count.
  LineCurrentData out = Cable(L"Медь", L"воздух", 3, 25.0);
  out.Input = ElemSupply{};
  out.Output.PolusFlags[0] = out.Output.PolusFlags[2] = 1;
  EXPECT_EQ(out.GetLoadedCoreCount(), 2);
  // Single-core conductors per pole: one loaded core, the placement enters the query.
  LineCurrentData core = Cable(L"Медь", L"воздух", 1, 25.0);
  core.SingleCore = TRUE;
  core.Input.PolusFlags[3] = 1;
  EXPECT_EQ(core.GetLoadedCoreCount(), 1);
  EXPECT_DOUBLE_EQ(core.CalcIDop(), 140.0);
  core.IDop = kCatalogUnset;
  core.Allocation = L"Пучок";
  EXPECT_DOUBLE_EQ(core.CalcIDop(), kCatalogUnset);
}

TEST_F(LineCurrents, AGivenCurrentWinsOverTheTable) {
  LineCurrentData d = Cable(L"Медь", L"воздух", 3, 7.0);
  d.IDop = 45.0;
  EXPECT_DOUBLE_EQ(d.CalcIDop(), 45.0);
  EXPECT_EQ(m_printed, L"");
}

TEST_F(LineCurrents, MissingSectionsAndRowsAreReported) {
  LineCurrentData odd = Cable(L"Медь", L"воздух", 3, 7.0);
  EXPECT_DOUBLE_EQ(odd.CalcIDop(), kCatalogUnset);
  EXPECT_EQ(m_printed,
            L"\nОшибка в таблице \"ЛЭП\" \nВ таблице \"ЛЭП\" установлено сечение 7, которое отсутствует в таблице "
            L"\"Кабели и провода Длительные токи\""
            L"\nВ таблице \"Кабели и провода Длительные токи\" для сечения 7, отсутствуют даные по токовым нагрузкам");
  m_printed.clear();
  // A standard section with an empty cell: only the second line.
  LineCurrentData empty = Cable(L"Медь", L"воздух", 3, 240.0);
  EXPECT_DOUBLE_EQ(empty.CalcIDop(), kCatalogUnset);
  EXPECT_EQ(m_printed,
            L"\nВ таблице \"Кабели и провода Длительные токи\" для сечения 240, отсутствуют даные по токовым нагрузкам");
  m_printed.clear();
  // Three phases and PEN in the main cores: four loaded cores, which the table lacks.
  LineCurrentData four = Cable(L"Медь", L"воздух", 4, 25.0);
  four.Input.PolusFlags[3] = 1;
  EXPECT_DOUBLE_EQ(four.CalcIDop(), kCatalogUnset);
  EXPECT_EQ(m_printed,
            L"\nДля сочетаний свойств:\nКЛАСС=\"Кабель силовой\"\nМАТЕРИАЛ=\"Медь\"\nИЗОЛЯЦИЯ=\"ПВХ\"\n"
            L"НОРМАТИВНЫЙ ДОКУМЕНТ=ПУЭ\nКОЛИЧЕСТВО НАГРУЖЕННЫХ ЖИЛ=\"4\"\n СРЕДА=\"воздух\"\nРАЗМЕЩЕНИЕ=\"Одиночная "
            L"прокладка\"\nНОМИНАЛЬНОЕ НАПРЯЖЕНИЕ=\"380\"\nотсутствуют записи в таблице \"Кабели и провода "
            L"Длительные токи\" базы KolvardBase.mdb. Измените свойства соединения или добавьте записи в таблицу");
  // A quote in a record's text finds no row rather than changing the query.
  LineCurrentData quoted = Cable(L"Медь' OR '1'='1", L"воздух", 3, 25.0);
  EXPECT_DOUBLE_EQ(quoted.CalcIDop(), kCatalogUnset);
  // Direct current: the sample table has only alternating-current rows.
  LineCurrentData dc = Cable(L"Медь", L"воздух", 3, 25.0);
  dc.Input.NetMode = 21;
  EXPECT_EQ(dc.CurrentKind(), CString(L"постоянный"));
  EXPECT_DOUBLE_EQ(dc.CalcIDop(), kCatalogUnset);
}

TEST_F(LineCurrents, BusbarsGiveTheCurrentOfOneStrip) {
  LineCurrentData bus;
  bus.Kind = L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ";
  bus.ConductNat = L"Медь";
  bus.Form = L"Прямоугольная";
  bus.SizeB1 = 20.0;
  bus.SizeH1 = 3.0;
  EXPECT_DOUBLE_EQ(bus.CalcIDop(), 275.0);
  EXPECT_DOUBLE_EQ(bus.IDop, 275.0);
  // A package of two strips per pole: the table gives the package's current, each strip carries half.
  bus.CablesPerPole = 2;
  bus.SizeB1 = 100.0;
  bus.SizeH1 = 10.0;
  EXPECT_DOUBLE_EQ(bus.CalcIDop(), 1805.0);
  LineCurrentData metal;
  metal.Kind = L"КИ.ЛОТОК";
  metal.IDop = 12.0;
  EXPECT_DOUBLE_EQ(metal.CalcIDop(), kCatalogUnset);
}

TEST_F(LineCurrents, OneSecondCurrents) {
  double tmax = -5.0;
  LineCurrentData unset = Cable(L"Медь", L"воздух", 3, kCatalogUnset);
  EXPECT_DOUBLE_EQ(unset.CalcIShortDop(&tmax), -1.0);
  EXPECT_DOUBLE_EQ(tmax, 0.0);
  LineCurrentData copper = Cable(L"Медь", L"воздух", 3, 25.0);
  EXPECT_DOUBLE_EQ(copper.CalcIShortDop(&tmax), 2.875);
  EXPECT_DOUBLE_EQ(tmax, 160.0);
  LineCurrentData aluminium = Cable(L"Алюминий", L"земля", 3, 95.0);
  EXPECT_DOUBLE_EQ(aluminium.CalcIShortDop(&tmax), 7.22);
  LineCurrentData odd = Cable(L"Медь", L"воздух", 3, 7.0);
  EXPECT_DOUBLE_EQ(odd.CalcIShortDop(&tmax), 0.0);
  EXPECT_EQ(m_printed,
            L"\nОшибка в таблице \"ЛЭП\" \nВ таблице \"ЛЭП\" установлено сечение 7, которое отсутствует в таблице "
            L"\"Кабели и провода Кратковременные токи\""
            L"\nВ таблице \"Кабели и провода Кратковременные токи\" для сечения 7, отсутствуют даные");
  LineCurrentData none = Cable(L"Медь", L"воздух", 3, 25.0);
  none.DocIShort = L"ПУЭ";
  EXPECT_DOUBLE_EQ(none.CalcIShortDop(&tmax), -1.0);
}

}  // namespace
