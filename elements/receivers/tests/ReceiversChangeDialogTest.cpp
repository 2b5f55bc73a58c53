// The group edit of receivers: what counts as a change, the lamp mark under the all-properties buttons, the
// flags that follow their leaders, the flags kept between openings, check box 241 apart from the rated
// voltage's radio group, and the motor flags without controls.
#include <gtest/gtest.h>

#include "elements/receivers/ReceiversChangeDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

using ReceiversChange = RoomTest;

TEST_F(ReceiversChange, AllToCatalogueSelectsTheLampMarkToo) {
  CReceiversChangeDialog dlg;
  m_user.Expect(L":dialog 206\nclick 38052\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_nLampMarkState, 2);
  EXPECT_EQ(dlg.m_nState[kChangeMark], 2);
  EXPECT_TRUE(dlg.HasChanges());
}

TEST_F(ReceiversChange, ProfileFlagCountsThroughTheBaseAfterTheSync) {
  CReceiversChangeDialog dlg;
  m_user.Expect(L":dialog 206\ncheck 644\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_FALSE(dlg.HasChanges());
  dlg.SyncLinkedFlags();
  for (int m : {kMarkKnotGroup, kMarkKnotSubgroup, kMarkKnotProfile, kMarkKnotRoom}) EXPECT_EQ(dlg.m_bMark[m], 1);
  EXPECT_TRUE(dlg.HasChanges());
}

TEST_F(ReceiversChange, LeadingFlagsAreCopiedIntoTheirFollowers) {
  CReceiversChangeDialog dlg;
  m_user.Expect(L":dialog 206\ncheck 38041\ncheck 38031\ncheck 38027\ncheck 283\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  dlg.SyncLinkedFlags();
  EXPECT_EQ(dlg.m_bTableCompanion, 1);
  EXPECT_EQ(dlg.m_nMarkCompanionState, 2);
  EXPECT_EQ(dlg.m_nSubState[kSubCountry], 1);
  EXPECT_EQ(dlg.m_bReceiverFlag[kRcvCalcSubgroup], 1);
  EXPECT_TRUE(dlg.HasChanges());
}

// The luminaire-object flags are kept for the next opening and are no change of the elements; a cancelled
// opening leaves every flag as it was.
TEST_F(ReceiversChange, LuminaireObjectFlagsAreKeptAndCountForNothing) {
  CReceiversChangeDialog dlg;
  m_user.Expect(L":dialog 206\ncheck 1879\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(dlg.HasChanges());
  m_user.Expect(L":dialog 206\ncheck 591\nclick 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_bReceiverFlag[kRcvEfficiency], 0);
  m_user.Expect(L":dialog 206\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  for (int f = 0; f < kLumObjectFlagCount; ++f) EXPECT_EQ(dlg.m_bLumObjectFlag[f], f == 4 ? 1 : 0) << f;
  EXPECT_FALSE(dlg.HasChanges());
}

// Check box 241 keeps its own flag: the rated-voltage state chosen in radio group 38056 survives it.
TEST_F(ReceiversChange, UnomCheckBoxDoesNotOverwriteTheRatedVoltageState) {
  CReceiversChangeDialog dlg;
  m_user.Expect(L":dialog 206\ncheck 38058\ncheck 241\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_nGroupState[kGroupUnom], 2);
  EXPECT_EQ(dlg.m_bReceiverFlag[kRcvUnomCheck], 1);
}

// Motor flags whose controls the template lacks are not exchanged and keep their values.
TEST_F(ReceiversChange, MotorFlagsWithoutControlsKeepTheirValues) {
  CReceiversChangeDialog dlg;
  dlg.m_bReceiverFlag[kRcvStartCurrent] = 1;
  m_user.Expect(L":dialog 206\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_bReceiverFlag[kRcvStartCurrent], 1);
  EXPECT_EQ(dlg.m_bReceiverFlag[kRcvUseMotorProps], 0);
}

}  // namespace
