// The line catalogue recordset over the sample overhead-wire, cable and
// busbar tables.
#include "catalogue/BaseLepSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

class Lines : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_kind));
  }
  CDatabaseEx m_kind;
};

TEST(LepMark, NumbersDropTrailingZeros) {
  EXPECT_EQ(FormatLepNumber(2.5), L"2.5");
  EXPECT_EQ(FormatLepNumber(16.0), L"16");
  EXPECT_EQ(FormatLepNumber(0.38), L"0.38");
  EXPECT_EQ(FormatLepNumber(10.0), L"10");
  EXPECT_EQ(FormatLepNumber(0.755), L"0.76");
}

TEST_F(Lines, OverheadMarksAreComposedFromSeriesCoresSectionsAndVoltage) {
  CBaseLepSet rs(&m_kind, L"КИ.ЛЭП");
  EXPECT_EQ(rs.m_nFields, 64u);
  struct Case {
    const wchar_t* seria;
    int count1;
    double q;
    const wchar_t* mark;
  } cases[] = {
      {L"АС", 0, 70.0, L"АС 3x70 10кВ"},
      {L"АС", 1, 70.0, L"АС 3x70+1x35 10кВ"},
      {L"АС", 2, 50.0, L"АС 3x50+2x?? 10кВ"},  // [Q1] NULL
      {L"СИП-2", 1, 2.5, L"СИП-2 3x2.5+1x16 0.4кВ"},
  };
  for (const Case& c : cases) {
    g_strSQL.Format(L"SELECT * FROM \"Провода неизолированные\" WHERE ClassName='%s' AND Seria='%s' AND Count=%d AND "
                    L"Count1=%d AND Count2=%d AND Q=%f",
                    L"Провод неизолированный", SqlText(c.seria).GetString(), 3, c.count1, 0, c.q);
    ASSERT_EQ(rs.OpenSQL(g_strSQL), 1) << KvToUtf8(c.mark);
    EXPECT_EQ(rs.Mark, c.mark);
  }
  // [Unom] NULL: no voltage part, the mark ends in a space.
  ASSERT_EQ(rs.OpenSQL(L"SELECT * FROM \"Провода неизолированные\" WHERE Seria='А'"), 1);
  EXPECT_EQ(rs.Mark, L"А 3x16 ");
}

TEST_F(Lines, OverheadRowFillsVoltagesResistancesAndNullReplacements) {
  CBaseLepSet rs(&m_kind, L"КИ.ЛЭП");
  g_strSQL = L"SELECT * FROM \"Провода неизолированные\" WHERE Seria='АС' AND Count1=1 AND Q=95";
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  EXPECT_DOUBLE_EQ(rs.Unom, 10000.0);
  EXPECT_DOUBLE_EQ(rs.VarUnom, 10000.0);
  EXPECT_DOUBLE_EQ(rs.ConstUnom, 10000.0);
  EXPECT_DOUBLE_EQ(rs.IDop, 330.0);
  EXPECT_DOUBLE_EQ(rs.RC20, 0.306);
  EXPECT_DOUBLE_EQ(rs.RC20_2, kSetTolerance);  // NULL
  EXPECT_DOUBLE_EQ(rs.CConnectionDopCatalogData::X, 0.4);
  EXPECT_DOUBLE_EQ(rs.LoopArmorZ, kSetTolerance);
  EXPECT_GT(rs.Q2, 7777777777.0);
  EXPECT_GT(rs.ScreenQ, 7777777777.0);
  EXPECT_DOUBLE_EQ(rs.SizeB1, 13.5);
  EXPECT_DOUBLE_EQ(rs.WeightValue, 0.385);  // kg/m
  EXPECT_EQ(rs.IDopNormDocList, L"ПУЭ");
  EXPECT_EQ(rs.Standard, L"ГОСТ 839-2019");

  g_strSQL = L"SELECT * FROM \"Провода неизолированные\" WHERE Seria='А'";
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  for (double v : {rs.Unom, rs.VarUnom, rs.ConstUnom}) EXPECT_DOUBLE_EQ(v, kCatalogUnset);
  EXPECT_EQ(rs.Count1, 0);
  EXPECT_EQ(rs.Count2, 0);
}

TEST_F(Lines, CableRowsTakeTheirMarkAndBothVoltages) {
  CBaseLepSet rs(&m_kind, L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ");
  EXPECT_EQ(rs.m_nFields, 58u);
  g_strSQL.Format(L"SELECT * FROM \"Кабели силовые\" WHERE ClassName='%s' AND Seria='%s' AND Count=%d AND "
                  L"Count1=%d AND Count2=%d ORDER BY Q",
                  L"Кабель силовой", L"ВВГ", 3, 0, 0);
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(rs.GetRecordCount(), 15);  // 1.5 to 240 mm²
  EXPECT_EQ(rs.Mark, L"ВВГ 3х1,5-0,66");
  EXPECT_EQ(rs.Description, L"Кабель силовой с медными жилами в ПВХ изоляции и оболочке");
  EXPECT_DOUBLE_EQ(rs.Unom, 660.0);
  EXPECT_DOUBLE_EQ(rs.VarUnom, 660.0);
  EXPECT_DOUBLE_EQ(rs.ConstUnom, 1000.0);
  EXPECT_EQ(rs.ConductNat, L"Медь");
  EXPECT_EQ(rs.IzolNat, L"ПВХ");
  EXPECT_DOUBLE_EQ(rs.RC20, 12.1);
  EXPECT_DOUBLE_EQ(rs.IDop, 19.0);
  EXPECT_DOUBLE_EQ(rs.TShort1sIDop, 0.172);
  EXPECT_EQ(rs.CoveringNat, L"ПВХ пластикат");
  EXPECT_EQ(rs.TWorkRange, L"-50");
  // No [X] column: the member keeps its value.
  EXPECT_DOUBLE_EQ(rs.CConnectionDopCatalogData::X, 0.0);
  // The outer diameter, and the mass as the table's text and as its number.
  EXPECT_DOUBLE_EQ(rs.SizeB1, 7.1);
  EXPECT_EQ(rs.Weight, L"0.078");
  EXPECT_DOUBLE_EQ(rs.WeightValue, 0.078);
  rs.MoveLast();
  EXPECT_EQ(rs.Mark, L"ВВГ 3х240-0,66");
  EXPECT_DOUBLE_EQ(rs.SizeB1, 46.2);
  EXPECT_DOUBLE_EQ(rs.WeightValue, 7.188);
  EXPECT_DOUBLE_EQ(rs.IDop, 415.0);  // carried on from 185 mm², where the rules' 3-core columns end

  g_strSQL = L"SELECT * FROM \"Кабели силовые\" WHERE Seria='АВВГ' AND Count=3 AND Count1=1 AND Q=50";
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(rs.Mark, L"АВВГ 3х50+1х25-0,66");
  EXPECT_DOUBLE_EQ(rs.Q1, 25.0);
  EXPECT_DOUBLE_EQ(rs.RC20_1, 1.2);
  EXPECT_EQ(rs.ConductNat, L"Алюминий");

  g_strSQL = L"SELECT * FROM \"Кабели силовые\" WHERE Seria='ВБбШв' AND Q=35";
  ASSERT_EQ(rs.OpenSQL(g_strSQL), 1);
  EXPECT_EQ(rs.ArmorNat, L"Стальные ленты");
  EXPECT_EQ(rs.InternalCoverProp, L"ПВХ пластикат");
}

TEST_F(Lines, BusbarRowsFillTheSchemeResistanceOnly) {
  CBaseLepSet rs(&m_kind, L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ");
  EXPECT_EQ(rs.m_nFields, 21u);
  ASSERT_EQ(rs.OpenSQL(L"SELECT * FROM \"Шины\" WHERE Seria='ШМТ' ORDER BY Q"), 1);
  EXPECT_EQ(rs.Mark, L"ШМТ 40х5");
  EXPECT_DOUBLE_EQ(rs.SizeB1, 40.0);
  EXPECT_DOUBLE_EQ(rs.SizeH1, 5.0);
  EXPECT_GT(rs.SizeB2, 7777777777.0);
  EXPECT_DOUBLE_EQ(rs.Q, 200.0);
  EXPECT_DOUBLE_EQ(rs.CSchemeElemCatalogData::R, 0.0893);
  EXPECT_DOUBLE_EQ(rs.RC20, kSetTolerance);  // the line resistances are not touched
  EXPECT_DOUBLE_EQ(rs.Unom, 1000.0);
  EXPECT_DOUBLE_EQ(rs.ConstUnom, 1000.0);
  EXPECT_EQ(rs.ConductForm, L"Прямоугольная");
  EXPECT_EQ(rs.BaseCondImageFile, L"WB1");
  rs.MoveLast();
  EXPECT_EQ(rs.Mark, L"ШМТ 100х10");
  EXPECT_DOUBLE_EQ(rs.CSchemeElemCatalogData::R, kSetTolerance);  // NULL [R1]
}

TEST_F(Lines, AnUnknownKindBindsNoColumn) {
  CBaseLepSet rs(&m_kind, L"КИ.ЛЭП ");
  EXPECT_EQ(rs.m_nFields, 0u);
  ASSERT_EQ(rs.OpenSQL(L"SELECT * FROM \"Шины\""), 1);
  EXPECT_TRUE(rs.Mark.IsEmpty());
  EXPECT_TRUE(rs.ClassName.IsEmpty());
  EXPECT_GT(rs.Q, 7777777777.0);
}

}  // namespace
