/*
 * Checks that a record described by a table of code runs comes out the same by three routes: as a
 * list, in a caller's buffer, and through a pattern that stores it on an entity with a few values
 * replaced. Built and stored records are turned into text by Format and compared as strings. A
 * pattern is made from a layout and its given codes, and has to report ok before it is used to
 * store.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drawingdata/RecordLayout.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NrxInternal.h"

namespace {

using K = RunKind;

// A layout with the record's name, a text, numbers, a reference to the element and ordinals.
constexpr RecordRun kLayout[] = {{1, 1, K::Name},          {2, 2, K::Text, 0, L"текст"}, {40, 42, K::Real, 1.5},
                                 {60, 61, K::Int, 7},      {330, 330, K::Self},          {70, 71, K::Ordinal, 3}};
// This order, not the layout's, is the order of Given() and of the values passed to AddTo: index 0
// is code 41, index 1 is code 60 and index 2 is code 2.
constexpr int kGiven[] = {41, 60, 2};

// Follows rbnext, so the items must be linked and the last link null; a null chain gives an empty
// string. Each item starts with a space, which is why the literal compared below starts with one
// too.
std::string Format(const resbuf* rb) {
  std::ostringstream s;
  for (; rb; rb = rb->rbnext) {
    s << ' ' << rb->restype << '=';
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String: s << nrx::toUtf8(rb->resval.rstring); break;
      case nrx::RbKind::Real: s << rb->resval.rreal; break;
      case nrx::RbKind::Int16: s << rb->resval.rint; break;
      case nrx::RbKind::EName: s << (rb->resval.rlname[0] != 0 ? "elem" : "none"); break;
      default: s << '?'; break;
    }
  }
  return s.str();
}

class RecordLayout : public RecordFixture {
 protected:
  // The chain read back is the caller's to release, so its text is taken first.
  std::string recordOf(NcDbObjectId id, const wchar_t* name) {
    resbuf* chain = GetExtDicRecChain(id, name);
    std::string s = Format(chain);
    FreeRb(chain);
    return s;
  }
};

TEST_F(RecordLayout, ValuesBuiltInPlaceAreTheListsValues) {
  const ads_name self = {5, 6};
  const std::vector<resbuf> list = BuildRecordValues(kLayout, L"ИМЯ", self);
  resbuf room[12];
  const std::span<resbuf> built = BuildRecordValues(kLayout, L"ИМЯ", self, room);
  // The runs expand to 1 + 1 + 3 + 2 + 1 + 2 = 10 items. Room for 12 is enough, while room for 9
  // gives an empty span, not a shortened record.
  ASSERT_EQ(built.size(), 10u);
  EXPECT_EQ(Format(built.data()), Format(list.data()));
  EXPECT_EQ(built.back().rbnext, nullptr);
  resbuf small[9];
  EXPECT_TRUE(BuildRecordValues(kLayout, L"ИМЯ", self, small).empty());
}

// Each record of a pattern with given codes holds what a record stored from the layout's list with those values
// set holds; the layout's values stand where a record gives them unchanged.
TEST_F(RecordLayout, GivenValuesReplaceTheLayoutsInTheirRecordOnly) {
  const CLayoutPattern& pattern = CLayoutPattern::Of(kLayout, kGiven);
  ASSERT_TRUE(pattern.ok());
  ASSERT_EQ(pattern.Given().size(), std::size(kGiven));
  EXPECT_EQ(pattern.Given()[0].resval.rreal, 1.5);
  EXPECT_EQ(pattern.Given()[1].resval.rint, 7);
  NcDbObjectId a = addEntity(), b = addEntity();
  ads_name ea, eb;
  nameOf(a, ea);
  nameOf(b, eb);
  std::vector<resbuf> values(pattern.Given().begin(), pattern.Given().end());
  values[0].resval.rreal = -2.25;
  values[1].resval.rint = -3;
  values[2].resval.rstring = const_cast<wchar_t*>(L"другой");
  ASSERT_TRUE(pattern.AddTo(a, ea, L"ПЕРВАЯ", values));
  ASSERT_TRUE(pattern.AddTo(b, eb, L"ВТОРАЯ", pattern.Given()));

  std::vector<resbuf> list = BuildRecordValues(kLayout, L"ПЕРВАЯ", ea);
  // Positions follow the expanded layout: 0 is code 1, 1 is code 2, 2 to 4 are codes 40 to 42, 5
  // and 6 are codes 60 and 61. So code 41 is at 3 and code 60 at 5.
  list[1].resval.rstring = const_cast<wchar_t*>(L"другой");
  list[3].resval.rreal = -2.25;
  list[5].resval.rint = -3;
  EXPECT_EQ(recordOf(a, L"ПЕРВАЯ"), Format(list.data()));
  EXPECT_EQ(recordOf(b, L"ВТОРАЯ"), Format(BuildRecordValues(kLayout, L"ВТОРАЯ", eb).data()));
  EXPECT_EQ(recordOf(a, L"ПЕРВАЯ"),
            " 1=ПЕРВАЯ 2=другой 40=1.5 41=-2.25 42=1.5 60=-3 61=7 330=elem 70=3 71=4");
}

TEST_F(RecordLayout, APatternRefusesValuesItCannotPlace) {
  NcDbObjectId id = addEntity();
  ads_name e;
  nameOf(id, e);
  const CLayoutPattern& pattern = CLayoutPattern::Of(kLayout, kGiven);
  ASSERT_TRUE(pattern.ok());
  // Values short of the given codes, or of another code, store nothing.
  std::vector<resbuf> values(pattern.Given().begin(), pattern.Given().end());
  EXPECT_FALSE(pattern.AddTo(id, e, L"КОРОТКАЯ", std::span(values).first(2)));
  // Code 42 is in the layout and also a real, but this position was given as 41, so the code has
  // to match position by position.
  values[0].restype = 42;
  EXPECT_FALSE(pattern.AddTo(id, e, L"ЧУЖАЯ", values));
  EXPECT_FALSE(HasExtDicRec(id, L"КОРОТКАЯ"));
  EXPECT_FALSE(HasExtDicRec(id, L"ЧУЖАЯ"));
  // A given code the layout lacks, or gives twice, makes no pattern.
  constexpr int kMissing[] = {41, 50};
  constexpr int kOwnName[] = {1};
  EXPECT_FALSE(CLayoutPattern::Of(kLayout, kMissing).ok());
  // Code 1 is in the layout, but its value is the record's name passed to AddTo, so it cannot be
  // given.
  EXPECT_FALSE(CLayoutPattern::Of(kLayout, kOwnName).ok());
}

}  // namespace
