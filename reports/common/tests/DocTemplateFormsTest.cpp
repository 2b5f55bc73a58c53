// The workbook templates against the catalogue rows that describe them: every document column the row names
// heads a column of the form on both pages, a wrapped column's line fits its width, the title-block cells
// the row names are the cells of the main inscription (its labels where the fill expects them), and the
// document without a title block draws none.
#include <gtest/gtest.h>

#include <string>

#include "platform/excel/Xlsx.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/tests/ReportFixture.h"

namespace {

// How LibreOffice prints a column width unit and the widest a character of the data font takes, in mm.
constexpr double kMmPerWidthUnit = 1.957;
constexpr double kMmPerChar = 1.75;

std::string Utf8(const CString& s) { return KvToUtf8(s); }

class DocTemplateForms : public ReportFixture {
 protected:
  const kv::xlsx::Sheet& Sheet(const CDocClassSet& row) {
    auto& book = m_books.emplace_back(kv::xlsx::Workbook::Load(templates() / Utf8(row.m_DocName)));
    return *book->sheets.front();
  }
  static int Col(const CString& letters) { return kv::xlsx::ColumnNumber(Utf8(letters)); }
  static std::string Text(const kv::xlsx::Sheet& sheet, int row, const CString& letters) {
    const kv::xlsx::Cell* cell = sheet.Find(row, Col(letters));
    return cell && cell->kind == kv::xlsx::CellKind::Text ? cell->text : std::string();
  }
  // The printed width of the cell (its merge) in mm.
  static double WidthMm(const kv::xlsx::Sheet& sheet, int row, int col) {
    const kv::xlsx::Rect* merge = sheet.MergeAt(row, col);
    const int first = merge ? merge->left : col, last = merge ? merge->right : col;
    double width = 0;
    for (int c = first; c <= last; ++c) width += sheet.ColumnWidth(c);
    return width * kMmPerWidthUnit;
  }
  std::vector<std::unique_ptr<kv::xlsx::Workbook>> m_books;
};

TEST_F(DocTemplateForms, ClassRowsNameTheCellsOfTheirForms) {
  int templatesSeen = 0;
  for (const wchar_t* cls : {L"Кабельный журнал", L"Ведомость кабелей и проводов", L"Таблица нагрузок",
                             L"Спецификация оборудования", L"Светотехническая ведомость"}) {
    CDocClassSet row(&g_db);
    ASSERT_TRUE(row.OpenClass(cls));
    for (; !row.IsEOF(); row.MoveNext()) {
      if (row.m_DocName.Right(5) != L".xlsx") continue;
      SCOPED_TRACE(Utf8(row.m_DocName));
      ++templatesSeen;
      const kv::xlsx::Sheet& sheet = Sheet(row);
      for (int n = 1; n <= CDocClassSet::kDocColumns; ++n) {
        const CString& letters = row.m_DocColumn[n - 1];
        if (letters.IsEmpty()) continue;
        SCOPED_TRACE(n);
        EXPECT_FALSE(Text(sheet, row.m_startL1 + 1, letters).empty()) << "no heading on the first page";
        EXPECT_FALSE(Text(sheet, row.m_startL2 + 1, letters).empty()) << "no heading on the following page";
        if (n <= 14 && !row.IsCharCountNull(n)) {
          EXPECT_LE(row.CharCount(n) * kMmPerChar, WidthMm(sheet, row.m_startL1num, Col(letters)) - 2)
              << "a wrapped line is wider than its column";
        }
      }
      EXPECT_EQ(Col(row.m_DocEndColumn), static_cast<int>(sheet.UsedRange()->right));
      const CString* stamp = row.m_MainRecColumn;
      if (stamp[0].IsEmpty()) {
        for (const auto& [r, cells] : sheet.rows)
          for (const auto& [c, cell] : cells.cells) EXPECT_NE(cell.text, "Изм.") << "a title block in row " << r;
        continue;
      }
      const int b1 = row.m_endL1, b2 = row.m_endL2;
      const bool form3 = row.m_MainRecFormat == 3;
      EXPECT_EQ(Text(sheet, b1 - (form3 ? 7 : 6), stamp[0]), "Изм.");
      EXPECT_EQ(Text(sheet, b1 - (form3 ? 7 : 6), stamp[5]), "Дата");
      const int labels = b1 - (form3 ? 6 : 5);
      EXPECT_EQ(Text(sheet, labels, stamp[7]), "Стадия");
      EXPECT_EQ(Text(sheet, labels, stamp[8]), "Лист");
      EXPECT_EQ(Text(sheet, labels, stamp[9]), "Листов");
      EXPECT_EQ(Text(sheet, b2 - 1, stamp[0]), "Изм.");
      EXPECT_EQ(Text(sheet, b2 - 3, stamp[10]), "Лист");
      // The main inscription is 185 mm wide, its field for the title 70 mm.
      double width = 0;
      for (int c = Col(stamp[0]); c <= Col(row.m_DocEndColumn); ++c) width += sheet.ColumnWidth(c);
      EXPECT_NEAR(width * kMmPerWidthUnit, 185, 0.1);
      EXPECT_NEAR(WidthMm(sheet, b1 - 3, Col(stamp[6])), 70, 0.1);
    }
  }
  EXPECT_EQ(templatesSeen, 9);
}

}  // namespace
