#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"

namespace {

// The chain's texts; the chain is released.
std::vector<std::wstring> Texts(resbuf* chain) {
  std::vector<std::wstring> out;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    EXPECT_EQ(rb->restype, RTSTR);
    out.emplace_back(rb->resval.rstring);
  }
  FreeRb(chain);
  return out;
}

using Lines = std::vector<std::wstring>;

TEST(SplitString, ItemsAreTrimmedAndEmptyOnesDropped) {
  int count = -1;
  EXPECT_EQ(Texts(SplitString(L"  S1 ,S2  ,   , S3 \r\n", L',', &count)), (Lines{L"S1", L"S2", L"S3"}));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Texts(SplitString(L"16,25,32", L',')), (Lines{L"16", L"25", L"32"}));
  EXPECT_EQ(Texts(SplitString(L"one", L',')), (Lines{L"one"}));
  // A line end inside an item is kept; only its ends are trimmed, and only spaces at its start.
  EXPECT_EQ(Texts(SplitString(L"\ta;b\nc\n", L';')), (Lines{L"\ta", L"b\nc"}));
}

TEST(SplitString, NoItemsGiveANullChain) {
  for (const wchar_t* text : {L"", L",,,", L" , ,\r\n"}) {
    int count = -1;
    EXPECT_EQ(SplitString(text, L',', &count), nullptr);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(SplitString(static_cast<const wchar_t*>(nullptr), L','), nullptr);
}

struct WrapCase {
  const wchar_t* text;
  int width;
  int mode;
  Lines pieces;
};

TEST(SplitStringN, PiecesOfAWidth) {
  const WrapCase cases[] = {
      // Mode 0 wraps after the last separator within the width; the separator ends the piece.
      {L"abcd efg hij klmnop", 10, 0, {L"abcd efg ", L"hij klmnop"}},
      {L"один два три", 20, 0, {L"один два три"}},
      {L"aa bb cc dd ee", 5, 0, {L"aa bb ", L"cc dd ", L"ee"}},
      // A word longer than the width is cut after width + 2 characters.
      {L"abcdefgh", 3, 0, {L"abcde", L"fgh"}},
      {L"abcdefghijkl", 3, 0, {L"abcde", L"fghij", L"kl"}},
      {L"abcd", 3, 0, {L"abcd"}},  // the text ends just beyond the width: the rest is the piece
      // A separator as the very first character is no break position.
      {L" abcdefg hi", 4, 0, {L" abcde", L"fg ", L"hi"}},
      // Mode 1 breaks after the first separator at or beyond the width.
      {L"ab cd efgh ij", 5, 1, {L"ab cd ", L"efgh ij"}},
      {L"abcdefgh ij", 3, 1, {L"abcdefgh ", L"ij"}},
      {L"ab cd", 2, 1, {L"ab ", L"cd"}},
      {L"a bc", 2, 1, {L"a bc"}},
      {L"ab c", 2, 1, {L"ab ", L"c"}},
      // A line break ends the split; the rest of the text is dropped.
      {L"первая строка\nвторая", 40, 0, {L"первая строка"}},
      {L"aa bb cc\r\ndd", 5, 0, {L"aa bb ", L"cc"}},
      {L"aa bb\ncc dd", 2, 1, {L"aa ", L"bb"}},
      {L"\nabc", 5, 0, {L""}},
      // An empty text is one empty piece; a separator that ends the text leaves an empty last piece.
      {L"", 10, 0, {L""}},
      {L"", 10, 1, {L""}},
      {L"ab ", 2, 1, {L"ab ", L""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Texts(SplitStringN(c.text, c.width, L' ', c.mode)), c.pieces)
        << "width " << c.width << " mode " << c.mode << " text of " << std::wstring(c.text).size();
}

TEST(SplitStringN, PiecesAreNotLimitedInLength) {
  // Mode 1 with no separator keeps a long text whole, however long.
  std::wstring longWord(1000, L'ж');
  EXPECT_EQ(Texts(SplitStringN(longWord.c_str(), 5, L' ', 1)), (Lines{longWord}));
  std::wstring words = std::wstring(300, L'a') + L" " + std::wstring(300, L'b');
  EXPECT_EQ(Texts(SplitStringN(CString(words.c_str()), 400, L' ', 0)),
            (Lines{std::wstring(300, L'a') + L" ", std::wstring(300, L'b')}));
}

TEST(SplitStringN, OtherSeparators) {
  EXPECT_EQ(Texts(SplitStringN(L"a,b,c,d", 3, L',', 0)), (Lines{L"a,b,", L"c,d"}));
}

TEST(SetMallocString, ReplacesOnlyWithAText) {
  wchar_t* s = nullptr;
  SetMallocString(s, L"first");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s, L"first");
  SetMallocString(s, CString(L"второй"));
  EXPECT_STREQ(s, L"второй");
  SetMallocString(s, static_cast<const wchar_t*>(nullptr));
  EXPECT_STREQ(s, L"второй");
  std::free(s);
}

}  // namespace
