// The placement record of reference records written and read back, whole and under change states.

#include "elements/insertion/ElemPlacementMarkingData.h"

#include "drawingdata/ElemRecords.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

class PlacementRecord : public RecordFixture {
 protected:
  NcDbObjectId element() {
    NcDbObjectId id = addEntity();
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_DRAW1"));
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_BLOCK_POSITION_NUMS"));
    return id;
  }
};

TEST_F(PlacementRecord, WrittenFieldsReadBackWholeOrOnlyWhereTheStatesAllow) {
  NcDbObjectId id = element();
  CElemPlacementMarkingData data;
  data.TextStyle = L"KV_Style";
  data.TextOffsetX = 1.5;
  data.TextOffsetY = -2.5;
  data.ObjectBasePoint = 4;
  data.FixTextProperties = 0;
  data.MultiValueSeparator = L";";
  for (int i = 0; i < 20; ++i) data.BlockPositionNums[i] = 19 - i;
  WritePlacementMarkingRec(id, L"KVE_DRAW1", data, L"Профиль 1");

  CElemPlacementMarkingData whole;
  CString profile;
  ReadPlacementMarkingRec(id, L"KVE_DRAW1", whole, profile);
  EXPECT_EQ(profile, L"Профиль 1");
  EXPECT_EQ(whole.TextStyle, L"KV_Style");
  EXPECT_DOUBLE_EQ(whole.TextOffsetX, 1.5);
  EXPECT_DOUBLE_EQ(whole.TextOffsetY, -2.5);
  EXPECT_EQ(whole.ObjectBasePoint, 4);
  EXPECT_EQ(whole.FixTextProperties, 0);
  EXPECT_EQ(whole.MultiValueSeparator, L";");
  EXPECT_EQ(whole.BlockPositionNums[0], 19);
  EXPECT_EQ(whole.BlockPositionNums[19], 0);

  // State 3 (the x offset) is set: that field keeps its value; a set state 0 keeps every field, but the
  // block positions are read whatever the states.
  int states[50] = {};
  states[3] = 1;
  CElemPlacementMarkingData partial;
  CString keptProfile = L"свой";
  ReadPlacementMarkingRec(id, L"KVE_DRAW1", partial, keptProfile, states);
  EXPECT_DOUBLE_EQ(partial.TextOffsetX, 0.0);
  EXPECT_DOUBLE_EQ(partial.TextOffsetY, -2.5);
  EXPECT_EQ(keptProfile, L"Профиль 1");
  states[0] = 1;
  CElemPlacementMarkingData none;
  ReadPlacementMarkingRec(id, L"KVE_DRAW1", none, keptProfile = L"свой", states);
  EXPECT_EQ(keptProfile, L"свой");
  EXPECT_EQ(none.TextStyle, L"");
  EXPECT_DOUBLE_EQ(none.TextOffsetY, -0.3);
  EXPECT_EQ(none.BlockPositionNums[0], 19);
}

// The two separators follow the boxes of dialog 164: flag 15 the separator of multiple values (code 3),
// flag 16 the one inside a text block (code 2).
TEST_F(PlacementRecord, SeparatorFlagsFollowTheChangeDialog) {
  NcDbObjectId id = element();
  CElemPlacementMarkingData own;
  own.MultiValueSeparator = L";";
  own.ValueSeparator = L"/";
  WritePlacementMarkingRec(id, L"KVE_DRAW1", own, L"");
  int states[50] = {};
  states[15] = 1;
  CElemPlacementMarkingData changed;
  changed.MultiValueSeparator = changed.ValueSeparator = L"|";
  CString profile;
  ReadPlacementMarkingRec(id, L"KVE_DRAW1", changed, profile, states);
  EXPECT_EQ(changed.MultiValueSeparator, L"|");
  EXPECT_EQ(changed.ValueSeparator, L"/");
}

}  // namespace
