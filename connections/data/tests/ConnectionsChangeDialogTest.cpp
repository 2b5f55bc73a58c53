// The group-edit marks of connections and metalware through the user: fresh marks, the set-all buttons,
// cancel and the normalisation that follows either answer.
#include "connections/data/ConnectionsChangeDialog.h"

#include "connections/data/tests/ConductorDialogFixture.h"

namespace {

using ConnectionsChange = ConductorDialogTest;

// A freshly built dialog must already be neutral: what it offers starts at 0, and confirming it
// untouched with OK, "click 1", must still report no change.
TEST_F(ConnectionsChange, AFreshDialogChangesNothing) {
  CConnectionsChangeDialog dlg;
  for (int m : dlg.m_nMark) EXPECT_EQ(m, 0);
  for (int c : dlg.m_bConnCheck) EXPECT_EQ(c, 0);
  for (int p : {kChangeClass, kChangeSeria, kChangeMark}) EXPECT_EQ(dlg.m_nState[p], 0);
  EXPECT_EQ(dlg.m_nState[kChangeInstEnvironment], 0);
  for (int g : {kGroupUnom, kGroupLongNorms, kGroupThermalNorms}) EXPECT_EQ(dlg.m_nGroupState[g], 0) << g;
  // State 2 stands for a group this dialog does not offer, as with kGroupConductForm further down.
  // It must not count as a change, or the next check would fail.
  EXPECT_EQ(dlg.m_nGroupState[kGroupThermal], 2);
  EXPECT_EQ(dlg.HasConnectionChanges(), 0);
  EXPECT_EQ(Run(dlg, IDD_CONNECTIONS_CHANGE, L"click 1\n"), IDOK);
  // Normalisation derives some marks from others, so the check is repeated after it: with nothing
  // ticked it must derive nothing.
  dlg.NormaliseMarks();
  EXPECT_EQ(dlg.HasConnectionChanges(), 0);
}

TEST_F(ConnectionsChange, EachMarkAndCheckBoxCountsAsAChangeButNotTheScreenSection) {
  struct Case {
    const wchar_t* acts;
    int changes;
  } cases[] = {
      {L"check 38145\n", 1},  // 1-st additional section И
      {L"check 38143\n", 1},  // 2-nd additional count П
      {L"check 38163\n", 0},  // the screen section alone is no change
      {L"check 1881\n", 1},
      {L"check 1854\n", 1},
      {L"check 1724\n", 1},  // the laying medium
  };
  for (const Case& c : cases) {
    // A new dialog for each case keeps an earlier tick from being counted in a later one.
    CConnectionsChangeDialog dlg;
    EXPECT_EQ(Run(dlg, IDD_CONNECTIONS_CHANGE, std::wstring(c.acts) + L"click 1\n"), IDOK);
    EXPECT_EQ(dlg.HasConnectionChanges(), c.changes) << UserToUtf8(c.acts);
  }
}

TEST_F(ConnectionsChange, TheAllButtonMovesTheConnectionMarksAtOK) {
  CConnectionsChangeDialog dlg;
  EXPECT_EQ(Run(dlg, IDD_CONNECTIONS_CHANGE, L"click 38051\nclick 1\n"), IDOK);
  for (int m = 0; m < kConnectionMarkCount; ++m) EXPECT_EQ(dlg.m_nMark[m], 1) << m;
  EXPECT_EQ(dlg.m_nState[kChangeSeria], 1);
  for (int g : {kGroupUnom, kGroupLongNorms, kGroupThermalNorms}) EXPECT_EQ(dlg.m_nGroupState[g], 1) << g;
  EXPECT_EQ(dlg.m_nGroupState[kGroupConductForm], 2);  // not offered for connections

  // The ticks reach the members only with OK. After Cancel, "click 2", the marks keep the 0 they
  // were built with, whatever the button did to the controls.
  CConnectionsChangeDialog cancelled;
  EXPECT_EQ(Run(cancelled, IDD_CONNECTIONS_CHANGE, L"click 38052\nclick 2\n"), IDCANCEL);
  for (int m : cancelled.m_nMark) EXPECT_EQ(m, 0);
}

TEST_F(ConnectionsChange, NormalisationFollowsSeriesAndSinglePoleEvenAfterCancel) {
  CConnectionsChangeDialog dlg;
  // Moved off its initial 2, so that finding 2 again below shows it was put back.
  dlg.m_nGroupState[kGroupThermal] = 0;
  EXPECT_EQ(Run(dlg, IDD_CONNECTIONS_CHANGE, L"check 38009\ncheck 717\nclick 1\n"), IDOK);
  dlg.NormaliseMarks();
  EXPECT_EQ(dlg.m_nGroupState[kGroupConductNat], 1);
  EXPECT_EQ(dlg.m_nGroupState[kGroupIzolNat], 1);
  EXPECT_EQ(dlg.m_nGroupState[kGroupThermal], 2);
  // These two flags follow the single-pole mark: 1 here while it is set, 0 below once it is
  // cleared.
  EXPECT_EQ(dlg.m_bConnCheck[kConnCheckAllocation], 1);
  EXPECT_EQ(dlg.m_bConnCheck[kConnCheckDistances], 1);

  // A second showing cancelled keeps the stored marks and is normalised again.
  dlg.m_bMark[kMarkSinglePolus] = 0;
  EXPECT_EQ(Run(dlg, IDD_CONNECTIONS_CHANGE, L"check 38008\ncheck 237\nclick 2\n"), IDCANCEL);
  // The flags still hold 1 from the first pass. The series mark stays at 1 because Cancel drops
  // only the new ticks, while the cleared single-pole mark takes both flags to 0.
  dlg.NormaliseMarks();
  EXPECT_EQ(dlg.m_nState[kChangeSeria], 1);
  EXPECT_EQ(dlg.m_bConnCheck[kConnCheckAllocation], 0);
  EXPECT_EQ(dlg.m_bConnCheck[kConnCheckDistances], 0);
}

// Metalware has its own dialog class with the same convention: 0 is offered and unmarked, 1 is
// marked, 2 is not offered.
TEST_F(ConnectionsChange, MetalwareOffersClassSeriesMarkAndSizes) {
  CMetalwareChangeDialog dlg;
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeSizes}) EXPECT_EQ(dlg.m_nState[p], 0);
  EXPECT_EQ(dlg.m_nState[kChangeFactory], 2);
  EXPECT_EQ(Run(dlg, IDD_METALWARE_CHANGE, L"check 38024\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_nState[kChangeSizes], 1);
  EXPECT_EQ(dlg.HasChanges(), 1);

  // The same tick left by Cancel must not reach m_nState.
  CMetalwareChangeDialog cancelled;
  EXPECT_EQ(Run(cancelled, IDD_METALWARE_CHANGE, L"check 38024\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(cancelled.m_nState[kChangeSizes], 0);
}

}  // namespace
