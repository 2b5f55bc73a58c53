// The marking composition of a connection through the user: variants stepped by double click and chosen by
// right click, "Отключить все", and a profile saved from one dialog and applied in another.
#include "connections/data/ConnectionMarkingCompDialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "connections/data/ProtectWireDialog.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "connections/data/tests/CommandLineFixture.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"

namespace {

class ConnectionMarking : public CatalogueCommandLineTest {
 protected:
  void SetUp() override {
    CatalogueCommandLineTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_module = KvCreateResourceModule(L"connection-marking-test");
    AddConnectionDialogsResources(m_module);
    AddInsertionResources(m_module);
    AfxSetResourceHandle(m_module);
    m_line.Kind = L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ";
    // Rows: moment, composition, laying method, permissible current, mark; nothing else is shown.
    for (int& p : m_elem.m_nOrder) p = 0;
    const int order[][2] = {{35, 1}, {36, 2}, {15, 3}, {23, 4}, {5, 5}};
    for (const auto& o : order) m_elem.m_nOrder[o[0]] = o[1];
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueCommandLineTest::TearDown();
  }
  // Runs the dialog on the connection's data and takes the result back on OK, as the connection dialog does.
  INT_PTR Run(const std::wstring& acts) {
    CConnectionMarkingCompDialog dlg;
    dlg.SetData(m_line, m_elem, m_scheme);
    dlg.m_strCurrentKind = L"Кабельное изделие";
    dlg.AddGroupKind(dlg.m_strCurrentKind);
    m_user.Expect(L":dialog \"Состав справочных записей\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    if (result == IDOK) dlg.GetData(m_line, m_elem, m_scheme);
    return result;
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  CConnectionElemData m_line;
  CElemMarkingData m_elem;
  CSchemeElemMarkingData m_scheme;
};

TEST_F(ConnectionMarking, DoubleClicksStepTheVariantsAndWrap) {
  struct Case {
    int row, clicks;
    int expected;
  } cases[] = {
      {0, 1, 1}, {0, 2, 2}, {0, 3, 0},  // "Момент нагрузки": active, full, none
      {1, 1, 1}, {1, 2, 0},             // "Состав жил": Да, Нет
      {2, 2, 2}, {2, 3, 0},             // "Способ прокладки": the connection's three variants
  };
  for (const Case& c : cases) {
    m_line.Items[0].DisplayCode = m_line.Items[1].DisplayCode = 0;
    m_elem.m_PlacementItem.m_nVariant = 0;
    std::wstring acts;
    for (int i = 0; i < c.clicks; ++i) acts += L"dblclick 567 " + std::to_wstring(c.row) + L"\n";
    ASSERT_EQ(Run(acts + L"click 1\n"), IDOK);
    const int codes[] = {m_line.Items[0].DisplayCode, m_line.Items[1].DisplayCode, m_elem.m_PlacementItem.m_nVariant};
    EXPECT_EQ(codes[c.row], c.expected) << c.row << " x" << c.clicks;
  }
}

TEST_F(ConnectionMarking, ThePolesRowStepsThroughItsThreeChoices) {
  m_elem.m_nOrder[22] = 6;
  for (int clicks = 1; clicks <= 3; ++clicks) {
    m_scheme.m_PolesItem.m_nVariant = 0;
    std::wstring acts;
    for (int i = 0; i < clicks; ++i) acts += L"dblclick 567 5\n";
    ASSERT_EQ(Run(L"rows 567 5\n" + acts + L"click 1\n"), IDOK);
    EXPECT_EQ(m_scheme.m_PolesItem.m_nVariant, clicks % 3) << clicks;
  }
}

TEST_F(ConnectionMarking, CaptionAndUnitFlagsSurviveTheDialog) {
  m_line.Items[0].DisplayCode = 12;  // full variant with caption
  m_scheme.m_RatedCurrentItem.m_nVariant = 31;      // property 23: caption and unit, without correction
  m_line.Items[0].Block = 2;
  ASSERT_EQ(Run(L"click 1\n"), IDOK);
  EXPECT_EQ(m_line.Items[0].DisplayCode, 12);
  EXPECT_EQ(m_line.Items[0].Block, 2);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 31);
  EXPECT_EQ(m_elem.m_nOrder[23], 4);
  EXPECT_EQ(m_elem.m_nOrder[5], 5);
}

TEST_F(ConnectionMarking, SwitchingAllOffKeepsTheConnectionsOwnProperties) {
  m_line.Items[1].DisplayCode = 1;
  m_elem.m_PlacementItem.m_nVariant = 2;
  m_elem.m_MarkItem.m_nVariant = 1;
  m_scheme.m_RatedCurrentItem.m_nVariant = 1;
  ASSERT_EQ(Run(L"click 1640\nclick 1\n"), IDOK);
  EXPECT_EQ(m_line.Items[1].DisplayCode, 1);
  EXPECT_EQ(m_elem.m_PlacementItem.m_nVariant, 0);
  EXPECT_EQ(m_elem.m_MarkItem.m_nVariant, 0);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 0);
  EXPECT_EQ(m_elem.m_nOrder[35], 1);
}

TEST_F(ConnectionMarking, AFlagRowOpensItsValueDialogAndTakesItsBlockCaptionAndUnit) {
  m_elem.m_nOrder[29] = 6;  // "Токи КЗ", shown by its flag string
  m_scheme.m_ShortCircuitItem.m_strFlags.SetAt(16, L'1');
  m_scheme.m_ShortCircuitItem.m_nBlock = 4;
  CString selected = m_scheme.m_ShortCircuitItem.m_strFlags;
  // A double click opens the short-circuit dialog; the unit on and block 9 change only the last character.
  ASSERT_EQ(Run(L"rows 567 5\ndblclick 567 5\n:dialog 241\ncheck 4437\ncheck 946\nclick 1\n:end\n"
                L"click 65004\nset 585 \"9\"\nclick 1619\nclick 1\n"),
            IDOK);
  selected.SetAt(11, L'1');
  selected.SetAt(88, L'1');
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_nBlock, 8);
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_strFlags, selected.Left(89) + L"2");
  EXPECT_EQ(m_elem.m_nOrder[29], 6);
  // A right click opens it too, and its cancel keeps the string; caption on and unit off give '1'.
  ASSERT_EQ(Run(L"rows 567 5\nrclick 567 5\n:dialog 241\nuncheck 4437\nclick 2\n:end\n"
                L"click 65005\nclick 65002\nclick 1\n"),
            IDOK);
  EXPECT_EQ(m_scheme.m_ShortCircuitItem.m_strFlags, selected.Left(89) + L"1");
}

TEST_F(ConnectionMarking, ARightClickChoosesAVariantAndAClosedChoiceKeepsIt) {
  m_scheme.m_RatedCurrentItem.m_nVariant = 1;
  ASSERT_EQ(Run(L"rclick 567 3\n:dialog 387\nchoose 567 #2\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 2);
  ASSERT_EQ(Run(L"rclick 567 3\n:dialog 387\nclick 2\n:end\nclick 1\n"), IDOK);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 2);
}

TEST_F(ConnectionMarking, TheListButtonsSetOrderBlocksAndFlags) {
  // "Марка" to the top; then the moment into block 3, captions on where a row shows "Да", the composition
  // (shown "Нет", so without caption) one step down.
  m_line.Items[0].DisplayCode = 1;
  ASSERT_EQ(Run(L"rows 567 4\nclick 1620\nrows 567 1\nset 585 \"3\"\nclick 1619\nclick 65002\n"
                L"rows 567 2\nclick 1618\nclick 1\n"),
            IDOK);
  EXPECT_EQ(m_elem.m_nOrder[5], 1);
  EXPECT_EQ(m_elem.m_nOrder[35], 2);
  EXPECT_EQ(m_elem.m_nOrder[36], 4);
  EXPECT_EQ(m_elem.m_nOrder[15], 3);
  EXPECT_EQ(m_elem.m_nOrder[23], 5);
  EXPECT_EQ(m_line.Items[0].Block, 2);
  EXPECT_EQ(m_line.Items[0].DisplayCode, 11);
  EXPECT_EQ(m_line.Items[1].Block, 0);
  EXPECT_EQ(m_line.Items[1].DisplayCode, 0);
}

TEST_F(ConnectionMarking, ASavedProfileAppliesBack) {
  m_line.Items[0].DisplayCode = 21;
  m_line.Items[0].Block = 3;
  m_line.Items[2].DisplayCode = 1;
  m_elem.m_PlacementItem.m_nVariant = 12;
  m_scheme.m_RatedCurrentItem.m_nVariant = 2;
  ASSERT_EQ(Run(L"click 405\n:answer ok \"Не выбран профиль из списка\"\n"
                L"set 582 \"Кабели в лотках\"\nset 583 \"для планов\"\nclick 586\n"
                L":answer yes \"Не задан список видов элементов\"\n"
                L":answer yes \"Будет сформирован новый профиль. Продолжить?\"\n"
                L":answer ok \"Параметры отображения сохранены в новом профиле\"\nclick 2\n"),
            IDCANCEL);

  int saved[kMarkingOrderSize];
  std::copy(std::begin(m_elem.m_nOrder), std::end(m_elem.m_nOrder), saved);
  // A fresh connection whose rows stand in another order takes the profile's choice.
  for (int& p : m_elem.m_nOrder) p = 0;
  m_elem.m_nOrder[23] = 1;
  m_line.Items[0] = m_line.Items[2] = ConnectionMarkingItem{0, 0, 0};
  m_line.Items[0].Property = 35;
  m_line.Items[2].Property = 37;
  m_elem.m_PlacementItem.m_nVariant = 0;
  m_scheme.m_RatedCurrentItem.m_nVariant = 0;
  ASSERT_EQ(Run(L"choose 582 \"Кабели в лотках\"\nclick 405\nclick 1\n"), IDOK);
  EXPECT_EQ(m_line.Items[0].DisplayCode, 21);
  EXPECT_EQ(m_line.Items[0].Block, 3);
  EXPECT_EQ(m_line.Items[2].DisplayCode, 1);
  EXPECT_EQ(m_elem.m_PlacementItem.m_nVariant, 12);
  EXPECT_EQ(m_scheme.m_RatedCurrentItem.m_nVariant, 2);
  for (int p : {35, 36, 15, 23}) EXPECT_EQ(m_elem.m_nOrder[p], saved[p]) << p;
}

}  // namespace
