// The automatic marking: marks by pattern, one sequence per element prefix, receiver counts, boards, and
// the labels showing the new marks.

#include <gtest/gtest.h>

#include "marking/AutoMarking.h"
#include "marking/tests/LabelFixture.h"

namespace {

AutoMarkOptions Pattern(const wchar_t* prefix, const wchar_t* separator) {
  AutoMarkOptions o;
  o.prefix = prefix;
  o.separator = separator;
  o.xDirection = o.yDirection = 0;
  return o;
}

TEST(ElemMark, PatternParts) {
  AutoMarkOptions upper = Pattern(L"Щ", L".");
  upper.boardInPrefix = upper.prefixUpper = true;
  upper.suffix = L"-";
  upper.boardInSuffix = true;
  AutoMarkOptions off = Pattern(L"Щ", L".");
  off.numberingOff = true;
  AutoMarkOptions bare = Pattern(L"", L".");
  bare.usePrefix = bare.useSeparator = false;
  const struct {
    const AutoMarkOptions* options;
    const wchar_t* elemPrefix;
    int first, count;
    const wchar_t* mark;
  } cases[] = {
      {&upper, L"QF", 1, 1, L"QFЩЩР1.1-щр1"},
      {&off, L"QF", 4, 2, L"QFЩ. QFЩ."},
      {&bare, L"QF", 5, 3, L"5 6 7"},
      {&bare, L"QF", 5, 0, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildElemMark(*c.options, c.elemPrefix, L"Щр1", c.first, c.count), c.mark) << c.mark;
}

TEST(ElemMark, SetClassIsTheLastUsedRow) {
  CString table[270];
  for (int row = 0; row < 30; ++row) table[row * 9] = L"-";
  table[9] = L"Схемный элемент", table[10] = L"Аппарат защиты и управления";
  table[18] = L"Схемный элемент", table[19] = L"Электроприемник";
  EXPECT_EQ(ElemSetClass(table), L"Электроприемник");
}

class AutoMarking : public LabelFixture {
 protected:
  NcDbObjectId device(const wchar_t* prefix, double x, const wchar_t* cls = L"Аппарат защиты и управления") {
    NcDbObjectId e = addElem(cls, L"old", {x, 0, 0}, {x + 2, 2, 0});
    SetElemString(e, L"KVE_DRAW", 8, prefix);
    show(e, 60, 0, 1);
    return e;
  }
  static CString designation(NcDbObjectId e) {
    CString d;
    GetElemString(e, L"KVE_DRAW", 2, d);
    return d;
  }
  void mark(const std::vector<NcDbObjectId>& elems, const CString& cls, const AutoMarkOptions& o) {
    resbuf* head = nullptr;
    for (auto it = elems.rbegin(); it != elems.rend(); ++it) {
      resbuf* rb = ncutNewRb(RTENAME);
      nameOf(*it, rb->resval.rlname);
      rb->rbnext = head;
      head = rb;
    }
    MarkElemSet(head, cls, o);
    ncutRelRb(head);
  }
};

// One sequence per element prefix; an element without a prefix keeps its mark and says so (the boards of a
// drawing without prefixes would all become ".1", ".2"); the label shows the new mark and the command line
// names both.
TEST_F(AutoMarking, SequencesByElementPrefix) {
  auto qf1 = device(L"QF", 0), qf2 = device(L"QF", 10), km = device(L"KM", 20), none = device(L"", 30);
  mark({qf1, qf2, km, none}, L"Аппарат защиты и управления", Pattern(L"Щ", L"."));
  EXPECT_EQ(designation(qf1), L"QFЩ.1");
  EXPECT_EQ(designation(qf2), L"QFЩ.2");
  EXPECT_EQ(designation(km), L"KMЩ.1");
  EXPECT_EQ(designation(none), L"old");
  EXPECT_NE(printed.find(L"У элемента \"old\" нет префикса обозначения: обозначение не изменено"), std::wstring::npos);
  EXPECT_EQ(label(slot(qf2, 0)).text, L"QFЩ.2");
  EXPECT_NE(printed.find(L"Переименование с \"old\" на \"KMЩ.1\""), std::wstring::npos);
}

// Receiver counts: three items from 5 and the next element from 8; a count of 0 keeps the mark and spends
// no number. Outside a receiver set the count is not read.
TEST_F(AutoMarking, ReceiverCounts) {
  AutoMarkOptions o = Pattern(L"", L"");
  o.usePrefix = false;
  o.receiverCount = true;
  o.startNumber = 5;
  auto a = device(L"", 0, L"Электроприемник"), b = device(L"", 10, L"Электроприемник"),
       c = device(L"", 20, L"Электроприемник");
  SetElemInt(a, L"KVE_CONSTRUCTION", 66, 3);
  SetElemInt(b, L"KVE_CONSTRUCTION", 66, 0);
  SetElemInt(c, L"KVE_CONSTRUCTION", 66, 1);
  mark({a, b, c}, L"Электроприемник", o);
  EXPECT_EQ(designation(a), L"5 6 7");
  EXPECT_EQ(designation(b), L"old");
  EXPECT_EQ(designation(c), L"8");
  mark({a}, L"Аппарат защиты и управления", o);
  EXPECT_EQ(designation(a), L"5");
}

// Directions order the set: right to left numbers the rightmost first; the position target leaves the
// designation alone.
TEST_F(AutoMarking, DirectionsAndTarget) {
  AutoMarkOptions o = Pattern(L"", L"");
  o.usePrefix = false;
  o.xDirection = 2;
  auto left = device(L"", 0), right = device(L"", 20);
  mark({left, right}, L"", o);
  EXPECT_EQ(designation(left), L"2");
  EXPECT_EQ(designation(right), L"1");
  o.target = 1;
  o.xDirection = 0;
  mark({left}, L"", o);
  CString position;
  GetElemString(left, L"KVE_DRAW", 1, position);
  EXPECT_EQ(position, L"1");
  EXPECT_EQ(designation(left), L"2");
}

// Within boards: each board's elements numbered in its group, the numbers going on from board to board,
// the board name in the mark in lower case; an element inside no board keeps its mark.
TEST_F(AutoMarking, WithinBoards) {
  NcDbObjectId b1 = addElem(L"Устройство распределения и управления", L"ЩР1", {0, 0, 0}, {10, 10, 0});
  NcDbObjectId b2 = addElem(L"Устройство распределения и управления", L"ЩР2", {20, 0, 0}, {30, 10, 0});
  NcDbObjectId in1 = addElem(L"Аппарат защиты и управления", L"old", {2, 2, 0}, {3, 3, 0});
  NcDbObjectId in2 = addElem(L"Аппарат защиты и управления", L"old", {22, 2, 0}, {23, 3, 0});
  NcDbObjectId out = addElem(L"Аппарат защиты и управления", L"old", {50, 2, 0}, {51, 3, 0});
  (void)b1, (void)b2;
  AutoMarkOptions o = Pattern(L"", L"-");
  o.usePrefix = false;
  o.withinBoards = true;
  o.boardInPrefix = true;
  mark({in2, in1, out}, L"", o);
  EXPECT_EQ(designation(in1), L"щр1-1");
  EXPECT_EQ(designation(in2), L"щр2-2");
  EXPECT_EQ(designation(out), L"old");
}

}  // namespace
