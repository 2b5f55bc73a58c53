/*
 * Checks the linked lists of partners that GetConnectList and GetHardConnectList build from an
 * element's link records. The fixture draws one small network; the tests then add, tag, erase or
 * deactivate parts of it and compare the partners' designations in order. Lists belong to the
 * caller and must go back where their nodes came from: FreeConnectList for heap lists, Release for
 * those made in a CConnectRecStore. The store is held to the same results as the heap.
 */
#include <gtest/gtest.h>

#include "scheme/ConnectRecStore.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Names = std::vector<std::wstring>;

// S feeds board Q on input 1; Q's output 1 feeds R1, its output 2 feeds R2 (three phases each).
class ConnectLists : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    s = addElem(L"S", kSource);
    q = addElem(L"Q");
    r1 = addElem(L"R1", kReceiver);
    r2 = addElem(L"R2", kReceiver);
    link(s, 1, q, 1, L"ABC");
    link(q, 1, r1, 1, L"ABC");
    link(q, 2, r2, 1, L"ABC");
  }
  Elem s, q, r1, r2;
};

// Side 0 takes links on both sides, but once a side is given the number is compared as it stands,
// so side 2 with number 0 finds nothing while side 2 with number 2 finds R2. F stands for the
// phases: R1 is linked by A, B and C yet gives one node.
TEST_F(ConnectLists, NodeListsFollowPoleSideAndNumber) {
  struct Case {
    const wchar_t* poles;
    int side, number;
    Names expected;
  } cases[] = {
      {L"A", 0, 0, {L"S", L"R1", L"R2"}},
      {L"A", 2, 0, {}},  // side given: the number is part of the key
      {L"A", 2, 2, {L"R2"}},
      {L"B", 1, 1, {L"S"}},
      {L"N", 0, 0, {}},
      {L"F", 0, 0, {L"S", L"R1", L"R2"}},  // one node per partner
      {L"F", 2, 1, {L"R1"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NDER", c.poles, c.side, c.number, false)), c.expected)
        << c.poles << ' ' << c.side << c.number;
}

// After the prefix the key holds the pole, then side and number of the own end, then those of the
// partner's: A2211 is pole A from output 2 to input 1. A freshly written link has no direction
// tag, and freeing the list also clears the caller's pointer.
TEST_F(ConnectLists, NodesCarryTheKeyThePartnerEndAndTheTag) {
  ConnectRec* list = GetConnectList(q.name, L"KVE_NDER", L"A", 2, 2, false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::wstring(list->RecName), key(L"KVE_NDERA2211_", r2));
  EXPECT_EQ(list->PartnerSide, 1);
  EXPECT_EQ(list->PartnerNumber, 1);
  EXPECT_TRUE(ads_name_equal(list->Partner, r2.name));
  EXPECT_TRUE(ads_name_nil(list->FromElem));
  EXPECT_EQ(std::wstring(list->Direction), L"");
  FreeConnectList(list);
  EXPECT_EQ(list, nullptr);
}

// The tag sits in group 1 of an ordinary link record. Asking for KVE_NEXT or KVE_PREV filters by
// it, while KVE_NDER takes links whatever their tag. T is bound at output 1 but is also found for
// output 2.
TEST_F(ConnectLists, DirectionsPickTaggedLinksAndIsctLinksCount) {
  ModStringInExtDic(q.id, key(L"KVE_NDERA2111_", r1).c_str(), 1, L"KVE_NEXT");
  ModStringInExtDic(q.id, key(L"KVE_NDERA1121_", s).c_str(), 1, L"KVE_PREV");
  Elem t = addElem(L"T");
  WritePolusBind(q.name, 2, 1, t.name, 1, 1, L"KVE_ISCT", L'A');
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, false)), (Names{L"S", L"R1", L"R2", L"T"}));
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NEXT", L"A", 0, 0, false)), Names{L"R1"});
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_PREV", L"A", 0, 0, false)), Names{L"S"});
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NDER", L"A", 2, 2, false)), (Names{L"R2", L"T"}))
      << "ISCT keys carry no end";
}

TEST_F(ConnectLists, ErasedAndInactivePartnersAreLeftOut) {
  // The temporary pointer closes the entity at the end of the statement, so the erasure is
  // complete before the lists are read. An erased partner is dropped whatever the last argument
  // is; one with 67 set to 1 is dropped when that argument is true.
  NcDbObjectPointer<NcDbEntity>(r1.id, NcDb::kForWrite)->erase();
  SetElemInt(r2.id, L"KVE_CONDITION", 67, 1);
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, false)), (Names{L"S", L"R2"}));
  EXPECT_EQ(partners(GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, true)), Names{L"S"});
}

TEST_F(ConnectLists, EndDigitsAboveTwoAreRead) {
  Elem r3 = addElem(L"R3", kReceiver);
  // Own end 2 and 3, partner end 1 and 4: the numbers go beyond the 1 and 2 of the fixture's own
  // links.
  WritePolusBind(q.name, 2, 3, r3.name, 1, 4, L"KVE_NDER", L'A');
  ConnectRec* list = GetConnectList(q.name, L"KVE_NDER", L"A", 2, 3, false);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->PartnerSide, 1);
  EXPECT_EQ(list->PartnerNumber, 4);
  FreeConnectList(list);
}

// Having no matching links is silent in both functions. An entity without the dictionary is silent
// in GetConnectList but raises an alert in GetHardConnectList, so the alerts are compared after
// each call.
TEST_F(ConnectLists, ElementsWithoutLinksGiveNoList) {
  Elem lone = addElem(L"L");
  EXPECT_EQ(GetConnectList(lone.name, L"KVE_NDER", L"A", 0, 0, false), nullptr);
  EXPECT_EQ(GetHardConnectList(lone.name, L"KVE_NEXT", L"A", 0, false), nullptr);
  EXPECT_EQ(alerts, L"");
  ads_name bare;
  nameOf(addEntity(), bare);
  EXPECT_EQ(GetConnectList(bare, L"KVE_NDER", L"A", 0, 0, false), nullptr);
  EXPECT_EQ(alerts, L"");
  EXPECT_EQ(GetHardConnectList(bare, L"KVE_NEXT", L"A", 0, false), nullptr);
  EXPECT_EQ(alerts, L"GetHardConnectList: Ошибка при возврате указателя на словарь или нет словаря");
}

// A directed key holds the pole and the two sides but no numbers, as in A21, so PartnerNumber
// comes out as 0. Linking with KVE_NEXT also gives the far element a KVE_PREV record, which is how
// Q finds S above it, at S's output side 2.
TEST_F(ConnectLists, HardListsReadDirectedLinks) {
  link(s, 1, q, 1, L"AB", L"KVE_NEXT");
  link(q, 2, r2, 1, L"A", L"KVE_NEXT");
  ConnectRec* down = GetHardConnectList(q.name, L"KVE_NEXT", L"A", 0, false);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(std::wstring(down->RecName), key(L"KVE_NEXTA21_", r2));
  EXPECT_EQ(down->PartnerSide, 1);
  EXPECT_EQ(down->PartnerNumber, 0);
  FreeConnectList(down);
  ConnectRec* up = GetHardConnectList(q.name, L"KVE_PREV", L"B", 1, false);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->PartnerSide, 2);
  EXPECT_EQ(partners(up), Names{L"S"});
  EXPECT_EQ(GetHardConnectList(q.name, L"KVE_PREV", L"B", 2, false), nullptr);
  EXPECT_EQ(GetHardConnectList(q.name, L"KVE_PREV", L"F", 0, false), nullptr) << "F is matched literally";
  SetElemInt(s.id, L"KVE_CONDITION", 67, 1);
  EXPECT_EQ(GetHardConnectList(q.name, L"KVE_PREV", L"A", 0, true), nullptr);
  NcDbObjectPointer<NcDbEntity>(r2.id, NcDb::kForWrite)->erase();
  EXPECT_EQ(GetHardConnectList(q.name, L"KVE_NEXT", L"A", 0, false), nullptr);
}

TEST_F(ConnectLists, ALinkRecordOpenForReadElsewhereStillCounts) {
  link(s, 1, q, 1, L"A", L"KVE_NEXT");
  NcDbObjectId recId;
  ASSERT_TRUE(GetExtDicRecId(s.id, key(L"KVE_NEXTA11_", q).c_str(), recId));
  // Held until the test ends, so the record is already open for read while the list is built;
  // opening it for write would be refused.
  NcDbObjectPointer<NcDbXrecord> held(recId, NcDb::kForRead);
  ASSERT_TRUE(held);
  EXPECT_EQ(partners(GetHardConnectList(s.name, L"KVE_NEXT", L"A", 0, false)), Names{L"Q"});
}

// Appending the same source twice proves that nodes are copied: if they were shared, the second
// append would tie the list into a loop.
TEST_F(ConnectLists, AppendCopiesTheNodesAndLeavesTheSource) {
  ConnectRec* list = nullptr;
  AppendConnectList(list, nullptr);
  EXPECT_EQ(list, nullptr);
  ConnectRec* source = GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, false);
  AppendConnectList(list, source);
  AppendConnectList(list, source);
  EXPECT_EQ(partners(source), (Names{L"S", L"R1", L"R2"}));
  EXPECT_EQ(partners(list), (Names{L"S", L"R1", L"R2", L"S", L"R1", L"R2"}));
}

// Lists made in a store hold what the heap's lists hold, also in nodes given back dirty and taken again.
TEST_F(ConnectLists, StoreListsMatchHeapListsInReusedNodes) {
  link(q, 2, r2, 1, L"A", L"KVE_NEXT");
  // Gives one node a non-empty Direction, so that comparing this field means something.
  ModStringInExtDic(q.id, key(L"KVE_NDERA2111_", r1).c_str(), 1, L"KVE_NEXT");
  CConnectRecStore store;
  auto same = [](const ConnectRec* a, const ConnectRec* b) {
    for (; a && b; a = a->next, b = b->next) {
      EXPECT_EQ(std::wstring(a->RecName), std::wstring(b->RecName));
      EXPECT_EQ(std::wstring(a->Direction), std::wstring(b->Direction));
      EXPECT_TRUE(ads_name_equal(a->Partner, b->Partner));
      EXPECT_TRUE(ads_name_equal(a->FromElem, b->FromElem));
      EXPECT_EQ(a->PartnerSide, b->PartnerSide);
      EXPECT_EQ(a->PartnerNumber, b->PartnerNumber);
    }
    EXPECT_EQ(a == nullptr, b == nullptr) << "lists of different lengths";
  };
  for (int round = 0; round < 3; ++round) {
    // More nodes than a block holds, each left dirty, given back for the lists below.
    ConnectRec* dirty = nullptr;
    // Leftovers must not show in later lists: a directed list's PartnerNumber, for one, has to
    // read 0 and not the 9 left here.
    for (int i = 0; i < 100; ++i) {
      ConnectRec* rec = store.New();
      rec->Direction[0] = rec->RecName[0] = L'X';
      rec->Direction[1] = rec->RecName[1] = L'\0';
      rec->FromElem[0] = rec->Partner[0] = 7;
      rec->PartnerSide = rec->PartnerNumber = 9;
      rec->next = dirty;
      dirty = rec;
    }
    store.Release(dirty);
    EXPECT_EQ(dirty, nullptr);
    ConnectRec* heap = GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, false);
    ConnectRec* kept = GetConnectList(q.name, L"KVE_NDER", L"A", 0, 0, false, store);
    same(kept, heap);
    EXPECT_EQ(partners(heap), (Names{L"S", L"R1", L"R2"}));
    store.Release(kept);
    heap = GetHardConnectList(q.name, L"KVE_NEXT", L"A", 0, false);
    kept = GetHardConnectList(q.name, L"KVE_NEXT", L"A", 0, false, store);
    same(kept, heap);
    ConnectRec* copy = CopyConnectRec(kept, store);
    ConnectRec* heapCopy = CopyConnectRec(heap);
    same(copy, heapCopy);
    EXPECT_EQ(partners(heap), Names{L"R2"});
    FreeConnectList(heapCopy);
    store.Release(kept);
    store.Release(copy);
  }
}

}  // namespace
