// Report workbooks: three pages written by a test generator (a row on the first page's last data row stays
// there, page two the template's own, page three a copy of the page above with its formats and its data
// cleared, each following page numbered), a wrapped row kept on one page, the title blocks of forms 3
// and 5 from the drawing's stamp records on first and following pages, a document without title block, a
// missing template, refused column letters and an error of the workbook program; the kept workbook read
// back by openpyxl and converted to PDF.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/UserDictionaries.h"
#include "platform/excel/ExcelSession.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/StampFill.h"
#include "reports/common/tests/ReportFixture.h"
#include "shell/NumberTexts.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// What openpyxl reads of a kept workbook.
struct Book {
  std::map<std::string, std::string> cells;
  std::set<std::string> merges, bold;
  std::string pdf;
  std::string at(const std::string& address) const {
    auto it = cells.find(address);
    return it == cells.end() ? std::string() : it->second;
  }
};

class ExcelReports : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    KeepWorkbooks();
  }
  // The class row of the journal's form 3 template, its column letters as given.
  void Row(CDocClassSet& row, const wchar_t* doc = L"Кабельный журнал Ф3.xlsx") {
    ASSERT_TRUE(row.OpenClassDoc(L"Кабельный журнал", doc));
    ASSERT_FALSE(row.IsEOF());
  }
  // The only workbook kept so far, read by openpyxl (and converted to PDF).
  Book Kept() {
    Book book;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(m_reports))
      if (e.path().extension() == ".xlsx") files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    if (files.size() != 1) return book;
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0) return book;
    const std::filesystem::path out = m_reports / "dump.txt";
    const std::string cmd = "/usr/bin/python3 '" + kvtest::SourceDir() + "/reports/common/tests/dump_workbook.py' '" +
                            files[0].string() + "' '" + m_reports.string() + "' >'" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("CELL ", 0) == 0) {
        const auto eq = line.find('=');
        book.cells[line.substr(5, eq - 5)] = line.substr(eq + 1);
      } else if (line.rfind("MERGE ", 0) == 0) {
        book.merges.insert(line.substr(6));
      } else if (line.rfind("BOLD ", 0) == 0) {
        book.bold.insert(line.substr(5));
      } else if (line.rfind("PDF ", 0) == 0) {
        book.pdf = line.substr(4);
      }
    }
    std::filesystem::remove(files[0]);
    return book;
  }
  static bool HaveOpenpyxl() { return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0; }
  // The stamp dictionary of the form with its five records, each value "<record>/<code>" (one with a height).
  void Stamps(const wchar_t* form) {
    ads_name dict;
    ASSERT_EQ(SetUserDicInRootDic(form, dict), 1);
    NcDbObjectId dictId;
    ncdbGetObjectId(dictId, dict);
    for (const wchar_t* rec : {L"ШТАМП11", L"ШТАМП12", L"ШТАМП13", L"ШТАМП14", L"ШТАМП15"}) {
      resbuf* head = nullptr;
      resbuf** tail = &head;
      for (int code : {1, 2, 3, 4, 6, 7, 8, 9, 300, 301, 302, 303, 304, 305, 306, 307}) {
        std::wstring value = std::wstring(form).substr(6) + L"." + std::wstring(rec).substr(5) + L"/" + std::to_wstring(code);
        if (code == 7 && std::wstring(rec) == L"ШТАМП15") value += L"$3.5";
        *tail = ncutBuildList(code, value.c_str(), 0);
        tail = &(*tail)->rbnext;
      }
      ASSERT_TRUE(AddDicRec(dictId, rec, head));
      ncutRelRb(head);
    }
  }
  // A generator: the first page's title block when the class has one, then the lines of column 1 (and
  // column 2), each followed by the row step and the page break.
  void Generate(CDocClassSet& row, const std::vector<std::wstring>& lines, const wchar_t* title = L"Кабельный журнал",
                bool endPages = false) {
    ExcelDocument doc;
    ASSERT_EQ(OpenDocTemplate(row.m_DocName, doc), 1);
    ExcelStampColumns stamps;
    ASSERT_TRUE(FillExcelStampColumns(row, stamps));
    if (stamps.HasTitleBlock()) {
      if (stamps.slot[0] == L"3") FillExcelStampF3(title, doc.sheet, stamps, row.m_endL1);
      else FillExcelStampF5(title, doc.sheet, stamps, row.m_endL1);
    }
    ExcelPageState state;
    StartExcelPages(row, state);
    for (const std::wstring& line : lines) {
      WriteExcelColumnText(line.c_str(), row, 1, row.m_DocColumn[0], state, row.m_endL1num, stamps,
                           row.m_DocStartColumn, row.m_DocEndColumn, doc.sheet);
      ++state.nRow;
      CheckExcelPageBreak(doc.sheet, state, row.m_endL1num, stamps, row.m_DocStartColumn, row.m_DocEndColumn);
    }
    if (endPages) EndExcelPages(state, row.m_DocStartColumn, row.m_DocEndColumn, doc.sheet);
    m_lastPage = state.nPage;
  }
  int m_lastPage = 0;
};

std::vector<std::wstring> Numbered(int count) {
  std::vector<std::wstring> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(L"строка " + std::to_wstring(i));
  return lines;
}

// Journal form 3: page 1 data rows 4 to 28, page 2 (rows 41 to 80) data rows 44 to 76, page height 40.
TEST_F(ExcelReports, ThreePagesTheSecondTheTemplatesTheThirdACopyClearedEachNumbered) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  Stamps(kStampF3);
  CDocClassSet row(&g_db);
  Row(row);
  Generate(row, Numbered(25 + 33 + 2));
  EXPECT_EQ(m_lastPage, 3);
  const Book book = Kept();
  EXPECT_EQ(book.at("A28"), "строка 25");  // the first page's last data row
  EXPECT_EQ(book.at("A29"), "Ф3.11/1");    // its title block below
  EXPECT_EQ(book.at("A44"), "строка 26");
  EXPECT_EQ(book.at("A76"), "строка 58");
  EXPECT_EQ(book.at("A84"), "строка 59");
  EXPECT_EQ(book.at("A85"), "строка 60");
  EXPECT_EQ(book.at("A86"), "");  // the copied data area was cleared
  EXPECT_EQ(book.at("A116"), "");
  EXPECT_EQ(book.at("N78"), "2");
  EXPECT_EQ(book.at("N118"), "3");
  // The copy carries the page's heading and its merges.
  EXPECT_EQ(book.at("C82"), "Начало");
  EXPECT_TRUE(book.merges.count("C82:E82")) << "the heading's merge of page 3";
  EXPECT_TRUE(book.merges.count("G117:M119")) << "the designation's merge of page 3";
  // The following pages' title blocks: their two change rows and the designation.
  for (int b : {80, 120}) {
    EXPECT_EQ(book.at("A" + std::to_string(b - 3)), "Ф3.11/1");
    EXPECT_EQ(book.at("B" + std::to_string(b - 2)), "Ф3.11/304");
    EXPECT_EQ(book.at("G" + std::to_string(b - 3)), "Ф3.15/1");
  }
  // Converted for real wherever LibreOffice is installed (scripts/bootstrap installs it).
  if (std::system("command -v soffice >/dev/null 2>&1") == 0) {
    EXPECT_EQ(book.pdf, "ok");
  }
  else EXPECT_EQ(book.pdf, "skipped");
}

// The end of the pages: the template's second page goes when the rows stand on the first; a page that the
// last row's break reached alone goes and is no longer counted; a page with a row stays.
TEST_F(ExcelReports, NoPageWithoutRowsAtTheEnd) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  Stamps(kStampF3);
  CDocClassSet row(&g_db);
  Row(row);
  Generate(row, Numbered(3), L"Кабельный журнал", true);
  EXPECT_EQ(m_lastPage, 1);
  Book book = Kept();
  EXPECT_EQ(book.at("A6"), "строка 3");
  EXPECT_EQ(book.at("C42"), "");  // the second page's heading, its frame and its title block gone
  EXPECT_EQ(book.at("G77"), "");
  EXPECT_FALSE(book.merges.count("C42:E42"));
  // 25 rows fill the first page: the break after the last reaches page 2, which holds no row and goes; with
  // 26 the last row stands on page 2, which stays with its heading and its number.
  struct Case {
    int rows, pages;
    const char *lastCell, *heading, *number;
  };
  for (const Case& c : {Case{25, 1, "A28", "", ""}, Case{26, 2, "A44", "Начало", "2"}}) {
    Generate(row, Numbered(c.rows), L"Кабельный журнал", true);
    EXPECT_EQ(m_lastPage, c.pages) << c.rows;
    book = Kept();
    EXPECT_EQ(book.at(c.lastCell), "строка " + std::to_string(c.rows));
    EXPECT_EQ(book.at("C42"), c.heading) << c.rows;
    EXPECT_EQ(book.at("N78"), c.number) << c.rows;
  }
}

// A row's wrapped lines stay on one page; page 1 data rows 4 to 28, following pages' 44 to 76, page height 40.
TEST_F(ExcelReports, WrappedColumnsKeepARowOnOnePageStopAtALineBreakAndLeaveEmptyTextsOneCell) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  g_db.ExecuteSQL(L"UPDATE \"Классы документов\" SET CharCount1 = 10, CharCount15 = 5, MainRecColumn1 = NULL "
                  L"WHERE DocName = 'Кабельный журнал Ф3.xlsx'");
  CDocClassSet row(&g_db);
  Row(row);
  ExcelDocument doc;
  ASSERT_EQ(OpenDocTemplate(row.m_DocName, doc), 1);
  ExcelStampColumns stamps;
  ASSERT_TRUE(FillExcelStampColumns(row, stamps));
  ExcelPageState state;
  StartExcelPages(row, state);
  state.nRow = 26;
  auto write = [&](int n, const CString& column, const wchar_t* text) {
    WriteExcelColumnText(text, row, n, column, state, row.m_endL1num, stamps, row.m_DocStartColumn,
                         row.m_DocEndColumn, doc.sheet);
  };
  write(1, L"A", L"один два три");  // 26, 27: what is left of the page holds the row
  EXPECT_EQ(state.nRow, 27);
  EXPECT_EQ(state.nPage, 1);
  ++state.nRow;
  write(1, L"A", L"один два три четыре пять");  // three lines from 28: the page ends before them
  EXPECT_EQ(state.nRow, 46);
  EXPECT_EQ(state.nPage, 2);
  ++state.nRow;
  write(1, L"A", L"первая\nвторая");
  EXPECT_EQ(state.nRow, 47);
  ++state.nRow;
  write(1, L"A", L"");
  EXPECT_EQ(state.nRow, 48);
  write(15, L"C", L"графа пятнадцать не переносится");
  write(5, row.m_DocColumn[4], L"без ширины\nцеликом");
  // A row taller than a following page's 33 data rows begins where it is and goes on over the break: 70 to 76,
  // then 84 on.
  state.nRow = 70;
  std::wstring tall;
  for (int i = 0; i < 35; ++i) tall += L"ряд" + std::to_wstring(100 + i) + L" ";
  write(1, L"A", tall.c_str());
  EXPECT_EQ(state.nPage, 3);
  EXPECT_EQ(state.nRow, 84 + 35 - 7 - 1);
  doc = ExcelDocument();
  const Book book = Kept();
  EXPECT_EQ(book.at("A26"), "один два ");
  EXPECT_EQ(book.at("A27"), "три");
  EXPECT_EQ(book.at("A28"), "");
  EXPECT_EQ(book.at("A44"), "один два ");
  EXPECT_EQ(book.at("A45"), "три четыре ");
  EXPECT_EQ(book.at("A46"), "пять");
  EXPECT_EQ(book.at("A47"), "первая");
  EXPECT_EQ(book.at("A48"), "");
  EXPECT_EQ(book.at("C48"), "графа пятнадцать не переносится");
  EXPECT_EQ(book.at("J48"), "без ширины\\nцеликом");
  EXPECT_EQ(book.at("A70"), "ряд100 ");
  EXPECT_EQ(book.at("A76"), "ряд106 ");
  EXPECT_EQ(book.at("A84"), "ряд107 ");
  // Without the first title-block column nothing numbers the page.
  EXPECT_EQ(book.at("N78"), "");
}

// Form 5 of the journal over its own stamps: each value in its cell; over a drawing of form 3 alone no stamp
// cell changes, while the pages still grow and are numbered.
TEST_F(ExcelReports, FormFiveStampsInTheirCellsAndNoneFromAFormThreeDrawing) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  Stamps(kStampF5);
  CDocClassSet row(&g_db);
  Row(row, L"Кабельный журнал Ф5.xlsx");
  Generate(row, Numbered(28 + 33 + 1));
  Book book = Kept();
  EXPECT_EQ(book.at("A32"), "Ф5.11/1");   // B-8
  EXPECT_EQ(book.at("A35"), "Ф5.11/4");   // B-5
  EXPECT_EQ(book.at("B33"), "Ф5.11/301"); // B-7
  EXPECT_EQ(book.at("E39"), "Ф5.13/9");   // signatures of form 5
  EXPECT_EQ(book.at("G32"), "Ф5.15/1");
  EXPECT_EQ(book.at("G35"), "Кабельный журнал");
  EXPECT_EQ(book.at("I36"), "Ф5.15/4");
  EXPECT_EQ(book.at("I37"), "Ф5.15/6");
  EXPECT_EQ(book.at("B77"), "Ф5.11/300");  // a following page
  EXPECT_EQ(book.at("N118"), "3");

  RemoveDicEntry(db()->namedObjectsDictionaryId(), kStampF5);
  Stamps(kStampF3);
  Generate(row, Numbered(28 + 33 + 1));
  book = Kept();
  EXPECT_EQ(book.at("A32"), "");
  EXPECT_EQ(book.at("G35"), "");
  EXPECT_EQ(book.at("A77"), "");
  EXPECT_EQ(book.at("N78"), "2");
  EXPECT_EQ(book.at("N118"), "3");
}

// The height suffix goes to the workbook as it is stored; form 3 leaves the staff signatures alone.
TEST_F(ExcelReports, FormThreeValuesAsStoredInTheirCells) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  Stamps(kStampF3);
  CDocClassSet row(&g_db);
  Row(row);
  Generate(row, Numbered(1));
  const Book book = Kept();
  const std::map<std::string, std::string> expected = {
      {"A29", "Ф3.11/1"},  {"A32", "Ф3.11/4"},   {"A34", "Ф3.11/7"},   {"A37", "Ф3.11/300"}, {"A39", "Ф3.11/302"},
      {"B29", "Ф3.11/303"}, {"B32", "Ф3.11/306"}, {"C36", "Ф3.12/9"},  {"D30", "Ф3.12/304"}, {"E29", "Ф3.13/1"},
      {"F39", "Ф3.14/302"}, {"G29", "Ф3.15/1"},  {"G31", "Ф3.15/2"},   {"G34", "Ф3.15/3"},   {"G37", "Кабельный журнал"},
      {"I35", "Ф3.15/7$3.5"}, {"I37", "Ф3.15/8"}};
  for (const auto& [address, value] : expected) EXPECT_EQ(book.at(address), value) << address;
  EXPECT_EQ(book.at("E34"), "");  // a signature of the staff rows
  EXPECT_EQ(book.at("A33"), "Изм.");  // the template's heading row stays
}

// A row's cells written at once land where each written alone lands: runs of following columns (across Z to AA,
// in small letters too), a gap between runs, a run out of order, an empty text.
TEST_F(ExcelReports, RowCellsLandWhereEachCellAloneLands) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  CDocClassSet row(&g_db);
  Row(row);
  ExcelDocument doc;
  ASSERT_EQ(OpenDocTemplate(row.m_DocName, doc), 1);
  const CString columns[] = {L"B", L"C", L"D", L"F", L"Y", L"Z", L"AA", L"ab", L"K", L"L"};
  const CString texts[] = {L"один", L"два", L"", L"четыре", L"пять", L"шесть", L"семь", L"восемь", L"девять", L"десять"};
  std::vector<ExcelRowCell> cells;
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    cells.push_back({texts[i], columns[i]});
    SetExcelCell(texts[i], columns[i], 60, doc.sheet);
  }
  SetExcelRowCells(cells, 61, doc.sheet);
  doc = ExcelDocument();
  const Book book = Kept();
  for (const char* column : {"A", "B", "C", "D", "E", "F", "X", "Y", "Z", "AA", "AB", "AC", "K", "L", "M"})
    EXPECT_EQ(book.at(std::string(column) + "61"), book.at(std::string(column) + "60")) << column;
  EXPECT_EQ(book.at("C61"), "два");
  EXPECT_EQ(book.at("AB61"), "восемь");
}

TEST_F(ExcelReports, RefusalsAndErrorsAreToldInRussian) {
  ExcelDocument doc;
  user.Expect(L":answer ok \"Файл шаблона \"\"" + std::wstring(g_strDocTemplPath.GetString()) +
              L"\\Нет такого.xlsx\"\" отсутствует\"");
  EXPECT_EQ(OpenDocTemplate(L"Нет такого.xlsx", doc), 0);
  EXPECT_TRUE(user.Verify());
  EXPECT_FALSE(doc.app.m_lpDispatch);
  g_db.ExecuteSQL(L"UPDATE \"Классы документов\" SET DocColumn3 = 'ABCDEFGHIJ' WHERE DocName = 'Кабельный журнал Ф3.xlsx'");
  CDocClassSet row(&g_db);
  Row(row);
  ExcelStampColumns stamps;
  user.Expect(L":answer ok \"В классе документов \"\"Кабельный журнал\"\" у шаблона \"\"Кабельный журнал Ф3.xlsx\"\" "
              L"обозначение столбца \"\"ABCDEFGHIJ\"\" длиннее 9 символов\"");
  EXPECT_FALSE(FillExcelStampColumns(row, stamps));
  EXPECT_TRUE(user.Verify());
  // An address the workbook program refuses stops the output with a message; what was written stays.
  ASSERT_EQ(OpenDocTemplate(row.m_DocName, doc), 1);
  user.Expect(L":answer ok");
  EXPECT_FALSE(RunExcelOutput([&] {
    SetExcelCell(L"до ошибки", L"A", 4, doc.sheet);
    SetExcelCell(L"x", L"1A", 5, doc.sheet);
  }));
  EXPECT_TRUE(user.Verify());
  doc = ExcelDocument();
  if (!HaveOpenpyxl()) return;
  EXPECT_EQ(Kept().at("A4"), "до ошибки");
}

}  // namespace
