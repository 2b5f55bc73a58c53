// The short-circuit calculation over a list of elements: the values written against the chains calculated one
// by one, a fault-feeding motor added to the source, the all-sources mode, the heating iterations, the
// statuses and boxes of elements that cannot be calculated, and a run the user stops.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/shortcircuit/CalcKZByGOST.h"
#include "calculations/shortcircuit/ShortEntries.h"
#include "calculations/shortcircuit/ShortSchemeCalc.h"
#include "calculations/shortcircuit/tests/ShortChainFixture.h"
#include "scheme/ConnectList.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr const wchar_t* kNormal = L":answer ok \"Расчёт токов КЗ для всех выбранных элементов выполнен нормально\"";

// Where each written value comes from, in the order of the codes 39..59, 140..142 of both records.
struct Stored {
  ShortCurrentBlock rms, peak;
};
const Stored kStored[6] = {
    {kBlockInRmsMetal, kBlockInPeakMetal},       {kBlockInRmsArc, kBlockInPeakArc},
    {kBlockOutRmsMetal, kBlockOutPeakMetal},     {kBlockOutRmsArc, kBlockOutPeakArc},
    {kBlockPointRmsMetal, kBlockPointPeakMetal}, {kBlockPointRmsArc, kBlockPointPeakArc},
};
const int kCodes[24] = {39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 140, 141, 142};

class ShortSchemeCalc : public ShortChainFixture {
 protected:
  void SetUp() override {
    ShortChainFixture::SetUp();
    buildChain();
    for (const ScElem* e : {&s, &qf, &w, &m}) results(*e);
    cond(w, 71, 3);  // a fixed arc resistance, so that arc and metallic values differ
    real(w, L"KVE_CONDITION", 54, 10);
    SetActiveSource(s.id, true);
  }
  void TearDown() override {
    FreeShortChainList(list);
    FreeRb(elems);
    ShortChainFixture::TearDown();
  }
  static void results(const ScElem& e) {
    CreateDefaultElemRec(e.id, L"KVE_CALC_SHORT_CHAR1");
    CreateDefaultElemRec(e.id, L"KVE_CALC_SHORT_CHAR2");
  }
  // A motor М2 that feeds short circuits, behind its own cable W2 from the breaker.
  void addMotor() {
    w2 = cable(L"W2", 30, 10);
    m2 = receiver(L"М2");
    results(w2);
    results(m2);
    link(qf, w2);
    link(w2, m2);
    feedingMotor(m2);
    form(s);
  }
  void select(std::initializer_list<const ScElem*> chosen) {
    FreeRb(elems);
    resbuf** tail = &elems;
    for (const ScElem* e : chosen) {
      *tail = ncutNewRb(RTENAME);
      ads_name_set(e->name, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
  }
  static double stored(const ScElem& e, const wchar_t* rec, int code) {
    double v = -1;
    EXPECT_TRUE(GetElemReal(e.name, rec, code, v)) << code;
    return v;
  }
  // The element's written values equal the sums of the blocks of the given chains.
  static void expectWritten(const ScElem& e, std::initializer_list<const ShortSourceChainRec*> chains) {
    for (int i = 0; i < 24; ++i) {
      double rms = 0, peak = 0;
      for (const ShortSourceChainRec* c : chains) {
        rms += c->Currents[kStored[i / 4].rms].I[i % 4];
        peak += c->Currents[kStored[i / 4].peak].I[i % 4];
      }
      EXPECT_NEAR(stored(e, L"KVE_CALC_SHORT_CHAR1", kCodes[i]), rms, 1e-6 * (1 + rms)) << kCodes[i];
      EXPECT_NEAR(stored(e, L"KVE_CALC_SHORT_CHAR2", kCodes[i]), peak, 1e-6 * (1 + peak)) << kCodes[i];
    }
  }
  // One chain from the current circuits, calculated alone as the driver's task would describe it.
  ShortSourceChainRec* alone(const ScElem& e, int heating = 0) {
    ShortSourceChainRec* c = NewShortSourceChain();
    ShortFaultTask t = taskOf(e, heating);
    EXPECT_EQ(CalcKZByGOST(&t, c), 1);
    return c;
  }
  // W1's chains from the source and from the motor, each from its own circuits; the source's are left.
  void bothChainsAlone(ShortSourceChainRec*& fromSource, ShortSourceChainRec*& fromMotor) {
    fromSource = alone(w);
    form(m2);
    fromMotor = alone(w);
    form(s);
  }
  static std::wstring prevPartner(const ScElem& e) {
    ConnectRec* links = GetConnectList(e.name, L"KVE_PREV", L"A", 0, 0, false);
    CString designation;
    if (links) GetElemString(links->Partner, L"KVE_DRAW", 2, designation);
    FreeConnectList(links);
    return designation.GetString();
  }
  static const ShortSourceChainRec* chainAt(const ShortElemRec* e, int i) {
    const ShortSourceChainRec* c = e ? e->Chains : nullptr;
    while (c && i-- > 0) c = c->next;
    return c;
  }

  resbuf* elems = nullptr;
  ShortElemRec* list = nullptr;
  ScElem w2, m2;
};

TEST_F(ShortSchemeCalc, OneSourceWritesEveryValueOfItsChain) {
  ShortSourceChainRec* expected = alone(w);
  ShortSourceChainRec* expectedM = alone(m);  // through W1, whose values W1's own chain read first
  select({&w, &m});
  LastShortEntries = std::make_unique<ElemShortEntries>();
  user.Expect(L":expect-print \"Расчёт КЗ для элемента W1\"");
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  expectWritten(w, {expected});
  expectWritten(m, {expectedM});
  EXPECT_GT(stored(w, L"KVE_CALC_SHORT_CHAR1", 47), stored(w, L"KVE_CALC_SHORT_CHAR1", 51));  // arc below metal

  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->next, nullptr);
  EXPECT_STREQ(list->Designation, L"W1");
  EXPECT_STREQ(list->Kind, L"Соединение");
  EXPECT_STREQ(list->Type, L"Кабель силовой");
  ASSERT_NE(list->Chains, nullptr);
  EXPECT_EQ(list->Chains->next, nullptr);
  EXPECT_STREQ(list->Chains->SourceDesignation, L"ИП1");
  EXPECT_STREQ(list->Chains->SourceSubKind, L"Узел энергосистемы");
  EXPECT_STREQ(list->Chains->Status, L"Норма");
  // The links carry the chain's currents for the heating.
  EXPECT_DOUBLE_EQ(list->Chains->PhaseLinks->I[2][kFaultThree], expected->Currents[kBlockOutRmsMetal].I[kFaultThree]);

  ASSERT_EQ(LastShortEntries->size(), 2u);
  EXPECT_EQ((*LastShortEntries)[1]->Designation, CString(L"М1"));
  LastShortEntries.reset();
  FreeShortSourceChains(expected);
  FreeShortSourceChains(expectedM);
}

TEST_F(ShortSchemeCalc, FaultFeedingMotorAddsItsChainAndTheSourceCircuitsComeBack) {
  addMotor();
  ShortSourceChainRec *fromSource = nullptr, *fromMotor = nullptr;
  bothChainsAlone(fromSource, fromMotor);
  select({&w, &m2});
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());

  ASSERT_NE(chainAt(list, 1), nullptr);
  EXPECT_STREQ(chainAt(list, 1)->SourceDesignation, L"М2");
  EXPECT_EQ(chainAt(list, 2), nullptr);
  EXPECT_GT(fromMotor->Currents[kBlockOutRmsMetal].I[kFaultThree], 0.0);
  expectWritten(w, {fromSource, fromMotor});

  // The breaker is on both chains: its links carry both currents, the source's link only its own.
  const ShortChainLinkRec* breaker = at(list->Chains->PhaseLinks, 2);  // W1, the joints, QF1
  ASSERT_NE(breaker, nullptr);
  EXPECT_STREQ(breaker->Designation, L"QF1");
  EXPECT_NEAR(breaker->I[2][kFaultThree],
              fromSource->Currents[kBlockOutRmsMetal].I[kFaultThree] + fromMotor->Currents[kBlockOutRmsMetal].I[kFaultThree],
              1e-6);

  // The motor itself was calculated with its own feed off, and feeds again afterwards.
  int feeds = 0;
  EXPECT_TRUE(GetElemInt(m2.name, L"KVE_CONDITION", 75, feeds));
  EXPECT_EQ(feeds, 1);
  EXPECT_STREQ(list->next->Chains->Status, L"Норма");
  // The last chain was formed from the motor; the links are the source's again.
  EXPECT_EQ(prevPartner(qf), L"ИП1");
  EXPECT_EQ(prevPartner(w2), L"QF1");
  FreeShortSourceChains(fromSource);
  FreeShortSourceChains(fromMotor);
}

// A source faulted itself gets the share of a motor behind it, as the breaker on its output does at its
// input, the same point: the motor's chain walks from the source towards the motor, and both get the same
// share; the source's written totals are its own chain's and the motor's.
TEST_F(ShortSchemeCalc, ASourceFaultedItselfGetsTheMotorsShareAsTheBreakerBesideIt) {
  addMotor();
  ShortSourceChainRec* own = alone(s);
  select({&s, &qf});
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  const ShortSourceChainRec *atSource = chainAt(list, 1), *atBreaker = chainAt(list->next, 1);
  ASSERT_NE(atSource, nullptr);
  ASSERT_NE(atBreaker, nullptr);
  EXPECT_STREQ(chainAt(list, 0)->Status, L"Норма");
  EXPECT_STREQ(atSource->Status, L"Норма");
  const double share = atSource->Currents[kBlockOutRmsMetal].I[kFaultThree];
  EXPECT_GT(share, 0.0);
  EXPECT_NEAR(share, atBreaker->Currents[kBlockInRmsMetal].I[kFaultThree], 1e-3 * share);
  EXPECT_NEAR(stored(s, L"KVE_CALC_SHORT_CHAR1", kCodes[8]),
              own->Currents[kBlockOutRmsMetal].I[kFaultThree] + share, 1e-6 * (1 + share));
  FreeShortSourceChains(own);
}

// Every source in turn: each feed enters the totals once, however many passes there are.
TEST_F(ShortSchemeCalc, AllSourcesModeCountsEachFeedOnce) {
  addMotor();
  ShortSourceChainRec *fromSource = nullptr, *fromMotor = nullptr;
  bothChainsAlone(fromSource, fromMotor);
  ScElem s2 = source(L"ИП2");
  ScElem w3 = cable(L"W3");
  link(s2, w3);
  ModIntInRootDic(L"KV_SCHEME_PREF", 65, 1);
  select({&w});
  // W1 is not fed from ИП2: its chain from there finds no link towards that source.
  user.Expect(L":answer ok \"Расчёт токов КЗ для всех выбранных элементов выполнен нормально\"");
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  ASSERT_NE(chainAt(list, 2), nullptr);
  EXPECT_STREQ(chainAt(list, 0)->SourceDesignation, L"ИП1");
  EXPECT_STREQ(chainAt(list, 1)->SourceDesignation, L"М2");
  EXPECT_STREQ(chainAt(list, 2)->SourceDesignation, L"ИП2");
  EXPECT_EQ(chainAt(list, 3), nullptr);
  EXPECT_STREQ(chainAt(list, 2)->Status, L"Элемент находится в составе отключённых цепей");
  expectWritten(w, {fromSource, fromMotor});
  EXPECT_EQ(prevPartner(qf), L"ИП1");
  FreeShortSourceChains(fromSource);
  FreeShortSourceChains(fromMotor);
}

// A line's missing data is warned of in every path of every chain that passes it, as long as the user keeps
// the warning on: the values a run keeps of a line are not kept when reading them warned.
TEST_F(ShortSchemeCalc, LinesWarningShowsInEveryChainThatPassesIt) {
  real(w, L"KVE_LEP_ELECTRICAL_CHAR", 39, 0);
  select({&w, &m});
  const wchar_t* warning =
      L":answer no \"\\nДля соединения \"\"Кабель силовой\"\" W1 отсутствуют данные по активному сопротивлению основных "
      L"жил. Установлено 0\\nНе выдавать больше это сообщение при выполнении этой операции?\"";
  for (int path = 0; path < 6; ++path) user.Expect(warning);  // W1's three paths, then М1's through W1
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
}

TEST_F(ShortSchemeCalc, HeatingIteratesUntilTheCurrentsSettle) {
  ShortSourceChainRec* cold = alone(w);
  cond(w, 175, 1);
  cond(w, 177, 10);
  real(w, L"KVE_CONDITION", 140, 1.0);
  real(w, L"KVE_CONDITION", 144, 1.0);
  select({&w});
  user.Expect(L":expect-print \"Количество итераций по I3,I2,I1 равно\"");
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  const double heated = stored(w, L"KVE_CALC_SHORT_CHAR1", 47);
  EXPECT_LT(heated, cold->Currents[kBlockOutRmsMetal].I[kFaultThree]);
  EXPECT_DOUBLE_EQ(heated, list->Chains->Currents[kBlockOutRmsMetal].I[kFaultThree]);
  FreeShortSourceChains(cold);
}

// Without convergence the element keeps the currents of the first pass, as the message announces, and so do
// its chain records.
TEST_F(ShortSchemeCalc, UnsettledHeatingKeepsTheUnheatedCurrents) {
  ShortSourceChainRec* cold = alone(w);
  cond(w, 175, 1);
  cond(w, 177, 3);
  real(w, L"KVE_CONDITION", 140, 1.0);
  real(w, L"KVE_CONDITION", 144, 1e-9);
  select({&w});
  user.Expect(L":answer ok");
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  expectWritten(w, {cold});
  expectWritten(w, {list->Chains});
  FreeShortSourceChains(cold);
}

// A limit below one pass with the heating on: calculated once, said so, never zeros.
TEST_F(ShortSchemeCalc, HeatingLimitBelowOneCalculatesOnce) {
  ShortSourceChainRec* cold = alone(w);
  cond(w, 175, 1);
  cond(w, 177, 0);
  select({&w});
  user.Expect(L":expect-print \"Элемент W1: число итераций расчёта с учётом нагрева меньше 1\"");
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  expectWritten(w, {cold});
  FreeShortSourceChains(cold);
}

TEST_F(ShortSchemeCalc, ElementsThatCannotBeCalculatedGetTheirStatusesAndZeros) {
  ScElem noPhase = elem(L"N1", L"Соединение", L"Промежуточный элемент", L"NG");
  ScElem loose = receiver(L"Н2");
  results(noPhase);
  results(loose);
  ModRealInExtDic(loose.id, L"KVE_CALC_SHORT_CHAR1", 39, 123.0);  // an old value is overwritten
  select({&w, &noPhase, &loose});
  user.Expect(L":expect-print \"Элемент Н2 находится в составе отключённых цепей\"");
  user.Expect(L":answer ok \"Расчёт токов КЗ для 1 элементов выполнен нормально\"");
  user.Expect(L":answer ok \"\\nПри расчёте токов КЗ часть выбранных элементов не имеет фазных полюсов\"");
  user.Expect(L":answer ok \"\\nПри расчёте токов КЗ часть выбранных элементов не находится в составе сформированной "
              L"цепи \"\"Элемент-Источник\"\"\"");
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  EXPECT_STREQ(list->next->Chains->Status, L"Элемент не имеет фазных полюсов");
  EXPECT_STREQ(list->next->next->Chains->Status, L"Элемент находится в составе отключённых цепей");
  for (int code : kCodes) EXPECT_EQ(stored(loose, L"KVE_CALC_SHORT_CHAR1", code), 0.0) << code;
}

// A calculation the data refuse (a source of no impedance) writes nothing: the currents stored by the last
// calculation stay, and with them what the labels show.
TEST_F(ShortSchemeCalc, ARefusedCalculationKeepsTheStoredCurrents) {
  select({&w});
  user.Expect(kNormal);
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  double before[24];
  for (int i = 0; i < 24; ++i) before[i] = stored(w, L"KVE_CALC_SHORT_CHAR1", kCodes[i]);
  ASSERT_GT(before[8], 0);
  real(s, L"KVE_ELECTRICAL_CHAR", 49, 0);
  real(s, L"KVE_ELECTRICAL_CHAR", 50, 0);
  FreeShortChainList(list);
  user.Expect(L":answer ok \"Расчёт КЗ: Сопротивление источника ИП1 равно нулю (R = 0 мОм, X = 0 мОм). Расчёт невозможен\"");
  user.Expect(L":answer yes \"Ошибки при формировании цепи \"\"Элемент-Источник\"\".\\nПродолжить?\"");
  user.Expect(L":answer ok \"Расчёт токов КЗ для всех выбранных элементов не выполнен\"");
  user.Expect(L":answer ok");
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());
  for (int i = 0; i < 24; ++i) EXPECT_EQ(stored(w, L"KVE_CALC_SHORT_CHAR1", kCodes[i]), before[i]) << kCodes[i];
}

TEST_F(ShortSchemeCalc, NothingCalculatedAndNoActiveSource) {
  ScElem loose = receiver(L"Н2");
  select({&loose});
  user.Expect(L":answer ok \"Расчёт токов КЗ для всех выбранных элементов не выполнен\"");
  user.Expect(L":answer ok");  // the disconnected box
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_TRUE(user.Verify());

  FreeRb(elems);
  user.Expect(kNormal);  // an empty list: everything chosen was calculated
  EXPECT_EQ(CalcKZForElems(elems, list), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(user.Verify());

  select({&w});
  ModRealInExtDic(w.id, L"KVE_CALC_SHORT_CHAR1", 39, 5.0);
  SetActiveSource(s.id, false);
  user.Expect(L":answer ok \"Не задан активный источник питания\"");
  EXPECT_EQ(CalcKZForElems(elems, list), 0);
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(stored(w, L"KVE_CALC_SHORT_CHAR1", 39), 5.0);
}

// A run stopped at the chain question writes nothing for the element, keeps the motor's flag, and leaves the
// links of the active source, not those of the last feed formed.
TEST_F(ShortSchemeCalc, StoppedRunRestoresTheActiveSourceCircuits) {
  addMotor();
  // A directed input beside the formed one: every chain of the cable meets two active inputs.
  WritePolusBind(w.name, 1, 1, s.name, 2, 1, L"KVE_PREV", L'F');
  select({&w});
  user.Expect(L":answer ok");  // the walk's alert for the source's chain
  user.Expect(L":answer yes \"Ошибки при формировании цепи \"\"Элемент-Источник\"\".\\nПродолжить?\"");
  user.Expect(L":answer ok");  // the same for the motor's chain
  user.Expect(L":answer no");
  EXPECT_EQ(CalcKZForElems(elems, list), 0);
  EXPECT_TRUE(user.Verify());
  EXPECT_STREQ(list->Chains->Status, L"Ошибки при формировании цепи \"Элемент-Источник\"");
  EXPECT_EQ(stored(w, L"KVE_CALC_SHORT_CHAR1", 39), 0.0);
  int feeds = 0;
  GetElemInt(m2.name, L"KVE_CONDITION", 75, feeds);
  EXPECT_EQ(feeds, 1);
  EXPECT_EQ(prevPartner(qf), L"ИП1");
  EXPECT_EQ(prevPartner(w2), L"QF1");
}

}  // namespace

namespace {

// A change of exactly the accuracy has not settled; a sum still 0 never holds the passes back.
TEST(ShortHeating, ConvergedOnlyBelowTheAccuracy) {
  ShortSums rms{}, diff{};
  rms[kSumOutMetal] = 5000;
  diff[kSumOutMetal] = 100;
  EXPECT_FALSE(ShortHeatingConverged(rms, diff, 100));
  diff[kSumOutMetal] = 99.99;
  EXPECT_TRUE(ShortHeatingConverged(rms, diff, 100));
  diff[kSumInMetal + 2] = 500;  // the input N current, never calculated
  EXPECT_TRUE(ShortHeatingConverged(rms, diff, 100));
  diff[kSumOutArc] = 500;  // arc sums are not held to it
  EXPECT_TRUE(ShortHeatingConverged(rms, diff, 100));
}

}  // namespace
