#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/PolusFixture.h"

namespace {

class ElemSideData : public PolusFixture {
 protected:
  void SetUp() override {
    PolusFixture::SetUp();
    id = addSchemeElement(2, 3);
    nameOf(id, elem);
  }
  void setCurrent(int input, int output) {
    SetElemInt(id, L"KVE_CONDITION", 65, input);
    SetElemInt(id, L"KVE_CONDITION", 66, output);
  }
  NcDbObjectId id;
  ads_name elem;
};

TEST_F(ElemSideData, ExplicitAccessorsReadAndWriteTheNamedPole) {
  ModRealInPolusRec(elem, L'B', 1, 3, 43, 12.5);
  ModIntInPolusRec(elem, L'G', 0, 2, 60, 1);
  ModIntInPolusRec(id, L'N', 0, 1, 61, 3);
  double real = 0;
  bool flag = false;
  int count = 0;
  EXPECT_TRUE(GetRealFromPolusRec(elem, L'B', 1, 3, 43, real));
  EXPECT_EQ(real, 12.5);
  EXPECT_TRUE(GetRealFromPolusRec(id, L'B', 1, 2, 43, real));
  EXPECT_EQ(real, 0.0);
  EXPECT_TRUE(GetBoolFromPolusRec(id, L'G', 0, 2, 60, flag));
  EXPECT_TRUE(flag);
  EXPECT_TRUE(GetBoolFromPolusRec(id, L'G', 1, 2, 60, flag));
  EXPECT_FALSE(flag);
  EXPECT_TRUE(GetElemInt(id, L"KVE_POLUSN11", 61, count));
  EXPECT_EQ(count, 3);
}

TEST_F(ElemSideData, APoleThatDoesNotExistIsNeitherReadNorMade) {
  const std::size_t records = recNames(id, L"").size();
  double real = 42;
  bool flag = true;
  // Input 3 and the letter F name no record.
  EXPECT_FALSE(GetRealFromPolusRec(elem, L'A', 0, 3, 43, real));
  EXPECT_FALSE(GetRealFromPolusRec(id, L'F', 0, 1, 43, real));
  EXPECT_FALSE(GetBoolFromPolusRec(id, L'P', 0, 3, 60, flag));
  EXPECT_EQ(real, 42);
  EXPECT_TRUE(flag);
  ModRealInPolusRec(elem, L'A', 0, 3, 43, 1.0);
  ModIntInPolusRec(elem, L'P', 0, 3, 60, 1);
  EXPECT_EQ(recNames(id, L"").size(), records);
  EXPECT_TRUE(printed.empty());
  // A code the record lacks: the read fails, the write changes nothing and says so.
  EXPECT_FALSE(GetRealFromPolusRec(id, L'P', 0, 1, 55, real));
  ModRealInPolusRec(id, L'P', 0, 1, 55, 1.0);
  EXPECT_NE(printed.find(L"KVE_POLUSP11 код 55 отсутствует"), std::wstring::npos);
}

TEST_F(ElemSideData, TheCurrentPoleReaderTriesTheInputThenTheOutput) {
  setCurrent(2, 1);
  ModRealInPolusRec(id, L'A', 0, 2, 50, 1.5);
  ModRealInPolusRec(id, L'A', 1, 1, 50, 2.5);
  ModIntInPolusRec(id, L'N', 1, 1, 60, 1);
  double real = 0;
  bool flag = false;
  EXPECT_TRUE(GetRealFromCurPolusRec(elem, L'A', 50, real));
  EXPECT_EQ(real, 1.5);
  // The input's N says no (a successful read): the output is not asked.
  EXPECT_TRUE(GetBoolFromCurPolusRec(elem, L'N', 60, flag));
  EXPECT_FALSE(flag);

  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_POLUSA12"));
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_POLUSN12"));
  EXPECT_TRUE(GetRealFromCurPolusRec(id, L'A', 50, real));
  EXPECT_EQ(real, 2.5);
  EXPECT_TRUE(GetBoolFromCurPolusRec(id, L'N', 60, flag));
  EXPECT_TRUE(flag);

  // Neither side has the pole: false, the value untouched.
  real = 9;
  EXPECT_FALSE(GetRealFromCurPolusRec(id, L'F', 50, real));
  EXPECT_EQ(real, 9);
}

TEST_F(ElemSideData, TheCurrentPoleRecordsOpenedOnceAnswerAsTheSingleReader) {
  setCurrent(2, 1);
  ModRealInPolusRec(id, L'A', 0, 2, 50, 1.5);
  ModRealInPolusRec(id, L'A', 1, 1, 50, 2.5);
  ModRealInPolusRec(id, L'P', 1, 1, 43, 3.5);
  const int codes[] = {50, 43, 55, 52};
  auto compare = [&](const char* state) {
    const CCurPolusRecs recs(id);
    for (wchar_t letter : {L'A', L'B', L'P', L'N', L'F'}) {
      double values[4] = {-1, -1, -1, -1};
      bool found[4];
      recs.GetReals(letter, codes, values, found);
      for (int i = 0; i < 4; ++i) {
        double one = -1;
        EXPECT_EQ(found[i], GetRealFromCurPolusRec(id, letter, codes[i], one)) << state << " " << char(letter) << codes[i];
        EXPECT_EQ(values[i], one) << state << " " << char(letter) << codes[i];
      }
    }
  };
  compare("both sides");
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_POLUSA12"));
  compare("the input's A removed");
  SetElemInt(id, L"KVE_CONDITION", 65, 7);
  compare("an input without records");
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_CONDITION"));
  compare("no current numbers");
}

TEST_F(ElemSideData, WithoutCurrentNumbersNoSideIsTried) {
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_CONDITION"));
  double real = 9;
  EXPECT_FALSE(GetRealFromCurPolusRec(id, L'A', 50, real));
  ModRealInCurPolusRecs(id, L'A', 50, 1.0);
  EXPECT_TRUE(GetRealFromPolusRec(id, L'A', 0, 1, 50, real));
  EXPECT_EQ(real, 0.0);
  int mode = 5;
  EXPECT_FALSE(GetIntFromCurNetRec(id, 60, mode));
  EXPECT_EQ(mode, 5);
}

TEST_F(ElemSideData, TheCurrentWriterChangesTheRecordsThatExist) {
  setCurrent(2, 3);
  ModRealInCurPolusRecs(elem, L'C', 52, 4.0);
  double in = 0, out = 0, other = -1;
  EXPECT_TRUE(GetRealFromPolusRec(id, L'C', 0, 2, 52, in));
  EXPECT_TRUE(GetRealFromPolusRec(id, L'C', 1, 3, 52, out));
  EXPECT_TRUE(GetRealFromPolusRec(id, L'C', 0, 1, 52, other));
  EXPECT_EQ(in, 4.0);
  EXPECT_EQ(out, 4.0);
  EXPECT_EQ(other, 0.0);

  // Output 4 has no record: the input alone changes, and no output record appears.
  setCurrent(1, 4);
  ModRealInCurPolusRecs(id, L'C', 52, 6.0);
  EXPECT_TRUE(GetRealFromPolusRec(id, L'C', 0, 1, 52, in));
  EXPECT_EQ(in, 6.0);
  CString name;
  EXPECT_FALSE(IsPolusRecExist(id, L'C', 1, 4, name));
  EXPECT_EQ(name, CString(L"KVE_POLUSC24"));
}

TEST_F(ElemSideData, NetRecordsAreReadExplicitlyAndThroughTheCurrentNumbers) {
  ModRealInExtDic(id, L"KVE_NET12", 41, 380.0);
  ModIntInExtDic(id, L"KVE_NET12", 60, 13);
  ModRealInExtDic(id, L"KVE_NET23", 41, 660.0);
  ModIntInExtDic(id, L"KVE_NET23", 60, 21);
  double volts = 0;
  int mode = 0;
  EXPECT_TRUE(GetRealFromNetRec(elem, 0, 2, 41, volts));
  EXPECT_EQ(volts, 380.0);
  EXPECT_TRUE(GetIntFromNetRec(id, 1, 3, 60, mode));
  EXPECT_EQ(mode, 21);
  EXPECT_FALSE(GetIntFromNetRec(elem, 1, 4, 60, mode));

  setCurrent(2, 3);
  EXPECT_TRUE(GetRealFromCurNetRec(elem, 41, volts));
  EXPECT_EQ(volts, 380.0);
  // Input 5 has no net record: the output's is read.
  setCurrent(5, 3);
  EXPECT_TRUE(GetIntFromCurNetRec(elem, 60, mode));
  EXPECT_EQ(mode, 21);
}

TEST_F(ElemSideData, AnInputNetRecordWithoutTheCodeDoesNotFallBack) {
  // The output's net record gets a code the layout lacks; the input's keeps the layout.
  resbuf* chain = GetExtDicRecChain(id, L"KVE_NET21");
  resbuf* last = chain;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = ncutBuildList(55, 1.0, 0);
  ASSERT_TRUE(SetExtDicRecChain(id, chain, L"KVE_NET21"));
  FreeRb(chain);
  setCurrent(1, 1);
  double real = 7;
  EXPECT_FALSE(GetRealFromCurNetRec(id, 55, real));
  EXPECT_EQ(real, 7);
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_NET11"));
  EXPECT_TRUE(GetRealFromCurNetRec(id, 55, real));
  EXPECT_EQ(real, 1.0);
}

TEST_F(ElemSideData, PoleTestsLookForAnyRecordOfTheLetter) {
  ads_name onlyB, bare, none;
  nameOf(addSchemeElement(1, 1, L"BN"), onlyB);
  nameOf(addEntity(), bare);
  ASSERT_TRUE(CreatePolusRecs(bare, L"KVE_POLUSG"));
  ads_name_clear(none);

  struct {
    const std::int64_t* elem;
    int letter;
    bool exists;
  } cases[] = {
      {elem, 'A', true},   {elem, 'F', true},   {elem, 'P', true},   {onlyB, 'F', true},  {onlyB, 'B', true},
      {onlyB, 'A', false}, {onlyB, 'P', false}, {onlyB, 'N', true},  {onlyB, 'X', false}, {bare, 'G', true},
      {bare, 'F', false},  {none, 'A', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPolusExist(c.elem, c.letter), c.exists) << char(c.letter) << " of element " << c.elem[1];

  NcDbObjectId xdict;
  ASSERT_TRUE(GetExtDicId(onlyB, xdict));
  EXPECT_TRUE(IsPolusRecInDic(xdict, L'N'));
  EXPECT_FALSE(IsPolusRecInDic(xdict, L'G'));
  EXPECT_FALSE(IsPolusDataExist(addEntity(), L'A'));
  CString name;
  EXPECT_TRUE(IsPolusRecExist(onlyB, L'N', 1, 1, name));
  EXPECT_EQ(name, CString(L"KVE_POLUSN21"));
}

TEST_F(ElemSideData, ReadersFromAnOpenSetAnswerAsTheReadersByName) {
  setCurrent(2, 12);
  ModRealInPolusRec(id, L'B', 0, 2, 50, 4.5);
  ModIntInPolusRec(id, L'N', 1, 1, 60, 1);
  ModIntInExtDic(id, L"KVE_NET12", 60, 13);
  ASSERT_TRUE(RemoveExtDicRec(id, L"KVE_POLUSA12"));
  // Twelve outputs: numbers past nine are named at run time.
  NcDbObjectId many = addSchemeElement(1, 12, L"AG");
  SetElemInt(many, L"KVE_CONDITION", 65, 3);
  SetElemInt(many, L"KVE_CONDITION", 66, 12);
  ModRealInPolusRec(many, L'G', 1, 12, 50, 2.5);
  // Names holding the text twice, or a letter in lower case.
  NcDbObjectId odd = addEntity();
  for (const wchar_t* name : {L"XKVE_POLUSCKVE_POLUSP", L"KVE_POLUSa"}) {
    resbuf* chain = ncutBuildList(1, name, 0);
    EXPECT_TRUE(AddExtDicRec(odd, name, chain));
    FreeRb(chain);
  }
  for (NcDbObjectId e : {id, many, odd, addEntity()}) {
    CElemRecordSet recs(e);
    const std::uint32_t letters = GetPolusLetters(recs);
    for (wchar_t letter : std::wstring(L"ABCPNGFXa")) {
      EXPECT_EQ(IsPolusDataExist(recs, letter), IsPolusDataExist(e, letter)) << char(letter);
      if (letter >= L'A' && letter <= L'Z') {
        EXPECT_EQ(HasPolusLetter(letters, letter), IsPolusDataExist(e, letter)) << char(letter);
      }
      for (int code : {50, 60}) {
        bool bySet = false, byName = false;
        EXPECT_EQ(GetBoolFromCurPolusRec(recs, letter, code, bySet), GetBoolFromCurPolusRec(e, letter, code, byName));
        EXPECT_EQ(bySet, byName);
        for (int side = 0; side < 2; ++side)
          for (int number : {1, 2, 12}) {
            double a = -1, b = -1;
            EXPECT_EQ(GetRealFromPolusRec(recs, letter, side, number, code, a),
                      GetRealFromPolusRec(e, letter, side, number, code, b))
                << char(letter) << side << number;
            EXPECT_EQ(a, b);
          }
      }
    }
    for (int code : {41, 55, 60}) {
      int i = -1, j = -1;
      double a = -1, b = -1;
      EXPECT_EQ(GetIntFromCurNetRec(recs, code, i), GetIntFromCurNetRec(e, code, j)) << code;
      EXPECT_EQ(GetRealFromCurNetRec(recs, code, a), GetRealFromCurNetRec(e, code, b)) << code;
      EXPECT_EQ(i, j);
      EXPECT_EQ(a, b);
    }
  }
}

TEST_F(ElemSideData, RemovingAPoleTakesItFromEveryInputAndOutput) {
  RemovePolus(elem, 'N');
  EXPECT_TRUE(recNames(id, L"KVE_POLUSN").empty());
  EXPECT_EQ(recNames(id, L"KVE_POLUS").size(), 25u);
  EXPECT_EQ(recNames(id, L"KVE_NET").size(), 5u);
  EXPECT_FALSE(IsPolusExist(elem, 'N'));

  const auto before = recNames(id, L"");
  RemovePolus(elem, 'F');
  RemovePolus(elem, 'X');
  EXPECT_EQ(recNames(id, L""), before);
}

std::vector<std::pair<int, int>> g_cleared;

TEST_F(ElemSideData, RemovalGoesThroughTheInstalledSupplyWriter) {
  g_cleared.clear();
  ClearPolusInSuppliesFn old =
      SetClearPolusInSuppliesFn([](const ads_name, int side, int letter) { g_cleared.emplace_back(side, letter); });
  RemovePolus(elem, 'G');
  RemovePolus(elem, 'F');
  SetClearPolusInSuppliesFn(old);
  EXPECT_EQ(g_cleared, (std::vector<std::pair<int, int>>{{0, 'G'}, {1, 'G'}}));
  EXPECT_EQ(recNames(id, L"KVE_POLUSG").size(), 5u);
}

}  // namespace
