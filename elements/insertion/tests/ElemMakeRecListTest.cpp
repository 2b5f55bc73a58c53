// The label-line builder's own grid.
#include "elements/insertion/ElemMakeRecList.h"

#include <gtest/gtest.h>

namespace {

// An unfilled grid gives a null list, which is still passed to FreeRecTextList; one text at [2][0]
// gives a line whose block is that first index, 2.
TEST(ElemMakeRecListFresh, YieldsNoLinesUntilItsTextsAreFilled) {
  CElemMakeRecList list;
  RecTextNode* lines = list.BuildRecTextList(NcDbObjectId());
  EXPECT_EQ(lines, nullptr);
  FreeRecTextList(lines);
  list.m_aGrid[2][0] = L"Лоток";
  lines = list.BuildRecTextList(NcDbObjectId());
  ASSERT_NE(lines, nullptr);
  EXPECT_STREQ(lines->text, L"Лоток");
  EXPECT_EQ(lines->block, 2);
  FreeRecTextList(lines);
}

}  // namespace
