// "Реактивные сопротивления ЛЭП": rows by line class and main-core section, every value a parameter.
#include "catalogue/LepXresistSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

using LepXresist = CatalogueTest;

TEST_F(LepXresist, AClassAndSectionFindTheirReactanceQuotesIncluded) {
  struct Case {
    const wchar_t* cls;
    double section;
    int opened;
    double x50;
  } cases[] = {
      {L"Кабель силовой", 25.0, 1, 0.0662},
      {L"кабель СИЛОВОЙ", 95.0, 1, 0.0602},  // text compares without case, as the catalogue's
      {L"КИ.КАБЕЛЬ 'НГ-LS'", 1.5, 1, 0.126},
      {L"КИ.КАБЕЛЬ 'НГ-LS'", 240.0, 1, 0.079},
      {L"Кабель силовой", 50.0, 0, 0},
      {L"КИ.КАБЕЛЬ 'НГ-LS' OR '1'='1", 25.0, 0, 0},
  };
  for (const Case& c : cases) {
    CLepXresistSet rs;
    ASSERT_EQ(rs.OpenSQL(CLepXresistSet::Query(c.cls, c.section)), c.opened) << UserToUtf8(c.cls) << " " << c.section;
    if (c.opened == 1) {
      EXPECT_DOUBLE_EQ(rs.X50, c.x50) << UserToUtf8(c.cls) << " " << c.section;
    }
  }
}

TEST_F(LepXresist, EveryColumnIsBoundInItsPlace) {
  CLepXresistSet rs;
  ASSERT_EQ(rs.OpenSQL(CLepXresistSet::Query(L"КИ.КАБЕЛЬ 'НГ-LS'", 16.0)), 1);
  EXPECT_EQ(rs.ClassName, L"КИ.КАБЕЛЬ 'НГ-LS'");
  EXPECT_DOUBLE_EQ(rs.Unom, 660.0);
  EXPECT_EQ(rs.ConductNat, L"Медь");
  EXPECT_EQ(rs.IzolNat, L"ПВХ");
  EXPECT_EQ(rs.Count, 4);
  EXPECT_EQ(rs.Count1, 0);
  EXPECT_EQ(rs.Set, L"НГ-LS");
  EXPECT_DOUBLE_EQ(rs.Q, 16.0);
  EXPECT_DOUBLE_EQ(rs.X50, 0.095);
  EXPECT_EQ(rs.Descr, L"оценка");
  EXPECT_EQ(rs.Doc, L"");
}

}  // namespace
