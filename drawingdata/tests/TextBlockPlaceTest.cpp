/*
 * Checks how a block and a number share one integer, block * 100 + number, and how such integers
 * are kept in an element's record. CMeasureTransformerDopMarkingData writes two pairs: the 35 pair
 * goes to code 176 and the 36 pair to code 175. The record has to exist beforehand, since writing
 * does not create it.
 */
#include "drawingdata/TextBlockPlace.h"

#include "drawingdata/ElemRecords.h"
#include "drawingdata/MeasureTransformerDopMarkingData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

// 2003 splits into 20 and 3, and the block is then cut to 19 while the number stays 3.
TEST(TextBlockPlace, DecodeCapsTheBlockAndReadsNegativeAsNothing) {
  struct Case {
    int value, block, number;
  } cases[] = {{203, 2, 3}, {1, 0, 1}, {1905, 19, 5}, {2003, 19, 3}, {-1, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    int block = -7, number = -7;
    DecodeTextBlockPlace(c.value, block, number);
    EXPECT_EQ(block, c.block) << c.value;
    EXPECT_EQ(number, c.number) << c.value;
  }
}

using MeasureTransformerMarking = RecordFixture;

TEST_F(MeasureTransformerMarking, PropertiesGoToCodes176And175) {
  NcDbObjectId id = addEntity();
  ASSERT_TRUE(CreateDefaultElemRec(id, L"KVE_DRAW2"));
  ads_name elem;
  nameOf(id, elem);
  int value = -1;
  CMeasureTransformerDopMarkingData fresh;
  SetElemInt(id, L"KVE_DRAW2", 175, 77);
  SetElemInt(id, L"KVE_DRAW2", 176, 77);
  // A fresh object writes its zeros over the 77s instead of skipping them.
  fresh.WriteToElem(elem);
  EXPECT_TRUE(GetElemInt(id, L"KVE_DRAW2", 175, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(GetElemInt(id, L"KVE_DRAW2", 176, value));
  EXPECT_EQ(value, 0);

  CMeasureTransformerDopMarkingData d;
  d.Block35 = 2, d.Number35 = 3, d.Block36 = 0, d.Number36 = 1;
  d.WriteToElem(elem);
  EXPECT_TRUE(GetElemInt(id, L"KVE_DRAW2", 176, value));
  EXPECT_EQ(value, 203);
  EXPECT_TRUE(GetElemInt(id, L"KVE_DRAW2", 175, value));
  EXPECT_EQ(value, 1);
  // A block beyond the last reads back as the last.
  d.Block35 = 25;
  d.WriteToElem(elem);
  int block = 0, number = 0;
  // Only the block is capped on reading: 25 comes back as 19, and the number 3 is unchanged.
  GetRecBlockAndNum(id, L"KVE_DRAW2", 176, block, number);
  EXPECT_EQ(block, 19);
  EXPECT_EQ(number, 3);
  GetRecBlockAndNum(id, L"KVE_DRAW2", 299, block, number);  // a code the record lacks
  EXPECT_EQ(block, 0);
  EXPECT_EQ(number, 0);

  // Without the record nothing is added.
  NcDbObjectId bare = addEntity();
  ads_name bareName;
  nameOf(bare, bareName);
  d.WriteToElem(bareName);
  EXPECT_FALSE(HasExtDicRec(bare, L"KVE_DRAW2"));
}

}  // namespace
