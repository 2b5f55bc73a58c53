// The label texts of the device's own properties.
#include <gtest/gtest.h>

#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/commut/CommutElemData.h"
#include "elements/commut/CommutLabelTexts.h"
#include "platform/user/GTestUser.h"

namespace {

struct Case {
  int slot, code, ratedVariant;
  double a, b;  // the slot's value and the divisor or second value it uses
  const wchar_t* want;
};

CommutLabelValues ValuesFor(const Case& c) {
  CommutLabelValues v;
  switch (c.slot) {
    case 1: v.Icu = c.a, v.Ics = c.b; break;
    case 2: v.Icn = c.a; break;
    case 3: v.Ibn = c.a; break;
    case 7: v.T1f = c.a; break;
    case 8: v.I2 = c.a, v.I0 = c.b, v.Ibn = c.b; break;
    case 10: v.I3 = c.a, v.Ibn = c.b, v.I2 = c.b; break;
    case 11: v.IDn = c.a; break;
    default: break;
  }
  return v;
}

TEST(CommutLabelTexts, EachPropertyInItsForm) {
  const Case cases[] = {
      {1, 33, 0, 25, 18.5, L"Icu/cs=25/18.5кА"},
      {1, 3, 0, 25, 18.5, L"25/18.5"},
      {1, 31, 0, kUnsetValue, 18.5, L"Icu=-кА"},
      {1, 12, 0, 25, 18.5, L"Ics=18.5"},
      {1, 4, 0, 25, 18.5, L""},
      {2, 21, 0, 6, 0, L"6кА"},
      {3, 31, 0, 160, 0, L"Iрн=160А"},
      {3, 32, 0, kUnsetValue, 0, L"Iн=??А"},
      {8, 13, 0, 1000, 100, L"Isd=10xI0"},
      {8, 13, 0, 1000, kUnsetValue, L"Isd=??"},
      {8, 31, 0, 1000, 100, L"Isd=1000А"},
      {10, 2, 0, 2000, 160, L"12.5xIрн"},
      {10, 2, 2, 2000, 160, L"12.5xIн"},
      {10, 12, 0, 2000, 160, L"Ii=12.5xIрн"},
      {10, 16, 0, 2000, 160, L"Ii=12.5xI2"},
      {10, 7, 0, 2000, 160, L""},
      {11, 31, 0, 0.03, 0, L"Iд=30mА"},
      {11, 31, 0, kUnsetValue, 0, L"Iд=??mА"},
      {7, 31, 0, kUnsetValue, 0, L"T1=??c"},
      {7, 21, 0, 0.5, 0, L"0.5c"},
      {0, 0, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    CommutLabelValues v = ValuesFor(c);
    v.TripMark = L"MP211";
    EXPECT_EQ(MakeCommutPropText(c.slot, c.code, c.ratedVariant, v), c.want) << c.slot << " code " << c.code;
  }
}

TEST(CommutLabelTexts, TheRatedCurrentsVariantNamesTheMultiples) {
  CCommutElemData marking;
  marking.CommutMarking[0][CCommutDopMarkingData::kCode] = 1;   // trip-unit mark
  marking.CommutMarking[3][CCommutDopMarkingData::kCode] = 32;  // rated current "как Iном аппарата"
  marking.CommutMarking[10][CCommutDopMarkingData::kCode] = 2;  // instantaneous as a multiple
  CommutLabelValues v;
  v.TripMark = L"MP211";
  v.Ibn = 160;
  v.I3 = 2000;
  CString texts[12];
  MakeCommutPropTexts(marking, v, texts);
  EXPECT_EQ(texts[0], L"MP211");
  EXPECT_EQ(texts[3], L"Iн=160А");
  EXPECT_EQ(texts[10], L"12.5xIн");
  for (int slot : {1, 2, 4, 5, 6, 7, 8, 9, 11}) EXPECT_EQ(texts[slot], L"") << slot;
}

class CommutLabelRecords : public RecordFixture {
 protected:
  GTestUser user;
  KvScopedUser scope{user};
};

TEST_F(CommutLabelRecords, ValuesComeFromTheDeviceRecordsAndMissingOnesAreUnset) {
  NcDbObjectId elem = addEntity();
  EXPECT_GT(ReadCommutLabelValues(elem).Icu, 7777777777.0);
  {
    CCommutElemData d;
    d.TripMark = L"MP211";
    d.IcuVal = 35;
    d.I2Val = 1000;
    d.IDnVal = 0.03;
    d.WriteElemData(elem, elem);
  }
  CommutLabelValues v = ReadCommutLabelValues(elem);
  EXPECT_EQ(v.TripMark, L"MP211");
  EXPECT_DOUBLE_EQ(v.Icu, 35);
  EXPECT_DOUBLE_EQ(v.I2, 1000);
  EXPECT_DOUBLE_EQ(v.IDn, 0.03);
  EXPECT_GT(v.Ibn, 7777777777.0);
}

}  // namespace
