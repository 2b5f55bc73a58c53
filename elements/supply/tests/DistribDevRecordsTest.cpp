// The record buttons of the device and box choice: a row added to the family's editable table, a row changed
// and a row deleted in the catalogue table, each found again in the catalogue afterwards; a size cell that is
// no number is refused and stores nothing.
#include <gtest/gtest.h>

#include <vector>

#include "elements/supply/DistribDevSets.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/tests/SupplyFixture.h"

namespace {

using DistribDevRecords = SupplyTest;

struct Row {
  CString mark, description;
  double width, depth;
  bool operator==(const Row&) const = default;
};

template <class Set>
std::vector<Row> Rows(const wchar_t* table) {
  CDatabaseEx db;
  EXPECT_TRUE(OpenCatalogDatabase(L"Distrib\\Distrib.mdb", &db));
  Set set(&db);
  std::vector<Row> rows;
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\"", table);
  if (set.OpenSQL(sql) == 1)
    for (; !set.IsEOF(); set.MoveNext()) rows.push_back({set.Mark, set.Description, set.SizeB1, set.SizeL1});
  return rows;
}

// The dialog of a new device up to its catalogue choice in the series, the choice's acts, then cancelled.
CString Around(const wchar_t* className, const wchar_t* seria, const wchar_t* acts) {
  CString script;
  script.Format(L":dialog 280\nchoose 37529 \"%s\"\nchoose 37533 \"%s\"\nclick 2061\n:dialog 196\n%sclick 2\n:end\n"
                L"click 2\n:end\n",
                className, seria, acts);
  return script;
}

TEST_F(DistribDevRecords, DeviceRowsAddedChangedAndDeletedPersist) {
  m_user.Expect(Around(L"Устройства распределения и управления", L"ЩР-П", LR"(rows 2021 0
expect 2021 "ЩР-П"
cell 2021 0 1 "ЩР-П-160"
cell 2021 0 8 "450"
click 1814
:answer ok "Запись добавлена в таблицу ""РБД для КИ.УСТРОЙСТВО РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ"""
rows 2021 1
cell 2021 1 9 "4,5"
click 1813
:answer ok "Введите число."
cell 2021 1 9 ""
cell 2021 1 2 "Щит силовой, исправлено"
click 1813
:answer ok "Запись сохранена в таблице ""Устройства распределения"""
rows 2021 0
click 1815
:answer ok "Удалена строка из таблицы Устройства распределения"
)").GetString());
  NcDbObjectIdArray elems;
  EXPECT_EQ(DoInsertDistribDev(elems), 0);
  ASSERT_TRUE(m_user.Verify());
  // The added row carries the selected row's data with the edited mark and width.
  EXPECT_EQ(Rows<CDistribDevSet>(L"РБД для КИ.УСТРОЙСТВО РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ"),
            (std::vector<Row>{{L"ЩР-П-160", L"Щит распределительный силовой на 100 А", 450.0, 160.0}}));
  // ЩР-П-100 deleted; ЩР-П-250 changed, its emptied depth unset; the refused "4,5" stored nothing.
  const std::vector<Row> catalogue = Rows<CDistribDevSet>(L"Устройства распределения");
  std::vector<CString> marks;
  for (const Row& r : catalogue) marks.push_back(r.mark);
  EXPECT_EQ(marks, (std::vector<CString>{L"ЩРУ-63", L"ЩРУ-100", L"ЩР-П-250", L"ЩР-П-Н"}));
  EXPECT_EQ(catalogue[2], (Row{L"ЩР-П-250", L"Щит силовой, исправлено", 600.0, kCatalogUnset}));
}

TEST_F(DistribDevRecords, ABoxRowAddedKeepsTheBoxOwnData) {
  m_user.Expect(Around(L"Коробки распределительные", L"КРН", LR"(rows 2021 0
cell 2021 0 2 "КРН-150М"
click 1814
:answer ok "Запись добавлена в таблицу ""РБД для КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ"""
)").GetString());
  NcDbObjectIdArray elems;
  EXPECT_EQ(DoInsertDistribDev(elems), 0);
  ASSERT_TRUE(m_user.Verify());
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Distrib\\Distrib.mdb", &db));
  CSplitBoxSet box(&db);
  ASSERT_EQ(box.OpenSQL(CString(L"SELECT * FROM \"РБД для КИ.КОРОБКА РАСПРЕДЕЛИТЕЛЬНАЯ\"")), 1);
  EXPECT_EQ(box.Mark, L"КРН-150М");
  EXPECT_EQ(box.CabelEnterCount, 6);
  EXPECT_EQ(box.KlemBlockCount, 2);
  EXPECT_EQ(box.BoxUnom, 660.0);
  EXPECT_EQ(box.KlemSectAndCount, L"5x4");
}

}  // namespace
