// The building profiles of the sample catalogue: the candidates of rows listing several names, and the
// dialog that narrows group, subgroup and profile, opened from a board's "из   таблицы".
#include <gtest/gtest.h>

#include "elements/supply/BuildProfilDialog.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/tests/SupplyFixture.h"

namespace {

using BuildProfil = SupplyTest;

TEST_F(BuildProfil, RowsWithSeveralNamesGiveEveryCombinationOnceInTableOrder) {
  const std::vector<m_buildStruct> got = CSetBuildProfilDialog::ReadCandidates(&g_db);
  std::vector<CString> triples;
  for (const m_buildStruct& c : got) triples.push_back(c.Group + L"|" + c.Subgroup + L"|" + c.Profile);
  EXPECT_EQ(triples, (std::vector<CString>{
                         L"Общественные здания|Торговля|Магазин продовольственный",
                         L"Общественные здания|Торговля|Магазин промтоварный",
                         L"Встроенные помещения|Торговля|Магазин продовольственный",
                         L"Встроенные помещения|Торговля|Магазин промтоварный",
                         L"Общественные здания|Питания|Предприятие общественного питания",
                         L"Общественные здания|Питания|Магазин продовольственный",
                         L"Жилые здания|Многоквартирные|Жилой дом",
                     }));
  CProfilSet rows(&g_db);
  ASSERT_EQ(rows.OpenSQL(CString(L"SELECT * FROM \"Сооружения Участие в максимуме\" WHERE Profil='Жилой дом'")), 1);
  EXPECT_EQ(rows.RClass, L"Жилая нагрузка");
  EXPECT_EQ(rows.K, 0.0);  // NULL: no participation
}

// A group not in the table starts at the first one; a profile of two subgroups is listed (and stays chosen)
// under each; the
// choice comes back into the board's edits, the room as it was, and a level-3 board is placed with it.
TEST_F(BuildProfil, TheBoardTakesTheChosenProfile) {
  m_user.Expect(LR"(:dialog 280
choose 37529 "Устройства распределения и управления"
choose 37533 "ЩР-П"
click 2061
:dialog 196
rows 2021 0
click 1
:end
set 1022 "ЩР5"
check 1421
set 2018 "Нет такой"
set 531 "Зал"
click 1417
:dialog 137
expect 1785 "Общественные здания"
expect 1795 "Торговля"
expect 1424 "Магазин продовольственный"
choose 1795 "Питания"
expect 1424 "Магазин продовольственный"
click 1
:end
expect 2018 "Общественные здания"
expect 2019 "Питания"
expect 2020 "Магазин продовольственный"
expect 531 "Зал"
click 1
:end
10,20
)");
  NcDbObjectIdArray elems;
  EXPECT_EQ(DoInsertDistribDev(elems), 1);
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  EXPECT_EQ(Text(elems.front(), L"KVE_CONDITION", 307), L"Питания");
  EXPECT_EQ(Text(elems.front(), L"KVE_CONDITION", 308), L"Магазин продовольственный");
  EXPECT_EQ(Text(elems.front(), L"KVE_CONDITION", 309), L"Зал");
}

}  // namespace
