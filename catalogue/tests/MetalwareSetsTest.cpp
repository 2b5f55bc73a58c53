// The strip and rod recordsets over the sample tables of the metalware database, the busbar recordset over
// those of the lines database, and each over a row that leaves every column but the class NULL.
#include "catalogue/MetalwareSets.h"

#include "catalogue/tests/CatalogueFixture.h"

namespace {

class Metalware : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_kind));
    ASSERT_TRUE(OpenCatalogDatabase(L"Metalware.mdb", &m_metal));
  }
  // The table's first row, then its added all-NULL row.
  void OpenFilledThenNull(CElemSet& rs, const wchar_t* table, CDatabaseEx& db) {
    CString sql;
    sql.Format(L"INSERT INTO \"%s\" (ClassName) VALUES ('Пустая')", table);
    db.ExecuteSQL(sql);
    sql.Format(L"SELECT * FROM \"%s\"", table);
    ASSERT_EQ(rs.OpenSQL(sql), 1);
    ASSERT_FALSE(rs.Mark.IsEmpty());
    rs.MoveLast();
    ASSERT_EQ(rs.ClassName, L"Пустая");
  }
  CDatabaseEx m_kind;
  CDatabaseEx m_metal;
};

TEST_F(Metalware, NullColumnsReadEmptyOrUnsetAndTheBusbarResistanceTiny) {
  CMetalwareFlatsSet strip(&m_metal);
  OpenFilledThenNull(strip, L"Полосы стальные", m_metal);
  for (const CString* text : {&strip.Mark, &strip.Description, &strip.PrecisionB, &strip.PrecisionH, &strip.Camber,
                              &strip.Planarity, &strip.ConstructNat, &strip.PropertySet, &strip.PlanarProperty,
                              &strip.Weight, &strip.Standard, &strip.BaseCondImageFile})
    EXPECT_TRUE(text->IsEmpty()) << KvToUtf8(*text);
  for (double v : {strip.SizeL1, strip.SizeB1, strip.SizeH1}) EXPECT_EQ(v, kCatalogUnset);

  CMetalwareStickSet rod(&m_metal);
  OpenFilledThenNull(rod, L"Прутки стальные", m_metal);
  for (const CString* text : {&rod.StickPrecision, &rod.Curvature, &rod.ConstructNat, &rod.PropertySet,
                              &rod.PlanarProperty, &rod.Factory, &rod.BaseCondImageFile})
    EXPECT_TRUE(text->IsEmpty()) << KvToUtf8(*text);
  EXPECT_EQ(rod.SizeL1, kCatalogUnset);
  EXPECT_EQ(rod.SizeB1, kCatalogUnset);

  CEltechwareFlatsSet busbar(&m_kind);
  OpenFilledThenNull(busbar, L"Шины", m_kind);
  for (double v : {busbar.Unom, busbar.ConstUnom, busbar.VarUnom, busbar.SizeB1, busbar.SizeH1, busbar.SizeB2,
                   busbar.SizeH2})
    EXPECT_EQ(v, kCatalogUnset);
  EXPECT_EQ(busbar.R, kSetTolerance);
  EXPECT_FALSE(busbar.HasSection());
  for (const CString* text : {&busbar.ConductNat, &busbar.ConductForm, &busbar.IDopNormDocList, &busbar.Weight,
                              &busbar.BaseCondImageFile})
    EXPECT_TRUE(text->IsEmpty()) << KvToUtf8(*text);
}

// The sample rows: a strip without width, busbars of "ШМ" with a voltage in all three fields or none, a
// resistance nobody gave and a section nobody gave; [CondImageFile] lands in BaseCondImageFile.
TEST_F(Metalware, SampleRowsReachEachNullRule) {
  CMetalwareFlatsSet strip(&m_metal);
  ASSERT_EQ(strip.OpenSQL(L"SELECT * FROM \"Полосы стальные\""), 1);
  EXPECT_EQ(strip.Mark, L"Полоса 40х4");
  EXPECT_EQ(strip.SizeB1, 40.0);
  EXPECT_EQ(strip.ConstructNat, L"Сталь Ст3");
  EXPECT_EQ(strip.PlanarProperty, L"ПН");
  EXPECT_EQ(strip.BaseCondImageFile, L"ПОЛОСА");
  strip.MoveLast();
  EXPECT_EQ(strip.Mark, L"Полоса 4");
  EXPECT_GT(strip.SizeB1, 7777777777.0);
  EXPECT_EQ(strip.SizeH1, 4.0);

  CMetalwareStickSet rod(&m_metal);
  ASSERT_EQ(rod.OpenSQL(L"SELECT * FROM \"Прутки стальные\""), 1);
  EXPECT_EQ(rod.StickPrecision, L"В1");
  EXPECT_EQ(rod.Curvature, L"Обычная");
  EXPECT_EQ(rod.SizeB1, 8.0);

  const struct {
    const wchar_t* mark;
    double unom, r;
    bool section;
  } busbars[] = {{L"ШМ 100х10", 400.0, 0.0179, false},
                 {L"ШМ 30х4", 400.0, 0.149, true},
                 {L"ШМ 80х6", kCatalogUnset, kSetTolerance, true},
                 {L"ШМ 50х5", 400.0, 0.0714, true}};
  CEltechwareFlatsSet busbar(&m_kind);
  ASSERT_EQ(busbar.OpenSQL(L"SELECT * FROM \"Шины\" WHERE Seria='ШМ'"), 1);
  for (const auto& b : busbars) {
    ASSERT_FALSE(busbar.IsEOF());
    EXPECT_EQ(busbar.Mark, b.mark);
    EXPECT_EQ(busbar.Unom, b.unom) << KvToUtf8(b.mark);
    EXPECT_EQ(busbar.ConstUnom, b.unom);
    EXPECT_EQ(busbar.VarUnom, b.unom);
    EXPECT_EQ(busbar.R, b.r) << KvToUtf8(b.mark);
    EXPECT_EQ(busbar.HasSection(), b.section) << KvToUtf8(b.mark);
    EXPECT_EQ(busbar.ConductForm, L"Прямоугольная");
    EXPECT_EQ(busbar.IDopNormDocList, L"ПУЭ");
    busbar.MoveNext();
  }
  EXPECT_TRUE(busbar.IsEOF());
}

// A copy carries the catalogue data and every own field, the rod's unfilled third text and the busbar's
// section among them; the record class stays the target's.
TEST_F(Metalware, CopiesCarryEveryOwnField) {
  CMetalwareFlatsSet strip(&m_metal), stripCopy(&m_metal);
  ASSERT_EQ(strip.OpenSQL(L"SELECT * FROM \"Полосы стальные\""), 1);
  stripCopy = strip;
  EXPECT_EQ(stripCopy.Mark, L"Полоса 40х4");
  EXPECT_EQ(stripCopy.SizeH1, 4.0);
  for (CString CMetalwareFlatsSet::*f : {&CMetalwareFlatsSet::PrecisionB, &CMetalwareFlatsSet::PrecisionH,
                                         &CMetalwareFlatsSet::Camber, &CMetalwareFlatsSet::Planarity,
                                         &CMetalwareFlatsSet::PropertySet, &CMetalwareFlatsSet::PlanarProperty}) {
    EXPECT_FALSE((strip.*f).IsEmpty());
    EXPECT_EQ(stripCopy.*f, strip.*f);
  }

  CMetalwareStickSet rod(&m_metal), rodCopy(&m_metal);
  ASSERT_EQ(rod.OpenSQL(L"SELECT * FROM \"Прутки стальные\""), 1);
  rod.StickText3 = L"третий";
  rodCopy.m_strRecClass = L"прутки";
  rodCopy = rod;
  for (CString CMetalwareStickSet::*f : {&CMetalwareStickSet::StickPrecision, &CMetalwareStickSet::Curvature,
                                         &CMetalwareStickSet::StickText3, &CMetalwareStickSet::PropertySet,
                                         &CMetalwareStickSet::PlanarProperty}) {
    EXPECT_FALSE((rod.*f).IsEmpty());
    EXPECT_EQ(rodCopy.*f, rod.*f);
  }
  EXPECT_EQ(rodCopy.m_strRecClass, L"прутки");

  CEltechwareFlatsSet busbar(&m_kind), busbarCopy(&m_kind);
  ASSERT_EQ(busbar.OpenSQL(L"SELECT * FROM \"Шины\" WHERE Seria='ШМ' AND Q=250"), 1);
  busbarCopy = busbar;
  EXPECT_EQ(busbarCopy.Q, 250.0);
  EXPECT_EQ(busbarCopy.IDopNormDocList, L"ПУЭ");
  EXPECT_EQ(busbarCopy.R, 0.0714);
  EXPECT_EQ(busbarCopy.VarUnom, 400.0);
  EXPECT_EQ(busbarCopy.ConductNat, L"Медь");
}

}  // namespace
