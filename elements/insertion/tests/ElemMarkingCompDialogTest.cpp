// The scheme-element composition dialog through the user on a copy of the catalogue: variants, block
// numbers typed and numbered, the profile table read by position with its NULL defaults, and the profile
// operations (first profile of an empty table, save and apply unchanged, delete).
#include "elements/insertion/SchemeElemMarkingCompDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

namespace {

// A receiver's composition: "Обозначение", "Серия", "Марка", "Токи КЗ" named.
class CReceiverComp : public CSchemeElemMarkingCompDialog {
 public:
  // Only properties 0, 4, 5 and 29 get names, so these four are the ones the scripts below meet as
  // grid rows.
  CReceiverComp() {
    m_PropNames[0] = L"Обозначение";
    m_PropNames[4] = L"Серия";
    m_PropNames[5] = L"Марка";
    m_PropNames[29] = m_strShortCurrents;
    m_strElemGroup = L"Электроприемник";
    m_strCurrentKind = L"Электродвигатели";
    AddGroupKind(L"Электродвигатели");
    AddGroupKind(L"Светильники");
  }

 protected:
  // The property rows are made from the names set in the constructor, and before the base class
  // initialises the dialog.
  BOOL OnInitDialog() override {
    MakePropRows();
    return CSchemeElemMarkingCompDialog::OnInitDialog();
  }
};

// Runs scripted dialogs against the catalogue. m_elem and m_scheme outlive each dialog, so a
// second Run in one test starts from what the first accepted one wrote.
class ElemMarkingComp : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"marking-comp-test");
    AddInsertionResources(m_module);
    AfxSetResourceHandle(m_module);
    // Pairs of property number and 1-based position. The scripts count grid rows from 0, so
    // "Марка", {5, 3}, is row 2 and "Токи КЗ", {29, 4}, is row 3.
    const int order[][2] = {{0, 1}, {4, 2}, {5, 3}, {29, 4}};
    for (const auto& o : order) m_elem.m_nOrder[o[0]] = o[1];
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    CatalogueTest::TearDown();
  }
  // The script is queued before DoModal, which plays it, and Verify then checks the outcome. Data
  // are copied back on IDOK only, so a cancelled run leaves m_elem and m_scheme as they were.
  INT_PTR Run(const std::wstring& acts) {
    CReceiverComp dlg;
    dlg.SetData(m_elem, m_scheme);
    m_user.Expect(L":dialog \"Состав справочных записей\"\n" + acts + L":end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    if (result == IDOK) dlg.GetData(m_elem, m_scheme);
    return result;
  }
  // The condition is appended directly to the table name, so it must begin with a space, or be
  // empty to count every row. A query that does not open counts as 0.
  int Count(const wchar_t* where) {
    CFullMarkingCompSet set(&g_db);
    int n = 0;
    if (set.OpenSQL(CString(L"SELECT * FROM \"Маркировка Состав\"") + where) == 1)
      for (; !set.IsEOF(); set.MoveNext()) ++n;
    return n;
  }
  // The two messages of a successful save, in the order they appear: the question first, then the
  // report.
  static constexpr const wchar_t* kAddAnswers =
      L":answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
      L":answer ok \"Параметры отображения сохранены в новом профиле\"\n";

  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  // Declared after m_user because its initialiser takes a reference to it; members are destroyed
  // in reverse order, so the scope ends while the user still exists.
  KvScopedUser m_scope{m_user};
  CElemMarkingData m_elem;
  CSchemeElemMarkingData m_scheme;
};

TEST_F(ElemMarkingComp, SeriesCyclesItsThreeChoices) {
  // Starting from 0, one click gives 1, two give 2, three return to 0 and the fourth gives 1
  // again, hence clicks % 3.
  for (int clicks = 1; clicks <= 4; ++clicks) {
    // Each pass must start from 0, since the previous accepted dialog left its variant in m_elem.
    m_elem.m_SeriesItem.m_nVariant = 0;
    std::wstring acts;
    for (int i = 0; i < clicks; ++i) acts += L"dblclick 567 1\n";
    ASSERT_EQ(Run(acts + L"click 1\n"), IDOK);
    EXPECT_EQ(m_elem.m_SeriesItem.m_nVariant, clicks % 3) << clicks;
  }
}

TEST_F(ElemMarkingComp, ADoubleClickOnTheCaptionOrUnitCellTogglesThatCellOnly) {
  // A nonzero variant shows that the caption toggle adds its ten and leaves the units digit alone:
  // 1 becomes 11.
  m_elem.m_MarkItem.m_nVariant = 1;
  m_scheme.m_ShortCircuitItem.m_strFlags.SetAt(16, L'1');
  // Taken before the dialog runs, with character 16 already set, so the comparison also proves
  // that the first 89 characters do not move.
  const CString flags = m_scheme.m_ShortCircuitItem.m_strFlags;
  // "Марка": caption on; "Токи КЗ": unit on, then caption on and off again; no value dialog opens.
  ASSERT_EQ(Run(L"dblclick 567 2 6\ndblclick 567 3 7\ndblclick 567 3 6\ndblclick 567 3 6\nclick 1\n"), IDOK);
  EXPECT_EQ(m_elem.m_MarkItem.m_nVariant, 11);
  // The last of the 90 characters holds the caption and unit state. The unit click makes it 2, and
  // the two caption clicks cancel each other.
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_strFlags, flags.Left(89) + L"2");
}

TEST_F(ElemMarkingComp, BlocksAreNumberedUpTo20AndTypedBlocksChecked) {
  // Numbering starts at 19 for the first selected row, reaches 20 for the second and stays at 20
  // for the third. Stored blocks are 0-based, giving 18, 19 and 19; row 3 is not selected and
  // keeps 0.
  ASSERT_EQ(Run(L"rows 567 0 1 2\nset 1474 \"19\"\nclick 1477\nclick 1\n"), IDOK);
  EXPECT_EQ(m_elem.m_DesignationItem.m_nBlock, 18);
  EXPECT_EQ(m_elem.m_SeriesItem.m_nBlock, 19);
  EXPECT_EQ(m_elem.m_MarkItem.m_nBlock, 19);
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_nBlock, 0);

  const std::wstring range = L":answer ok \"Номер текстового блока должен быть в интервале 1..20\"\n";
  // Blocks are typed from 1 and stored from 0, so "7" gives 6 and "12" gives 11. Both ways of
  // entering one are tried: in the grid cell, and in edit 585 applied by button 1619 to the
  // selected row.
  const struct {
    std::wstring acts;
    int block;  // of "Марка", 0-based
  } cases[] = {
      {L"cell 567 2 2 \"7\"\n", 6},
      {L"cell 567 2 2 \"0\"\n" + range, 2},
      {L"cell 567 2 2 \"21\"\n" + range, 2},
      {L"cell 567 2 2 \"x\"\n" + range, 2},
      {L"rows 567 2\nset 585 \"21\"\nclick 1619\n" + range, 2},
      {L"rows 567 2\nset 585 \"0\"\nclick 1619\n" + range, 2},
      {L"rows 567 2\nset 585 \"12\"\nclick 1619\n", 11},
  };
  for (const auto& c : cases) {
    // The starting block, 2, is what a refused number must leave behind.
    m_elem.m_MarkItem.m_nBlock = 2;
    ASSERT_EQ(Run(c.acts + L"click 1\n"), IDOK);
    EXPECT_EQ(m_elem.m_MarkItem.m_nBlock, c.block) << c.acts;
  }
}

TEST_F(ElemMarkingComp, AProfileOfNullColumnsGivesTheDefaults) {
  // The flags and the variant start away from their defaults, so the zeros expected below can only
  // come from applying the profile.
  m_scheme.m_ShortCircuitItem.m_strFlags = CString(L'1', 90);
  m_elem.m_MarkItem.m_nVariant = 1;
  ASSERT_EQ(Run(L"choose 582 \"Приемник: по умолчанию\"\nclick 405\nclick 1\n"), IDOK);
  // Positions are the property numbers: "Обозначение" at 0 is not listed, the others follow in number order.
  EXPECT_EQ(m_elem.m_nOrder[0], 0);
  EXPECT_EQ(m_elem.m_nOrder[4], 1);
  EXPECT_EQ(m_elem.m_nOrder[5], 2);
  EXPECT_EQ(m_elem.m_nOrder[29], 3);
  EXPECT_EQ(m_elem.m_MarkItem.m_nVariant, 0);
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_strFlags, CString(L'0', 90));
}

TEST_F(ElemMarkingComp, AProfileSavedAndAppliedUnchangedGivesTheSameRows) {
  m_elem.m_SeriesItem.m_nVariant = 12;
  m_elem.m_MarkItem.m_nBlock = 5;
  m_scheme.m_ShortCircuitItem.m_strFlags.SetAt(16, L'1');
  m_scheme.m_ShortCircuitItem.m_strFlags.SetAt(89, L'3');
  ASSERT_EQ(Run(L"set 582 \"Двигатели\"\nset 583 \"серия и марка\"\nset 1850 \"Электродвигатели,Светильники\"\nclick 586\n" +
                std::wstring(kAddAnswers) + L"click 1\n"),
            IDOK);
  // Copies of the state after saving, because the next accepted run writes into m_elem and
  // m_scheme again.
  const CElemMarkingData elem = m_elem;
  const CSchemeElemMarkingData scheme = m_scheme;
  ASSERT_EQ(Run(L"rows 567 3\nclick 1620\nchoose 582 \"Двигатели\"\nclick 405\nclick 1\n"), IDOK);
  for (int p = 0; p < kMarkingPropertyCount; ++p) EXPECT_EQ(m_elem.m_nOrder[p], elem.m_nOrder[p]) << p;
  EXPECT_EQ(m_elem.m_SeriesItem.m_nVariant, 12);
  EXPECT_EQ(m_elem.m_MarkItem.m_nBlock, 5);
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_strFlags, scheme.m_ShortCircuitItem.m_strFlags);
}

// The three label flags follow their check boxes, go into a profile and come back with it.
TEST_F(ElemMarkingComp, TheLabelFlagsFollowTheirCheckBoxesThroughAProfile) {
  // Units start on so that unchecking 36008 has something to change.
  m_elem.m_nShowUnits = 1;
  ASSERT_EQ(Run(L"check 36007\nuncheck 36008\ncheck 36009\nset 582 \"Флаги\"\nset 583 \"заголовки, объединение\"\n"
                L"set 1850 \"Электродвигатели\"\nclick 586\n" + std::wstring(kAddAnswers) + L"click 1\n"),
            IDOK);
  EXPECT_EQ(m_elem.m_nShowCaptions, 1);
  EXPECT_EQ(m_elem.m_nShowUnits, 0);
  EXPECT_EQ(m_elem.m_nJoinBlocks, 1);
  // All three flags are turned to the opposite of what was saved, so only the applied profile can
  // bring them back.
  m_elem.m_nShowCaptions = m_elem.m_nJoinBlocks = 0;
  m_elem.m_nShowUnits = 1;
  ASSERT_EQ(Run(L"choose 582 \"Флаги\"\nclick 405\nclick 1\n"), IDOK);
  EXPECT_EQ(m_elem.m_nShowCaptions, 1);
  EXPECT_EQ(m_elem.m_nShowUnits, 0);
  EXPECT_EQ(m_elem.m_nJoinBlocks, 1);
}

// "Светил" passes as part of "Светильники"; "Насосы" is no part of a group kind.
TEST_F(ElemMarkingComp, AKindListPieceMustBePartOfAGroupKind) {
  // One unknown piece refuses the whole list, although the other piece passes. The dialog stays
  // open after the message, so the script has to close it with Cancel.
  ASSERT_EQ(Run(L"set 582 \"Насосы\"\nset 583 \"нет такого вида\"\nset 1850 \"Светил,Насосы\"\nclick 586\n"
                L":answer ok \"не существует\"\nclick 2\n"),
            IDCANCEL);
  EXPECT_EQ(Count(L" WHERE ProfilName = 'Насосы'"), 0);
}

TEST_F(ElemMarkingComp, AnEmptyTableTakesItsFirstProfileAndADeleteIsReportedWhenDone) {
  g_db.ExecuteSQL(L"DELETE FROM \"Маркировка Состав\"");
  // Answering no about the missing kind list still saves the profile, under the kind 'Для всех
  // видов' and the dialog's own element group. The row is there although the dialog is then
  // cancelled: saving does not wait for OK.
  ASSERT_EQ(Run(L"set 582 \"Первый\"\nset 583 \"в пустой таблице\"\nclick 584\n"
                L":answer no \"Не задан список видов элементов\"\n" +
                std::wstring(kAddAnswers) + L"click 2\n"),
            IDCANCEL);
  EXPECT_EQ(Count(L" WHERE ElemKind = 'Для всех видов' AND ElemGroup = 'Электроприемник'"), 1);
  // Without a chosen profile the delete button only reports that. With one it asks first, and the
  // row is gone even though the dialog ends with Cancel.
  ASSERT_EQ(Run(L"click 682\n:answer ok \"Не выбран профиль из списка\"\nchoose 582 \"Первый\"\nclick 682\n"
                L":answer yes \"Выбранный профиль будет удалён из базы. Продолжить?\"\n"
                L":answer ok \"Выбранный профиль удален из базы\"\nclick 2\n"),
            IDCANCEL);
  EXPECT_EQ(Count(L""), 0);
}

}  // namespace
