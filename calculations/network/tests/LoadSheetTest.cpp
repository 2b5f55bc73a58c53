#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculations/loads/Complex.h"
#include "calculations/network/FullScheme.h"
#include "calculations/network/LoadSheetResources.h"
#include "calculations/network/LoadSheet.h"
#include "calculations/network/LoadsHar.h"
#include "calculations/loads/SchemeLoads.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "platform/nrx/NcDbRealText.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"

namespace {

const wchar_t* const kAgain = kAskAgain;
const wchar_t* const kLabels = kAskLabels;
const wchar_t* const kLayers = kAskLayers;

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
// the network half worked from the node's phasors; "Сохр. в РУ" writes the ratios into the node's board; two
// chosen nodes end the sheet with 10 and reach the load table in row order; no label or layer question.
TEST_F(LoadsHarTest, StoredResultsShownNodeByNodeThenTheLoadTable) {
  user.Expect(L":dialog sheet\nexpect 1357 0 0 \"ИП1\"\nexpect 1357 0 2 \"1\"\nexpect 1357 1 0 \"QS1\"\n"
              L"expect 1357 1 1 \"ЩР1\"\nexpect 1357 1 2 \"2\"\nexpect 1 \"Выйти\"\nclick 1\n:end\n" +
              Answer(L"no", kLabels) + Answer(L"no", kLayers));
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
  acts += L"set 1779 \"0.7\"\nset 1780 \"0.6\"\nclick 1787\n";
  acts += L"tab sheet 1\nexpect 2028 0 2 \"" + std::wstring(node->groups->subgroups->pszKey) + L"\"\n";
  wchar_t total[kNcdbRealTextMax];
  ncdbRToS(top->dPGroupInst[0], 2, 3, total);
  acts += L"key 1357 home\nexpect 1533 \"" + std::wstring(total) + L"\"\n";
  acts += L"tab sheet 0\nrows 1357 1 0\nclick 1654\n:end\n";
  user.Expect(Answer(L"no", kAgain) + acts);
  CalcLoadsHar();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(s_tableNodes, (std::vector<std::wstring>{L"ИП1", L"QS1"}));
  double k148 = 0, k149 = 0;
  ASSERT_TRUE(GetRealFromExtDic(b.name, L"KVE_CONDITION", 148, k148));
  ASSERT_TRUE(GetRealFromExtDic(b.name, L"KVE_CONDITION", 149, k149));
  EXPECT_DOUBLE_EQ(k148, 0.7);
  EXPECT_DOUBLE_EQ(k149, 0.6);
}

}  // namespace
