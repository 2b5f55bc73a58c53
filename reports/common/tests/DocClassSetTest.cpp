// One row of "Классы документов" bound by position: the last text columns reach their fields, and a NULL
// wrap width is told from 0.
#include <gtest/gtest.h>

#include "reports/common/DocClassSet.h"
#include "reports/common/tests/ReportFixture.h"

namespace {

using DocClasses = ReportFixture;

TEST_F(DocClasses, ColumnsBindByPositionAndANullWidthIsToldFromZero) {
  g_db.ExecuteSQL(
      L"INSERT INTO \"Классы документов\" (ClassName, DocName, endL2num, DocColumn1, CharCount1, CharCount3, "
      L"DocColumn20, CharCount20, DocEndColumn, MainRecFormat, MainRecColumn11) VALUES ('Класс', 'Шаблон''s.xlsx', 76, "
      L"'A', 0, 30, 'T', 12, 'U', 5, 'K')");
  CDocClassSet set(&g_db);
  ASSERT_TRUE(set.OpenClassDoc(L"Класс", L"Шаблон's.xlsx"));
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_endL2num, 76);
  EXPECT_EQ(set.m_DocColumn[0], L"A");
  EXPECT_EQ(set.m_DocColumn[19], L"T");
  EXPECT_EQ(set.m_DocEndColumn, L"U");
  EXPECT_EQ(set.m_MainRecFormat, 5);
  EXPECT_EQ(set.m_MainRecColumn[10], L"K");
  EXPECT_FALSE(set.IsCharCountNull(1));
  EXPECT_EQ(set.CharCount(1), 0);
  EXPECT_TRUE(set.IsCharCountNull(2));
  EXPECT_EQ(set.CharCount(3), 30);
  EXPECT_EQ(set.CharCount(20), 12);
  set.Close();
  CDocClassSet none(&g_db);
  ASSERT_TRUE(none.OpenClass(L"Нет класса"));
  EXPECT_TRUE(none.IsEOF());
}

}  // namespace
