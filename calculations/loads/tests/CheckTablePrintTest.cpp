#include <gtest/gtest.h>

#include "calculations/loads/CheckTablePrint.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/user/GTestUser.h"
#include "platform/user/User.h"
#include "shell/Globals.h"

namespace {

TEST(CheckTablePrint, DataRowIsTheMarkedOneAndTheTableGrowsWithTheHeightOfItsLastRow) {
  NcDbTable t;
  t.setSize(3, 2, 8, 20);
  t.setRowHeight(2, 6);
  t.setTextString(1, 0, L"СД");
  int row = FindTableDataRow(t);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(t.textString(1, 0), L"   ");
  NextTableRow(t, row);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(t.numRows(), 3u);
  NextTableRow(t, row);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(t.numRows(), 4u);
  EXPECT_EQ(t.rowHeight(3), 6);
  // Without a marked row the data start after the last row.
  NcDbTable plain;
  plain.setSize(1, 2, 9, 20);
  EXPECT_EQ(FindTableDataRow(plain), 1);
  EXPECT_EQ(plain.numRows(), 2u);
  EXPECT_EQ(plain.rowHeight(1), 9);
}

TEST(CheckTablePrint, MissingTemplateIsReportedAndNothingPrinted) {
  GTestUser user;
  KvScopedUser scope{user};
  const CString before = g_strDocTemplPath;
  g_strDocTemplPath = L"/nonexistent/DocTempl";
  user.Expect(L":answer ok \"Не найден шаблон таблицы Расчёт трансформаторов тока.dwg\"");
  EXPECT_FALSE(PrintCheckTableFromTemplate(L"Расчёт трансформаторов тока.dwg", CString(), {{L"TA1"}}));
  g_strDocTemplPath = before;
}

}  // namespace
