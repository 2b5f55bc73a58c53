// The full network calculation of one source over a two-level scheme: the knot below the root worked by hand
// for a balanced load, a knot on one phase and a knot with demand coefficients, the pole records of each mode,
// the calculation log, the neutral of a knot inside a board with the warnings and their refusal, and the
// results saved to DXF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

#include "calculations/network/ForwardSweep.h"
#include "calculations/network/RootKnot.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/SchemeNavigation.h"

namespace {

// Passes every request on and keeps the message text of each message dialog that opens.
class MessageTexts : public User {
 public:
  explicit MessageTexts(User& inner) : m_inner(inner) {}
  UserAnswer Ask(const UserRequest& r) override {
    if (r.kind == UserRequestKind::Dialog && r.form)
      for (const UserControl& c : r.form->Controls())
        if (c.id == IDC_MESSAGE_TEXT) texts.push_back(c.label);
    return m_inner.Ask(r);
  }
  std::vector<std::wstring> texts;

 private:
  User& m_inner;
};

class FullNet : public FullNetFixture {
 protected:
  // ИП1 → W0 → QS1, the root knot; QS1 → W1 → М1 and QS1 → W2 → QF2, the knot below it; QF2 → W3 → М2 and
  // QF2 → W4 → М3. The branch of QF2 carries the poles given, and so does QS1.
  void twoLevel(const wchar_t* branch = L"ABCN", const wchar_t* root = L"ABCN") {
    s = source(L"ИП1");
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 50);
    qs1 = elem(L"QS1", kMiddleRole, root);
    w1 = cable(L"W1", 100);
    m1 = receiver(L"М1", 30);
    w2 = cable(L"W2", 200);
    qf2 = elem(L"QF2", kMiddleRole, branch);
    w3 = cable(L"W3", 50, 0.5, 0.08, branch);
    m2 = receiver(L"М2", 20, 0.8, branch);
    w4 = cable(L"W4", 80, 0.5, 0.08, branch);
    m3 = receiver(L"М3", 10, 0.8, branch);
    link(s, w0);
    link(w0, qs1, root);
    link(qs1, w1, root);
    link(w1, m1);
    link(qs1, w2, common(root, branch).c_str());
    link(w2, qf2, branch);
    link(qf2, w3, branch);
    link(w3, m2, branch);
    link(qf2, w4, branch);
    link(w4, m3, branch);
  }
  static std::wstring common(const wchar_t* a, const wchar_t* b) {
    std::wstring out;
    for (const wchar_t* p = a; *p; ++p)
      if (std::wcschr(b, *p)) out += *p;
    return out;
  }
  // What QF2 feeds, each receiver presenting z(S) on its phase.
  template <class ReceiverZ>
  static Complex zeqOfQF2(ReceiverZ z) {
    return 1 / (1 / (kTinyZ + cableZ(50) + z(20)) + 1 / (kTinyZ + cableZ(80) + z(10)));
  }
  static Complex chainOfQF2() { return kTinyZ + cableZ(200) + kTinyZ; }
  // The log lines of the knot's block, from its header on.
  static std::vector<std::wstring> block(const std::vector<std::wstring>& lines, const std::wstring& knot) {
    auto it = std::find(lines.begin(), lines.end(), L"******************************Узел - " + knot);
    return {it, lines.end()};
  }


  NetElem s, w0, qs1, w1, m1, w2, qf2, w3, m2, w4, m3;
};

// A balanced load: the star point of QF2 stays at the source neutral, its current is the parent's voltage
// over its branch and everything it feeds; each mode writes its own codes into QF2 and the elements of its
// branch, and the log holds the knot's block and the closing lines of the mode.
TEST_F(FullNet, TwoLevelSchemeWorkedByHandInBothModes) {
  twoLevel();
  for (int mode : {0, 1}) {
    NetLogFile log;
    ASSERT_NE(run(s, mode, log.file), nullptr) << mode;
    const PowerCalcKnot *p = phaseKnot(qs1), *k = phaseKnot(qf2);
    ASSERT_TRUE(p && k);
    EXPECT_EQ(p->level, 1);
    EXPECT_EQ(k->level, 2);
    const Complex zeq = zeqOfQF2([](double s) { return receiverZ(s); });
    EXPECT_TRUE(Near(k->ZeqA, zeq));
    const Complex ia = p->UA / (chainOfQF2() + zeq);
    EXPECT_TRUE(Near(k->IA, ia)) << mode;
    EXPECT_TRUE(Near(k->IB, RotateComplex(ia, -120), 1e-8));
    EXPECT_TRUE(Near(k->IC, RotateComplex(ia, -240), 1e-8));
    EXPECT_TRUE(k->IN.re == 0 && k->IN.im == 0);
    EXPECT_TRUE(Near(k->UA, p->UA - ia * chainOfQF2()));
    EXPECT_TRUE(Near(k->ZaccA, p->ZaccA + chainOfQF2()));

    // The branch QS1 → W2 → QF2: W2 at its entry takes the parent's voltage, QF2 that less W2's drop; both ends.
    for (int side : {0, 1}) {
      EXPECT_TRUE(Near(poleU(w2, L'A', mode, side), p->UA - k->IA * kTinyZ)) << mode;
      EXPECT_TRUE(Near(poleU(qf2, L'A', mode, side), p->UA - k->IA * (kTinyZ + cableZ(200))));
      EXPECT_TRUE(Near(poleI(qf2, L'C', mode, side), k->IC));
    }
    if (mode == 0) {  // the start codes wait for the start run
      EXPECT_EQ(pole(qf2, L'A', 42), 0.0);
    }
    EXPECT_EQ(pole(m2, L'A', mode == 0 ? 40 : 42), 0.0);  // receivers are the receiver calculation's

    const std::vector<std::wstring> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"******************************НОВЫЙ РАСЧЁТ******************************");
    const std::vector<std::wstring> b = block(lines, L"QF2");
    const wchar_t* const order[] = {L"parntFidZA=", L"chainZA=",  L"parntFidZB=", L"chainZB=",  L"parntFidZC=",
                                    L"chainZC=",    L"parntFidZN=", L"chainZN=",  L"fckl->IA=", L"fckl->IB=",
                                    L"fckl->IC=",   L"fckl->UA=", L"fckl->UB=",   L"fckl->UC=", L"sZA=",
                                    L"sZB=",        L"sZC="};
    ASSERT_GE(b.size(), std::size(order) + 4);
    for (std::size_t i = 0; i < std::size(order); ++i) EXPECT_TRUE(b[i + 1].starts_with(order[i])) << b[i + 1];
    EXPECT_EQ(b[9], valueLine(L"fckl->IA", k->IA));
    EXPECT_EQ(b[2], valueLine(L"chainZA", chainOfQF2()));
    const std::wstring end = mode == 0 ? L"Окончание полного расчёта в статическом режиме"
                                       : L"Окончание полного расчёта в пусковом режиме";
    EXPECT_EQ(b[std::size(order) + 1], end);
    EXPECT_EQ(b[std::size(order) + 2], L"");
    EXPECT_EQ(b.size(), std::size(order) + 4);  // "\n\n" closes the run
    EXPECT_NE(user.Printed().find(L"\n" + end + L"\n"), std::wstring::npos);
  }
  // The receivers of the neutral walk come out, the old head is not kept.
  EXPECT_EQ(names(out), (std::vector<std::wstring>{L"М1", L"М2", L"М3"}));
}

// A receiver of no power carries no load: the knot's voltages stay finite, its branch stands open.
TEST_F(FullNet, ReceiverOfNoPowerCarriesNoLoad) {
  twoLevel();
  ModRealInExtDic(m3.id, L"KVE_ELECTRICAL_CHAR", 39, 0.0);
  NetLogFile log;
  ASSERT_NE(run(s, 0, log.file), nullptr);
  const PowerCalcKnot *p = phaseKnot(qs1), *k = phaseKnot(qf2);
  ASSERT_TRUE(p && k);
  const Complex open{1e10, 1e10};
  const Complex zeq = zeqOfQF2([&](double s) { return s == 10 ? open : receiverZ(s); });
  EXPECT_TRUE(std::isfinite(k->UA.re) && std::isfinite(k->UA.im));
  EXPECT_TRUE(Near(k->ZeqA, zeq));
  EXPECT_TRUE(Near(k->IA, p->UA / (chainOfQF2() + zeq)));
}

// The load node of QF2 scales its phase A load by the node's demand coefficients, except in a start run with
// the setting that switches them off there; the star then moves by Millman's rule.
// A device whose pole records were written with few codes (as the insert dialogs write them) still gets its
// voltages and currents: the result codes are added to the record.
TEST_F(FullNet, ResultsGoIntoPoleRecordsWrittenWithFewCodes) {
  twoLevel();
  for (int side : {0, 1}) {
    const CString rec = PolusRecName(L'A', side, 1);
    resbuf* few = ncutBuildList(1, rec.GetString(), 60, 0, 61, 0, 0);
    ASSERT_TRUE(SetExtDicRecChain(qf2.name, few, rec.GetString()));
    FreeRb(few);
  }
  NetLogFile log;
  ASSERT_NE(run(s, 0, log.file), nullptr);
  const PowerCalcKnot *p = phaseKnot(qs1), *k = phaseKnot(qf2);
  ASSERT_TRUE(p && k);
  for (int side : {0, 1}) {
    EXPECT_TRUE(Near(poleU(qf2, L'A', 0, side), p->UA - k->IA * (kTinyZ + cableZ(200)))) << side;
    EXPECT_TRUE(Near(poleI(qf2, L'A', 0, side), k->IA)) << side;
  }
}

TEST_F(FullNet, DemandCoefficientsOfAKnot) {
  twoLevel();
  const struct {
    int mode;
    bool noDemandInStart, scaled;
  } cases[] = {{0, true, true}, {1, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    ModIntInRootDic(L"KV_SCHEME_PREF", 170, c.noDemandInStart ? 1 : 0);
    LoadNode* rec = NewLoadNode();
    ads_name_set(qf2.name, rec->elem);
    rec->nLevel = 2;
    rec->dKP = 0.6;
    for (int i = 0; i < 3; ++i) rec->dKPPhase[i] = rec->dKQPhase[i] = 1.0;
    rec->dKPPhase[0] = 0.5;
    rec->dKQPhase[0] = 0.8;
    FreePowerCalcResult(net);
    FreeRb(out);
    net = CalcFullNet(s.name, rec, nullptr, false, c.mode, &out, nullptr);
    FreeLoadNodeList(rec);
    ASSERT_NE(net, nullptr);
    const PowerCalcKnot *p = phaseKnot(qs1), *k = phaseKnot(qf2);
    const Complex zeq = zeqOfQF2([](double s) { return receiverZ(s); });
    const Complex za = chainOfQF2() + (c.scaled ? Z(zeq.re / 0.5, zeq.im / 0.8) : zeq), zbc = chainOfQF2() + zeq;
    const std::vector<std::wstring> children = names(p->childrenC);
    const std::size_t at = std::find(children.begin(), children.end(), L"QF2") - children.begin();
    ASSERT_LT(at, children.size());
    const Complex zn = Z(reals(p->pathRC)[at], reals(p->pathXC)[at]);
    const Complex ya = 1 / za, yb = 1 / zbc, yn = 1 / zn;
    const Complex u0 = (ya * p->UA + yb * p->UB + yb * p->UC) / (ya + yb + yb + yn);
    EXPECT_TRUE(Near(k->IA, (p->UA - u0) / za, 1e-8)) << c.mode << " " << c.noDemandInStart;
    EXPECT_TRUE(Near(k->IN, u0 * yn, 1e-6));
  }
}

// QF2 hangs on phase A alone and returns through the neutral: B and C carry nothing and keep the parent's
// voltages; the neutral (control off) runs with phase A's path.
TEST_F(FullNet, KnotOnOnePhaseReturnsThroughTheNeutral) {
  twoLevel(L"AN");
  NetLogFile log;
  ASSERT_NE(run(s, 0, log.file), nullptr);
  const PowerCalcKnot *p = phaseKnot(qs1), *k = phaseKnot(qf2);
  ASSERT_TRUE(p && k);
  auto single = [](double s) { return Z(230.0 * 230.0 / (s * 1000) * 0.8, 230.0 * 230.0 / (s * 1000) * 0.6); };
  const Complex zeq = zeqOfQF2(single);
  const Complex path = kTinyZ + cableZ(200) + kTinyZ + 1 / (1 / (kTinyZ + cableZ(50)) + 1 / (kTinyZ + cableZ(80)));
  const Complex ia = p->UA / (chainOfQF2() + zeq + path);
  EXPECT_TRUE(Near(k->IA, ia, 1e-7));
  EXPECT_TRUE(Near(k->IN, ia, 1e-7));
  EXPECT_TRUE(Near(k->UA, p->UA - ia * chainOfQF2() - ia * chainOfQF2(), 1e-7));
  for (Complex i : {k->IB, k->IC}) EXPECT_TRUE(i.re == 0 && i.im == 0);
  EXPECT_TRUE(Near(k->UB, p->UB));
  EXPECT_TRUE(Near(k->UC, p->UC));
  // Its branch elements get the parent's B and C with no current.
  EXPECT_TRUE(Near(poleU(w2, L'B', 0), p->UB));
  EXPECT_EQ(pole(w2, L'C', 51), 0.0);
  const std::vector<std::wstring> b = block(log.lines(), L"QF2");
  ASSERT_GT(b.size(), 8u);
  EXPECT_EQ(b[3], L"parntFidZB=(7777777777,0)");
  EXPECT_EQ(b[4], L"chainZB=(7777777777,0)");
  EXPECT_EQ(b[7], valueLine(L"parntFidZN", path));
}

// With the neutral control on, QS1 and QF2 lie in one board whose neutral bar XN is a knot of the neutral
// network: they share it, so no neutral drop lies between them and no warning is shown.
TEST_F(FullNet, ParentAndChildInOneBoardShareItsNeutralKnot) {
  twoLevel(L"ABC", L"ABC");
  NetElem xn = elem(L"XN", kMiddleRole, L"N");
  // The neutral runs W0 → XN → the receivers' cables.
  for (const NetElem* c : {&w3, &w4}) {
    CreatePolusRec(c->name, 0, 1, L'N');
    CreatePolusRec(c->name, 1, 1, L'N');
  }
  CreatePolusRec(m2.name, 0, 1, L'N');
  CreatePolusRec(m3.name, 0, 1, L'N');
  link(w0, xn, L"N");
  link(xn, w1, L"N");
  link(xn, w3, L"N");
  link(xn, w4, L"N");
  link(w3, m2, L"N");
  link(w4, m3, L"N");
  NetElem shield = board(L"ЩР1", 5, 5, 20, 20);
  place(qs1, 10, 10, 11, 11);
  place(qf2, 12, 10, 13, 11);
  place(xn, 14, 10, 15, 11);
  neutralControl(true);
  NetLogFile log;
  ASSERT_NE(run(s, 0, log.file), nullptr);
  const PowerCalcKnot* k = phaseKnot(qf2);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->hasNeutral, 1);
  ASSERT_NE(FindNeutralKnot(*net, xn.name), nullptr);
  const std::vector<std::wstring> b = block(log.lines(), L"QF2");
  ASSERT_GT(b.size(), 8u);
  EXPECT_EQ(b[8], L"chainZN=(0,0)");
  // The return impedance is phase C's path to QF2 as its parent lists it.
  const PowerCalcKnot* p = phaseKnot(qs1);
  const std::vector<std::wstring> children = names(p->childrenC);
  const std::size_t at = std::find(children.begin(), children.end(), L"QF2") - children.begin();
  ASSERT_LT(at, children.size());
  EXPECT_EQ(b[7], valueLine(L"parntFidZN", Z(reals(p->pathRC)[at], reals(p->pathXC)[at])));
  (void)shield;
}

// QS1 lies in a board without a neutral knot, or in none: each child knot with a neutral asks, "Отказаться"
// stops the calculation with no result, and the check box silences the form for the rest of the run.
TEST_F(FullNet, BoardWithoutNeutralKnotWarns) {
  const wchar_t* const formA =
      L"Питающий фазный узел QS1 не содержит нейтрального узла.\nТакже его не обнаружено в РУ ЩР1, содержащего "
      L"данный фазный узел.\nБудет сформирован ОБРЫВ по нейтральному полюсу.\nПродолжить?";
  const wchar_t* const formB =
      L"Питающий фазный узел QS1 не содержит нейтрального узла.\nНе обнаружено и РУ для данного фазного узла, в "
      L"составе которого мог бы находиться искомый нейтральный узел.\nБудет сформирован ОБРЫВ по нейтральному "
      L"полюсу.\nПродолжить?";
  const struct {
    bool inBoard;
    const wchar_t* answer;  // to every warning shown
    int shown;              // warnings expected
    bool result;
  } cases[] = {
      {true, L"click 2", 1, false},           // "Отказаться"
      {false, L"click 2", 1, false},
      {true, L"click 1", 2, true},            // OK to each of the two child knots
      {false, L"check 536\nclick 1", 1, true},  // silenced after the first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.inBoard << " " << c.shown);
    NcDbDatabase drawing;
    prepare(drawing);
    warnNeutralNotInBoard = warnNoBoardForNeutral = true;
    twoLevel(L"ABCN", L"ABC");
    // A second child knot QF3 of QS1 with its own receivers and neutral.
    NetElem w5 = cable(L"W5", 30), qf3 = elem(L"QF3"), w6 = cable(L"W6", 10), m4 = receiver(L"М4", 5),
            w7 = cable(L"W7", 10), m5 = receiver(L"М5", 5);
    link(qs1, w5, L"ABC");
    link(w5, qf3);
    link(qf3, w6);
    link(w6, m4);
    link(qf3, w7);
    link(w7, m5);
    place(qs1, 10, 10, 11, 11);
    if (c.inBoard) board(L"ЩР1", 5, 5, 20, 20);
    neutralControl(true);
    for (int i = 0; i < c.shown; ++i) user.Expect(L":dialog 238\n" + std::wstring(c.answer) + L"\n:end");
    NetLogFile log;
    MessageTexts probe(user);
    {
      KvScopedUser through(probe);
      EXPECT_EQ(run(s, 0, log.file) != nullptr, c.result);
    }
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(probe.texts, std::vector<std::wstring>(c.shown, c.inBoard ? formA : formB));
    const std::vector<std::wstring> lines = log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), L"******************************НОВЫЙ РАСЧЁТ******************************");
    const bool closed = std::find(lines.begin(), lines.end(), L"Окончание полного расчёта в статическом режиме") != lines.end();
    EXPECT_EQ(closed, c.result);
    FreeRb(out);
    FreePowerCalcResult(net);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}

// Without a power source to form the circuits from, the former's alert, the network files opened and no result;
// the header is in the log all the same.
TEST_F(FullNet, SchemeWithoutSourceGivesNoResult) {
  NetElem r = receiver(L"М1", 10);
  user.Expect(L":answer ok \"В схеме нет источников питания. Возможно трансформаторы находятся в режиме промежуточных "
              L"элементов\"");
  NetLogFile log;
  resbuf* const old = ncutBuildList(RTSHORT, 1, 0);
  resbuf* head = old;
  EXPECT_EQ(CalcFullNet(r.name, nullptr, nullptr, false, 0, &head, log.file), nullptr);
  EXPECT_EQ(head, nullptr);  // the caller's old chain is not the calculation's to release
  ncutRelRb(old);
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(log.lines(), (std::vector<std::wstring>{L"******************************НОВЫЙ РАСЧЁТ******************************"}));
}

// A knot whose parent is not among the knots is left unsolved instead of read past the list.
TEST_F(FullNet, KnotWithoutParentIsNotVisited) {
  twoLevel();
  ASSERT_TRUE(walk(s));
  ASSERT_TRUE(CalcRootKnot(ctx));
  PowerCalcKnot* k = knot(qf2);
  ASSERT_NE(k, nullptr);
  ads_name_set(m1.name, k->parentElem);
  EXPECT_TRUE(SweepKnots(ctx));
  EXPECT_TRUE(k->IA.re == 0 && k->IA.im == 0);
  EXPECT_TRUE(k->ZaccA.re == 1e10);
}

// The calculated drawing saves to a DXF that the audit passes.
TEST_F(FullNet, SavedDrawingPassesTheAudit) {
  twoLevel();
  ASSERT_NE(run(s, 0), nullptr);
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("fullnet.dxf").c_str()), Nc::eOk);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "fullnet.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
}

}  // namespace
