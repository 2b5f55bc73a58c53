// The line catalogue filter and the re-match of a connection with the sample cable table.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/ElemCatalogData.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "connections/data/LineCatalogMatch.h"
#include "connections/data/tests/CatalogLine.h"

namespace {

using Line = CatalogLine;

// A supply of the phases A, B, C and the other poles given (P PEN, N, G PE).
ElemSupply Supply(const char* poles, int netMode = 0) {
  ElemSupply s;
  const char letters[] = "ABCPNG";
  // The place of a letter in letters is its flag index: "ABCG" sets flags 0, 1, 2 and 5. A letter
  // not found there is ignored.
  for (int i = 0; i < 6; ++i)
    for (const char* p = poles; *p; ++p)
      if (*p == letters[i]) s.PolusFlags[i] = 1;
  s.NetMode = netMode;
  return s;
}

TEST(LineCatalogFilter, FourFormsByPolesAndSheath) {
  struct Case {
    const char* poles;
    // The cases tie the voltage column to the supply and kind: VarUnom for mode 0, ConstUnom for a
    // cable with mode 21, Unom for the line with mode 22.
    int netMode;
    // coresByPoles turns the core conditions from >= into =. singleCore asks for Count=1 however
    // many poles there are.
    bool coresByPoles, singleCore;
    // Where each pole's core is counted. For ABCNG with n 0 and pe 1, N joins the phases and PE
    // goes to the second group: Count=4, Count1=1. With n 2 and pe 11, N moves to Count2 and PE is
    // not counted: 3, 0, 1. A 10 also leaves the pole out of the counts, but then the query
    // demands a metal CoverNat.
    int pen, n, pe;
    const wchar_t* kind;
    const wchar_t* want;
  } cases[] = {
      {"ABCNG", 0, true, false, 0, 0, 1, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE Count=4 AND Count1=1 AND Count2=0 AND VarUnom>=380.000000"},
      {"ABCNG", 0, false, false, 0, 0, 1, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE Count>=4 AND Count1>=1 AND Count2>=0 AND VarUnom>=380.000000"},
      {"ABCNG", 0, true, false, 0, 0, 10, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE (Count=4 AND Count1=0 AND Count2=0) AND (CoverNat='Алюминий' OR "
       L"CoverNat='Медь' OR CoverNat='Свинец') AND VarUnom>=380.000000"},
      {"ABCP", 0, false, false, 10, 0, 0, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE (Count>=3 AND Count1>=0 AND Count2>=0) AND (CoverNat='Алюминий' OR "
       L"CoverNat='Медь' OR CoverNat='Свинец') AND VarUnom>=380.000000"},
      {"ABCNG", 0, true, false, 0, 2, 11, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE Count=3 AND Count1=0 AND Count2=1 AND VarUnom>=380.000000"},
      {"AN", 21, true, false, 0, 0, 0, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE Count=2 AND Count1=0 AND Count2=0 AND ConstUnom>=380.000000"},
      {"AN", 22, true, false, 0, 0, 0, kLepKindLine,
       L"SELECT * FROM \"Т\" WHERE Count=2 AND Count1=0 AND Count2=0 AND Unom>=220.000000"},
      {"ABCN", 0, true, true, 0, 0, 0, kLepKindCable,
       L"SELECT * FROM \"Т\" WHERE Count=1 AND Count1=0 AND Count2=0 AND VarUnom>=220.000000"},
  };
  for (const Case& c : cases) {
    Line d;
    d.CatalogTable = L"Т";
    d.Kind = c.kind;
    d.Inputs[0] = Supply(c.poles, c.netMode);
    d.CoresByPoles = c.coresByPoles;
    d.SingleCore = c.singleCore;
    d.PenPlacement = c.pen, d.NPlacement = c.n, d.PePlacement = c.pe;
    MakeCatalogFilter(d);
    EXPECT_EQ(d.CatalogFilter, c.want) << c.poles << " " << c.pe;
  }
}

TEST(LineCatalogFilter, NormDocumentFallsBackToTheFirstItem) {
  EXPECT_EQ(ChooseNormDoc(L"ПУЭ 7, ГОСТ 31996", L"ГОСТ 31996"), L"ГОСТ 31996");
  EXPECT_EQ(ChooseNormDoc(L"ПУЭ 7, ГОСТ 31996", L"СП 6"), L"ПУЭ 7");
  // An empty list has no first item to fall back to, so the result is empty and not the document
  // asked for.
  EXPECT_EQ(ChooseNormDoc(L"", L"СП 6"), L"");
}

// Each cable test loads a real row into d with TakeRow, changes one value and sees whether
// RefreshCatalogData still finds the row.
class LineRematch : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Lines.mdb", &m_kind));
  }
  void TearDown() override {
    m_kind.Close();
    CatalogueTest::TearDown();
  }
  // A three-phase ВВГ cable that holds the catalogue values of its mark.
  void TakeRow(Line& d, const wchar_t* mark) {
    // Three phases make the filter ask for Count=3, which the three-core rows satisfy.
    d.Inputs[0] = Supply("ABC");
    CBaseLepSet rs(&m_kind, kLepKindCable);
    // The mark is bound as a parameter, and exactly one row must answer. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_EQ(rs.OpenSQL(KVQuery{L"SELECT * FROM \"Кабели силовые\" WHERE Mark=?", {mark}}), 1);
    // A state set to true lets the field be taken from the record, so d ends up agreeing with the
    // row in all the fields named here.
    LineCatalogStates all;
    for (bool* b : {&all.ClassName, &all.Seria, &all.Unom, &all.ConductNat, &all.Count, &all.Count1, &all.Count2,
                    &all.Q, &all.Q1, &all.Q2, &all.ScreenQ, &all.Mark})
      *b = true;
    ReadLineCatalogRecord(d, rs, all);
  }
  CDatabaseEx m_kind;
};

TEST_F(LineRematch, ACableFindsItsRowOrMissesAsItsValuesSay) {
  Line d;
  TakeRow(d, L"ВВГ 3х2,5-0,66");
  ASSERT_DOUBLE_EQ(d.Q, 2.5);
  const double rc20 = d.RC20;
  // A value the row does not hold, so getting rc20 back proves that it was read again although no
  // state is free.
  d.RC20 = 99.0;
  EXPECT_TRUE(RefreshCatalogData(d, m_kind, {}));
  EXPECT_DOUBLE_EQ(d.RC20, rc20);  // the resistances always come from the row
  EXPECT_NE(d.CatalogFilter.Find(L"Count=3 AND Count1=0 AND Count2=0 AND VarUnom>=380"), -1);

  // A section the row does not hold misses, unless the section is free.
  d.Q = 3.0;
  EXPECT_FALSE(RefreshCatalogData(d, m_kind, {}));
  LineCatalogStates freeQ;
  // A free field is not compared but taken from the row found, which is why Q goes from 3.0 back
  // to 2.5.
  freeQ.Q = true;
  EXPECT_TRUE(RefreshCatalogData(d, m_kind, freeQ));
  EXPECT_DOUBLE_EQ(d.Q, 2.5);  // the mark still pins the row

  // A series with a quote is a value, not a piece of the query.
  d.Seria = L"ВВГ' OR ''='";
  // Q agrees with the row again by now, so the series alone causes this miss.
  EXPECT_FALSE(RefreshCatalogData(d, m_kind, {}));
}

TEST_F(LineRematch, NoCatalogueMatchesAndUnknownTablesOrKindsDoNot) {
  Line none;
  none.CatalogTable = kNoCatalogAccess;
  // Never opened: the match has to be settled from the table value alone, without a query.
  CDatabaseEx closed;
  EXPECT_TRUE(RefreshCatalogData(none, closed, {}));

  Line other;
  TakeRow(other, L"ВВГ 3х2,5-0,66");
  other.CatalogTable = L"Кабели силовые\" WHERE 1=1 --";
  EXPECT_FALSE(RefreshCatalogData(other, m_kind, {}));
  // The table is valid again, so only the kind can make the next call fail.
  other.CatalogTable = L"Кабели силовые";
  other.Kind = L"КИ.МЕТАЛЛОПРОКАТ.ПОЛОСА";
  EXPECT_FALSE(RefreshCatalogData(other, m_kind, {}));
  // The record set was never opened and the kind is still an unknown one, so there is nothing to
  // compare with.
  EXPECT_FALSE(IsLineCatalogEqual(other, CBaseLepSet(&m_kind, kLepKindCable), {}));
}

TEST_F(LineRematch, ABusbarIsMatchedByTheInsertionLevelAndTakesItsResistance) {
  Line d;
  d.Kind = kLepKindBusbar;
  d.CatalogTable = L"Шины";
  LineSchemeLevel scheme;
  // For a busbar the caller's function judges the scheme rows; here it accepts a row by its mark
  // alone.
  scheme.IsEqual = [](const CSchemeElemSet& rs) { return rs.Mark == L"ШМТ 60х6"; };
  EXPECT_TRUE(RefreshCatalogData(d, m_kind, {}, scheme));
  EXPECT_DOUBLE_EQ(d.RC20, 0.0496);
  EXPECT_DOUBLE_EQ(d.Q, 360.0);
  EXPECT_DOUBLE_EQ(d.X50, 1e-10);
  EXPECT_DOUBLE_EQ(d.LoopX, 1e-10);
  // The same busbar, already holding the row's values, misses once the function refuses every row,
  // so its answer decides the match.
  scheme.IsEqual = [](const CSchemeElemSet&) { return false; };
  EXPECT_FALSE(RefreshCatalogData(d, m_kind, {}, scheme));
}

}  // namespace
