// The row step of report tables: a row like the last appended only when the last is reached.
#include "catalogue/ReportTable.h"

#include <gtest/gtest.h>

#include "platform/nrx/NcDbTable.h"

namespace {

TEST(NextTableRow, AppendsARowLikeTheLastOnlyAtTheLast) {
  NcDbTable t;
  t.setSize(3, 2, 8, 20);
  t.setRowHeight(2, 6);
  t.setAlignment(2, 1, NcDb::kMiddleCenter);
  t.setTextString(2, 1, L"12.5");
  int row = 1;
  NextTableRow(t, row);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(t.numRows(), 3u);
  NextTableRow(t, row);
  EXPECT_EQ(row, 3);
  ASSERT_EQ(t.numRows(), 4u);
  EXPECT_EQ(t.rowHeight(3), 6);
  EXPECT_EQ(t.alignment(3, 1), NcDb::kMiddleCenter);
  EXPECT_EQ(t.textString(3, 1), L"");
  EXPECT_EQ(t.textString(2, 1), L"12.5");
  // A row past the table's end does not grow it.
  row = 7;
  NextTableRow(t, row);
  EXPECT_EQ(row, 8);
  EXPECT_EQ(t.numRows(), 4u);
}

}  // namespace
