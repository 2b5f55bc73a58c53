// The rework of a placed table: the list laid out from the table (row numbers, row styles, per column the
// text or formula and the cell's values), the row operations and their checks, hiding the title and header
// rows, and the rewrite of the chosen rows and columns with the chosen changes.
#include <gtest/gtest.h>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/journals/TableControl.h"
#include "shell/KolvardApp.h"
#include "shell/SmallDialogs.h"

namespace {

// The dialog of the command, keeping what its list showed when OK was pressed.
class SeenDialog : public CAcadTableControlDialog {
 public:
  SeenDialog() : CAcadTableControlDialog(IDD_ACAD_TABLE_CONTROL) {}
  std::vector<std::vector<std::wstring>> seen;
  std::vector<std::wstring> headings;
  NcDbObjectId style;

 protected:
  void OnOK() override {
    style = m_idStyle;
    seen.clear();
    const int columns = m_nFirstCellColumn + m_nSubColumns * m_nColumns;
    for (int i = 0; i < m_listRows.GetItemCount(); ++i) {
      seen.emplace_back();
      for (int c = 0; c < columns; ++c) seen.back().push_back(m_listRows.GetItemText(i, c).GetString());
    }
    headings.clear();
    for (int c = 0; c < columns; ++c) {
      wchar_t text[64] = {};
      LVCOLUMN column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = 64;
      m_listRows.GetColumn(c, &column);
      headings.push_back(text);
    }
    CAcadTableControlDialog::OnOK();
  }
};

class TableControl : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddTableControlResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    // A title row, a header row and three data rows of three columns: a formula, an MText code, a colour.
    auto* t = new NcDbTable;
    t->setSize(5, 3);
    t->setTextString(0, 0, L"Спецификация");
    for (std::uint32_t c = 0; c < 3; ++c) t->setTextString(1, c, (L"Графа " + std::to_wstring(c + 1)).c_str());
    for (std::uint32_t r = 2; r < 5; ++r)
      for (std::uint32_t c = 0; c < 3; ++c) t->setTextString(r, c, (L"д" + std::to_wstring(r) + std::to_wstring(c)).c_str());
    t->setTextString(3, 1, L"{\\FArial;Щит}\\H2.5;ЩР1");
    t->setFormula(4, 2, L"(B3+B4)");
    NcCmColor red;
    red.setColorIndex(1);
    t->setContentColor(2, 0, red);
    m_table = add(t);
  }
  void TearDown() override {
    g_hModuleInstance = m_savedModule;
    ReportFixture::TearDown();
  }
  std::wstring Cell(std::uint32_t r, std::uint32_t c) {
    NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
    return t->textString(r, c);
  }
  std::uint32_t Rows() {
    NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
    return t->numRows();
  }
  // The dialog run on the table with the acts given; OK ends it when nothing refused.
  void Run(SeenDialog& dlg, const std::wstring& acts) {
    ads_name name;
    ncdbGetAdsName(name, m_table);
    ads_name_set(name, dlg.m_entTable);
    user.Expect(L":dialog 395\n" + acts + L":end");
    dlg.DoModal();
    EXPECT_TRUE(user.Verify());
  }

  NcDbObjectId m_table;
  HINSTANCE m_savedModule = nullptr;
};

TEST(TableColumnLetters, OneOrTwoLettersThenNone) {
  EXPECT_EQ(TableColumnLetters(0), CString(L"A"));
  EXPECT_EQ(TableColumnLetters(25), CString(L"Z"));
  EXPECT_EQ(TableColumnLetters(26), CString(L"AA"));
  EXPECT_EQ(TableColumnLetters(53), CString(L"BB"));
  EXPECT_EQ(TableColumnLetters(259), CString(L"IZ"));
  EXPECT_EQ(TableColumnLetters(260), CString());
}

TEST(RemoveMTextCode, ThroughTheNextSemicolon) {
  CString text = L"{\\FArial;Щит}\\H2.5;ЩР1";
  EXPECT_TRUE(RemoveMTextCode(text, NcDbMText::fontChange));
  EXPECT_EQ(text, CString(L"{Щит}\\H2.5;ЩР1"));
  EXPECT_TRUE(RemoveMTextCode(text, NcDbMText::heightChange));
  EXPECT_EQ(text, CString(L"{Щит}ЩР1"));
  EXPECT_FALSE(RemoveMTextCode(text, NcDbMText::colorChange));
  CString open = L"A\\C1";
  EXPECT_TRUE(RemoveMTextCode(open, NcDbMText::colorChange));
  EXPECT_EQ(open, CString(L"A"));
}

// The list: a row per table row with its number and style, nine columns per table column under its letters;
// the formula shown with "=" for its parentheses, the colour index, the alignment.
TEST_F(TableControl, TheListIsLaidOutFromTheTable) {
  SeenDialog dlg;
  Run(dlg, L"click 1\n:answer ok \"Не выбраны строки для перезаписи\"\nrows 567 0\nclick 1\n"
           L":answer ok \"Не установлены признаки изменений\"\nclick 2\n");
  ASSERT_EQ(dlg.seen.size(), 5u);
  ASSERT_EQ(dlg.seen[0].size(), 2u + 27u);
  EXPECT_EQ(dlg.headings[2], L"A");
  EXPECT_EQ(dlg.headings[3], L"NumContentsA");
  EXPECT_EQ(dlg.headings[11 + 2], L"DataType B");
  EXPECT_EQ(dlg.headings[20 + 8], L"Aligm C");
  EXPECT_EQ(dlg.seen[0][0], L"1");
  EXPECT_EQ(dlg.seen[0][1], L"Название");
  EXPECT_EQ(dlg.seen[1][1], L"Заголовок");
  EXPECT_EQ(dlg.seen[4][1], L"Данные");
  EXPECT_EQ(dlg.seen[3][11], L"{\\FArial;Щит}\\H2.5;ЩР1");
  EXPECT_EQ(dlg.seen[4][20], L"=B3+B4");
  EXPECT_EQ(dlg.seen[2][2 + 7], L"1");    // colour
  EXPECT_EQ(dlg.seen[2][2 + 8], L"4");    // middle left
  EXPECT_EQ(dlg.seen[2][2 + 6], L"2.5");  // height
  EXPECT_EQ(dlg.seen[2][2 + 1], L"1");    // one content
  // Shown without formatting; the formula stays a formula.
  SeenDialog plain;
  Run(plain, L"click 1661\nclick 1\n:answer ok \"Не выбраны строки для перезаписи\"\nclick 2\n");
  ASSERT_EQ(plain.seen.size(), 5u);
  EXPECT_EQ(plain.seen[3][11], L"ЩитЩР1");
  EXPECT_EQ(plain.seen[4][20], L"=B3+B4");
}

// Rows: deleted, inserted below a scattered selection, copied and pasted beyond the selection, each check's
// message; moves keep the row numbers; nothing reaches the table before the rewrite.
TEST_F(TableControl, RowOperationsAndTheirChecks) {
  SeenDialog dlg;
  Run(dlg, L"click 1642\n:answer ok \"Не выбраны строки для удаления\"\n"
           L"click 1643\n:answer ok \"Не выбрано место добавления\"\n"
           L"click 1646\n:answer ok \"Не выбраны строки для копирования\"\n"
           L"click 1647\n:answer ok \"Не выбраны строки для вырезания\"\n"
           L"click 1645\n:answer ok \"Ничего не скопировано\"\n"
           L"rows 567 2 3 4\nclick 1646\nrows 567 0 1\nclick 1644\n"
           L":answer ok \"Недостаточно выделенного места для вставки 3 строк\"\n"
           L"rows 567 1 3\nclick 1643\n"  // two empty items below item 3
           L"rows 567 6\nclick 1644\n"    // the three copied rows from item 6 on: the list grows
           L"rows 567 0\nclick 1618\n"    // down one step: the texts move, the numbers stay
           L"click 1\n:answer ok \"Не установлены признаки изменений\"\nclick 2\n");
  // The paste reserves a row beyond the pasted ones.
  ASSERT_EQ(dlg.seen.size(), 10u);
  EXPECT_EQ(dlg.seen[9][2], L"");
  EXPECT_EQ(dlg.seen[4][2], L"");
  EXPECT_EQ(dlg.seen[5][2], L"");
  EXPECT_EQ(dlg.seen[6][2], L"д20");
  EXPECT_EQ(dlg.seen[7][2], L"д30");
  EXPECT_EQ(dlg.seen[8][20], L"=B3+B4");
  EXPECT_EQ(dlg.seen[0][0], L"1");
  EXPECT_EQ(dlg.seen[0][2], L"Графа 1");
  EXPECT_EQ(dlg.seen[1][2], L"Спецификация");
  EXPECT_EQ(Rows(), 5u);
  EXPECT_EQ(Cell(0, 0), L"Спецификация");
}

// Hiding with nothing selected hides the rows above the first data row; a rewrite of list position 0 then
// writes table row 2; "всех" with column B writes column B alone; rewriting two items onto the last row
// appends one.
TEST_F(TableControl, HiddenRowsAndTheRewriteOfChosenColumns) {
  SeenDialog dlg;
  Run(dlg, L"click 1797\ncell 567 0 11 \"новый\"\ncell 567 0 2 \"не тот\"\n"
           L"rows 1670 0 2\ncheck 1664\nrows 567 0\nclick 1\n");
  EXPECT_EQ(Cell(2, 1), L"новый");
  EXPECT_EQ(Cell(2, 0), L"д20");
  EXPECT_EQ(Rows(), 5u);
  SeenDialog again;
  Run(again, L"click 1797\nrows 567 2\nclick 1643\ncheck 1667\nrows 567 2 3\nclick 1\n");
  EXPECT_EQ(Rows(), 6u);  // the last table row written, and one appended for the next item
}

// The font code removed from the chosen rows; a chosen height without a number refused, with one set.
TEST_F(TableControl, FormatCodesRemovedAndHeightsSet) {
  SeenDialog dlg;
  Run(dlg, L"check 1668\ncheck 1663\nrows 567 3\nclick 1\n:answer ok \"Не задана высота шрифта для замены\"\n"
           L"set 550 \"4\"\nclick 1\n");
  EXPECT_EQ(Cell(3, 1), L"{Щит}\\H2.5;ЩР1");
  NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
  EXPECT_EQ(t->textHeight(3, 0), 4.0);
  EXPECT_EQ(t->textHeight(2, 0), 2.5);
}

// "<<" chooses among the drawing's text styles in the text style dialog: the name shows beside the button and
// the style found by it is what a rewrite sets.
TEST_F(TableControl, TheStyleButtonChoosesADrawingStyle) {
  AddLayersResources(AfxGetResourceHandle());
  SeenDialog dlg;
  Run(dlg, L"click 1649\n:dialog 267\nexpect 567 0 0 \"Standard\"\nrows 567 0\nclick 1\n:end\n"
           L"expect 1650 \"Standard\"\ncheck 1662\nrows 567 2\nclick 1\n");
  NcDbObjectPointer<NcDbTextStyleTable> styles(db()->textStyleTableId(), NcDb::kForRead);
  NcDbObjectId standard;
  ASSERT_EQ(styles->getAt(L"Standard", standard), Nc::eOk);
  styles.close();
  EXPECT_EQ(dlg.style, standard);
  NcDbObjectPointer<NcDbTable> t(m_table, NcDb::kForRead);
  EXPECT_EQ(t->textStyle(2, 0), standard);
}

TEST_F(TableControl, TheCommandRefusesWhatIsNoTable) {
  const NcDbObjectId line = add(new NcDbLine({0, 0, 0}, {1, 0, 0}));
  user.Expect(L":pick " + handleOf(line) + L"\n:answer ok \"Указанный примитив не является таблицей\"\n"
              L":esc\n:answer ok \"Ошибки при указании примитива\"");
  AcadTableControl();
  AcadTableControl();
}

// The text block control: an empty selection is refused on the command line; a selection opens dialog 405.
TEST_F(TableControl, TextBlocksOfASelectionOnly) {
  AddLayersResources(AfxGetResourceHandle());
  user.Expect(L":select window 5000,5000 6000,6000\n:select window -10,-100 1000,100\n:dialog 405\nclick 2\n:end");
  TextBloclControl();
  EXPECT_NE(printed.find(L"\nУКАЖИТЕ НАБОР ПРИМИТИВОВ-->\nНе указаны графические примитивы"), std::wstring::npos);
  TextBloclControl();
}

}  // namespace
