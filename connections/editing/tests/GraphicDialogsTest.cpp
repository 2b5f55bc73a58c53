// The symbol dialogs of connections through the user: 276 behind "Свойства", 277 behind "УГО-объект", 166.
#include <gtest/gtest.h>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/ProtectWireDialog.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/editing/tests/EditingFixture.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Runs the symbol dialogs of connections from scripts: a test queues clicks, edits and expected
// texts by control number with m_user.Expect, then opens the dialog and checks the values it left
// in the caller's object. SetUp adds the templates and installs the dialog services, through which
// the first two tests reach 276 and 277. TearDown resets those services before the base fixture
// goes, so the next test does not inherit them.
class GraphicDialogs : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    AddConnectionDialogsResources(ShellResourceModule());
    InstallGraphicDialogs();
  }
  void TearDown() override {
    ResetConnectionDialogServices();
    EditingFixture::TearDown();
  }
};

TEST_F(GraphicDialogs, PropertiesShowAndChangeTheConnectionDialogsValuesAndGiveTheFactorOnOk) {
  CInsertConnectionDialog dlg;
  for (int k = 0; k < 5; ++k) dlg.m_dDraw47[k] = k + 1;
  dlg.m_Lep.EndDressing.DressingSize = 3;
  double scale = 1;
  m_user.Expect(L":dialog 276\nexpect 1025 \"2\"\nexpect 430 \"3\"\nset 1656 \"2\"\ncheck 636\nset 954 \"2.5\"\nclick 2\n:end");
  // Click 2 cancels, so the edits typed just before it must be dropped: the call gives false and
  // DressingOut is still 0.
  EXPECT_FALSE(GetConnectionDialogServices().EditObjectProperties(dlg, scale));
  EXPECT_EQ(dlg.m_Lep.EndDressing.DressingOut, 0);
  m_user.Expect(L":dialog 276\nset 1656 \"2\"\ncheck 636\nset 954 \"2.5\"\ncheck 1318\nclick 1\n:end");
  ASSERT_TRUE(GetConnectionDialogServices().EditObjectProperties(dlg, scale));
  // The factor typed into 1656 comes back through the reference, 1 becoming 2, while m_dDraw47[1]
  // keeps its 2 instead of turning into 4.
  EXPECT_EQ(scale, 2);
  EXPECT_EQ(dlg.m_Lep.EndDressing.DressingOut, 1);
  EXPECT_EQ(dlg.m_Lep.FragmentDisplay.TextHeight, 2.5);
  EXPECT_EQ(dlg.m_Lep.FragmentDisplay.Flags[4], 1);
  EXPECT_EQ(dlg.m_dDraw47[1], 2);  // the caller scales the sizes
}

TEST_F(GraphicDialogs, EachBoxOfTheGroupSymbolDialogSetsItsOwnFlag) {
  CConnectionsChangeDialog dlg;
  m_user.Expect(L":dialog 277\ncheck 588\ncheck 598\ncheck 1881\nclick 2\n:end");
  GetConnectionDialogServices().EditGroupSymbolFlags(dlg);
  for (int f : dlg.m_bSymbolChange) EXPECT_EQ(f, 0);
  // Through the group edit's own button.
  m_user.Expect(L":dialog 203\nclick 708\n:dialog 277\ncheck 588\ncheck 598\ncheck 1881\nclick 1\n:end\nclick 1\n:end");
  CTemporaryResourceOverride resources(ShellResourceModule());
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Indexes 11, 15 and 21 must be 1 and the others 0, so a box tied to a wrong flag fails at two
  // indexes.
  for (int k = 0; k < kConnectionSymbolFlagCount; ++k)
    EXPECT_EQ(dlg.m_bSymbolChange[k], k == 11 || k == 15 || k == 21 ? 1 : 0) << kGdChangeBoxes[k];
}

TEST_F(GraphicDialogs, LinetypesOfTheDrawingAndTheChosenNameExactly) {
  {
    // The enclosing braces end the write access to the table before the dialogs run and the table
    // is opened again for reading.
    NcDbObjectPointer<NcDbLinetypeTable> table(db()->linetypeTableId(), NcDb::kForWrite);
    auto* rec = new NcDbLinetypeTableRecord;
    rec->setName(L"ШТРИХ");
    rec->setComments(L"- - -");
    NcDbObjectId id;
    ASSERT_EQ(table->add(id, rec), Nc::eOk);
    rec->close();
  }
  CTemporaryResourceOverride resources(ShellResourceModule());
  CSetLinetypeDialog pick;
  m_user.Expect(L":dialog 166\nclick 1\n:answer ok \"Не выбран элемент списка\"\nrows 567 0\nclick 1\n:end");
  ASSERT_EQ(pick.DoModal(), IDOK);
  EXPECT_EQ(pick.m_strLinetype, L"Задано ACAD");
  CSetLinetypeDialog other;
  std::wstring acts = L":dialog 166\n";
  NcDbObjectPointer<NcDbLinetypeTable> table(db()->linetypeTableId(), NcDb::kForRead);
  // Row 0 is the fixed entry picked above, so the records start at row 1 and the newest has the
  // row number equal to their count: with three records, row 3.
  acts += L"rows 567 " + std::to_wstring(table->recordIds().size()) + L"\nclick 1\n:end";
  m_user.Expect(acts.c_str());
  ASSERT_EQ(other.DoModal(), IDOK);
  EXPECT_EQ(other.m_strLinetype, L"ШТРИХ");
}

}  // namespace
