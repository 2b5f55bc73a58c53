// The group change dialog of cable-carrying products driven through the user.
#include "supports/cablesupports/CabelSupportChangeDialog.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

namespace {

// Drives the group change dialog through scripted user input and checks the states it leaves
// behind. Each test builds its own dialog on the templates that SetUp loads into a resource
// module; Run plays a script against it and returns the DoModal result. In the state members 0
// means compare, 1 change and 2 free. ApplyFixedStates is called after a showing, and the tests
// then read the states directly from the dialog.
class CabelSupportChange : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"cabelsupport-change-test");
    AddCabelSupportResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  INT_PTR Run(CDialog& dlg, const std::wstring& script) {
    // The script has to be queued first, because DoModal returns only once the dialog is closed.
    m_user.Expect(script);
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  // Declared after m_user, whose reference it holds, so it is destroyed before it.
  KvScopedUser m_scope{m_user};
};

// The Ф radio of each row the template offers.
const struct Row {
  // prop indexes m_nState; radio is the control id of state 0, from which Radio derives the other
  // two.
  int prop, radio;
} kRows[] = {{kChangeClass, 38038},    {kChangeSeria, 38008},     {kChangeMark, 38029},
             {kChangeClima, 38011},    {kChangeProtRate, 38017},  {kChangeFireProt, 38020},
             {kChangeConstruct, 38032}, {kChangeSizes, 38023},    {kChangeFactory, 38026},
             {kChangeStandard, 38042}, {kChangeCatalog, 38046}};

// The И and П radios of a row.
int Radio(int first, int state) {
  // Most rows have consecutive ids, so Mark in state 2 is 38029 + 2 = 38031. The standard and
  // catalogue rows have gaps: 38042, 38043, 38045 and 38046, 38048, 38049.
  if (state == 0) return first;
  if (first == 38042) return state == 1 ? 38043 : 38045;
  if (first == 38046) return state == 1 ? 38048 : 38049;
  return first + state;
}

TEST_F(CabelSupportChange, AFreshDialogComparesClassSeriesMarkAndSizes) {
  CCabelSupportChangeDialog dlg;
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeSizes}) EXPECT_EQ(dlg.m_nState[p], 0) << p;
  for (int p : {kChangeClima, kChangeProtRate, kChangeFireProt, kChangeConstruct, kChangeFactory, kChangeStandard,
                kChangeCatalog, kChangeInstPlace, kChangeInstDevice})
    EXPECT_EQ(dlg.m_nState[p], 2) << p;
  for (int s : {kSubSizeL1, kSubSizeB1, kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC1, kSubSizeC2})
    EXPECT_EQ(dlg.m_nSubState[s], 0) << s;
  // The second length starts free although the sizes row and the other size details start
  // compared.
  EXPECT_EQ(dlg.m_nSubState[kSubSizeL2], 2);
  EXPECT_EQ(dlg.m_nSubState[kSubConstructNat], 2);
  EXPECT_EQ(dlg.m_nFreeState[kFreeSolidity], 0);
  EXPECT_EQ(dlg.m_nFreeState[kFreeBreakSolidity], 0);
  for (int f : {kFreeDescription, kFreeWeight, kFreeBlockComposition}) EXPECT_EQ(dlg.m_nFreeState[f], 2) << f;
  EXPECT_EQ(dlg.m_nPrecisionState, 0);
  EXPECT_EQ(dlg.m_nBendingRadiusState, 0);
  EXPECT_EQ(dlg.m_nCurveRateState, 0);
  EXPECT_EQ(dlg.m_nTrayTextState, 0);
  EXPECT_EQ(dlg.m_nWhat7State, 2);
  EXPECT_EQ(dlg.m_bAccountingUnit, 0);
}

// Every row set to one state and saved: the rows keep it, the construction details, sizes and country
// follow their rows, and what the dialog has no row for is free, whatever it was.
TEST_F(CabelSupportChange, AfterAShowingDetailsFollowTheirRowsAndTheRestIsFree) {
  // A new dialog for each pass, so no state carries over from the previous one.
  for (int state = 0; state < 3; ++state) {
    SCOPED_TRACE(state);
    CCabelSupportChangeDialog dlg;
    std::wstring acts = L":dialog \"Редактирование группы кабеленесущих элементов\"\n";
    for (const Row& r : kRows) acts += L"check " + std::to_wstring(Radio(r.radio, state)) + L"\n";
    acts += L"check 588\nclick 1\n:end";
    EXPECT_EQ(Run(dlg, acts), IDOK);
    dlg.ApplyFixedStates();
    for (const Row& r : kRows) EXPECT_EQ(dlg.m_nState[r.prop], state) << r.radio;
    for (int s : {kSubConstructNat, kSubExtConstruct, kSubInsConstruct, kSubSizeL1, kSubSizeB1, kSubSizeH1,
                  kSubSizeB2, kSubSizeH2, kSubSizeC2, kSubCountry})
      EXPECT_EQ(dlg.m_nSubState[s], state) << s;
    // Solidity and break solidity start at 0, so their 2 here shows that the rule overwrites them.
    for (int f : {kFreeDescription, kFreeSolidity, kFreeBreakSolidity, kFreeBlockComposition, kFreeWeight})
      EXPECT_EQ(dlg.m_nFreeState[f], 2) << f;
    EXPECT_EQ(dlg.m_nState[kChangeInstPlace], 2);
    EXPECT_EQ(dlg.m_nState[kChangeInstDevice], 2);
    for (int own : {dlg.m_nWhat7State, dlg.m_nBendingRadiusState, dlg.m_nCurveRateState, dlg.m_nTrayTextState})
      EXPECT_EQ(own, 2);
    // Precision keeps its initial 0, unlike the four states checked just above.
    EXPECT_EQ(dlg.m_nPrecisionState, 0);
    EXPECT_EQ(dlg.m_bAccountingUnit, 1);
    // Expected in all three passes, also for 0 and 2, where no row is marked for change but check
    // 588 is set.
    EXPECT_EQ(dlg.HasChanges(), 1);
  }
}

// A cancelled showing keeps the states it found, yet the free rule still applies after it.
TEST_F(CabelSupportChange, ACancelledShowingKeepsTheStatesButStillFreesTheRest) {
  CCabelSupportChangeDialog dlg;
  // 38024 is the sizes row's radio for state 1 (38023 + 1); after Cancel the state must still be
  // 0.
  EXPECT_EQ(Run(dlg, L":dialog 399\ncheck 38024\nclick 2\n:end"), IDCANCEL);
  dlg.ApplyFixedStates();
  EXPECT_EQ(dlg.m_nState[kChangeSizes], 0);
  EXPECT_EQ(dlg.m_nSubState[kSubSizeH1], 0);
  EXPECT_EQ(dlg.m_nFreeState[kFreeSolidity], 2);
  EXPECT_EQ(dlg.HasChanges(), 0);
}

}  // namespace
