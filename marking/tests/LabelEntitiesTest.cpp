#include "marking/LabelEntities.h"

#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

class MarkingEntities : public RecordFixture {};

// The texts named by the element go; the codes then name the element, and an unrelated entity stays.
TEST_F(MarkingEntities, EraseTakesTheTextsAndClearsTheirCodes) {
  ads_name elem, first, second, other;
  nameOf(addEntity(), elem);
  nameOf(addEntity(), first);
  nameOf(addEntity(), second);
  nameOf(addEntity(), other);
  ASSERT_TRUE(AddExtDicRec(elem, L"KVE_DRAW", Chain{ncutBuildList(330, first, 331, elem, 0)}));
  ASSERT_TRUE(AddExtDicRec(elem, L"KVE_DRAW2", Chain{ncutBuildList(339, second, 0)}));
  EraseElemMarkingEntities(elem);
  EXPECT_FALSE(IsValidEName(first));
  EXPECT_FALSE(IsValidEName(second));
  EXPECT_TRUE(IsValidEName(other));
  EXPECT_TRUE(IsValidEName(elem));
  for (auto [rec, code] : {std::pair{L"KVE_DRAW", 330}, {L"KVE_DRAW", 331}, {L"KVE_DRAW2", 339}}) {
    ads_name named;
    ASSERT_TRUE(GetENameFromExtDic(elem, rec, code, named)) << code;
    EXPECT_TRUE(IsEqualEName(named, elem)) << code;
  }
}

}  // namespace
