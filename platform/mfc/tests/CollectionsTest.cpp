/*
 * Exercises the array, list and map containers supplied by Afx.h, mostly by filling a small
 * container, changing it and comparing its contents with expected values. Helper templates copy a
 * container into a vector: arrays through begin and end, lists by a walk from either end, maps by
 * a walk over their pairs. The position walks share one convention: a POSITION is the cursor, the
 * call that reads an element also moves it on, and null marks the end. Each test builds its own
 * containers, so no state passes between tests.
 */
#include "platform/mfc/Afx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

template <class TYPE, class ARG>
std::vector<TYPE> Items(const CArray<TYPE, ARG>& a) {
  return std::vector<TYPE>(a.begin(), a.end());
}

template <class TYPE, class ARG>
std::vector<TYPE> Forward(const CList<TYPE, ARG>& l) {
  std::vector<TYPE> out;
  // The loop has no step expression because GetNext takes pos by reference and advances it.
  for (POSITION pos = l.GetHeadPosition(); pos;) out.push_back(l.GetNext(pos));
  return out;
}

// Walks from the tail, so the backward links are checked independently of the forward ones.
template <class TYPE, class ARG>
std::vector<TYPE> Backward(const CList<TYPE, ARG>& l) {
  std::vector<TYPE> out;
  for (POSITION pos = l.GetTailPosition(); pos;) out.push_back(l.GetPrev(pos));
  return out;
}

// KEY and VALUE appear only in the result, so they cannot be deduced and callers must name them
// after MAP.
template <class MAP, class KEY, class VALUE>
std::vector<std::pair<KEY, VALUE>> Walk(const MAP& m) {
  std::vector<std::pair<KEY, VALUE>> out;
  KEY key{};
  VALUE value{};
  for (POSITION pos = m.GetStartPosition(); pos;) {
    m.GetNextAssoc(pos, key, value);
    out.emplace_back(key, value);
  }
  return out;
}

TEST(CArrayTest, AddInsertRemoveKeepOrderAndIndexes) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetUpperBound(), -1);
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(20), 1);
  a.InsertAt(1, 15);
  // The third argument is a repeat count: two fives go in front, giving 5, 5, 10, 15, 20.
  // RemoveAt(1, 2) then takes out the second 5 and the 10.
  a.InsertAt(0, 5, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{5, 5, 10, 15, 20}));
  a.RemoveAt(1, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{5, 15, 20}));
  a.InsertAt(5, 99);  // past the end: the gap is zero-filled
  EXPECT_EQ(Items(a), (std::vector<int>{5, 15, 20, 0, 0, 99}));
  EXPECT_EQ(a.GetSize(), 6);
  EXPECT_EQ(a.GetCount(), 6);
  EXPECT_EQ(a.GetUpperBound(), 5);
  a.ElementAt(0) = 1;
  a[1] = 2;
  a.SetAt(2, 3);
  EXPECT_EQ(a.GetAt(0) + a[1] + a.GetData()[2], 6);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(CArrayTest, GrowingCallsZeroFillAndMayTakeTheirOwnElements) {
  CArray<double> d;
  // The size becomes 3; the second argument adds no elements.
  d.SetSize(3, 8);
  EXPECT_EQ(Items(d), (std::vector<double>{0, 0, 0}));
  d.SetAtGrow(5, 2.5);
  EXPECT_EQ(Items(d), (std::vector<double>{0, 0, 0, 0, 0, 2.5}));
  d.SetSize(2);
  EXPECT_EQ(d.GetSize(), 2);

  CStringArray names;
  names.Add(L"Щит");
  for (int i = 0; i < 20; ++i) names.Add(names[0]);  // reallocates while reading its own element
  // The array has 21 names here, so writing index 30 makes 31 and leaves 21 to 29 empty. The
  // insertion at the front then shifts everything by one, which puts the last name at 31 and index
  // 25 inside the gap.
  names.SetAtGrow(30, names[0]);
  names.InsertAt(0, names[30]);
  EXPECT_EQ(names.GetSize(), 32);
  EXPECT_EQ(names[31], L"Щит");
  EXPECT_TRUE(names[25].IsEmpty());
  EXPECT_EQ(names[0], L"Щит");
}

TEST(CArrayTest, AppendCopyAndInsertArray) {
  CStringArray a;
  a.Add(L"а");
  a.Add(L"б");
  CStringArray b;
  b.Add(L"в");
  // Append returns the index of the first element added, which is the old size: 2 here, then 3.
  EXPECT_EQ(a.Append(b), 2);
  EXPECT_EQ(a.Append(a), 3);  // appending itself doubles it
  EXPECT_EQ(Items(a), (std::vector<CString>{L"а", L"б", L"в", L"а", L"б", L"в"}));
  b.InsertAt(0, &a);
  EXPECT_EQ(b.GetSize(), 7);
  EXPECT_EQ(b[6], L"в");
  CStringArray c;
  c.Copy(b);
  b.RemoveAll();
  EXPECT_EQ(c.GetSize(), 7);
  std::sort(c.begin(), c.end());
  EXPECT_EQ(c[0], L"а");
  EXPECT_EQ(c[6], L"в");
}

TEST(CArrayTest, BadIndexesThrowInsteadOfCorruptingMemory) {
  CDWordArray a;
  a.Add(7);
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a[-1], std::out_of_range);
  EXPECT_THROW(a.SetAt(3, 1), std::out_of_range);
  // Index 0 is valid, but a count of 2 runs past the single element.
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
  EXPECT_THROW(a.SetSize(-1), std::out_of_range);
  // The rejected calls must leave the array as it was.
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(CArrayTest, NamedArraysHoldTheirTypes) {
  CByteArray bytes;
  bytes.Add(255);
  CWordArray words;
  words.Add(65535);
  CUIntArray uints;
  // This value exceeds a signed 32-bit int, so signed storage would show up in the comparison.
  uints.Add(4000000000u);
  CPtrArray ptrs;
  ptrs.Add(&bytes);
  ptrs.Add(nullptr);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(words[0], 65535);
  EXPECT_EQ(uints[0], 4000000000u);
  EXPECT_EQ(ptrs[0], &bytes);
  EXPECT_EQ(ptrs[1], nullptr);
}

TEST(CListTest, AddWalkAndInsertAroundPositions) {
  CStringList l;
  l.AddTail(L"б");
  l.AddHead(L"а");
  const POSITION tail = l.AddTail(L"г");
  l.InsertBefore(tail, L"в");
  l.InsertAfter(tail, L"д");
  // With a null position, InsertBefore adds at the head and InsertAfter at the tail.
  l.InsertBefore(nullptr, L"0");
  l.InsertAfter(nullptr, L"е");
  EXPECT_EQ(Forward(l), (std::vector<CString>{L"0", L"а", L"б", L"в", L"г", L"д", L"е"}));
  EXPECT_EQ(Backward(l), (std::vector<CString>{L"е", L"д", L"г", L"в", L"б", L"а", L"0"}));
  EXPECT_EQ(l.GetCount(), 7);
  EXPECT_EQ(l.GetHead(), L"0");
  EXPECT_EQ(l.GetTail(), L"е");
  EXPECT_EQ(l.GetAt(tail), L"г");
  l.SetAt(tail, L"Г");
  EXPECT_EQ(l.GetAt(l.FindIndex(4)), L"Г");
  EXPECT_EQ(l.FindIndex(7), nullptr);
  EXPECT_EQ(l.RemoveHead(), L"0");
  EXPECT_EQ(l.RemoveTail(), L"е");
  EXPECT_EQ(l.GetCount(), 5);
}

TEST(CListTest, FindStartsAfterTheGivenPosition) {
  CStringList l;
  for (const wchar_t* s : {L"x", L"y", L"x", L"z"}) l.AddTail(s);
  const POSITION first = l.Find(L"x");
  ASSERT_NE(first, nullptr);
  const POSITION second = l.Find(L"x", first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(l.Find(L"x", second), nullptr);
  EXPECT_EQ(l.Find(L"нет"), nullptr);
}

TEST(CListTest, RemovingDuringAWalkKeepsOtherPositionsValid) {
  CList<int, int> l;
  for (int i = 1; i <= 6; ++i) l.AddTail(i);
  for (POSITION pos = l.GetHeadPosition(); pos;) {
    const POSITION current = pos;
    // GetNext moves pos past the element before RemoveAt deletes it, so the walk never continues
    // from a removed position.
    if (l.GetNext(pos) % 2 == 0) l.RemoveAt(current);
  }
  EXPECT_EQ(Forward(l), (std::vector<int>{1, 3, 5}));
  // Only the three elements present at the start are appended, so the call ends although the list
  // grows meanwhile.
  l.AddTail(&l);
  EXPECT_EQ(Forward(l), (std::vector<int>{1, 3, 5, 1, 3, 5}));
  CList<int, int> copy(l);
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_EQ(l.GetHeadPosition(), nullptr);
  EXPECT_EQ(copy.GetCount(), 6);
}

TEST(CollectionsTest, MembersOfAggregatesValueInitialise) {
  struct Row {
    CStringList names;
    CMapStringToString values;
    CArray<int> ids;
  };
  // Members without an initialiser are copy-initialised from empty braces, so an explicit default
  // constructor in a container would stop this from compiling.
  Row row{};
  row.names.AddTail(L"а");
  EXPECT_EQ(row.names.GetCount(), 1);
  EXPECT_TRUE(row.values.IsEmpty());
  EXPECT_TRUE(row.ids.IsEmpty());
}

TEST(CListTest, MisuseThrows) {
  CPtrList l(10);
  EXPECT_THROW(l.GetHead(), std::out_of_range);
  EXPECT_THROW(l.RemoveTail(), std::out_of_range);
  POSITION none = nullptr;
  EXPECT_THROW(l.GetNext(none), std::out_of_range);
  EXPECT_THROW(l.RemoveAt(nullptr), std::out_of_range);
}

TEST(CListTest, PointerListKeptInOrderByInsertBefore) {
  int values[] = {30, 10, 20, 40};
  CPtrList l(10);
  // The reference matters: the list stores addresses of the array's elements, which a loop copy
  // would not give.
  for (int& v : values) {
    POSITION pos = l.GetHeadPosition();
    while (pos && *static_cast<int*>(l.GetAt(pos)) < v) l.GetNext(pos);
    // The walk stops at the first value not below v: 20 passes 10 and goes before 30. For 40 it
    // reaches null, which needs AddTail because InsertBefore would put it at the head.
    if (pos)
      l.InsertBefore(pos, &v);
    else
      l.AddTail(&v);
  }
  std::vector<int> sorted;
  for (void* p : Forward(l)) sorted.push_back(*static_cast<int*>(p));
  EXPECT_EQ(sorted, (std::vector<int>{10, 20, 30, 40}));
}

TEST(CMapTest, SetLookupAndRemoveByKey) {
  CMap<int, int, double, double> m;
  m.SetAt(3, 1.5);
  m.SetAt(3, 2.5);
  m[7] += 1;  // a new key starts at zero
  double v = -1;
  EXPECT_TRUE(m.Lookup(3, v));
  EXPECT_EQ(v, 2.5);
  EXPECT_TRUE(m.Lookup(7, v));
  EXPECT_EQ(v, 1.0);
  // Reset to a marker, to show that a failed lookup leaves the output untouched.
  v = -1;
  EXPECT_FALSE(m.Lookup(4, v));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(m.GetCount(), 2);
  EXPECT_TRUE(m.RemoveKey(3));
  EXPECT_FALSE(m.RemoveKey(3));
  EXPECT_EQ(m.GetCount(), 1);
  // PLookup points at the stored pair, so this write changes the map itself.
  m.PLookup(7)->value = 9;
  EXPECT_EQ(m[7], 9);
  EXPECT_EQ(m.PLookup(3), nullptr);
}

TEST(CMapTest, TextKeysMatchByContentsAndCase) {
  CMapStringToString m;
  m.SetAt(L"Щит", L"1");
  m[L"щит"] = L"2";
  // A separate buffer with equal text: comparing key pointers instead of contents would miss it.
  std::wstring otherBuffer(L"Щит");
  CString value;
  EXPECT_TRUE(m.Lookup(otherBuffer.c_str(), value));
  EXPECT_EQ(value, L"1");
  EXPECT_TRUE(m.Lookup(L"щит", value));
  EXPECT_EQ(value, L"2");
  EXPECT_FALSE(m.Lookup(L"ЩИТ", value));

  CMap<CString, const CString&, int, int> byString;
  byString[CString(L"Кабель")] = 4;
  int n = 0;
  EXPECT_TRUE(byString.Lookup(L"Кабель", n));
  EXPECT_EQ(n, 4);

  CMapStringToPtr ptrs;
  ptrs[L"ключ"] = &n;
  void* p = nullptr;
  EXPECT_TRUE(ptrs.Lookup(L"ключ", p));
  EXPECT_EQ(p, &n);
}

TEST(CMapTest, WalkFollowsInsertionOrderAndSurvivesRemovingTheCurrentKey) {
  CMapWordToPtr m;
  int a = 0, b = 0, c = 0;
  m[30] = &a;
  m[10] = &b;
  m[20] = &c;
  m[30] = &c;  // overwriting keeps the place
  EXPECT_EQ((Walk<CMapWordToPtr, WORD, void*>(m)),
            (std::vector<std::pair<WORD, void*>>{{30, &c}, {10, &b}, {20, &c}}));

  std::vector<WORD> seen;
  WORD key = 0;
  void* value = nullptr;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    m.GetNextAssoc(pos, key, value);
    seen.push_back(key);
    // The position already refers to the next pair, so removing the key just read does not break
    // the walk.
    m.RemoveKey(key);
  }
  EXPECT_EQ(seen, (std::vector<WORD>{30, 10, 20}));
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
  POSITION none = nullptr;
  EXPECT_THROW(m.GetNextAssoc(none, key, value), std::out_of_range);
}

TEST(CMapTest, PairWalkAndCopiesAreIndependent) {
  CMap<CString, const wchar_t*, int, int> m;
  m[L"а"] = 1;
  m[L"б"] = 2;
  m[L"в"] = 3;
  int sum = 0;
  for (auto* pair = m.PGetFirstAssoc(); pair; pair = m.PGetNextAssoc(pair)) sum += pair->value;
  EXPECT_EQ(sum, 6);

  CMap<CString, const wchar_t*, int, int> copy(m);
  // Emptying the source first proves that the copy holds its own pairs.
  m.RemoveAll();
  EXPECT_EQ(copy.GetCount(), 3);
  int v = 0;
  EXPECT_TRUE(copy.Lookup(L"б", v));
  EXPECT_EQ(v, 2);
  copy[L"б"] = 20;
  EXPECT_EQ((Walk<decltype(copy), CString, int>(copy)),
            (std::vector<std::pair<CString, int>>{{L"а", 1}, {L"б", 20}, {L"в", 3}}));
}

}  // namespace
