/*
 * Checks how the last character of a flag string sets caption and unit: '0' neither, '1' the
 * caption, '2' the unit, '3' both, so L"0102" gives false and true.
 */
#include "drawingdata/ShowCode.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowCode, TheLastCharacterOfAFlagStringGivesCaptionAndUnit) {
  struct Case {
    const wchar_t* flags;
    bool caption, unit;
  } cases[] = {{L"0003", true, true},    {L"0102", false, true}, {L"1", true, false},
               {L"1110", false, false},  {L"0009", true, false}, {L"", true, false}};
  for (const Case& c : cases) {
    bool caption = true, unit = false;  // kept for a code outside '0'..'3' and for an empty string
    SplitShowChar(c.flags, caption, unit);
    EXPECT_EQ(caption, c.caption) << c.flags;
    EXPECT_EQ(unit, c.unit) << c.flags;
  }
}

}  // namespace
