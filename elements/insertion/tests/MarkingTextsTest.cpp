// The texts of multi-valued label properties: joining their values, reading flag strings safely, and the
// dimensions text of catalogue elements.

#include <string>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/CalcValueTexts.h"
#include "elements/insertion/DimensionsText.h"

namespace {

TEST(CalcValueJoin, OneSeparatorBetweenValuesNeverLeadingOrTrailing) {
  const std::vector<CalcValueText> two = {{L"Pр=", L"80", L"кВт"}, {L"Qр=", L"60", L"кВар"}};
  struct Case {
    const wchar_t* separator;
    bool caption, units;
    const wchar_t* text;
  } cases[] = {
      {L"", true, true, L"Pр=80кВтQр=60кВар"},
      {L" ", true, true, L"Pр=80кВт Qр=60кВар"},
      {L" / ", true, true, L"Pр=80кВт / Qр=60кВар"},
      {L" / ", false, true, L"80кВт / 60кВар"},
      {L" / ", true, false, L"Pр=80 / Qр=60"},
      {L";", false, false, L"80;60"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinCalcValues(two, c.caption, c.units, c.separator), c.text) << c.separator << c.caption << c.units;
  EXPECT_EQ(JoinCalcValues({{L"I=", L"5", L"А"}}, true, true, L" / "), L"I=5А");
  EXPECT_EQ(JoinCalcValues({}, true, true, L" / "), L"");
  // A value that begins like the separator keeps its text.
  EXPECT_EQ(JoinCalcValues({{L"", L"-1", L""}, {L"", L"-2", L""}}, false, false, L"-"), L"-1--2");
}

TEST(FlagStrings, PositionsPastTheEndReadAsZero) {
  EXPECT_EQ(FlagChar(L"0120", 2), L'2');
  EXPECT_EQ(FlagChar(L"0120", 4), L'0');
  EXPECT_EQ(FlagChar(L"", 0), L'0');
  EXPECT_FALSE(IsFlagSet(L"01", 88));
  EXPECT_TRUE(IsFlagSet(L"01", 1));
  EXPECT_TRUE(IsZeroFrom(L"L000000", 1));
  EXPECT_FALSE(IsZeroFrom(L"L000001", 1));
  EXPECT_TRUE(IsZeroFrom(L"L00", 20));
}

class DimensionsText : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    m_elem = addEntity();
    ASSERT_TRUE(CreateDefaultElemRec(m_elem, L"KVE_CONSTRUCTION"));
    // Length 1200, outer width 600, outer height 2000, inner width 550, inner height 1900, inner size 40.
    const struct {
      int code;
      double value;
    } dims[] = {{39, 1200}, {41, 600}, {40, 2000}, {43, 550}, {42, 1900}, {45, 40.125}};
    for (const auto& d : dims) SetElemReal(m_elem, L"KVE_CONSTRUCTION", d.code, d.value);
  }
  // The default string with the show flags at the positions set.
  static CString Flags(std::initializer_list<int> shown, const wchar_t* base = kDefault) {
    CString flags = base;
    for (int p : shown) flags.SetAt(p, L'1');
    return flags;
  }
  CString Text(const CString& flags, bool caption = true, bool units = true) {
    return GetDimensionsText(m_elem, flags, caption, units, L"");
  }
  static constexpr const wchar_t* kDefault = L"L000B000H000000000000000000000000000000000000";
  NcDbObjectId m_elem;
};

TEST_F(DimensionsText, ShownDimensionsWithTheirMarkingTexts) {
  EXPECT_EQ(Text(Flags({36, 37, 38})), L"LxBxH=1200x600x2000мм");
  EXPECT_EQ(Text(Flags({36, 37, 38}), false), L"1200x600x2000мм");
  EXPECT_EQ(Text(Flags({36, 37, 38}), true, false), L"LxBxH=1200x600x2000");
  EXPECT_EQ(Text(Flags({37}), false), L"600мм");
  EXPECT_EQ(Text(Flags({37})), L"B=600мм");
  // The conventional inner size (flag 42) stands before the inner height (flag 40); five decimals at most.
  EXPECT_EQ(Text(Flags({40, 42, 39}), false, false), L"550x40.125x1900");
  EXPECT_EQ(Text(Flags({40, 42}, L"L000B000H000b000h000S000s00000000000000000000")), L"sxh=40.125x1900мм");
}

TEST_F(DimensionsText, UnsetFlag41AndEmptySelections) {
  SetElemReal(m_elem, L"KVE_CONSTRUCTION", 41, 7777777778.0);
  EXPECT_EQ(Text(Flags({36, 37, 38})), L"LxH=1200x2000мм");  // the unset width goes with its text
  // Flag 41 (conventional outer size) has no value: nothing is shown for it, but the caption part is built.
  EXPECT_EQ(Text(Flags({41})), L"=мм");
  EXPECT_EQ(Text(Flags({41}), false, false), L"");
  // Nothing from position 20 on: no text, whatever the first marking texts say.
  EXPECT_EQ(Text(kDefault), L"");
  EXPECT_EQ(Text(L""), L"");
  EXPECT_EQ(Text(L"L000B000H001"), L"");
}

TEST_F(DimensionsText, MarkingTextsLoseBlanksAndShortStringsStopAtTheirEnd) {
  EXPECT_EQ(Text(Flags({36}, L"L 1 B000H000000000000000000000000000000000000")), L"L1=1200мм");
  // A string that ends inside the flags: the missing flags are not set.
  EXPECT_EQ(Text(Flags({36, 37}).Left(38)), L"LxB=1200x600мм");
  EXPECT_EQ(Text(L"L000B000H00000000000S"), L"=мм");
}

TEST_F(DimensionsText, AMissingRecordShowsZero) {
  NcDbObjectId bare = addEntity();
  EXPECT_EQ(GetDimensionsText(bare, Flags({36}), false, true, L""), L"0мм");
}

}  // namespace
