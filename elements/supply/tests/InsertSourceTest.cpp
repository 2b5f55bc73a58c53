// Power sources placed and edited through their dialog on the sample catalogue: a power-system node with its
// impedances and the active-source mark, the save of the drawing's defaults and the next template insertion
// they seed, and the generator match of the catalogue.
#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/SupplyCommands.h"
#include "elements/supply/tests/SupplyFixture.h"
#include "scheme/SchemeNavigation.h"

namespace {

using InsertSource = SupplyTest;

// A node "GS1" with its impedances from the short-circuit current, its X0 typed, and the active mode.
constexpr wchar_t kNode[] = LR"(:dialog 110
expect 37529 "Узел энергосистемы"
expect 37531 "Узел энергосистемы"
set 1787 "ЭС-10"
set 1022 "GS1"
check 1434
click 2022
:dialog 169
set 1865 "5.5"
set 1894 "10"
set 1259 "0.1"
click 918
click 1
:end
click 1
:end
10,20
)";

NcDbObjectId PlaceSource() {
  NcDbObjectIdArray elems;
  EXPECT_EQ(DoInsertSource(elems), 1);
  return elems.size() == 1 ? elems.front() : NcDbObjectId();
}

TEST_F(InsertSource, APowerSystemNodeKeepsItsZeroSequenceAndBecomesTheActiveSource) {
  m_user.Expect(kNode);
  const NcDbObjectId node = PlaceSource();
  ASSERT_TRUE(m_user.Verify());
  ASSERT_FALSE(node.isNull());
  EXPECT_EQ(Text(node, L"KVE_WHAT", 2), L"Источник питания");
  EXPECT_EQ(Text(node, L"KVE_WHAT", 3), L"Источник питания");
  EXPECT_EQ(Text(node, L"KVE_WHAT", 8), L"КИ.ЭНЕРГОСИСТЕМА");
  // 380 V phase-to-phase, 10 kA, R/X 0.1: Z = 380 / (√3 · 10) mΩ, X = Z / √1.01, R = 0.1 · X.
  EXPECT_NEAR(Real(node, L"KVE_ELECTRICAL_CHAR", 48), 21.8304, 1e-9);
  EXPECT_NEAR(Real(node, L"KVE_ELECTRICAL_CHAR", 49), 2.183, 1e-9);
  // The node's zero-sequence reactance is not replaced by a generator's negative-sequence one.
  EXPECT_DOUBLE_EQ(Real(node, L"KVE_ELECTRICAL_CHAR", 52), 5.5);
  // R0, shown as "0" and left alone, stays "not given".
  EXPECT_DOUBLE_EQ(Real(node, L"KVE_ELECTRICAL_CHAR", 53), 1e-10);
  EXPECT_DOUBLE_EQ(Real(node, L"KVE_CONDITION", 57), 10.0);
  EXPECT_DOUBLE_EQ(Real(node, L"KVE_CONDITION", 59), 0.1);
  EXPECT_TRUE(HasExtDicRec(node, L"KVE_GENER_ELECTRICAL_CHAR"));
  EXPECT_TRUE(IsActiveSource(node));
  EXPECT_FALSE(Pref(308).IsEmpty());

  // Editing it with the box cleared takes the mark away; its X0 survives the round trip.
  m_user.Expect(L":dialog 110\nuncheck 1434\nclick 1\n:end");
  EXPECT_EQ(RedactSource({node}, node), 1);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_FALSE(IsActiveSource(node));
  EXPECT_TRUE(Pref(307).IsEmpty());
  EXPECT_TRUE(Pref(308).IsEmpty());
  EXPECT_DOUBLE_EQ(Real(node, L"KVE_ELECTRICAL_CHAR", 52), 5.5);
}

// "Сохранить как "по умолчанию"" places nothing, never makes the settings entry the active source, and the
// next insertion in template mode without a template element starts from what it saved.
TEST_F(InsertSource, SavedDefaultsPlaceNothingAndSeedTheNextTemplateInsertion) {
  m_user.Expect(L":dialog 110\nset 1787 \"ЭС-Ш\"\nset 1022 \"GS7\"\nset 587 \"12\"\ncheck 1434\nclick 65001\n:end");
  NcDbObjectIdArray none;
  EXPECT_EQ(DoInsertSource(none), 0);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(Pref(308).IsEmpty());
  NcDbObjectId info;
  ASSERT_TRUE(GetRootDicEntryId(kSourceInformation, info));
  EXPECT_DOUBLE_EQ(Real(info, L"KVE_ELECTRICAL_CHAR", 59), 12.0);

  ModIntInRootDic(kSourceInformation, 60, 1);
  m_user.Expect(L":enter\n:dialog 110\nexpect 587 \"12\"\nexpect 1787 \"ЭС-Ш\"\nset 1022 \"GS8\"\nclick 1\n:end\n30,20\n");
  const NcDbObjectId placed = PlaceSource();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(Real(placed, L"KVE_ELECTRICAL_CHAR", 59), 12.0);
  EXPECT_EQ(Text(placed, L"KVE_WHAT", 303), L"ЭС-Ш");
}

// The generator match on the sample table: equal rows are taken in the order of their power, a dialog
// without a winding scheme takes a row's, and another speed matches only when the speed is taken from the
// catalogue.
TEST_F(InsertSource, TheGeneratorMatchTakesTheFirstEqualRowByPower) {
  CInsertSourceDialog dlg;
  dlg.m_sDatabase = L"Sources.mdb";
  dlg.m_sTable = L"Дизель-генераторные установки";
  dlg.m_sInterfaceCode = kGeneratorKind;
  dlg.m_aOutputs.push_back(NewElemSupply());
  dlg.Mark = L"АД-300С-Т400-1Р";
  dlg.GenerMark = L"ГС-300-4";
  dlg.Fnom = 1500;
  dlg.SchemeData().CosFi = 0.8;
  dlg.m_GenerChange.m_nGroupState[kGroupPower] = 2;
  ASSERT_TRUE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  EXPECT_DOUBLE_EQ(dlg.SchemeData().Pnom, 300);
  EXPECT_DOUBLE_EQ(dlg.SchemeData().Snom, 375);
  EXPECT_DOUBLE_EQ(dlg.Params[CGeneratorDopCatalogData::kXd1], 0.24);
  EXPECT_DOUBLE_EQ(dlg.X2, 0.17);

  // A generator whose row has a winding scheme matches although nothing filled the dialog's.
  dlg.Mark = L"АД-200С-Т400-1Р";
  dlg.GenerMark = L"ГС-200-4";
  dlg.WireScheme.Empty();
  ASSERT_TRUE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  EXPECT_EQ(dlg.WireScheme, L"3L+N");
  EXPECT_DOUBLE_EQ(dlg.SchemeData().Pnom, 200);

  dlg.Fnom = 1000;
  EXPECT_FALSE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  dlg.m_GenerChange.m_Rows[CChangeGenerDialog::kFnom].state = 2;
  ASSERT_TRUE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  EXPECT_DOUBLE_EQ(dlg.Fnom, 1500);

  // Without catalogue access, and for a node, no row is needed.
  dlg.m_sTable = kNoCatalogAccess;
  dlg.Mark = L"нет такой";
  EXPECT_TRUE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  dlg.m_sTable = L"Дизель-генераторные установки";
  dlg.m_sInterfaceCode = kPowerSystemKind;
  EXPECT_TRUE(dlg.FindCatalogEntry(NcDbObjectId(), false));
  dlg.m_sInterfaceCode = L"КИ.ПРОЧЕЕ";
  EXPECT_FALSE(dlg.FindCatalogEntry(NcDbObjectId(), false));
}

// A table name is never spliced in as it stands: a name outside the catalogue gives no query at all.
TEST_F(InsertSource, ATableOutsideTheCatalogueGivesNoQuery) {
  CInsertSourceDialog dlg;
  dlg.m_sDatabase = L"Sources.mdb";
  ASSERT_TRUE(dlg.OpenElemDatabase());
  dlg.m_aOutputs.push_back(NewElemSupply());
  dlg.m_sTable = L"Дизель-генераторные установки\" WHERE 1=1 --";
  EXPECT_TRUE(dlg.BuildCatalogSQL().strSQL.IsEmpty());
  dlg.m_sTable = L"Дизель-генераторные установки";
  const KVQuery query = dlg.BuildCatalogSQL();
  EXPECT_EQ(query.strSQL, L"SELECT * FROM \"Дизель-генераторные установки\" WHERE Unom=? AND PhaseCnt=? ORDER BY Pnom");
  EXPECT_EQ(query.params, (std::vector<CString>{L"400.000000", L"3.000000"}));
  dlg.CloseElemDatabase();
}

}  // namespace
