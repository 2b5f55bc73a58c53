#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/network/FullScheme.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/LoadSheet.h"
#include "calculations/network/LoadsHar.h"
#include "platform/mfc/DialogLayout.h"
#include "calculations/loads/SchemeLoads.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "platform/nrx/NcDbRealText.h"
#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "shell/NumberTexts.h"

namespace {

std::vector<std::wstring> s_tableNodes;

class LoadsHarTest : public FullNetFixture {
 protected:
  void SetUp() override {
    FullNetFixture::SetUp();
    AddNetworkResources(ShellResourceModule());
    AddLoadSheetResources(ShellResourceModule());
    LoadTableServices services;
    services.RunLoadTableDialog = [](const std::vector<LoadNode*>& nodes) {
      for (const LoadNode* n : nodes) s_tableNodes.push_back(n->pszDesignation);
      return true;
    };
    SetLoadTableServices(services);
    s_tableNodes.clear();
    // ИП1 → W0 → QS1 → W1 → М1 and QS1 → W2 → М2, QS1 inside the board ЩР1.
    s = source(L"ИП1");
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 50);
    qs1 = elem(L"QS1");
    place(qs1, 10, 10, 12, 12);
    b = board(L"ЩР1", 0, 0, 20, 20);
    w1 = cable(L"W1", 100);
    m1 = receiver(L"М1", 30);
    w2 = cable(L"W2", 60);
    m2 = receiver(L"М2", 15, 0.9);
    for (const NetElem* e : {&s, &w0, &w1, &m1, &w2, &m2}) place(*e, 100, 100, 101, 101);
    link(s, w0);
    link(w0, qs1);
    link(qs1, w1);
    link(w1, m1);
    link(qs1, w2);
    link(w2, m2);
  }
  void TearDown() override {
    ResetLoadTableServices();
    FreeStoredNetResults();
    FullNetFixture::TearDown();
  }
  const LoadNode* storedNode(const NetElem& e) const {
    for (const LoadNode* n = LoadResultList ? LoadResultList->nodes : nullptr; n; n = n->next)
      if (IsEqualEName(n->elem, e.name)) return n;
    return nullptr;
  }
  const PowerCalcKnot* storedKnot(const NetElem& e) const {
    return NetResultList && NetResultList->result ? FindKnotOfElem(NetResultList->result->phaseKnots, e.name) : nullptr;
  }

  NetElem s, w0, qs1, b, w1, m1, w2, m2;
};


// The command on a calculated scheme: the first run recalculates and asks about labels and layers; a second
// run answered No shows the stored results, every page following the node chosen by a click or a key, with
// the network half worked from the node's phasors; "Сохр. в РУ" refuses a negative ratio and writes the
// others into the node's board, saying so; two
// chosen nodes end the sheet with 10 and reach the load table in row order; no label or layer question.
TEST_F(LoadsHarTest, StoredResultsShownNodeByNodeThenTheLoadTable) {
  user.Expect(L":dialog sheet\nexpect 1357 0 0 \"ИП1\"\nexpect 1357 0 2 \"1\"\nexpect 1357 1 0 \"QS1\"\n"
              L"expect 1357 1 1 \"ЩР1\"\nexpect 1357 1 2 \"2\"\nexpect 1 \"Выйти\"\nclick 1\n:end\n" +
              Answer(L"no", kAskLabels) + Answer(L"no", kAskLayers));
  CalcLoadsHar();
  ASSERT_TRUE(user.Verify());
  const LoadNode* node = storedNode(qs1);
  const LoadNode* top = storedNode(s);
  const PowerCalcKnot* knot = storedKnot(qs1);
  ASSERT_TRUE(node && top && knot);
  ASSERT_GT(node->dTanCalc, 0.25);

  const auto mag = [](double v) { return std::wstring(FormatDouble(v, GetDecimalCount(v)).GetString()); };
  const auto fixed = [](double v) { return std::wstring(FormatDouble(v, 3).GetString()); };
  // The network half by hand: per phase |U|·|I|·cos φ and sin φ, φ the angle of U less that of I.
  const Complex U[3] = {knot->UA, knot->UB, knot->UC}, I[3] = {knot->IA, knot->IB, knot->IC};
  double P[3], Q[3], S[3], A[3], sumP = 0, sumI = 0;
  for (int i = 0; i < 3; ++i) {
    const double phi = std::atan2(U[i].im, U[i].re) - std::atan2(I[i].im, I[i].re);
    const double ui = std::hypot(U[i].re, U[i].im) * std::hypot(I[i].re, I[i].im) / 1000;
    P[i] = ui * std::cos(phi), Q[i] = ui * std::sin(phi), S[i] = ui, A[i] = std::hypot(I[i].re, I[i].im);
    sumP += P[i], sumI += A[i];
  }
  const int m = S[1] > S[0] ? (S[2] > S[1] ? 2 : 1) : (S[2] > S[0] ? 2 : 0);
  // The loads list offers the node's loads (choosing one changes nothing).
  std::wstring acts = L":dialog sheet\nrows 1357 1\nchoose 15241 \"М1\"\nchoose 15241 \"М2\"\n";
  acts += L"expect 1643 \"" + mag(node->dPInst[kNodeEq]) + L"\"\nexpect 1611 \"" + fixed(node->dPCalc[kNodeTotal]) +
          L"\"\nexpect 1515 \"" + mag(node->dPCalc[kNodeEq] * (node->dTanCalc - 0.25)) + L"\"\n";
  acts += L"expect 1620 \"" + mag(P[0]) + L"\"\nexpect 1626 \"" + mag(Q[2]) + L"\"\nexpect 1619 \"" + mag(sumP) +
          L"\"\nexpect 1649 \"" + mag(P[m] * 3) + L"\"\nexpect 1651 \"" + mag(S[m] * 3) + L"\"\nexpect 1639 \"" +
          mag(sumI / 3) + L"\"\nexpect 1824 \"" + mag(std::hypot(knot->IN.re, knot->IN.im)) + L"\"\n";
  acts += L"key 1357 home\nexpect 1603 \"" + mag(top->dPInst[kNodeTotal]) + L"\"\nkey 1357 up\nexpect 1603 \"" +
          mag(top->dPInst[kNodeTotal]) + L"\"\nkey 1357 end\nexpect 1603 \"" + mag(node->dPInst[kNodeTotal]) + L"\"\n";
  // A negative ratio is refused and nothing is stored; the saved ratios are confirmed.
  acts += L"set 1779 \"-3\"\nset 1780 \"0.6\"\nclick 1787\n:answer ok \"Отношение расчётной мощности к "
          L"установленной не может быть отрицательным. Ничего не сохранено.\"\n";
  acts += L"set 1779 \"0.7\"\nclick 1787\n:answer ok \"Отношения Ррасч/Руст 0.7 и Qрасч/Qуст 0.6 сохранены в РУ "
          L"ЩР1\"\n";
  acts += L"tab sheet 1\nexpect 2028 0 2 \"" + std::wstring(node->groups->subgroups->pszKey) + L"\"\n";
  wchar_t total[kNcdbRealTextMax];
  ncdbRToS(top->dPGroupInst[0], 2, 3, total);
  acts += L"key 1357 home\nexpect 1533 \"" + std::wstring(total) + L"\"\n";
  acts += L"tab sheet 0\nrows 1357 1 0\nclick 1654\n:end\n";
  user.Expect(Answer(L"no", kAskAgain) + acts);
  CalcLoadsHar();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(s_tableNodes, (std::vector<std::wstring>{L"ИП1", L"QS1"}));
  double k148 = 0, k149 = 0;
  ASSERT_TRUE(GetRealFromExtDic(b.name, L"KVE_CONDITION", 148, k148));
  ASSERT_TRUE(GetRealFromExtDic(b.name, L"KVE_CONDITION", 149, k149));
  EXPECT_DOUBLE_EQ(k148, 0.7);
  EXPECT_DOUBLE_EQ(k149, 0.6);
}


int s_baseLayerRuns = 0;

// Yes to the labels refreshes them without printing a line per element; Yes to the layers runs SetBaseLayer.
// When the stored results belong to another source, the command recalculates without asking: the new active
// source ИП2 feeds nothing, so there is no sheet and no question at all.
TEST_F(LoadsHarTest, LabelsQuietlyLayersByTheServiceAndAnotherSourceRecalculatesUnasked) {
  FullSchemeServices services;
  services.SetBaseLayer = [] { ++s_baseLayerRuns; };
  SetFullSchemeServices(services);
  s_baseLayerRuns = 0;
  user.Expect(L":dialog sheet\nclick 1\n:end\n" + Answer(L"yes", kAskLabels) + Answer(L"yes", kAskLayers));
  CalcLoadsHar();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(s_baseLayerRuns, 1);
  EXPECT_EQ(user.Printed().find(L"Обновление записей элемента"), std::wstring::npos);

  const NetElem s2 = source(L"ИП2");
  SetActiveSource(s2.id, true);
  CalcLoadsHar();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(FindSourceLoadEntry(LoadResultList, s.name), nullptr);
  ResetFullSchemeServices();
}

LoadGroupRec* Subgroup(const wchar_t* key, const wchar_t* note, double ks, const double pInst[4], double pCalc,
                       double qCalc) {
  LoadGroupRec* sub = NewLoadGroupRec();
  SetMallocString(sub->pszKey, key);
  if (note) SetMallocString(sub->pszNote, note);
  sub->nCount = 4;
  sub->dCosInst = 0.8;
  sub->dKEffective = ks;
  sub->dKGiven[0] = 0.8;
  sub->dKGiven[2] = 0.7;
  const int places[4] = {kTotal, kPhaseA, kPhaseB, kPhaseC};
  for (int i = 0; i < 4; ++i) sub->dPInst[places[i]] = pInst[i];
  sub->dPCalc[0] = pCalc, sub->dQCalc[0] = qCalc;
  return sub;
}

// The sheet as the command makes it, noting how its window came out.
class CNotedSheet : public CViewPowerCalcPrSheet {
 public:
  CNotedSheet() : CViewPowerCalcPrSheet(L"Результаты расчёта нагрузок") {}
  DWORD style = 0;
  bool apply = true, help = true, cancelShown = true;
  int widthBefore = 0, width = 0, tabLeft = 0, pageLeft = 0;
  bool sizable = false;
  int minWidth = -1, minHeight = -1;

 protected:
  BOOL OnInitDialog() override {
    CRect before;
    GetWindowRect(&before);
    widthBefore = before.Width();
    const BOOL result = CViewPowerCalcPrSheet::OnInitDialog();
    style = GetStyle();
    apply = GetDlgItem(ID_APPLY_NOW) != nullptr;
    help = GetDlgItem(ID_HELP) != nullptr;
    cancelShown = GetDlgItem(IDCANCEL)->IsWindowVisible();
    CRect rect;
    GetWindowRect(&rect);
    width = rect.Width();
    GetTabControl()->GetWindowRect(&rect);
    tabLeft = rect.left;
    GetActivePage()->GetWindowRect(&rect);
    pageLeft = rect.left;
    UserFormLayout layout;
    if (KvFormLayout(*this, layout)) {
      sizable = layout.sizable;
      minWidth = layout.minWidth;
      minHeight = layout.minHeight;
    }
    return result;
  }
};

// The pages on records made by hand over the scheme's elements, whose links a load calculation has tagged:
// QS1 (three linked phases, inside ЩР1), Q1 (phase A only), X1 (linked nowhere), М1 (no network result).
class LoadSheetPagesTest : public LoadsHarTest {
 protected:
  void SetUp() override {
    LoadsHarTest::SetUp();
    w3 = cable(L"W3", 10, 0.5, 0.08, L"AN");
    q1 = elem(L"Q1", kMiddleRole, L"AN");
    w4 = cable(L"W4", 10, 0.5, 0.08, L"AN");
    m3 = receiver(L"М3", 2, 1.0, L"AN");
    x1 = elem(L"X1");
    for (const NetElem* e : {&w3, &q1, &w4, &m3, &x1}) place(*e, 100, 100, 101, 101);
    link(qs1, w3, L"AN");
    link(w3, q1, L"AN");
    link(q1, w4, L"AN");
    link(w4, m3, L"AN");
    SourceLoadResult* tagged = CalcSourceLoads();
    FreeSourceLoadList(tagged);

    LoadNode** tail = &nodes;
    const auto add = [&](const NetElem& e, const wchar_t* name, int level) {
      LoadNode* n = *tail = NewLoadNode();
      tail = &n->next;
      SetMallocString(n->pszDesignation, name);
      ads_name_set(e.name, n->elem);
      n->nLevel = level;
      return n;
    };
    LoadNode* qs = add(qs1, L"QS1", 2);
    add(w0, L"Z0", 0);
    LoadNode* q = add(q1, L"Q1", 1);
    add(x1, L"X1", 2);
    add(m1, L"М1", 3)->dPInst[kNodeTotal] = 77;
    const double inst[5] = {150, 12.5, 0.12345, 4, 4};
    for (int i = 0; i < 5; ++i) qs->dPInst[i] = inst[i];
    qs->dPCalc[kNodeEq] = 10;
    qs->dTanCalc = 0.75;
    qs->dKPRatio = 0.8;
    qs->dKQEqRatio = 1;
    qs->dPGroupInst[0] = 12.5;
    q->dPCalc[kNodeEq] = 8;
    q->dTanCalc = 0.25;

    // Groups of QS1: one by utilisation with its own building data and two subgroups, one without subgroups,
    // one with a subgroup whose note is not the demand-coefficient error.
    const double p12[4] = {12, 4, 4, 4}, p3[4] = {3, 1, 1, 1};
    LoadGroupRec* g1 = qs->groups = NewLoadGroupRec();
    SetMallocString(g1->pszNormDoc, L"СП 256");
    SetMallocString(g1->pszKey, L"Силовые");
    g1->bOwnBuildData = true;
    g1->nCalcMethod = 1;
    g1->dKDesign = 0.75;
    g1->subgroups = Subgroup(L"Насосы", nullptr, 0.65, p12, 3, 4);
    g1->subgroups->next = Subgroup(L"Вентиляторы", L"ошибка формирования Кс", 0.5, p3, 1, 0);
    LoadGroupRec* g2 = g1->next = NewLoadGroupRec();
    SetMallocString(g2->pszKey, L"Пустая");
    LoadGroupRec* g3 = g2->next = NewLoadGroupRec();
    SetMallocString(g3->pszKey, L"Освещение");
    g3->subgroups = Subgroup(L"Рабочее", L"с учётом тепловой технологии", 0.9, p3, 1, 0);
    g3->subgroups->dKGiven[0] = KV_UNSET_VALUE;

    LoadItemRec* b1 = qs->buildings = NewLoadItemRec();
    SetMallocString(b1->pszDesignation, L"К1");
    SetMallocString(b1->pszKind, L"Сооружение");
    SetMallocString(b1->pszBuildProfil, L"Жилой дом");
    b1->dPInst[0] = 100, b1->dPCalc[0] = 80.25, b1->dK51 = 0.83;
    qs->branches = NewLoadItemRec();
    SetMallocString(qs->branches->pszDesignation, L"М1");

    // QS1: A and B with the same apparent power 2.3 kVA at different angles, C half of it; a neutral current.
    const auto polar = [](double r, double degrees) {
      return Complex{r * std::cos(degrees * M_PI / 180), r * std::sin(degrees * M_PI / 180)};
    };
    PowerCalcKnot** knotTail = &net.phaseKnots;
    const auto knotOf = [&](const NetElem& e) {
      PowerCalcKnot* k = *knotTail = NewPowerCalcKnot();
      knotTail = &k->next;
      ads_name_set(e.name, k->elem);
      return k;
    };
    PowerCalcKnot* kqs = knotOf(qs1);
    kqs->UA = polar(230, 0), kqs->IA = polar(10, -30);
    kqs->UB = polar(230, -120), kqs->IB = polar(10, -120);
    kqs->UC = polar(230, 120), kqs->IC = polar(5, 120);
    kqs->IN = {3, 4};
    PowerCalcKnot* kq = knotOf(q1);
    kq->UA = {230, 0}, kq->IA = {4, -3};
    PowerCalcKnot* kx = knotOf(x1);
    kx->UA = {230, 0}, kx->IA = {10, 0};
    boards = ncutBuildList(RTENAME, b.name, 0);
  }
  void TearDown() override {
    FreeLoadNodeList(nodes);
    FreePowerCalcKnotList(net.phaseKnots);
    FreeRb(boards);
    LoadsHarTest::TearDown();
  }
  INT_PTR run(const std::wstring& acts) {
    CNotedSheet& sheet = noted;
    sheet.m_pLoadNodes = nodes;
    sheet.m_KnotPage.m_pLoadNodes = nodes;
    sheet.m_pNetResult = &net;
    sheet.m_pBoards = boards;
    user.Expect(L":dialog sheet\n" + acts + L":end\n");
    const INT_PTR result = sheet.DoModal();
    chosen.clear();
    for (const LoadNode* n : sheet.m_KnotPage.m_ChosenNodes) chosen.push_back(n->pszDesignation);
    return result;
  }
  double boardRatio(int code) const {
    double v = 0;
    GetRealFromExtDic(b.name, L"KVE_CONDITION", code, v);
    return v;
  }

  NetElem w3, q1, w4, m3, x1;
  LoadNode* nodes = nullptr;
  PowerCalcResult net{};
  resbuf* boards = nullptr;
  std::vector<std::wstring> chosen;
  CNotedSheet noted;
};

// Level order (level 1 first, list order within a level, level 0 left out); the node page's formats, the
// compensation rule above and at its threshold, the network half with a tie of two phases, one linked phase
// and none, and a node without a network result; a page made later shows the node chosen before.
TEST_F(LoadSheetPagesTest, NodePageValuesAndTheOtherPagesFollowTheNode) {
  const wchar_t* acts = LR"script(expect 1357 0 0 "Q1"
expect 1357 1 0 "QS1"
expect 1357 1 1 "ЩР1"
expect 1357 2 0 "X1"
expect 1357 3 0 "М1"
expect 1357 3 2 "3"
rows 1357 1
expect 1643 "12.5"
expect 1603 "150"
expect 1604 "0.123"
expect 1515 "5"
expect 1779 "0.8"
expect 1780 "1"
expect 1620 "1.99"
expect 1624 "1.15"
expect 1621 "2.3"
expect 1619 "5.44"
expect 1623 "1.15"
expect 1635 "5.75"
expect 1649 "5.98"
expect 1650 "3.45"
expect 1651 "6.9"
expect 1652 "10"
expect 1639 "8.33"
expect 1642 "5"
expect 1824 "5"
tab sheet 1
expect 1533 "12.500"
expect 2028 0 0 "СП 256"
expect 2028 0 3 "применительно"
expect 2028 0 7 "4"
expect 2028 0 8 "0.8"
expect 2028 0 9 "0.75"
expect 2028 0 10 "0.65"
expect 2028 0 11 "0.8"
expect 2028 0 12 ""
expect 2028 0 13 "0.7"
expect 2028 0 14 "12(4/4/4)"
expect 2028 0 18 "12(4/4/4)"
expect 2028 0 19 "5(0/0/0)"
expect 2028 1 2 "Вентиляторы"
expect 2028 1 10 "ошибка формирования Кс"
expect 2028 2 1 "Освещение"
expect 2028 2 3 "по св-ствам узла"
expect 2028 2 9 ""
expect 2028 2 10 "0.9"
expect 2028 2 11 ""
tab sheet 2
expect 1545 0 0 "К1"
expect 1545 0 1 "Сооружение"
expect 1545 0 2 "Жилой дом"
expect 1545 0 3 "100.0"
expect 1545 0 4 "80.2"
expect 1545 0 5 "0.8"
tab sheet 0
key 1357 up
expect 1515 "0"
expect 1649 "0.92"
expect 1639 "5"
expect 1620 "0.92"
expect 1624 "0.69"
key 1357 up
expect 1515 "0"
rows 1357 2
expect 1619 "2.3"
expect 1649 "0"
expect 1639 ""
key 1357 end
expect 1603 "77"
expect 1619 ""
expect 1649 ""
key 1357 down
expect 1603 "77"
click 1
)script";
  EXPECT_EQ(run(acts), IDOK);
  EXPECT_TRUE(user.Verify());
  // Sizable down to nothing, without Apply, Help and a visible Cancel; 370 px wider, the pages moved right by
  // as much.
  EXPECT_TRUE(noted.style & WS_THICKFRAME);
  EXPECT_TRUE(noted.sizable);
  EXPECT_EQ(noted.minWidth, 0);
  EXPECT_EQ(noted.minHeight, 0);
  EXPECT_FALSE(noted.apply);
  EXPECT_FALSE(noted.help);
  EXPECT_FALSE(noted.cancelShown);
  EXPECT_EQ(noted.width, noted.widthBefore + 370);
  EXPECT_GE(noted.tabLeft, 370);
  EXPECT_GE(noted.pageLeft, 370);
}

// "Сохр. в РУ" writes both ratios into the board that holds the node (an empty field is 0); a text that is
// no number is refused and changes nothing; a node outside every board stores nothing and says so. The load
// table asks for chosen nodes first, then ends the sheet with 10 holding them in row order.
TEST_F(LoadSheetPagesTest, RatiosIntoTheBoardAndTheChosenNodesForTheLoadTable) {
  const wchar_t* acts = LR"script(click 1654
:answer ok "Не выбраны узлы"
rows 1357 1
set 1779 "12,5"
click 1787
:answer ok "Ррасч/Руст"
set 1779 ""
set 1780 "0.6"
click 1787
:answer ok "сохранены в РУ"
rows 1357 0
set 1779 "0.3"
click 1787
:answer ok "Распределительное устройство узла не найдено. Ничего не сохранено."
rows 1357 2 0
click 1654
)script";
  EXPECT_EQ(run(acts), 10);
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(boardRatio(148), 0.0);
  EXPECT_EQ(boardRatio(149), 0.6);
  EXPECT_EQ(chosen, (std::vector<std::wstring>{L"Q1", L"X1"}));
}

// The load calculation and the networks after it as one command, sharing the load calculation's formings, give
// what they give each on its own: for one source and for every source (ИП2 feeding М5 beside ИП1), the same
// nodes, knots and phasors, and the same pole values written. Each way is run twice, the second on the
// drawing the first left, as a user's recalculation runs.
TEST_F(LoadsHarTest, TheSharedFormingsGiveWhatEachCalculationGivesAlone) {
  const NetElem s2 = source(L"ИП2");
  const NetElem w5 = cable(L"W5", 40);
  const NetElem m5 = receiver(L"М5", 8);
  for (const NetElem* e : {&s2, &w5, &m5}) place(*e, 200, 200, 201, 201);
  link(s2, w5);
  link(w5, m5);
  const std::vector<const NetElem*> elems = {&s, &w0, &qs1, &w1, &m1, &w2, &m2, &s2, &w5, &m5};
  // What the command leaves: per entry its source, nodes and knots, then the elements' pole values.
  const auto outcome = [&](bool shared) {
    std::vector<double> values;
    for (int run = 0; run < 2; ++run) {
      FreeStoredNetResults();
      values.clear();
      CCircuitFormings formings;
      LoadResultList = CalcSourceLoads(shared ? &formings : nullptr);
      NetResultList = CalcSourceNetworks(0, nullptr, nullptr, shared ? &formings : nullptr);
      for (const SourceLoadEntry* l = LoadResultList; l; l = l->next)
        for (const LoadNode* n = l->nodes; n; n = n->next)
          values.insert(values.end(), {static_cast<double>(n->nLevel), n->dPInst[kNodeTotal], n->dPCalc[kNodeEq]});
      for (const SourceNetEntry* e = NetResultList; e; e = e->next) {
        values.push_back(static_cast<double>(e->source[0]));
        for (const PowerCalcKnot* k = e->result ? e->result->phaseKnots : nullptr; k; k = k->next)
          values.insert(values.end(), {static_cast<double>(k->elem[0]), k->UA.re, k->UA.im, k->UB.re, k->UC.im,
                                       k->IA.re, k->IN.im});
      }
      for (const NetElem* e : elems)
        for (wchar_t letter : {L'A', L'B', L'C', L'N'})
          for (int code : {50, 55, 56})
            for (int side : {0, 1}) values.push_back(pole(*e, letter, code, side));
    }
    return values;
  };
  for (int every : {0, 1}) {
    ModIntInRootDic(L"KV_SCHEME_PREF", 65, every);
    const std::vector<double> alone = outcome(false);
    ASSERT_NE(NetResultList, nullptr) << every;
    ASSERT_NE(NetResultList->result, nullptr) << every;
    EXPECT_EQ(NetResultList->next != nullptr, every == 1);
    EXPECT_EQ(outcome(true), alone) << every;
    EXPECT_EQ(outcome(false), alone) << every;
  }
}

}  // namespace
