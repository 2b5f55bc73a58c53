#include <gtest/gtest.h>

#include "marking/CalcTexts.h"
#include "marking/tests/CalcTextsFixture.h"

namespace {

class ShortCircuitText : public CalcTextsFixture {
 protected:
  CString text(const Elem& e, std::initializer_list<int> on, wchar_t digit, bool caption = true, bool units = true,
               const CString& separator = L" ") {
    return GetShortCircuitText(e.id, WithAt(Flags(90, on), 88, digit), caption, units, separator);
  }
};

TEST_F(ShortCircuitText, StoredValuesInAmperesAndKiloamperes) {
  Elem e = add(L"QF1", {});
  rec(e, L"KVE_CALC_SHORT_CHAR2", {{39, 12540.0}, {40, 10800.0}});
  struct Case {
    wchar_t digit;
    bool caption, units;
    const wchar_t* expected;
  } cases[] = {
      {L'1', true, true, L"Iкз3н(ум)=12.5кА Iкз2н(ум)=10.8кА"},
      {L'0', true, true, L"Iкз3н(ум)=12540А Iкз2н(ум)=10800А"},
      {L'0', false, true, L"12540А 10800А"},
      {L'1', true, false, L"Iкз3н(ум)=12.5 Iкз2н(ум)=10.8"},
      {L'7', true, true, L"Iкз3н(ум)=12540 Iкз2н(ум)=10800"},  // no unit, amperes
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(e, {16, 17}, c.digit, c.caption, c.units), c.expected) << int(c.digit) << c.caption << c.units;
}

TEST_F(ShortCircuitText, NotYetCalculatedValuesShowADashButSummariesShowZero) {
  Elem bare = add(L"QF2", {});
  EXPECT_EQ(text(bare, {0, 15, 16, 63}, L'1'), L"Iкз01=0кА Iкз16=0кА Iкз3н(ум)=-кА Iкз1gс(дд)=-кА");
}

// The summaries reduce one quartet: the largest, or the smallest above 1e-5.
TEST_F(ShortCircuitText, SummariesReduceTheQuartetsOfAnElementWithPhasePoles) {
  Elem e = add(L"QF3", {});
  pole(e, L'A', {{50, 1.0}});
  rec(e, L"KVE_CALC_SHORT_CHAR1", {{39, 9000.0}, {40, 7000.0}, {41, 0.0}, {42, 4000.0}});
  EXPECT_EQ(text(e, {1, 5}, L'0', false, false, L"/"), L"9000/4000");
}

// Each group of four reads its own record and codes; the point groups follow the value-choice dialog:
// peak values at 48 to 55, RMS values at 56 to 63.
TEST_F(ShortCircuitText, EveryGroupReadsItsRecordAndCodes) {
  Elem e = add(L"QF4", {});
  rec(e, L"KVE_CALC_SHORT_CHAR2", {{39, 1.0}, {43, 2.0}, {47, 3.0}, {51, 4.0}, {55, 5.0}, {59, 6.0}, {142, 16.0}});
  rec(e, L"KVE_CALC_SHORT_CHAR1", {{39, 7.0}, {43, 8.0}, {47, 9.0}, {51, 10.0}, {57, 11.0}, {141, 12.0}});
  EXPECT_EQ(text(e, {16, 20, 24, 28, 32, 36, 40, 44}, L'0', true, false),
            L"Iкз3н(ум)=1 Iкз3н(уд)=2 Iкз3н(дм)=7 Iкз3н(дд)=8 Iкз3к(ум)=3 Iкз3к(уд)=4 Iкз3к(дм)=9 Iкз3к(дд)=10");
  EXPECT_EQ(text(e, {48, 49, 50, 51, 52, 55, 58, 62}, L'0', true, false),
            L"Iкз3с(ум)=5 Iкз2с(ум)=- Iкз1Nс(ум)=- Iкз1Gс(ум)=- Iкз3с(уд)=6 Iкз1gс(уд)=16 Iкз1Nс(дм)=11 "
            L"Iкз1nс(дд)=12");
}

TEST_F(ShortCircuitText, EmptyOrUnselectingStringsGiveNothing) {
  Elem e = add(L"QF5", {});
  rec(e, L"KVE_CALC_SHORT_CHAR2", {{39, 100.0}});
  EXPECT_EQ(GetShortCircuitText(e.id, L"", true, true, L" "), L"");
  EXPECT_EQ(GetShortCircuitText(e.id, CString(L'0', 90), true, true, L" "), L"");
  EXPECT_EQ(GetShortCircuitText(e.id, Flags(90, {}), true, true, L" "), L"");
  // A stored string cut short: its missing units digit reads '0', nothing past its end is read.
  EXPECT_EQ(GetShortCircuitText(e.id, Flags(20, {16}).Left(17), true, true, L" "), L"Iкз3н(ум)=100А");
}

}  // namespace
