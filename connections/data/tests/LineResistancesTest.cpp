#include "connections/data/LineResistances.h"

#include <cmath>
#include <string>

#include "catalogue/LepElectricTables.h"
#include "connections/data/tests/CommandLineFixture.h"

namespace {

using LineResistances = CatalogueCommandLineTest;

// A three-core copper cable with one first additional core, as the sample zero-sequence table has it.
LineResistanceData Cable() {
  LineResistanceData d;
  d.Designation = L"W1";
  d.ClassName = L"Кабель силовой";
  d.Seria = L"ВВГ";
  d.ConductNat = L"Медь";
  d.CoverNat = L"ПВХ пластикат";
  d.Count = 3;
  d.Q = 25.0;
  d.Count1 = 1;
  d.Q1 = 16.0;
  d.RC20 = 0.727;
  d.RC20_1 = 1.15;
  return d;
}

TEST_F(LineResistances, CoreResistancesAreCheckedAgainstTheMaterial) {
  struct Case {
    const wchar_t* conduct;
    double stored;
    double expected;
    bool message;
  } cases[] = {
      {L"Медь", 0.193, 0.193, false},           // within 20 %
      {L"Медь", 0.5, 18.9 / 95.0, true},        // replaced, with the notice
      {L"Медь", kResistEmpty, 18.9 / 95.0, false},  // empty: replaced silently
      {L"Алюминий", 0.5, 31.5 / 95.0, true},
      {L"Сталь", 0.5, 0.5, false},              // no check for other materials
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(CString(c.conduct)) + " " + std::to_string(c.stored));
    LineResistanceData d;
    d.ClassName = L"Кабель силовой";
    d.Seria = L"ВВГ";
    d.ConductNat = c.conduct;
    d.Count = 3;
    d.Q = 95.0;
    d.RC20 = c.stored;
    if (c.message) {
      // A script line cannot quote a text with quotes in it: the box itself is expected.
      m_user.Expect(L":answer ok");
    }
    EXPECT_TRUE(d.CalcResistances());
    EXPECT_DOUBLE_EQ(d.RC20, c.expected);
    EXPECT_DOUBLE_EQ(d.LoopR, 2.0 * c.expected);
    // Touching cores: the loop reactance does not depend on the section.
    EXPECT_NEAR(d.LoopX, 0.145 * std::log10(1.0 / (0.3894 * 0.3894)), 1e-12);
    EXPECT_NEAR(d.LoopZ, std::hypot(d.LoopX, d.LoopR), 1e-12);
  }
}

TEST_F(LineResistances, SequenceValuesComeFromTheZeroSequenceTable) {
  LineResistanceData d = Cable();
  d.CalcResistances();
  EXPECT_DOUBLE_EQ(d.R1, 0.8724);
  EXPECT_DOUBLE_EQ(d.X1, 0.0625);
  EXPECT_DOUBLE_EQ(d.R0, 5.0124);
  EXPECT_DOUBLE_EQ(d.X0, 0.25);
  EXPECT_DOUBLE_EQ(d.LoopR1, 0.727 + 1.15);
  EXPECT_EQ(m_printed, L"");

  LineResistanceData missing = Cable();
  missing.Q = 70.0;
  missing.RC20 = 0.27;
  missing.X50 = 0.06;
  missing.CalcResistances();
  EXPECT_DOUBLE_EQ(missing.R0, kResistEmpty);
  EXPECT_EQ(m_printed,
            L"\nДля ЛЭП W1 по исходным данным \n КЛАСС = Кабель силовой \n НАПРЯЖЕНИЕ = 380 \n МАТЕРИАЛ "
            L"ПРОВОДНИКА = Медь \n МАТЕРИАЛ ОБОЛОЧКИ = ПВХ пластикат \n КОЛИЧЕСТВО ОСНОВНЫХ ЖИЛ = 3 \n СЕЧЕНИЕ "
            L"ОСНОВНЫХ ЖИЛ = 70 \n СЕЧЕНИЕ ПЕРВЫХ ДОПОЛНИТЕЛЬНЫХ ЖИЛ = 16 \n СЕЧЕНИЕ ВТОРЫХ ДОПОЛНИТЕЛЬНЫХ ЖИЛ =  \n "
            L"не найдена строка в таблице \"Нулевые сопротивления ЛЭП\"");
}

TEST_F(LineResistances, ConductiveSheaths) {
  LineResistanceData lead = Cable();
  lead.CoverNat = L"Свинец";
  lead.CoverDmin = 20.0;
  lead.CoverH = 2.0;
  lead.CalcResistances();
  EXPECT_NEAR(lead.CoverRC20, 208.0 / (std::acos(-1.0) / 4.0 * (22.0 * 22.0 - 20.0 * 20.0)), 1e-12);
  EXPECT_NEAR(lead.CoverRC20, 3.153, 1e-3);
  EXPECT_DOUBLE_EQ(lead.LoopCoverR, 0.727 + lead.CoverRC20);
  EXPECT_GT(lead.LoopCoverX, kResistHeld);
  // Without sheath dimensions the geometry is estimated from the thickness tables.
  LineResistanceData estimated = Cable();
  estimated.CoverNat = L"Свинец";
  estimated.IzolNat = L"ПВХ";
  estimated.CalcResistances();
  EXPECT_GT(estimated.CoverRC20, kResistHeld);
  EXPECT_LT(estimated.CoverRC20, 10.0);
  EXPECT_DOUBLE_EQ(estimated.LoopCoverR, 0.727 + estimated.CoverRC20);
  EXPECT_GT(estimated.LoopCoverZ, estimated.LoopCoverR);
  // A plastic sheath is no conductor.
  LineResistanceData plastic = Cable();
  plastic.CoverDmin = 20.0;
  plastic.CoverH = 2.0;
  plastic.CalcResistances();
  EXPECT_DOUBLE_EQ(plastic.CoverRC20, kResistEmpty);
  EXPECT_DOUBLE_EQ(plastic.LoopCoverZ, kResistEmpty);
}

TEST_F(LineResistances, SeparateConductorsEachGiveTheirOwnLoop) {
  LineResistanceData d = Cable();
  d.SeparateN = {true, L"Соединение", 1.15, 16.0, 0.1};
  d.SeparatePe = {true, L"Соединение", 0.727, 25.0, 0.3};
  d.CalcResistances();
  EXPECT_DOUBLE_EQ(d.LoopN.R, 0.727 + 1.15);
  EXPECT_DOUBLE_EQ(d.LoopN.X, CalcLoopReactance(100.0, 25.0, 16.0));
  EXPECT_DOUBLE_EQ(d.LoopPe.R, 0.727 + 0.727);
  EXPECT_DOUBLE_EQ(d.LoopPe.X, CalcLoopReactance(300.0, 25.0, 25.0));
  EXPECT_NEAR(d.LoopN.Z, std::hypot(d.LoopN.X, d.LoopN.R), 1e-12);
  // An element of another kind keeps the values last read.
  d.SeparateN.Kind = L"Аппарат";
  d.SeparateN.RC20 = 9.0;
  d.CalcResistances();
  EXPECT_DOUBLE_EQ(d.LoopN.R, 0.727 + 1.15);
  // No separate conductor: the loop stays empty.
  LineResistanceData none = Cable();
  none.CalcResistances();
  EXPECT_DOUBLE_EQ(none.LoopPe.R, kResistEmpty);
}

TEST_F(LineResistances, LineReactance) {
  LineResistanceData table = Cable();
  table.CalcResistances();
  EXPECT_DOUBLE_EQ(table.X50, 0.0662);
  // A value the record holds is kept.
  LineResistanceData held = Cable();
  held.X50 = 0.08;
  held.CalcResistances();
  EXPECT_DOUBLE_EQ(held.X50, 0.08);
  EXPECT_EQ(m_printed, L"");
  // No row: announced and estimated for touching cores.
  LineResistanceData missing = Cable();
  missing.Q = 50.0;
  missing.RC20 = 0.378;
  missing.CalcResistances();
  EXPECT_NEAR(missing.X50, 0.0436, 1e-4);
  EXPECT_EQ(m_printed.find(L"\nДля соединения W1 \"Кабель силовой\" с сечением основных жил 50.0 нет записи в "
                           L"таблице \"Реактивные сопротивления ЛЭП\". Будет предпринята попытка выполнить расчёт "
                           L"реактивного сопротивления"),
            0u);
  // Single-core conductors: one working pole has none, otherwise the spacing decides.
  LineResistanceData single = Cable();
  single.SingleCore = TRUE;
  single.WorkingPoles = 1;
  single.CalcResistances();
  EXPECT_DOUBLE_EQ(single.X50, kResistEmpty);
  single.WorkingPoles = 3;
  single.MeanDistance = 0.1;
  single.CalcResistances();
  EXPECT_DOUBLE_EQ(single.X50, CalcWireReactance(0.1, 25.0, 2.0 * std::sqrt(25.0 / std::acos(-1.0))));
  LineResistanceData touching = Cable();
  touching.SingleCore = TRUE;
  touching.WorkingPoles = 3;
  m_user.Expect(L":answer ok");
  touching.CalcResistances();
  EXPECT_DOUBLE_EQ(touching.X50, kResistEmpty);
}

// A table that cannot be opened is named in a message box with the database's words, and the defaults
// stand: 3 mm insulation, 2 mm sheath, no sequence values.
TEST_F(LineResistances, TablesThatCannotBeOpenedAreNamed) {
  LineResistanceData lead = Cable();
  lead.CoverNat = L"Свинец";
  lead.IzolNat = L"ПВХ";
  LineResistanceData withDefaults = lead;
  for (const wchar_t* table : {L"Кабели и провода Толщина изоляции", L"Кабели и провода Толщина оболочки"}) {
    CString sql;
    sql.Format(L"DELETE FROM \"%s\"", table);
    g_db.ExecuteSQL(sql);
  }
  m_printed.clear();
  withDefaults.CalcResistances();
  for (const wchar_t* table :
       {L"Кабели и провода Толщина изоляции", L"Кабели и провода Толщина оболочки", L"Нулевые сопротивления ЛЭП"}) {
    CString sql;
    sql.Format(L"DROP TABLE \"%s\"", table);
    g_db.ExecuteSQL(sql);
  }
  // The texts name each table ("Невозможно открыть таблицу "<table>" ..."): the script form takes no quotes.
  m_user.Expect(L":answer ok \"Толщина изоляции\"");
  m_user.Expect(L":answer ok \"Толщина оболочки\"");
  m_user.Expect(L":answer ok \"ЛЭП\"");
  m_printed.clear();
  lead.CalcResistances();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(m_printed, L"");
  EXPECT_DOUBLE_EQ(lead.CoverRC20, withDefaults.CoverRC20);
  EXPECT_DOUBLE_EQ(lead.LoopCoverX, withDefaults.LoopCoverX);
  for (double v : {lead.R1, lead.X1, lead.R0, lead.X0}) EXPECT_DOUBLE_EQ(v, kResistEmpty);
}

}  // namespace
