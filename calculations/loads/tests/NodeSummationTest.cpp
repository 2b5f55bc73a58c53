// The node summation on hand-made branch records: receiver groups and subgroups with the demand coefficients
// of the board level, receiver-group pairs, the effective-number method, loads counted as they are,
// buildings with their participation, the node's own coefficients and the drawing settings 66 and 67.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "calculations/loads/NodeSummation.h"
#include "calculations/loads/ReceiverGroupPairs.h"
#include "calculations/loads/tests/SchemeLoadsFixture.h"
#include "drawingdata/TextSplitting.h"

namespace {

// A three-phase receiver of P kW at unity power factor, its calculated power the installed one.
struct Load {
  const wchar_t* group;
  const wchar_t* subgroup;
  double p;
  double kGroupLevel = KV_UNSET_VALUE;  // KVE_CONDITION 141
  int mode = 0;
  double ki = 1.0;
  int count = 1;
  bool reserve = false;
};

class NodeSummation : public SchemeLoadsFixture {
 protected:
  void TearDown() override {
    FreeLoadItemList(branches);
    FreeLoadNodeList(node);
    FreeLoadItemList(result.collected);
    SchemeLoadsFixture::TearDown();
  }
  LoadItemRec* add(const Load& l) {
    LoadItemRec* r = NewLoadItemRec();
    r->bFilled = true;
    SetMallocString(r->pszRGroup, l.group);
    SetMallocString(r->pszRSubgroup, l.subgroup);
    r->dPInst[0] = r->dPCalc[0] = l.p;
    for (int i = 1; i < 4; ++i) r->dPInst[i] = r->dPCalc[i] = l.p / 3;
    r->dCos = 1.0;
    r->dKGiven[0] = l.kGroupLevel;
    r->dK51 = r->dKGiven[1] = r->dKGiven[2] = KV_UNSET_VALUE;
    r->nCalcMethod = l.mode;
    r->dKi = l.ki;
    r->nCount = l.count;
    r->bExcluded = l.reserve;
    *tail = r;
    tail = &r->next;
    return r;
  }
  // A building of that profile whose calculated power is P.
  LoadItemRec* building(const wchar_t* profil, double p) {
    LoadItemRec* b = add({L"", L"", p});
    b->nKind = 3;
    b->bFilled = false;
    SetMallocString(b->pszBuildProfil, profil);
    return b;
  }
  void sum(const wchar_t* boardType, int code = 1, const wchar_t* profil = L"") {
    in.boardType = boardType;
    in.boardCode = code;
    in.profil = profil;
    in.designation = L"ЩР1";
    node = NewLoadNode();
    SumNodeLoads(in, branches, settings, *node, result);
  }
  static void pairs(resbuf* chain) {
    EXPECT_TRUE(WriteReceiverGroupPairs(chain));
    ncutRelRb(chain);
  }

  LoadItemRec* branches = nullptr;
  LoadItemRec** tail = &branches;
  NodeSumInput in;
  LoadSettings settings;
  LoadNode* node = nullptr;
  NodeSumResult result;
};

TEST_F(NodeSummation, ReceiversOfOneGroupSubgroupAndCoefficientShareASubgroup) {
  add({L"Вентиляция", L"Общая", 10, 0.8});
  add({L"Вентиляция", L"Общая", 5, 0.8, 0, 1.0, 2});
  add({L"Вентиляция", L"Общая", 7, 0.8, 0, 1.0, 3, true});  // in reserve: counted, no power
  add({L"Вентиляция", L"Общая", 4, 0.5});
  sum(L"групповой");
  ASSERT_NE(node->groups, nullptr);
  const LoadGroupRec* g = node->groups;
  EXPECT_EQ(g->next, nullptr);
  EXPECT_EQ(g->nCount, 4);
  EXPECT_EQ(g->nExcludedCount, 3);
  EXPECT_DOUBLE_EQ(g->dPInst[kTotal], 19.0);
  const LoadGroupRec* first = g->subgroups;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->next, nullptr);
  EXPECT_EQ(first->nCount, 3);
  EXPECT_EQ(first->nExcludedCount, 3);
  EXPECT_EQ((std::vector<int>{first->nPhaseCount[0], first->nPhaseCount[1], first->nPhaseCount[2]}),
            (std::vector<int>{3, 3, 3}));
  // The subgroup's copies of its loads carry their counts of identical receivers, the one in reserve its
  // exclusion and no power.
  std::vector<std::tuple<int, bool, double>> copies;
  for (const LoadItemRec* c = first->items; c; c = c->next) copies.emplace_back(c->nCount, c->bExcluded, c->dPInst[0]);
  EXPECT_EQ(copies, (std::vector<std::tuple<int, bool, double>>{{1, false, 10.0}, {2, false, 5.0}, {3, true, 0.0}}));
  EXPECT_DOUBLE_EQ(first->dPCalc[0], 0.8 * 15);
  EXPECT_DOUBLE_EQ(first->next->dPCalc[0], 0.5 * 4);
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 14.0, 1e-9);
  EXPECT_NEAR(node->dPCalc[kNodeA], 14.0 / 3, 1e-9);
  EXPECT_NEAR(node->dPInst[kNodeTotal], 19.0, 1e-9);
  EXPECT_NEAR(node->dKP, 14.0 / 19, 1e-9);
  EXPECT_NE(m_user.Printed().find(L"Узел ЩР1: 0.0"), std::wstring::npos);
}

TEST_F(NodeSummation, TheHigherSharingModeWinsAndModeZeroNeverApplies) {
  add({L"Вентиляция", L"Общая", 10, 0.8});
  add({L"Освещение", L"Общее", 4, 1.0});
  // Mode 2 before mode 1 (which cannot take over), and a later mode 0 entry that never applies.
  pairs(ncutBuildList(300, L"Вентиляция", 301, L"Освещение", 40, 0.7, 41, 0.1, 42, 0.1, 43, 0.1, 60, 2,  //
                      300, L"Вентиляция", 301, L"Освещение", 40, 0.5, 41, 0.1, 42, 0.1, 43, 0.1, 60, 1,  //
                      300, L"Вентиляция", 301, L"Освещение", 40, 0.2, 41, 0.1, 42, 0.1, 43, 0.1, 60, 0, 0));
  sum(L"групповой");
  EXPECT_NEAR(node->groups->subgroups->dKEffective, 0.7 * 0.8, 1e-12);
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10 * 0.56 + 4, 1e-9);

  // Mode 0 alone: no sharing.
  FreeLoadNodeList(node);
  FreeLoadItemList(result.collected);
  pairs(ncutBuildList(300, L"Вентиляция", 301, L"Освещение", 40, 0.2, 41, 0.1, 42, 0.1, 43, 0.1, 60, 0, 0));
  sum(L"групповой");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10 * 0.8 + 4, 1e-9);
}

TEST_F(NodeSummation, ACoefficientTheCatalogueCannotGiveIsOneWithANote) {
  add({L"Нет такой группы", L"Общая", 10});
  sum(L"групповой");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10.0, 1e-9);
  ASSERT_NE(node->groups->subgroups->pszNote, nullptr);
  EXPECT_STREQ(node->groups->subgroups->pszNote, L"ошибка формирования Кс");
  EXPECT_NE(m_user.Printed().find(L"-не сформировано ни одной записи"), std::wstring::npos);
  // An unknown board type still gives every subgroup a coefficient.
  FreeLoadNodeList(node);
  FreeLoadItemList(result.collected);
  sum(L"щит неизвестного типа");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10.0, 1e-9);
}

TEST_F(NodeSummation, UtilisationGroupByTheEffectiveNumber) {
  for (int i = 0; i < 4; ++i) add({L"Станки", L"Токарные", 10, KV_UNSET_VALUE, 1, 0.3});
  in.n = 3;
  sum(L"распределительный", 2);
  const LoadGroupRec* g = node->groups;
  // n = 40² / (4 · 10²) = 4; Kp(4, 0.3) = 1.47; mean power 12 kW.
  EXPECT_NEAR(g->dNEffective, 4.0, 1e-12);
  EXPECT_NEAR(g->dKi[0], 0.3, 1e-12);
  EXPECT_NEAR(g->dKDesign, 1.47, 1e-12);
  EXPECT_NEAR(g->dKEffective, 0.3 * 1.47, 1e-12);
  EXPECT_EQ(g->nMaxPhase, 0);  // balanced
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 12 * 1.47, 1e-9);
  EXPECT_NEAR(node->dPCalc[kNodeB], 4 * 1.47, 1e-9);
  EXPECT_NEAR(g->subgroups->dPCalc[0], 12 * 1.47, 1e-9);
}

TEST_F(NodeSummation, AsIsLoadsAndTheNodesOwnCoefficient) {
  LoadItemRec* asIs = add({L"Прочее", L"", 6, KV_UNSET_VALUE, 2});
  asIs->dLoadFactor = 0.5;
  asIs->dEfficiency = 0.8;
  add({L"Вентиляция", L"Общая", 10, 0.8});
  in.k148 = 0.5;  // the grouped loads count with their installed power times 0.5
  sum(L"групповой");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10 * 0.5 + 6 * 0.5 / 0.8, 1e-9);
  EXPECT_NE(m_user.Printed().find(L"Узел ЩР1: 3.8"), std::wstring::npos);
}

TEST_F(NodeSummation, ALeadingBuildingCountsFullyAndTheOthersWithParticipation) {
  add({L"Вентиляция", L"Общая", 20, 1.0});
  building(L"Магазин продовольственный", 100);
  building(L"Жилой дом", 50);
  building(L"Предприятие общественного питания", 30);
  sum(L"групповой", 1, L"Жилой дом");
  // Main profile the shop's: the house 0.6, the restaurant 0.8, the node's groups 0.6.
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 100 + 50 * 0.6 + 30 * 0.8 + 20 * 0.6, 1e-9);
  EXPECT_NEAR(node->dParticipationK, 0.6, 1e-12);
  std::vector<double> ks;
  for (const LoadItemRec* b = node->buildings; b; b = b->next) ks.push_back(b->dK51);
  EXPECT_EQ(ks, (std::vector<double>{1.0, 0.6, 0.8}));
}

TEST_F(NodeSummation, LeadingGroupsTakeEachBuildingWithItsOwnOrTheTablesParticipation) {
  add({L"Вентиляция", L"Общая", 200, 1.0});
  building(L"Жилой дом", 50);
  building(L"Предприятие общественного питания", 30);
  LoadItemRec* own = building(L"Жилой дом", 10);
  own->bFilled = true;
  own->dK51 = 0.5;
  sum(L"групповой", 1, L"Магазин продовольственный");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 200 + 50 * 0.6 + 30 * 0.8 + 10 * 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(node->dParticipationK, 1.0);
}

TEST_F(NodeSummation, SettingsInstalledOnlyAndRaiseToTheLargestSingleLoad) {
  LoadItemRec* single = add({L"Вентиляция", L"Общая", 10, 0.5});
  single->dPInst[2] = single->dPInst[3] = single->dPCalc[2] = single->dPCalc[3] = 0;
  single->dPInst[1] = single->dPCalc[1] = 10;  // all on phase A
  settings.bRaiseP = true;
  sum(L"групповой");
  EXPECT_NEAR(node->dPCalc[kNodeA], 10.0, 1e-9);
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10.0, 1e-9);
  EXPECT_TRUE(result.raisedP);
  EXPECT_FALSE(result.raisedQ);

  FreeLoadNodeList(node);
  FreeLoadItemList(result.collected);
  result = NodeSumResult();
  settings = LoadSettings();
  settings.bInstalledOnly = true;
  sum(L"групповой");
  EXPECT_NEAR(node->dPCalc[kNodeTotal], 10.0, 1e-9);
  EXPECT_NEAR(node->dKP, 1.0, 1e-12);
  EXPECT_FALSE(result.raisedP);
}

}  // namespace
