// The load calculation walked over small schemes: the values written into every element between a receiver
// and its node and into the node, breaks, nested nodes, the depth limit, the questions about a receiver's
// coefficients, and the setting 67 with its message.
#include <gtest/gtest.h>

#include "calculations/loads/SchemeLoads.h"
#include "calculations/loads/tests/SchemeLoadsFixture.h"
#include "drawingdata/WholeRecords.h"

namespace {

class SchemeLoads : public SchemeLoadsFixture {
 protected:
  void TearDown() override {
    FreeLoadNodeList(nodes);
    SchemeLoadsFixture::TearDown();
  }
  void run(const SchemeElem& source) { nodes = CalcSchemeLoads(source.name); }
  static int count(const LoadNode* n) {
    int k = 0;
    for (; n; n = n->next) ++k;
    return k;
  }
  static short level(const SchemeElem& e) {
    short v = -1;
    GetElemShort(e.id, L"KVE_CALC_ELECTRICAL_CHAR", 60, v);
    return v;
  }
  LoadNode* nodes = nullptr;
};

// 10 kVA at cos 0.8 on three phases: 8 kW, 6 kvar, 10000 / (√3 · 400) A in all and on each phase.
const double kCurrent = 10000 / (std::sqrt(3.0) * 400);

TEST_F(SchemeLoads, ASourceFeedingOneReceiverThroughABreakerAndACable) {
  SchemeElem s = elem(L"ИП1", kSourceRole), qf = elem(L"QF1"), w = elem(L"W1"), r = receiver(L"М1", 10, 0.8);
  link(s, qf);
  link(qf, w);
  link(w, r);
  // The breaker's pole records hold only what the supply writer puts there: the results are added.
  for (wchar_t p : {L'A', L'B', L'C'})
    for (int side = 0; side < 2; ++side) {
      const CString rec = PolusRecName(p, side, 1);
      resbuf* few = ncutBuildList(1, rec.GetString(), 60, 1, 61, 0, 0);
      EXPECT_TRUE(SetExtDicRecChain(qf.id, few, rec.GetString()));
      ncutRelRb(few);
    }
  run(s);
  ASSERT_EQ(count(nodes), 1);
  EXPECT_EQ(nodes->nLevel, 1);
  EXPECT_TRUE(IsEqualEName(nodes->elem, s.name));
  EXPECT_STREQ(nodes->pszDesignation, L"ИП1");
  EXPECT_EQ(nodes->nPhaseCount, 3);
  for (const SchemeElem& e : {qf, w, r}) {
    EXPECT_NEAR(calc(e, 39), 8.0, 1e-9);
    EXPECT_NEAR(calc(e, 40), 6.0, 1e-9);
    EXPECT_NEAR(calc(e, 41), 10.0, 1e-9);
    EXPECT_NEAR(calc(e, 47), 8.0, 1e-9);
    EXPECT_NEAR(calc(e, 49), 10.0, 1e-9);
    EXPECT_NEAR(calc(e, 143), 0.8, 1e-9);
    EXPECT_NEAR(calc(e, 56), kCurrent, 1e-9);
    EXPECT_NEAR(calc(e, 54), kCurrent * 0.8, 1e-9);
    for (wchar_t p : {L'A', L'B', L'C'}) EXPECT_NEAR(pole(e, p, 50), kCurrent, 1e-9);
    EXPECT_NEAR(pole(e, L'C', 56), kCurrent * 0.6, 1e-9);
    double output = 0;
    GetRealFromPolusRec(e.name, L'B', 1, 1, 50, output);
    EXPECT_NEAR(output, kCurrent, 1e-9);
    EXPECT_EQ(level(e), 1);
  }
  // The source carries the node sums (the receiver's group has no catalogue row: Kc 1).
  EXPECT_NEAR(calc(s, 39), 8.0, 1e-9);
  EXPECT_NEAR(calc(s, 140), 8.0, 1e-9);
  EXPECT_NEAR(calc(s, 142), 10.0, 1e-9);
  EXPECT_NEAR(calc(s, 47), 8.0, 1e-9);  // equivalent: one phase times three
  EXPECT_NEAR(calc(s, 56), kCurrent, 1e-9);
  EXPECT_NEAR(pole(s, L'B', 50), kCurrent, 1e-9);
  EXPECT_NEAR(nodes->dICalc[kNodeTotal], kCurrent, 1e-9);
  // The demand coefficient on installed power was empty: 1 is written back; the node mark is restored.
  double k52 = 0;
  GetElemReal(r.id, L"KVE_CONDITION", 52, k52);
  EXPECT_EQ(k52, 1.0);
  short mark = -1;
  GetElemShort(s.id, L"KVE_CONDITION", 78, mark);
  EXPECT_EQ(mark, 0);
}

// The walk writes its results by the records it found at each element's arrival: a record made on the way
// (the cable's calculation record, made by the level's write) takes them by its name, a record the element
// lacks gets none, and a second run, over the records the first one left, writes the same.
TEST_F(SchemeLoads, ResultsReachRecordsMadeOnTheWayAndASecondRunWritesTheSame) {
  SchemeElem s = elem(L"ИП1", kSourceRole), qf = elem(L"QF1"), w = elem(L"W1"), r = receiver(L"М1", 10, 0.8);
  link(s, qf);
  link(qf, w);
  link(w, r);
  EXPECT_TRUE(RemoveExtDicRec(w.id, L"KVE_CALC_ELECTRICAL_CHAR"));
  EXPECT_TRUE(RemoveExtDicRec(qf.id, PolusRecName(L'B', 1, 1).GetString()));
  for (int round = 0; round < 2; ++round) {
    FreeLoadNodeList(nodes);
    run(s);
    ASSERT_EQ(count(nodes), 1);
    for (const SchemeElem& e : {qf, w, r}) {
      EXPECT_NEAR(calc(e, 41), 10.0, 1e-9);
      EXPECT_NEAR(calc(e, 56), kCurrent, 1e-9);
      EXPECT_EQ(level(e), 1);
      for (wchar_t p : {L'A', L'B', L'C'}) EXPECT_NEAR(pole(e, p, 50), kCurrent, 1e-9);
    }
    double output = -1;
    EXPECT_FALSE(GetRealFromPolusRec(qf.name, L'B', 1, 1, 50, output));
    EXPECT_TRUE(GetRealFromPolusRec(qf.name, L'C', 1, 1, 50, output));
    EXPECT_NEAR(output, kCurrent, 1e-9);
    EXPECT_NEAR(calc(s, 142), 10.0, 1e-9);
  }
}

TEST_F(SchemeLoads, NestedNodesSwitchedOffBranchesAndMarkedElements) {
  // ИП1 feeds ЩР1 (two receivers) and, through the switched-off QF2, М3; ЩР1's feeder QF1 is marked a node.
  SchemeElem s = elem(L"ИП1", kSourceRole), qf1 = elem(L"QF1"), board = elem(L"ЩР1"), qf2 = elem(L"QF2");
  SchemeElem m1 = receiver(L"М1", 10, 0.8), m2 = receiver(L"М2", 5, 1.0), m3 = receiver(L"М3", 7, 1.0);
  link(s, qf1);
  link(qf1, board);
  link(board, m1);
  link(board, m2);
  link(s, qf2);
  link(qf2, m3);
  SetElemInt(qf1.id, L"KVE_CONDITION", 78, 1);
  SetElemInt(qf2.id, L"KVE_CONDITION", 63, 1);
  run(s);
  // Deepest first: ЩР1 (level 3), QF1 (2), ИП1 (1).
  ASSERT_EQ(count(nodes), 3);
  EXPECT_STREQ(nodes->pszDesignation, L"ЩР1");
  EXPECT_EQ(nodes->nLevel, 3);
  EXPECT_STREQ(nodes->next->pszDesignation, L"QF1");
  EXPECT_STREQ(nodes->next->next->pszDesignation, L"ИП1");
  EXPECT_NEAR(calc(board, 140), 13.0, 1e-9);
  EXPECT_NEAR(calc(board, 141), 6.0, 1e-9);
  EXPECT_NEAR(calc(qf1, 140), 13.0, 1e-9);
  EXPECT_NEAR(calc(s, 140), 13.0, 1e-9);  // М3 behind the switched-off QF2 adds nothing
  EXPECT_NEAR(calc(m2, 47), 5.0, 1e-9);
  EXPECT_EQ(calc(m3, 47), 0.0);
  EXPECT_EQ(level(m1), 3);
  // The node hands its receivers up: the source's only group holds both of them.
  const LoadNode* source = nodes->next->next;
  ASSERT_NE(source->groups, nullptr);
  EXPECT_EQ(source->groups->nCount, 2);
}

TEST_F(SchemeLoads, ASchemeDeeperThan99NodesIsRefused) {
  const auto build = [&](int marked) {
    SchemeElem s = elem(L"ИП1", kSourceRole), prev = s;
    for (int i = 0; i < marked; ++i) {
      SchemeElem e = elem((L"QF" + std::to_wstring(i + 1)).c_str());
      SetElemInt(e.id, L"KVE_CONDITION", 78, 1);
      link(prev, e);
      prev = e;
    }
    link(prev, receiver(L"М1", 10, 1.0));
    return s;
  };
  SchemeElem deep = build(99);  // the source and 99 nodes below it
  m_user.Expect(L":answer ok \"схема содержит более 99 вложенных узлов. Расчёт нагрузок не выполнен\"");
  run(deep);
  EXPECT_EQ(nodes, nullptr);
  EXPECT_EQ(calc(deep, 140), 0.0);
  short mark = -1;
  GetElemShort(deep.id, L"KVE_CONDITION", 78, mark);
  EXPECT_EQ(mark, 0);

  SchemeElem fits = build(98);
  run(fits);
  EXPECT_EQ(count(nodes), 99);
  EXPECT_NEAR(calc(fits, 140), 10.0, 1e-9);
}

TEST_F(SchemeLoads, QuestionsAboutAReceiversCoefficients) {
  SchemeElem s = elem(L"ИП1", kSourceRole), r = receiver(L"М1", 10, 0.0);
  link(s, r);
  ModIntInExtDic(r.id, L"KVE_CONDITION", 170, 1);  // by utilisation coefficient, which is 0
  m_user.Expect(L":answer no \"Для нагрузки М1  задан нулевой коэффициент использования. Изменён на 1. Продолжить?\"");
  run(s);
  EXPECT_EQ(nodes, nullptr);

  // Yes to both; the power follows the power factor raised to 1, and an efficiency of 0 divides by nothing.
  ModRealInExtDic(r.id, L"KVE_ELECTRICAL_CHAR", 43, 0.0);
  m_user.Expect(L":answer yes \"задан нулевой коэффициент использования\"\n"
                L":answer yes \"Для нагрузки М1 задан нулевой коэффициент мощности(cos).Изменён на 1. Продолжить?\"");
  run(s);
  ASSERT_NE(nodes, nullptr);
  EXPECT_NEAR(calc(r, 39), 10.0, 1e-9);
  EXPECT_NEAR(calc(r, 47), 10.0, 1e-9);
  EXPECT_NEAR(calc(r, 42), 1.0, 1e-9);
}

TEST_F(SchemeLoads, ASinglePhaseReceiverOnPhaseBCarriesItsCurrentOnPoleB) {
  SchemeElem s = elem(L"ИП1", kSourceRole), w = elem(L"W1", kMiddleRole, L"B"), r = receiver(L"М1", 2.3, 1.0, L"B");
  link(s, w, L"B");
  link(w, r, L"B");
  run(s);
  ASSERT_NE(nodes, nullptr);
  // In a three-phase network the phase voltage is 400 / √3.
  for (const SchemeElem& e : {w, r}) {
    EXPECT_NEAR(pole(e, L'B', 50), 2300 / (400 / std::sqrt(3.0)), 1e-9);
    EXPECT_EQ(pole(e, L'A', 50), -1.0);  // no pole A record to write into
  }
}

// A water heater of 2 kVA on B and N, fed through a five-core cable whose links reach it on A, B and C: the
// heater and its cable carry 2000 / (400 / √3) = 8.66 A on B, not 2000 / (√3 · 400) = 2.89 A on three phases.
TEST_F(SchemeLoads, ASinglePhaseReceiverOnAFiveCoreCableCountsItsOwnPhase) {
  SchemeElem s = elem(L"ИП1", kSourceRole), w = elem(L"W1", kMiddleRole, L"ABCN"),
             r = receiver(L"ЭП3", 2, 1.0, L"BN");
  link(s, w, L"ABCN");
  link(w, r, L"ABCN");
  run(s);
  ASSERT_NE(nodes, nullptr);
  const double current = 2000 / (400 / std::sqrt(3.0));
  EXPECT_NEAR(current, 8.660, 0.001);
  for (const SchemeElem& e : {w, r}) {
    EXPECT_NEAR(calc(e, 59), current, 1e-9);
    EXPECT_NEAR(calc(e, 56), current, 1e-9);
    EXPECT_NEAR(pole(e, L'B', 50), current, 1e-9);
  }
  for (wchar_t p : {L'A', L'C'}) EXPECT_NEAR(pole(w, p, 50), 0.0, 1e-9);
}

// A lighting row of 25 luminaires of 0.04 kVA each at cos 1 on A: its line and the source carry the row's
// 1 kW, 1000 / 230.94 = 4.33 A, and its branch counts 25 receivers.
TEST_F(SchemeLoads, ARowOfIdenticalReceiversDrawsItsCountTimesThePower) {
  SchemeElem s = elem(L"ИП1", kSourceRole), w = elem(L"W1", kMiddleRole, L"AN"), r = receiver(L"EL1", 0.04, 1.0, L"AN");
  ModIntInExtDic(r.id, L"KVE_CONSTRUCTION", 66, 25);
  link(s, w, L"AN");
  link(w, r, L"AN");
  run(s);
  ASSERT_NE(nodes, nullptr);
  const double current = 1000 / (400 / std::sqrt(3.0));
  for (const SchemeElem& e : {w, r}) {
    EXPECT_NEAR(calc(e, 39), 1.0, 1e-9);
    EXPECT_NEAR(pole(e, L'A', 50), current, 1e-9);
  }
  EXPECT_NEAR(calc(s, 39), 1.0, 1e-9);
  EXPECT_NEAR(nodes->dPInst[kNodeTotal], 1.0, 1e-9);
  ASSERT_NE(nodes->branches, nullptr);
  EXPECT_EQ(nodes->branches->nCount, 25);
}

TEST_F(SchemeLoads, RaiseToTheLargestSingleLoadIsReported) {
  ModIntInRootDic(L"KV_SCHEME_PREF", 67, 1);
  SchemeElem s = elem(L"ИП1", kSourceRole), r = receiver(L"М1", 10, 1.0, L"A");
  link(s, r, L"A");
  ModRealInExtDic(s.id, L"KVE_CONDITION", 148, 0.5);
  m_user.Expect(L":answer ok \"Для узлов ИП1; значение расчётных активных мощностей оказалось ниже мощности одной "
                L"или нескольких питаемых нагрузок. Выполнено увеличение расчётных мощностей узлов\"");
  run(s);
  ASSERT_NE(nodes, nullptr);
  EXPECT_NEAR(nodes->dPCalc[kNodeA], 10.0, 1e-9);
  EXPECT_NEAR(calc(s, 140), 10.0, 1e-9);
}

TEST_F(SchemeLoads, BuildingInputNodesReachTheNodeAboveAsOneLoad) {
  // Two input boards of buildings: the shop's (a building by its profile's row) and the house's (one
  // receiver of the row's class, groups and utilisation accounting); the shop leads at the source.
  const auto board = [&](const wchar_t* name, const wchar_t* profil, NcGePoint3d at) {
    SchemeElem b = elem(name, kMiddleRole, L"ABC", at, {at.x + 10, at.y + 10, 0});
    ModStringInExtDic(b.id, L"KVE_WHAT", 2, L"Устройство распределения и управления");
    ModStringInExtDic(b.id, L"KVE_CONDITION", 305, L"вводной");
    ModStringInExtDic(b.id, L"KVE_CONDITION", 308, profil);
    SetElemInt(b.id, L"KVE_CONDITION", 79, 3);
    SetElemInt(b.id, L"KVE_CONDITION", 78, 1);  // one line out: a node by its mark
    return b;
  };
  SchemeElem s = elem(L"ИП1", kSourceRole);
  SchemeElem shop = board(L"ЩР1", L"Магазин продовольственный", {100, 0, 0});
  SchemeElem house = board(L"ЩР2", L"Жилой дом", {200, 0, 0});
  SchemeElem m1 = receiver(L"М1", 10, 1.0), m2 = receiver(L"М2", 5, 1.0);
  link(s, shop);
  link(s, house);
  link(shop, m1);
  link(house, m2);
  run(s);
  ASSERT_EQ(count(nodes), 3);
  const LoadNode* source = nodes->next->next;
  ASSERT_NE(source->buildings, nullptr);
  EXPECT_EQ(source->buildings->next, nullptr);
  EXPECT_STREQ(source->buildings->pszBuildProfil, L"Магазин продовольственный");
  ASSERT_NE(source->groups, nullptr);
  EXPECT_STREQ(source->groups->pszKey, L"Квартиры");
  EXPECT_EQ(source->groups->nCalcMethod, 1);
  // The shop's profile row with any adjacent profile gives the house's load 0.6.
  EXPECT_NEAR(calc(s, 140), 10 + 5 * 0.6, 1e-9);
  EXPECT_NEAR(source->dParticipationK, 0.6, 1e-12);
  EXPECT_NE(m_user.Printed().find(L"Для РУ ЩР1 обнаружен вводной узел - ЩР1"), std::wstring::npos);

  // A profile the table does not hold is told and taken for a building.
  FreeLoadNodeList(nodes);
  ModStringInExtDic(house.id, L"KVE_CONDITION", 308, L"Вокзал");
  run(s);
  EXPECT_NE(m_user.Printed().find(L"Не найден профиль сооружения(встроенного помещения) \"Вокзал\""),
            std::wstring::npos);
  EXPECT_EQ(nodes->next->next->groups, nullptr);
}

TEST_F(SchemeLoads, EverySourceOfTheDrawingWhenTheSettingAsks) {
  SchemeElem s1 = elem(L"ИП1", kSourceRole), s2 = elem(L"ИП2", kSourceRole);
  link(s1, receiver(L"М1", 10, 1.0));
  link(s2, receiver(L"М2", 4, 1.0));
  wchar_t handle[17] = {};
  s1.id.handle().getIntoAsciiBuffer(handle, 17);
  ModStringInRootDic(L"KV_SCHEME_PREF", 308, handle);
  SourceLoadResult* one = CalcSourceLoads();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->next, nullptr);
  EXPECT_TRUE(IsEqualEName(one->source, s1.name));
  FreeSourceLoadList(one);
  EXPECT_EQ(one, nullptr);

  ModIntInRootDic(L"KV_SCHEME_PREF", 65, 1);
  SourceLoadResult* both = CalcSourceLoads();
  ASSERT_NE(both, nullptr);
  ASSERT_NE(both->next, nullptr);
  EXPECT_NEAR(both->nodes->dPCalc[kNodeTotal], 10.0, 1e-9);
  EXPECT_NEAR(both->next->nodes->dPCalc[kNodeTotal], 4.0, 1e-9);
  EXPECT_NE(m_user.Printed().find(L"Расчёт для источника питания ИП2"), std::wstring::npos);
  FreeSourceLoadList(both);
}

}  // namespace
