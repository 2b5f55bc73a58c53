// The receivers of one knot after the full calculation: their order, a single-phase receiver with a neutral
// worked by hand, the neutral mark from the climb, the faulted receiver and the load factor of a receiver's
// own impedance, and the calls that give no records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calculations/network/KnotReceivers.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/ElemSideData.h"
#include "scheme/SchemeNavigation.h"

namespace {

class KnotReceivers : public FullNetFixture {
 protected:
  void TearDown() override {
    FreeCalcTextList(recs);
    FullNetFixture::TearDown();
  }
  // ИП1 → W0 → QS1, the root knot; QS1 → W5 → М4, a receiver on phase B and the neutral, linked first;
  // QS1 → W1 → М1 and QS1 → W2 → М2, three-phase.
  void scheme() {
    s = source(L"ИП1");
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 50);
    qs1 = elem(L"QS1");
    w5 = cable(L"W5", 40, 0.5, 0.08, L"BN");
    m4 = receiver(L"М4", 4, 0.8, L"BN");
    w1 = cable(L"W1", 100);
    m1 = receiver(L"М1", 30);
    link(s, w0);
    link(w0, qs1);
    link(qs1, w5, L"BN");
    link(w5, m4, L"BN");
    link(qs1, w1);
    link(w1, m1);
    w2 = cable(L"W2", 60);
    m2 = receiver(L"М2", 15);
    link(qs1, w2);
    link(w2, m2);
  }
  PowerCalcReceiver* receiversOf(const NetElem& k, int mode = 0, std::FILE* log = nullptr,
                                 const ShortFaultTask* fault = nullptr) {
    FreeCalcTextList(recs);
    recs = CalcKnotReceivers(net, phaseKnot(k), fault, false, mode, out, log);
    return recs;
  }
  static std::vector<std::wstring> texts(const PowerCalcReceiver* r) {
    std::vector<std::wstring> v;
    for (; r; r = r->next) v.push_back(r->text);
    return v;
  }
  static int neutralMark(const NetElem& e) {
    short v = -1;
    CString rec = PolusRecName(L'N', 0, 1);
    GetShortFromExtDic(e.name, rec.GetString(), 60, v);
    return v;
  }
  static void setNeutralMark(const NetElem& e, int v) { ModIntInPolusRec(e.name, L'N', 0, 1, 60, v); }
  // The log lines of the receiver's block, from its header on.
  static std::vector<std::wstring> block(const std::vector<std::wstring>& lines, const std::wstring& rec) {
    auto it = std::find(lines.begin(), lines.end(), L"******************************ЭП - " + rec);
    return {it, lines.end()};
  }
  // The branch entry of the element on phase A of the knot.
  static Complex entryA(const PowerCalcKnot* k, const NetElem& e) {
    const std::vector<std::wstring> children = names(k->childrenA);
    const std::size_t at = std::find(children.begin(), children.end(), designation(e.name)) - children.begin();
    return at < children.size() ? Z(reals(k->chainRA)[at], reals(k->chainXA)[at]) : Z(-1, -1);
  }

  NetElem s, w0, qs1, w5, m4, w1, m1, w2, m2;
  PowerCalcReceiver* recs = nullptr;
};

// Records in the order the elements first appear, phase A first: М1 and М2 (on A, B, C) before М4 (on B
// only), although М4's branch leaves first. М4 returns through the neutral: its phase current comes back in it, and
// the neutral drop doubles the drop of its branch; the neutral control off leaves it no neutral chain.
TEST_F(KnotReceivers, SinglePhaseReceiverWithANeutralWorkedByHand) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  setNeutralMark(m4, 1);
  setNeutralMark(m1, 1);
  NetLogFile log;
  ASSERT_NE(receiversOf(qs1, 0, log.file), nullptr);
  EXPECT_EQ(texts(recs), (std::vector<std::wstring>{L"М1", L"М2", L"М4"}));
  const PowerCalcReceiver *r1 = recs, *r4 = recs->next->next;
  EXPECT_TRUE(r1->onA && r1->onB && r1->onC);
  EXPECT_TRUE(!r4->onA && r4->onB && !r4->onC);
  EXPECT_EQ(r1->isKnot + r4->isKnot, 0);
  EXPECT_EQ(r1->ZA.re, 1e10);  // the impedance slots are not the calculation's

  const PowerCalcKnot* k = phaseKnot(qs1);
  const double base = 230.0 * 230.0 / 4000;
  const Complex zm4{base * 0.8, base * 0.6}, branch = kTinyZ + cableZ(40);
  const Complex ib = k->UB / (branch + zm4 + branch);
  EXPECT_TRUE(Near(r4->IB, ib, 1e-7));
  EXPECT_TRUE(Near(r4->IN, ib, 1e-7));
  EXPECT_TRUE(r4->IA.re == 0 && r4->IA.im == 0 && r4->IC.re == 0 && r4->IC.im == 0);
  EXPECT_TRUE(Near(r4->UA, k->UA));
  EXPECT_TRUE(Near(r4->UB, k->UB - Z(2, 0) * ib * branch, 1e-7));
  // Its own pole record and, from the branch, both ends of W5 and of М4.
  EXPECT_TRUE(Near(poleI(m4, L'B', 0), r4->IB));
  EXPECT_TRUE(Near(poleU(m4, L'B', 0), r4->UB, 1e-7));
  EXPECT_TRUE(Near(poleU(w5, L'B', 0, 1), k->UB - ib * kTinyZ - ib * kTinyZ, 1e-7));
  EXPECT_EQ(neutralMark(m4), 0);
  EXPECT_EQ(neutralMark(m1), 0);

  const std::vector<std::wstring> lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), L"******************************РАСЧЁТ ЭП НА УЗЛЕ QS1******************************");
  const std::vector<std::wstring> b = block(lines, L"М4");
  ASSERT_GE(b.size(), 23u);
  EXPECT_EQ(b[1], L"parntFidZA=(7777777777,0)");
  EXPECT_EQ(b[9], valueLine(L"ll->IA", Z(0, 0)));
  EXPECT_EQ(b[15], L"C учётом тока в нейтрали");  // М4 is among the receivers of the neutral walk
  EXPECT_EQ(b[20], valueLine(L"ll->UB", r4->UB));
  EXPECT_EQ(lines.back(), L"");
}

// With the neutral control on, the knot is its own supply neutral knot; the climb from each receiver ends at
// once, gives it its neutral chain, and marks its neutral pole.
TEST_F(KnotReceivers, NeutralMarkFromTheClimb) {
  scheme();
  neutralControl(true);
  ASSERT_NE(run(s), nullptr);
  NetLogFile log;
  ASSERT_NE(receiversOf(qs1, 0, log.file), nullptr);
  EXPECT_EQ(neutralMark(m4), 1);
  EXPECT_EQ(neutralMark(m1), 1);
  const std::vector<std::wstring> lines = log.lines();
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], L"Выявлена необходимость контроля нейтральных узлов");
  EXPECT_EQ(lines[2], L"Контроль нейтральных узлов включён");
  EXPECT_EQ(lines[3], L"Питающий нейтральный узел QS1 совмещён с фазным");
  // The neutral return is the receiver's neutral branch as the neutral knot lists it.
  const PowerCalcKnot* n = FindNeutralKnot(*net, qs1.name);
  ASSERT_NE(n, nullptr);
  const std::vector<std::wstring> children = names(n->childrenN);
  const std::size_t at = std::find(children.begin(), children.end(), L"М4") - children.begin();
  ASSERT_LT(at, children.size());
  const std::vector<std::wstring> b = block(lines, L"М4");
  ASSERT_GE(b.size(), 9u);
  EXPECT_EQ(b[7], valueLine(L"parntFidZN", Z(reals(n->chainRN)[at], reals(n->chainXN)[at])));
}

// A fault on М1's phase A: its own impedance on A is negligible, so its branch is the one the walk stored;
// on B the load factor of 0.5 doubles its own impedance against the stored one. A load factor of 0 leaves it
// no load instead of an infinite impedance less an infinite one.
TEST_F(KnotReceivers, FaultAndLoadFactorInTheOwnImpedance) {
  scheme();
  ModRealInExtDic(m1.id, L"KVE_CONDITION", 52, 0.5);
  ShortFaultTask fault{};
  ads_name_set(m1.name, fault.Elem);
  fault.A = 1;
  fault.TransitionR = 5;
  ASSERT_NE(run(s, 0, nullptr, &fault), nullptr);
  const PowerCalcKnot* k = phaseKnot(qs1);
  const Complex stored = entryA(k, m1);
  EXPECT_TRUE(Near(stored, kTinyZ + cableZ(100) + Z(0.005 + 1e-10, 1e-10)));
  NetLogFile log;
  ASSERT_NE(receiversOf(qs1, 0, log.file, &fault), nullptr);
  const std::vector<std::wstring> b = block(log.lines(), L"М1");
  ASSERT_GE(b.size(), 5u);
  EXPECT_EQ(b[1], valueLine(L"parntFidZA", stored));
  EXPECT_EQ(b[2], valueLine(L"chainZA", stored - kTinyZ));
  const Complex storedB = kTinyZ + cableZ(100) + receiverZ(30);
  EXPECT_EQ(b[3], valueLine(L"parntFidZB", storedB + receiverZ(30)));
  EXPECT_GT(std::hypot(recs->IA.re, recs->IA.im), 1000.0);  // the fault current

  ModRealInExtDic(m1.id, L"KVE_CONDITION", 52, 0.0);
  ASSERT_NE(run(s), nullptr);
  ASSERT_NE(receiversOf(qs1), nullptr);
  for (Complex i : {recs->IA, recs->IB, recs->IC}) EXPECT_TRUE(i.re == 0 && i.im == 0);
  EXPECT_TRUE(Near(recs->UA, phaseKnot(qs1)->UA));
}

// No result: the header alone and no records; "Отказаться" in the supply neutral warning: no records and
// nothing written.
TEST_F(KnotReceivers, CallsWithoutRecords) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  NetLogFile log;
  EXPECT_EQ(CalcKnotReceivers(nullptr, phaseKnot(qs1), nullptr, false, 0, out, log.file), nullptr);
  EXPECT_EQ(log.lines(), (std::vector<std::wstring>{
                             L"******************************РАСЧЁТ ЭП НА УЗЛЕ QS1******************************"}));

  // QS1 loses its neutral pole: it is not its own neutral knot any more, and no board holds it.
  RemovePolus(qs1.name, L'N');
  neutralControl(true);
  user.Expect(L":dialog 238\nclick 2\n:end");
  EXPECT_EQ(receiversOf(qs1), nullptr);
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(pole(m1, L'A', 51), 0.0);
}

}  // namespace
