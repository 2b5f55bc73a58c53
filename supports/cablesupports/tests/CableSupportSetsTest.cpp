// The eight cable-support recordsets over the sample tables, over rows that leave every column but the class
// NULL, and over rows that fill one renamed column.
#include "supports/cablesupports/CableSupportSets.h"

#include <functional>

#include "catalogue/tests/CatalogueFixture.h"
#include "shell/NumberTexts.h"

namespace {

// The tests compare against this value with EXPECT_EQ, which is exact. It therefore has to be the
// very double the recordsets store, not one merely close to it.
constexpr double kTiny = 1e-10;
using Data = CElemCatalogData;

// Each test gets its own fixture object and so its own open m_kind. The tests keep their
// recordsets as locals, so these are destroyed before the database they point to.
class CableSupportSets : public CatalogueTest {
 protected:
  // The base set-up runs first. The assertion is fatal, so when Supports.mdb can't be opened the
  // test body doesn't run at all.
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Supports.mdb", &m_kind));
  }
  // A new row of the table with only the class and, when given, one column set; the recordset then
  // stands on the table's first (sample) row.
  void AddRow(const wchar_t* table, const wchar_t* column = nullptr, const wchar_t* value = nullptr) {
    // The value goes into the statement as it stands, so callers pass an SQL literal: text brings
    // its own single quotes, as in 'Цех', and a number comes bare. For IzolR in Короба the result
    // is INSERT INTO "Короба" (ClassName, "IzolR") VALUES ('Новая', 50.5).
    CString sql;
    if (column)
      sql.Format(L"INSERT INTO \"%s\" (ClassName, \"%s\") VALUES ('Новая', %s)", table, column, value);
    else
      sql.Format(L"INSERT INTO \"%s\" (ClassName) VALUES ('Новая')", table);
    m_kind.ExecuteSQL(sql);
  }
  // The first row, which must be a sample, then the last one, which must be the added one.
  std::unique_ptr<CElemSet> OpenAdded(const wchar_t* kind, const wchar_t* table) {
    // A fatal ASSERT can't be used in a function that returns a value. A missing recordset is
    // therefore recorded with EXPECT and returned as null, and callers must assert on the result
    // before using it.
    std::unique_ptr<CElemSet> rs = MakeCabelSupportSet(kind, &m_kind);
    EXPECT_NE(rs, nullptr);
    if (!rs) return rs;
    CString sql;
    sql.Format(L"SELECT * FROM \"%s\"", table);
    EXPECT_EQ(rs->OpenSQL(sql), 1);
    // Standing on a sample row first matters: its values are then in the fields, and a field that
    // a NULL column failed to reset would still show them after the move.
    EXPECT_NE(rs->ClassName, L"Новая");
    // The query has no ORDER BY, so taking the last row relies on the added row being returned
    // last. The class check below fails if another row turns up there.
    rs->MoveLast();
    EXPECT_EQ(rs->ClassName, L"Новая");
    return rs;
  }
  // Shared by the INSERT and DELETE statements and by the recordsets, which are given its address.
  CDatabaseEx m_kind;
};

// Pairs the word that MakeCabelSupportSet turns into a recordset with the table that recordset is
// opened on. A new kind needs an entry here to be covered by the NULL-row test.
const struct Kind {
  const wchar_t* word;
  const wchar_t* table;
} kKinds[] = {{L"КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ", L"Электромонтажный прокат"},
              {L"КИ.ОПОРНЫЙ ЭЛЕМЕНТ", L"Опорные конструкции"},
              {L"КИ.ЛОТОК", L"Лотки"},
              {L"КИ.КОРОБ", L"Короба"},
              {L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Трубы полиэтиленовые напорные"},
              {L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ", L"Трубы стальные водогазопроводные"},
              {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Трубы электротехнические"},
              {L"КИ.ТРУБА ПЛАСТИКОВАЯ", L"Трубы пластиковые"}};

// After a sample row, a row of NULLs leaves every text of the catalogue data empty and every number unset,
// the insulation resistance 1e-10; the additional parts read their unset values, the impedances 1e-10.
TEST_F(CableSupportSets, NullRowsReadEmptyTextsUnsetNumbersAndTinyImpedances) {
  // Pointers to members let one loop check the same fields on every kind. A text field added to
  // the catalogue data is tested only once it is listed here.
  const CString Data::*texts[] = {
      &Data::Seria, &Data::Mark, &Data::Description, &Data::Precision, &Data::Construct, &Data::ExtConstruct,
      &Data::InsConstruct, &Data::ConstructNat, &Data::CoveringNat, &Data::CoveringH, &Data::CoveringExecution,
      &Data::CorrosionResistance, &Data::Color, &Data::ClimaExecution, &Data::UVProtect, &Data::TWorkRange,
      &Data::ProtRate, &Data::FirePropagation, &Data::FireProtRate, &Data::InstPlace, &Data::InstDevice,
      &Data::InstallationEnvironment, &Data::Weight, &Data::SolidityMeasureMethod, &Data::SolidityRate,
      &Data::Solidity, &Data::BreakSolidityMeasureMethod, &Data::BreakSolidityRate, &Data::ElasticityRate,
      &Data::BendingRadius, &Data::Factory, &Data::Country, &Data::Standard, &Data::Catalog, &Data::CatalogNumber,
      &Data::BaseCondImageFile, &Data::ViewFile};
  // IzolR is left out on purpose, because a NULL there reads as 1e-10 and not as kCatalogUnset; it
  // has its own check below. IzolU does belong in this list.
  const double Data::*numbers[] = {&Data::SizeL1, &Data::SizeB1, &Data::SizeB2, &Data::SizeH1, &Data::SizeH2,
                                   &Data::SizeC1, &Data::SizeC2, &Data::SizeS, &Data::SolidityEnergy,
                                   &Data::SoliditySupply, &Data::BreakSolidity, &Data::IzolU};
  for (const Kind& k : kKinds) {
    // The same lines run for every kind, so the trace is what tells which kind a failure came
    // from.
    SCOPED_TRACE(KvToUtf8(k.word));
    AddRow(k.table);
    std::unique_ptr<CElemSet> rs = OpenAdded(k.word, k.table);
    ASSERT_TRUE(rs);
    // std::unique_ptr has no ->* operator, hence the get(). On failure the leftover text is
    // printed, which usually shows that it came from the sample row.
    for (auto text : texts) EXPECT_TRUE((rs.get()->*text).IsEmpty()) << KvToUtf8(rs.get()->*text);
    for (auto number : numbers) EXPECT_EQ(rs.get()->*number, kCatalogUnset);
    EXPECT_EQ(rs->IzolR, kTiny);
    // The cast picks the checks by the recordset's real class, and a null result skips the block.
    // The blocks are separate ifs, so one recordset may pass through several of them.
    if (auto* tray = dynamic_cast<CCabelTraySet*>(rs.get())) {
      EXPECT_EQ(tray->PerforationArea, kCatalogUnset);
      EXPECT_EQ(tray->VintelationArea, kCatalogUnset);
      for (double z : {tray->Z1, tray->Z2, tray->Z3, tray->Z5}) EXPECT_EQ(z, kTiny);
      for (const CString* t : {&tray->CapBindingWay, &tray->TWorkMinL, &tray->TWorkMaxL, &tray->BreakSolidityEnergyL})
        EXPECT_TRUE(t->IsEmpty());
    }
    if (auto* trunk = dynamic_cast<CCabelTrunkSet*>(rs.get())) {
      for (double z : {trunk->Z1, trunk->Z2, trunk->Z3, trunk->Z5}) EXPECT_EQ(z, kTiny);
      for (const CString* t : {&trunk->CapBindingWay, &trunk->CapOpenWay, &trunk->FloorCleaningConstructL,
                               &trunk->SmallSolidityL, &trunk->LargeSolidityL, &trunk->TWorkMinL})
        EXPECT_TRUE(t->IsEmpty());
    }
    // This asks for the additional part, not for one recordset class, so each kind of pipe that
    // has the part gets the same checks.
    if (auto* pipe = dynamic_cast<CPipeDopBasedata*>(rs.get())) {
      EXPECT_EQ(pipe->Stretching, kCatalogUnset);
      for (const CString* t : {&pipe->CurveRate, &pipe->Flexibility, &pipe->StretchingRate, &pipe->PendantLoadingRate})
        EXPECT_TRUE(t->IsEmpty());
    }
    if (auto* pe = dynamic_cast<CPolyethyleneForcingPipeSet*>(rs.get())) {
      EXPECT_EQ(pe->SDR, kCatalogUnset);
    }
  }
}

// A column named otherwise than its field fills that field.
TEST_F(CableSupportSets, RenamedColumnsFillTheirFields) {
  using Field = std::function<CString(const CElemSet&)>;
  // Both helpers wrap a member pointer in the same callable type, so text and numeric cases can
  // share one table. The pointer is captured by value and stays valid after the helper returns.
  auto text = [](const CString Data::*f) { return Field([f](const CElemSet& s) { return s.*f; }); };
  // Numbers are compared as formatted text with at most two decimals: 50.5 gives "50.5" and 6000
  // gives "6000". This avoids an exact comparison of doubles.
  auto number = [](double Data::*f) { return Field([f](const CElemSet& s) { return FormatDouble(s.*f, 2); }); };
  // The value is an SQL literal and the expected entry is plain text, so 'IP44' goes in with
  // quotes and IP44 comes out without them.
  const struct {
    const wchar_t *kind, *table, *column, *value;
    Field field;
    const wchar_t* expected;
  } cases[] = {
      {L"КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ", L"Электромонтажный прокат", L"InstallationPlace", L"'Цех'",
       text(&Data::InstPlace), L"Цех"},
      {L"КИ.ОПОРНЫЙ ЭЛЕМЕНТ", L"Опорные конструкции", L"Perforation", L"'Перф'", text(&Data::ExtConstruct), L"Перф"},
      {L"КИ.ОПОРНЫЙ ЭЛЕМЕНТ", L"Опорные конструкции", L"Section", L"'С'", text(&Data::InsConstruct), L"С"},
      {L"КИ.ЛОТОК", L"Лотки", L"CoverProtRate", L"'IP44'", text(&Data::ProtRate), L"IP44"},
      {L"КИ.ЛОТОК", L"Лотки", L"Combustibility", L"'НГ'", text(&Data::FireProtRate), L"НГ"},
      {L"КИ.КОРОБ", L"Короба", L"ExtColor", L"'Белый'", text(&Data::Color), L"Белый"},
      {L"КИ.КОРОБ", L"Короба", L"IzolR", L"50.5", number(&Data::IzolR), L"50.5"},
      {L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Трубы полиэтиленовые напорные", L"Strength", L"6.3",
       number(&Data::SolidityEnergy), L"6.3"},
      {L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ", L"Трубы стальные водогазопроводные", L"CoverNat", L"'Цинк'",
       text(&Data::CoveringNat), L"Цинк"},
      {L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ", L"Трубы стальные водогазопроводные", L"SizeL", L"6000",
       number(&Data::SizeL1), L"6000"},
      {L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ", L"Трубы стальные водогазопроводные", L"SizeB2C", L"26.4",
       number(&Data::SizeC2), L"26.4"},
      {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Трубы электротехнические", L"ConstructIns", L"'Гладкая'",
       text(&Data::InsConstruct), L"Гладкая"},
      {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Трубы электротехнические", L"FireProtectRate", L"'НР'",
       text(&Data::FireProtRate), L"НР"},
      {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Трубы электротехнические", L"SizeB2C", L"14.5", number(&Data::SizeC2),
       L"14.5"},
      {L"КИ.ТРУБА ПЛАСТИКОВАЯ", L"Трубы пластиковые", L"DopCurve", L"'3D'", text(&Data::BendingRadius), L"3D"},
      {L"КИ.ТРУБА ПЛАСТИКОВАЯ", L"Трубы пластиковые", L"ConstructExt", L"'Гофр'", text(&Data::ExtConstruct),
       L"Гофр"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.column));
    // Several cases use the same table, three of them the steel pipes. Removing the marker rows
    // first leaves the current case's row as the only added one, while the sample rows stay.
    m_kind.ExecuteSQL(CString(L"DELETE FROM \"") + c.table + L"\" WHERE ClassName='Новая'");
    AddRow(c.table, c.column, c.value);
    // The recordset lives for one pass of the loop, so it is gone before the next case deletes its
    // row.
    std::unique_ptr<CElemSet> rs = OpenAdded(c.kind, c.table);
    ASSERT_TRUE(rs);
    EXPECT_EQ(c.field(*rs), c.expected);
  }
}

// The own fields and the additional parts land where the tables put them in the sample rows.
TEST_F(CableSupportSets, SampleRowsFillOwnFieldsAndAdditionalParts) {
  // These recordsets are built directly, not through the factory, so their own fields can be named
  // without casts. The first checks need no move, since OpenSQL leaves the set on the first row.
  CCabelTraySet tray(&m_kind);
  ASSERT_EQ(tray.OpenSQL(L"SELECT * FROM \"Лотки\""), 1);
  EXPECT_EQ(tray.Mark, L"ЛП 100х50");
  EXPECT_EQ(tray.PerforationArea, 12.0);
  EXPECT_EQ(tray.CapBindingWay, L"Защелка");
  EXPECT_EQ(tray.TWorkMinL, L"-45");
  EXPECT_EQ(tray.TWorkMaxL, L"+60");
  EXPECT_EQ(tray.Conductivity, 1);
  EXPECT_EQ(tray.Z1, kTiny);
  EXPECT_EQ(tray.SizeH1, 50.0);
  EXPECT_EQ(tray.SoliditySupply, 1.5);
  EXPECT_EQ(tray.BreakSolidityEnergyL, L"2 Дж");
  EXPECT_EQ(tray.ViewFile, L"Лоток.dwg");
  tray.MoveLast();
  EXPECT_EQ(tray.Mark, L"ЛН 200");
  // The first row had 50.0 here, so this also shows that the earlier row's height doesn't linger
  // after a move.
  EXPECT_EQ(tray.SizeH1, kCatalogUnset);

  CCabelTrunkSet trunk(&m_kind);
  ASSERT_EQ(trunk.OpenSQL(L"SELECT * FROM \"Короба\""), 1);
  EXPECT_EQ(trunk.FloorCleaningConstructL, L"Нет");
  EXPECT_EQ(trunk.CapOpenWay, L"Съемная");
  EXPECT_EQ(trunk.InstDevice, L"Дюбель");
  EXPECT_EQ(trunk.IzolR, 100.0);
  EXPECT_EQ(trunk.SmallSolidityL, L"0.5 Дж");
  EXPECT_EQ(trunk.LargeSolidityL, L"2 Дж");
  trunk.MoveNext();
  // The previous row held 100.0. Two different markers apply to the insulation pair: 1e-10 for the
  // resistance and kCatalogUnset for the voltage field beside it.
  EXPECT_EQ(trunk.IzolR, kTiny);
  EXPECT_EQ(trunk.IzolU, kCatalogUnset);

  CPolyethyleneForcingPipeSet pe(&m_kind);
  ASSERT_EQ(pe.OpenSQL(L"SELECT * FROM \"Трубы полиэтиленовые напорные\""), 1);
  EXPECT_EQ(pe.SDR, 17.0);
  EXPECT_EQ(pe.SolidityEnergy, 10.0);
  EXPECT_EQ(pe.BendingRadius, L"25D");
  pe.MoveNext();
  // Checked as a lower bound, not by equality. The first row's 17 and 10 lie far below it, so
  // values carried over from that row would fail.
  EXPECT_GT(pe.SDR, 7777777777.0);
  EXPECT_GT(pe.SolidityEnergy, 7777777777.0);

  CElTechnicalPipeSet conduit(&m_kind);
  ASSERT_EQ(conduit.OpenSQL(L"SELECT * FROM \"Трубы электротехнические\""), 1);
  EXPECT_EQ(conduit.CurveRate, L"Гибкая");
  EXPECT_EQ(conduit.Flexibility, L"Гибкая");
  EXPECT_EQ(conduit.StretchingRate, L"Средняя");
  EXPECT_EQ(conduit.Stretching, 200.0);
  EXPECT_EQ(conduit.PendantLoadingRate, L"Средняя");
  EXPECT_EQ(conduit.BreakSolidity, 2.0);
  EXPECT_EQ(conduit.SizeH1, 20.0);

  CStillWatergasPipeSet steel(&m_kind);
  ASSERT_EQ(steel.OpenSQL(L"SELECT * FROM \"Трубы стальные водогазопроводные\""), 1);
  EXPECT_EQ(steel.Precision, L"Обычная");
  // 3.14159 has no exact binary form, so this comparison allows a few units in the last place.
  // Values such as 17.0 or 1.5 are exact and use EXPECT_EQ.
  EXPECT_DOUBLE_EQ(steel.SolidityEnergy, 3.14159);

  CSupportingStructureSet support(&m_kind);
  ASSERT_EQ(support.OpenSQL(L"SELECT * FROM \"Опорные конструкции\""), 1);
  EXPECT_EQ(support.ExtConstruct, L"Перфорированная");
  EXPECT_EQ(support.InsConstruct, L"С-профиль");
}

// A copy carries the catalogue data, the additional part and the own fields; the record class stays.
TEST_F(CableSupportSets, CopiesCarryEveryPart) {
  // Only the source is opened, so whatever row data the copy holds must have come through the
  // assignment.
  CCabelTraySet tray(&m_kind), trayCopy(&m_kind);
  ASSERT_EQ(tray.OpenSQL(L"SELECT * FROM \"Лотки\""), 1);
  // Set by hand, so that the text can be told apart from anything read from the table.
  tray.TrayText = L"текст лотка";
  // The target gets a class of its own before the assignment; finding it unchanged afterwards
  // shows that the assignment leaves m_strRecClass alone.
  trayCopy.m_strRecClass = L"свой";
  trayCopy = tray;
  EXPECT_EQ(trayCopy.m_strRecClass, L"свой");
  EXPECT_EQ(trayCopy.Mark, tray.Mark);
  EXPECT_EQ(trayCopy.SizeB1, 100.0);
  EXPECT_EQ(trayCopy.TrayText, L"текст лотка");
  EXPECT_EQ(trayCopy.PerforationArea, 12.0);
  EXPECT_EQ(trayCopy.VintelationArea, 10.0);
  EXPECT_EQ(trayCopy.CapBindingWay, L"Защелка");
  EXPECT_EQ(trayCopy.BreakSolidityEnergyL, L"2 Дж");
  EXPECT_EQ(trayCopy.TWorkMinL, L"-45");
  EXPECT_EQ(trayCopy.TWorkMaxL, L"+60");

  CCabelTrunkSet trunk(&m_kind), trunkCopy(&m_kind);
  ASSERT_EQ(trunk.OpenSQL(L"SELECT * FROM \"Короба\""), 1);
  trunk.TrunkText = L"третий";
  // 0.5 differs from the 1e-10 that a NULL impedance reads, so an impedance left out of the copy
  // would be noticed.
  trunk.Z3 = 0.5;
  trunkCopy = trunk;
  EXPECT_EQ(trunkCopy.TrunkText, L"третий");
  EXPECT_EQ(trunkCopy.Z3, 0.5);
  EXPECT_EQ(trunkCopy.CapOpenWay, L"Съемная");
  for (CString CCabelTrunkSet::*f : {&CCabelTrunkSet::BreakSolidityEnergyL, &CCabelTrunkSet::TWorkMinL,
                                     &CCabelTrunkSet::TWorkMaxL, &CCabelTrunkSet::SmallSolidityL,
                                     &CCabelTrunkSet::LargeSolidityL, &CCabelTrunkSet::FloorCleaningConstructL}) {
    // Two empty texts would compare equal even if nothing had been copied, so the source must
    // first be shown to hold something.
    EXPECT_FALSE((trunk.*f).IsEmpty());
    EXPECT_EQ(trunkCopy.*f, trunk.*f);
  }

  CPolyethyleneForcingPipeSet pe(&m_kind), peCopy(&m_kind);
  ASSERT_EQ(pe.OpenSQL(L"SELECT * FROM \"Трубы полиэтиленовые напорные\""), 1);
  pe.PipeText4 = L"четвёртый";
  peCopy = pe;
  EXPECT_EQ(peCopy.SDR, 17.0);
  EXPECT_EQ(peCopy.PipeText4, L"четвёртый");

  CElTechnicalPipeSet conduit(&m_kind), conduitCopy(&m_kind);
  ASSERT_EQ(conduit.OpenSQL(L"SELECT * FROM \"Трубы электротехнические\""), 1);
  // Nothing is set by hand here: the checks cover two values of the additional part and one of the
  // catalogue data, all from the row.
  conduitCopy = conduit;
  EXPECT_EQ(conduitCopy.Stretching, 200.0);
  EXPECT_EQ(conduitCopy.PendantLoadingRate, L"Средняя");
  EXPECT_EQ(conduitCopy.ExtConstruct, L"Гофрированная");

  CWiringAccessorieRollSet roll(&m_kind), rollCopy(&m_kind);
  ASSERT_EQ(roll.OpenSQL(L"SELECT * FROM \"Электромонтажный прокат\""), 1);
  roll.RollText = L"профиль";
  rollCopy = roll;
  EXPECT_EQ(rollCopy.RollText, L"профиль");
  EXPECT_EQ(rollCopy.SizeC1, 11.0);
}

TEST(CableSupportKinds, AnUnknownKindHasNoRecordset) {
  // A null database is enough, because only the choice of class is tested and nothing is opened.
  // The word shares the "КИ." prefix with the known kinds, which must not be enough for a match.
  EXPECT_EQ(MakeCabelSupportSet(L"КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА", nullptr), nullptr);
  // The temporary unique_ptr lives until the end of the full expression, so the raw pointer is
  // still valid inside the cast.
  EXPECT_NE(dynamic_cast<CPlasticCabelSupportSet*>(MakeCabelSupportSet(L"КИ.ТРУБА ПЛАСТИКОВАЯ", nullptr).get()),
            nullptr);
}

}  // namespace
