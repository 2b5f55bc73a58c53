// Group editing of power sources: the states of the group change dialogs, the question when none is marked,
// and the conditions each power-system node keeps unless its group dialog marks them to change.
#include <gtest/gtest.h>

#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/tests/SupplyFixture.h"

namespace {

using SupplyGroupEdit = SupplyTest;

TEST_F(SupplyGroupEdit, AllPSwitchesTheGeneratorsOwnRowsToo) {
  CChangeGenerDialog dlg;
  EXPECT_FALSE(dlg.HasChanges());
  m_user.Expect(L":dialog 417\nclick 38052\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  for (const CSupplyStateRow& row : dlg.m_Rows) EXPECT_EQ(row.state, 2);
  EXPECT_EQ(dlg.m_nGroupState[kGroupPower], 2);
  EXPECT_EQ(dlg.m_nState[kChangeMark], 2);
  EXPECT_TRUE(dlg.HasChanges());
}

// "П" for the short-circuit voltage reaches the catalogue operations through the working state, which
// follows the visible one only when the transformer dialog synchronises them after OK.
TEST_F(SupplyGroupEdit, TheTransformersWorkingStatesFollowOnlyAfterOk) {
  CChangeTransformeDialog dlg;
  m_user.Expect(L":dialog 413\ncheck 38197\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_Rows[CChangeTransformeDialog::kUshort].state, 2);
  EXPECT_EQ(dlg.m_nUshortState, 0);
  dlg.SyncStates();
  EXPECT_EQ(dlg.m_nUshortState, 2);
  EXPECT_TRUE(dlg.HasChanges());
}

// Two nodes with their own short-circuit currents edited together.
TEST_F(SupplyGroupEdit, NodesKeepTheirOwnCurrentUnlessItIsMarkedToChange) {
  NcDbObjectIdArray nodes;
  for (const wchar_t* at : {L"0,0", L"50,0"}) {
    m_user.Expect(std::wstring(L":dialog 110\nset 1787 \"ЭС\"\nset 1022 \"GS\"\nclick 1\n:end\n") + at + L"\n");
    NcDbObjectIdArray placed;
    ASSERT_EQ(DoInsertSource(placed), 1);
    ASSERT_TRUE(m_user.Verify());
    nodes.insert(nodes.end(), placed.begin(), placed.end());
  }
  ASSERT_EQ(nodes.size(), 2u);
  SetElemReal(nodes[0], L"KVE_CONDITION", 57, 10.0);
  SetElemReal(nodes[1], L"KVE_CONDITION", 57, 20.0);
  const std::wstring current = L"click 2022\n:dialog 169\nset 1894 \"30\"\nclick 1\n:end\n";

  // No mark at all: the question; No stays in the dialog, Yes goes on.
  m_user.Expect(L":dialog 110\n" + current + L"click 1\n:answer no\nclick 1\n:answer yes\n:end");
  ASSERT_EQ(RedactSource(nodes, nodes[0]), 1);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(nodes[0], L"KVE_CONDITION", 57), 10.0);
  EXPECT_DOUBLE_EQ(Real(nodes[1], L"KVE_CONDITION", 57), 20.0);

  m_user.Expect(L":dialog 110\nclick 1467\n:dialog 409\ncheck 38192\nclick 1\n:end\n" + current + L"click 1\n:end");
  ASSERT_EQ(RedactSource(nodes, nodes[0]), 1);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(nodes[0], L"KVE_CONDITION", 57), 30.0);
  EXPECT_DOUBLE_EQ(Real(nodes[1], L"KVE_CONDITION", 57), 30.0);
}

}  // namespace

namespace {

// Two generators of the catalogue, the second with a speed no row has. Cancel in dialog 473 writes nothing
// and keeps the dialog open; "only the other properties" writes the added EMF into both and keeps each
// generator's own speed.
TEST_F(SupplyGroupEdit, AGeneratorWithoutARowAsksBeforeAnythingIsWritten) {
  NcDbObjectIdArray gens;
  for (const wchar_t* at : {L"0,0", L"50,0"}) {
    m_user.Expect(std::wstring(L":dialog 110\nchoose 37529 \"Генераторы\"\nclick 2061\n:dialog 196\nrows 2021 3\n"
                               L"click 1\n:end\nset 1022 \"G\"\nclick 1\n:end\n") +
                  at + L"\n");
    NcDbObjectIdArray placed;
    ASSERT_EQ(DoInsertSource(placed), 1);
    ASSERT_TRUE(m_user.Verify());
    gens.insert(gens.end(), placed.begin(), placed.end());
  }
  ASSERT_EQ(gens.size(), 2u);
  EXPECT_EQ(Text(gens[0], L"KVE_WHAT", 300), L"ГС-200-4");
  EXPECT_DOUBLE_EQ(Real(gens[0], L"KVE_GENER_ELECTRICAL_CHAR", 39), 0.15);
  SetElemReal(gens[1], L"KVE_MECHANICAL_CHAR", 40, 1000.0);

  m_user.Expect(L":dialog 110\nclick 1467\n:dialog 417\ncheck 38187\nclick 1\n:end\nset 587 \"7\"\nclick 1\n"
                L":dialog 473\nclick 2\n:end\n"
                L"expect 587 \"7\"\nclick 1\n:dialog 473\nexpect 1864 \"1\"\nclick 7\n:end\n:end");
  ASSERT_EQ(RedactSource(gens, gens[0]), 1);
  ASSERT_TRUE(m_user.Verify());
  for (NcDbObjectId g : gens) EXPECT_DOUBLE_EQ(Real(g, L"KVE_ELECTRICAL_CHAR", 59), 7.0);
  EXPECT_DOUBLE_EQ(Real(gens[0], L"KVE_MECHANICAL_CHAR", 40), 1500.0);
  EXPECT_DOUBLE_EQ(Real(gens[1], L"KVE_MECHANICAL_CHAR", 40), 1000.0);
}

}  // namespace
