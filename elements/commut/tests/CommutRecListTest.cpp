// The label lines of a device: the common lines with the device's own texts in their blocks, in the order
// of their property numbers.

#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/commut/CommutDataParts.h"
#include "elements/commut/CommutRecList.h"

namespace {

class CommutRecList : public RecordFixture {};

TEST_F(CommutRecList, DeviceTextsJoinTheirBlocks) {
  NcDbObjectId qf = addEntity();
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                             L"KVE_BLOCK_POSITION_NUMS"})
    ASSERT_TRUE(CreateDefaultElemRec(qf, rec)) << rec;
  ASSERT_TRUE(AddExtDicRec(qf, L"KVE_COMMUTREC", Chain{ncutBuildList(40, 160.0, 45, 25.0, 46, 18.5, 0)}));
  ASSERT_TRUE(AddExtDicRec(qf, L"KVE_COMMUTREC_INST", Chain{ncutBuildList(40, 2000.0, 0)}));
  SetElemString(qf, L"KVE_DRAW", 2, L"QF1");
  SetElemString(qf, L"KVE_DRAW1", 2, L" ");
  SetElemInt(qf, L"KVE_DRAW1", 60, 1);
  // Ii before Icu/Ics in the composition's table, after it by property number.
  SetElemInt(qf, L"KVE_DRAW2", CCommutDopMarkingData::Draw2Code(45), 112);
  SetElemInt(qf, L"KVE_DRAW2", CCommutDopMarkingData::Draw2Code(35), 133);
  RecTextNode* lines = MakeCommutRecList(qf, qf);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(CString(lines->text), L"QF1");
  EXPECT_EQ(lines->block, 0);
  ASSERT_NE(lines->next, nullptr);
  EXPECT_EQ(CString(lines->next->text), L"Icu/cs=25/18.5кА Ii=12.5xIрн");
  EXPECT_EQ(lines->next->block, 1);
  EXPECT_EQ(lines->next->position, 1);
  EXPECT_EQ(lines->next->next, nullptr);
  FreeRecTextList(lines);
  EXPECT_EQ(lines, nullptr);
}

}  // namespace
