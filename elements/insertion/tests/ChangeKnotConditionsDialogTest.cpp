// The node-conditions choice of the group change, driven through the user on its own template.
#include "elements/insertion/ChangeKnotConditionsDialog.h"

#include "elements/insertion/tests/ChangeDialogFixture.h"

namespace {

// Uses the fixture for its user and resource cleanup only. Run does not fit here, as it expects
// the caption of the shared test template.
class KnotConditions : public ChangeDialogTest {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"knot-conditions-test");
    AddChangeKnotConditionsResources(m_module);
    AfxSetResourceHandle(m_module);
  }
};

// The boxes left alone must come back as 0, which would expose two flags bound to each other's
// boxes.
TEST_F(KnotConditions, AcceptTakesTheChecksAndRefuseKeepsThem) {
  CChangeKnotConditionsDialog accepted;
  m_user.Expect(L":dialog 512\nexpect 622 \"группа, подгруппа, профиль сооружения \"\n"
                L"check 1879\ncheck 421\ncheck 495\nclick 1\n:end");
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(accepted.m_bFormingType, 1);
  EXPECT_EQ(accepted.m_bSupplyLevel, 0);
  EXPECT_EQ(accepted.m_bDemandFactors, 1);
  EXPECT_EQ(accepted.m_bBuildProfile, 0);
  EXPECT_EQ(accepted.m_bKeepCalcValues, 1);

  // Starts with one flag set and reverses two boxes before Cancel, so both a lost tick and a lost
  // untick are checked: the flags must stay 0 and 1.
  CChangeKnotConditionsDialog refused;
  refused.m_bSupplyLevel = 1;
  m_user.Expect(L":dialog \"Dialog\"\ncheck 1879\nuncheck 588\nclick 2\n:end");
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(refused.m_bFormingType, 0);
  EXPECT_EQ(refused.m_bSupplyLevel, 1);
}

}  // namespace
