// The presets of the load-calculation records and the releases that walk every level below a record.
#include <gtest/gtest.h>

#include "calculations/loads/LoadRecords.h"
#include "drawingdata/TextSplitting.h"

namespace {

TEST(LoadRecords, FreshRecordsHoldTheirPresets) {
  LoadItemRec* item = NewLoadItemRec();
  EXPECT_EQ(item->dEfficiency, 1.0);
  EXPECT_EQ(item->dLoadFactor, 1.0);
  EXPECT_EQ(item->dKi, 1.0);
  EXPECT_EQ(item->dK51, 1.0);
  for (double k : item->dKGiven) EXPECT_EQ(k, 1.0);
  EXPECT_EQ(item->nKind, 1);
  EXPECT_EQ(item->dCos, 0.0);
  for (double p : item->dPInst) EXPECT_EQ(p, 0.0);
  for (double q : item->dQCalc) EXPECT_EQ(q, 0.0);
  EXPECT_EQ(item->pszRGroup, nullptr);
  EXPECT_EQ(item->components, nullptr);
  FreeLoadItemList(item);

  LoadGroupRec* group = NewLoadGroupRec();
  for (double k : group->dKGiven) EXPECT_EQ(k, KV_UNSET_VALUE);
  EXPECT_EQ(group->dKDesign, KV_UNSET_VALUE);
  EXPECT_EQ(group->dCosInst, 1.0);
  EXPECT_EQ(group->dCosInst2, 1.0);
  EXPECT_EQ(group->dCosCalc, 1.0);
  EXPECT_EQ(group->dNEffective, 1.0);
  for (double s : group->dSumSq) EXPECT_EQ(s, 1e-6);
  for (double ki : group->dKi) EXPECT_EQ(ki, 1.0);
  FreeLoadGroupList(group);

  const LoadPowers powers(1, 2, 3, 4, 5, 6, 7, 8);
  EXPECT_EQ((std::vector<double>{powers.total.P, powers.total.Q, powers.a.P, powers.a.Q, powers.b.P, powers.b.Q,
                                 powers.c.P, powers.c.Q, powers.total.S, powers.c.S}),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
}

// A group with two subgroups, each with items that own texts and components; run under the address
// sanitizer or valgrind this shows a leak or a double free at once.
TEST(LoadRecords, ReleasingAGroupListReleasesEveryLevelAndNullsTheHead) {
  auto item = [](const wchar_t* group, LoadItemRec* components) {
    LoadItemRec* rec = NewLoadItemRec();
    SetMallocString(rec->pszRGroup, group);
    SetMallocString(rec->pszDesignation, L"М1");
    rec->components = components;
    return rec;
  };
  LoadGroupRec* head = NewLoadGroupRec();
  SetMallocString(head->pszKey, L"Вентиляция");
  SetMallocString(head->pszNote, L"ошибка формирования Кс");
  head->items = item(L"Вентиляция", item(L"Вентиляция", nullptr));
  head->subgroups = NewLoadGroupRec();
  head->subgroups->items = item(L"Приточная", nullptr);
  head->subgroups->next = NewLoadGroupRec();
  head->next = NewLoadGroupRec();
  FreeLoadGroupList(head);
  EXPECT_EQ(head, nullptr);
  FreeLoadGroupList(head);  // a null head is left alone

  LoadItemRec* items = nullptr;
  FreeLoadItemList(items);
  EXPECT_EQ(items, nullptr);
}

}  // namespace
