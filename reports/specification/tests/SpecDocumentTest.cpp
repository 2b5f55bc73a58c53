// The equipment specification written: sections in order with their headings, positions, units and
// quantities by counting mode, a position per cable series group, upper-cased kind headings, pages with their
// sheet number and count, into a workbook, a table from the drawing template and a table of the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/excel/ExcelSession.h"
#include "platform/nrx/NcDbTable.h"
#include "reports/common/tests/WorkbookCells.h"
#include "reports/specification/SpecConditionDialog.h"
#include "reports/specification/tests/SpecFixture.h"
#include "shell/KolvardApp.h"

namespace {

constexpr const wchar_t* kWorkbook = L"Спецификация оборудования.xlsx";

class SpecDocument : public SpecFixture {
 protected:
  void SetUp() override {
    SpecFixture::SetUp();
    KeepWorkbooks();
  }
  // A board holding two breakers counted per pole and three cables of two series; beside it one element of
  // every other kind, a mounting item, and cable-carrying items by pieces, by length and by neither.
  void DrawScheme() {
    Device(L"1ЩР", {0, 0, 100, 100});
    ElemProps pole;
    pole.perPole = 1;
    Breaker(L"QF1", {10, 10, 20, 20}, pole);
    pole.pieces = 2;
    Breaker(L"QF2", {30, 10, 40, 20}, pole);
    const struct {
      const wchar_t* name;
      const wchar_t* series;
      int conductors;
      double length;
    } cables[] = {{L"W1", L"ВВГ", 3, 5}, {L"W2", L"ВВГ", 4, 7}, {L"W3", L"КГ", 3, 2}};
    for (const auto& c : cables) {
      ElemProps p;
      p.series = c.series;
      p.conductors = c.conductors;
      p.length = c.length;
      Cable(c.name, {10, 50, 90, 60}, p);
    }
    ElemProps other;
    other.mark = L"ВА-2";
    Breaker(L"QF5", {200, 0, 210, 10}, other);
    Scheme(L"Источник питания", L"Генератор", L"G1", {220, 0, 230, 10});
    Scheme(L"Преобразователь", L"Трансформатор", L"T1", {240, 0, 250, 10});
    ElemProps line;
    line.length = 20;
    Cable(L"W9", {260, 0, 360, 10}, line);
    Receiver(L"Двигатель", L"M1", {400, 0, 410, 10});
    Luminaire(L"EL1", {420, 0, 430, 10}, 2, 1);
    Scheme(L"Схемный элемент", L"Измерительный трансформатор", L"TA1", {440, 0, 450, 10});
    Scheme(L"Схемный элемент", L"Клеммник", L"XT1", {460, 0, 470, 10});
    Elem(L"Обеспечивающий элемент", L"Монтажное изделие", L"Коробка", L"K1", {480, 0, 490, 10});
    ElemProps byLength;
    byLength.accounting = 1;
    byLength.length = 0.05;
    Elem(L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"Лоток", L"L1", {500, 0, 510, 10}, byLength);
    ElemProps neither;
    neither.accounting = 2;
    neither.mark = L"Т-2";
    Elem(L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"Лоток", L"L2", {520, 0, 530, 10}, neither);
  }
  // The conditions of an accepted dialog.
  void Conditions(CSpecConditionDialog& dlg, const wchar_t* docName, int kind, int mode = 2, bool numbered = true) {
    dlg.m_strDocClass = kSpecificationClass;
    dlg.m_strDocName = docName;
    dlg.m_nDocKind = kind;
    dlg.m_nSource = 1;
    dlg.m_nComposeMode = mode;
    dlg.m_strSeparator = L". ";
    dlg.m_bShowPosition = numbered ? 1 : 0;
    dlg.m_dBlockScale = 1.0;
  }
  // A cell of the kept workbook, empty where nothing was written.
  static std::string CellText(const std::map<std::string, std::string>& cells, char column, int row) {
    auto it = cells.find(std::string(1, column) + std::to_string(row));
    return it == cells.end() ? std::string() : it->second;
  }
  // The data rows of a page: 4 to 21 on the first, 23 rows of every following page of 30 from row 34.
  static std::pair<int, int> PageRows(int page) {
    const int first = page == 1 ? 4 : 34 + 30 * (page - 2);
    return {first, page == 1 ? 21 : first + 22};
  }
  // The workbook's cells of one column, top to bottom, from row 4 to the row given.
  static std::vector<std::string> Column(const std::map<std::string, std::string>& cells, char column, int last) {
    std::vector<std::string> values;
    for (int r = 4; r <= last; ++r) {
      auto it = cells.find(std::string(1, column) + std::to_string(r));
      values.push_back(it == cells.end() ? "" : it->second);
    }
    return values;
  }
};

std::vector<std::string> NonEmpty(const std::vector<std::string>& values) {
  std::vector<std::string> kept;
  for (const auto& v : values)
    if (!v.empty()) kept.push_back(v);
  return kept;
}

bool IsHeading(const std::string& v) {
  static const std::vector<std::string> headings = {
      "УСТРОЙСТВА РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ", "Состав устройства:", "Устройства управления и защиты", "Соединения",
      "УСТРОЙСТВА УПРАВЛЕНИЯ И ЗАЩИТЫ", "ИСТОЧНИКИ", "ПРЕОБРАЗОВАТЕЛИ", "ЛИНИИ ЭЛЕКТРОПЕРЕДАЧИ И СОЕДИНЕНИЯ",
      "ЭЛЕКТРОПРИЁМНИКИ", "СВЕТОТЕХНИЧЕСКИЕ ИЗДЕЛИЯ", "СХЕМНЫЕ ЭЛЕМЕНТЫ РАЗЛИЧНОГО НАЗНАЧЕНИЯ", "КЛЕММНИК",
      "Монтажные элементы различного назначения", "КОРОБКА", "Кабеленесущие системы", "ЛОТОК"};
  return std::find(headings.begin(), headings.end(), v) != headings.end();
}

TEST_F(SpecDocument, WorkbookSectionsPositionsUnitsAndPages) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "openpyxl missing";
  DrawScheme();
  CSpecConditionDialog dlg;
  Conditions(dlg, kWorkbook, 0);
  EXPECT_EQ(MakeSpecification(dlg), 1);
  const auto cells = KeptWorkbookCells(m_reports);
  auto cell = [&](char column, int row) { return CellText(cells, column, row); };
  std::vector<std::string> a, b, f, g, types;
  int pages = 0;
  for (int page = 1; page <= 10; ++page) {
    const auto [first, last] = PageRows(page);
    for (int r = first; r <= last; ++r) {
      a.push_back(cell('A', r));
      b.push_back(cell('B', r));
      if (cell('C', r).find("x2.5") != std::string::npos) types.push_back(cell('C', r));
      f.push_back(cell('L', r));  // units
      g.push_back(cell('M', r));  // quantities
      if (!b.back().empty() || !g.back().empty()) pages = page;
    }
  }
  ASSERT_GE(pages, 2);
  std::vector<std::string> headings;
  for (const auto& v : b)
    if (IsHeading(v)) headings.push_back(v);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          "УСТРОЙСТВА РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ", "Состав устройства:", "Устройства управления и защиты",
                          "Соединения", "УСТРОЙСТВА УПРАВЛЕНИЯ И ЗАЩИТЫ", "ИСТОЧНИКИ", "ПРЕОБРАЗОВАТЕЛИ",
                          "ЛИНИИ ЭЛЕКТРОПЕРЕДАЧИ И СОЕДИНЕНИЯ", "ЭЛЕКТРОПРИЁМНИКИ", "СВЕТОТЕХНИЧЕСКИЕ ИЗДЕЛИЯ",
                          "СХЕМНЫЕ ЭЛЕМЕНТЫ РАЗЛИЧНОГО НАЗНАЧЕНИЯ", "КЛЕММНИК",
                          "Монтажные элементы различного назначения", "КОРОБКА", "Кабеленесущие системы", "ЛОТОК"}));
  // Positions: the board, its breakers, two cable series groups (the three cables have none), then the 12
  // lines of the other sections, numbered on.
  std::vector<std::string> positions = NonEmpty(a);
  std::vector<std::string> expected;
  for (int i = 1; i <= 16; ++i) expected.push_back(std::to_string(i));
  EXPECT_EQ(positions, expected);
  // Units and quantities: the board 1, breakers 9 poles, cables 5, 7 and 2 m, then the other sections (two
  // luminaires of one lamp each: two lamps); the tray by length 0.05 m, the tray counted by neither nothing.
  EXPECT_EQ(NonEmpty(f), (std::vector<std::string>{"шт", "шт", "м", "м", "м", "шт", "шт", "шт", "м", "шт", "шт",
                                                   "шт", "шт", "шт", "шт", "м"}));
  EXPECT_EQ(NonEmpty(g), (std::vector<std::string>{"1", "9", "5", "7", "2", "1", "1", "1", "20", "1", "2", "2", "1",
                                                   "1", "1", "0.05"}));
  // The cables by their designations with their compositions: the board's two series groups (under the first
  // cable of each), then the cable outside the board.
  EXPECT_EQ(types, (std::vector<std::string>{"ВВГ 3x2.5+1x1.5", "КГ 3x2.5+1x1.5", "Серия 3x2.5+1x1.5"}));
  // The first page's sheet number and the sheet count in their form's rows (form 5: 4 rows above its bottom),
  // each following page's number two rows above its bottom.
  EXPECT_EQ(cell('Q', 26), "1");
  EXPECT_EQ(cell('R', 26), std::to_string(pages));
  for (int page = 2; page <= pages; ++page) EXPECT_EQ(cell('S', 58 + 30 * (page - 2)), std::to_string(page));
}

// The spacer after a line that ends a page is not carried over: every page begins with a line, whichever row
// the last line of the page before ended on (receivers of marks of their own, a line and a spacer each, from
// the bottom of one page to that of the next, over the odd count of a following page's 23 rows). A cable's
// type is its designation with its conductor composition, as the cable journal writes it.
TEST_F(SpecDocument, NoPageBeginsWithASpacerAndACableReadsAsItsJournalWritesIt) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "openpyxl missing";
  std::vector<std::wstring> marks;
  for (int n = 1; n <= 40; ++n) marks.push_back(L"Р-" + std::to_wstring(n));
  ElemProps line;
  line.series = L"ВВГ";
  line.conductors = 5;
  line.length = 20;
  Cable(L"W9", {260, 0, 360, 10}, line);
  for (int n = 0; n < 40; ++n) {
    ElemProps p;
    p.mark = marks[n].c_str();
    Receiver(L"Двигатель", (L"M" + std::to_wstring(n + 1)).c_str(), {400.0 + 20 * n, 0, 410.0 + 20 * n, 10}, p);
  }
  CSpecConditionDialog dlg;
  Conditions(dlg, kWorkbook, 0);
  EXPECT_EQ(MakeSpecification(dlg), 1);
  const auto cells = KeptWorkbookCells(m_reports);
  auto cell = [&](char column, int row) { return CellText(cells, column, row); };
  std::vector<std::string> names;
  int pages = 1;
  for (int page = 1; page <= 10; ++page) {
    const auto [first, last] = PageRows(page);
    bool any = false;
    for (int r = first; r <= last; ++r) {
      if (!cell('B', r).empty()) names.push_back(cell('B', r));
      any = any || !cell('B', r).empty();
    }
    if (!any) break;
    pages = page;
    EXPECT_FALSE(cell('B', first).empty()) << "page " << page << " begins with an empty row";
  }
  EXPECT_GE(pages, 3);
  // Nothing is lost: the cable and the 40 receivers, each once, under their two headings.
  EXPECT_EQ(names.size(), 2u + 1u + 40u);
  std::vector<std::string> cables;
  for (int r = 4; r <= 21; ++r)
    if (cell('L', r) == "м") cables.push_back(cell('C', r) + " " + cell('M', r));
  EXPECT_EQ(cables, (std::vector<std::string>{"ВВГ 5x2.5+1x1.5 20"}));
}

// Only the device section with composition mode 0; an empty specification writes no line, sheet 1 of 0.
TEST_F(SpecDocument, DevicesOnlyAndNothingToSpecify) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "openpyxl missing";
  DrawScheme();
  CSpecConditionDialog dlg;
  Conditions(dlg, kWorkbook, 0, 0);
  EXPECT_EQ(MakeSpecification(dlg), 1);
  auto cells = KeptWorkbookCells(m_reports);
  const std::vector<std::string> b = NonEmpty(Column(cells, 'B', 21));
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.front(), "УСТРОЙСТВА РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ");
  for (const auto& v : b) EXPECT_NE(v, "ИСТОЧНИКИ");
  EXPECT_EQ(cells.at("R26"), "1");

  CSpecConditionDialog empty;
  Conditions(empty, kWorkbook, 0);
  empty.m_nSource = 0;  // nothing in the selection's window
  user.Expect(L":select window 5000,5000 6000,6000\n:answer ok \"Не выбраны примитивы\"");
  EXPECT_EQ(MakeSpecification(empty), 0);
  ASSERT_TRUE(user.Verify());
  // A drawing with elements that are not designed: no line, the sheet number and a count of 0.
  ElemProps off;
  off.designed = 0;
  Breaker(L"QF0", {5000, 5000, 5010, 5010}, off);
  user.Expect(L":select window 4900,4900 6000,6000");
  EXPECT_EQ(MakeSpecification(empty), 1);
  cells = KeptWorkbookCells(m_reports);
  EXPECT_TRUE(NonEmpty(Column(cells, 'B', 21)).empty());
  EXPECT_EQ(cells.at("Q26"), "1");
  EXPECT_EQ(cells.at("R26"), "0");
}

// The drawing template: rows from the marked one, a heading top left above index 3, the final alignments
// from index 3 on; numbering off leaves the top sections' position cells empty.
TEST_F(SpecDocument, TableFromTheTemplateAndItsAlignments) {
  DrawScheme();
  CSpecConditionDialog dlg;
  Conditions(dlg, L"Спецификация оборудования.dwg", 1, 2, false);
  user.Expect(L"0,0\n0");
  EXPECT_EQ(MakeSpecification(dlg), 1);
  ASSERT_TRUE(user.Verify());
  const NcDbObjectId id = LastTable();
  const auto texts = TableTexts(id);
  ASSERT_GE(texts.size(), 30u);
  ASSERT_EQ(texts[0].size(), 9u);
  EXPECT_EQ(texts[2][1], L"УСТРОЙСТВА РАСПРЕДЕЛЕНИЯ И УПРАВЛЕНИЯ");
  // The board: its position text and designation list, then its description one row lower with its count.
  EXPECT_EQ(texts[3][0], texts[3][1]);
  EXPECT_NE(texts[3][0].find(L"1ЩР"), std::wstring::npos);
  EXPECT_EQ(texts[4][5], L"шт");
  EXPECT_EQ(texts[4][6], L"1");
  EXPECT_EQ(texts[4][8].rfind(L"1ЩР", 0), 0u);
  EXPECT_EQ(texts[5][1], L" Состав устройства:");
  std::vector<std::wstring> headings, top;
  for (const auto& row : texts) {
    if (IsHeading(KvToUtf8(row[1]))) headings.push_back(row[1]);
  }
  EXPECT_EQ(headings.size(), 15u);  // all but " Состав устройства:" with its leading blank
  // In a table no empty row stands before the headings of sections 2 to 6; lines follow each other.
  for (std::size_t r = 1; r < texts.size(); ++r)
    if (texts[r][1] == L"ИСТОЧНИКИ") {
      EXPECT_NE(texts[r - 1][1], L"  ");
      EXPECT_EQ(texts[r + 1][0], L"");  // numbering off: no position in the top sections
      EXPECT_EQ(texts[r + 1][6], L"1");
    }
  NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
  EXPECT_EQ(t->alignment(2, 1), NcDb::kTopLeft);
  for (std::uint32_t r = 3; r < t->numRows(); ++r) {
    EXPECT_EQ(t->alignment(r, 0), NcDb::kMiddleCenter) << r;
    EXPECT_EQ(t->alignment(r, 1), NcDb::kMiddleLeft) << r;
    EXPECT_EQ(t->alignment(r, 6), NcDb::kMiddleCenter) << r;
    EXPECT_EQ(t->alignment(r, 8), NcDb::kMiddleLeft) << r;
  }
}

// A table of the drawing is written from its start row and keeps its cells' text heights.
TEST_F(SpecDocument, InstalledTableFromItsStartRow) {
  Breaker(L"QF1", {0, 0, 10, 10});
  auto* table = new NcDbTable;
  table->setSize(4, 9);
  for (std::uint32_t c = 0; c < 9; ++c) table->setTextHeight(3, c, 7.0);
  const NcDbObjectId id = add(table);
  CSpecConditionDialog dlg;
  Conditions(dlg, L"Установленная таблица спецификации", 1);
  dlg.m_nStartRow = 4;
  user.Expect(L":pick " + handleOf(id));
  EXPECT_EQ(MakeSpecification(dlg), 1);
  ASSERT_TRUE(user.Verify());
  const auto texts = TableTexts(id);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[2][1], L"");
  EXPECT_EQ(texts[3][1], L"УСТРОЙСТВА УПРАВЛЕНИЯ И ЗАЩИТЫ");
  EXPECT_EQ(texts[4][0], L"1");
  EXPECT_EQ(texts[4][6], L"1");
  NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
  EXPECT_EQ(t->textHeight(3, 1), 7.0);
  EXPECT_EQ(t->textHeight(4, 6), 7.0);
}

// A template row whose column letters do not fit is refused with its message; a template of neither kind
// gathers the rows and writes nothing.
TEST_F(SpecDocument, LettersTooLongAndTemplatesOfNeitherKind) {
  Breaker(L"QF1", {0, 0, 10, 10});
  addClassRow(kSpecificationClass, L"Длинные.xlsx");
  g_db.ExecuteSQL(L"UPDATE \"Классы документов\" SET DocColumn2 = 'ABCDEFGHIJ', MainRecColumn1 = 'A' WHERE DocName = "
                  L"'Длинные.xlsx'");
  CSpecConditionDialog dlg;
  Conditions(dlg, L"Длинные.xlsx", 0);
  user.Expect(L":answer ok");  // the class, the template and the letters named
  EXPECT_EQ(MakeSpecification(dlg), 0);
  ASSERT_TRUE(user.Verify());
  addClassRow(kSpecificationClass, L"Пояснения.txt");
  CSpecConditionDialog plain;
  Conditions(plain, L"Пояснения.txt", -1);
  EXPECT_EQ(MakeSpecification(plain), 1);
  CSpecConditionDialog missing;
  Conditions(missing, L"Нет такого.xlsx", 0);
  EXPECT_EQ(MakeSpecification(missing), 0);
  EXPECT_TRUE(std::filesystem::is_empty(m_reports));
}

// The nine columns of the equipment specification form of the design documents for construction
// (ГОСТ 21.110-2013, form 1), in its order, with its headings and its widths in millimetres.
struct FormColumn {
  const wchar_t* heading;
  double width;
};
constexpr FormColumn kFormColumns[] = {
    {L"Поз.", 20},
    {L"Наименование и техническая характеристика", 130},
    {L"Тип, марка, обозначение документа, опросного листа", 60},
    {L"Код продукции", 35},
    {L"Поставщик", 45},
    {L"Ед. измерения", 20},
    {L"Кол.", 20},
    {L"Масса 1 ед., кг", 25},
    {L"Примечание", 40},
};

// The installed templates head their columns as the form does: the workbook template on its first page and
// on its following page (rows 2 and 32, read from the installed file), and the drawing template, whose table
// as drawn also keeps the form's widths; a written workbook keeps the headings of its template.
TEST_F(SpecDocument, TheNineColumnsOfTheFormInBothTemplates) {
  Breaker(L"QF1", {0, 0, 10, 10});
  CSpecConditionDialog table;
  Conditions(table, L"Спецификация оборудования.dwg", 1);
  user.Expect(L"0,0\n0");
  EXPECT_EQ(MakeSpecification(table), 1);
  ASSERT_TRUE(user.Verify());
  const auto texts = TableTexts(LastTable());
  ASSERT_GE(texts.size(), 2u);
  ASSERT_EQ(texts[1].size(), std::size(kFormColumns));
  {
    NcDbObjectPointer<NcDbTable> drawn(LastTable(), NcDb::kForRead);
    ASSERT_TRUE(drawn);
    for (std::uint32_t c = 0; c < std::size(kFormColumns); ++c) {
      EXPECT_EQ(texts[1][c], kFormColumns[c].heading) << c;
      EXPECT_DOUBLE_EQ(drawn->columnWidth(c), kFormColumns[c].width) << c;
    }
  }
  if (!HaveOpenpyxl()) GTEST_SKIP() << "openpyxl missing";
  const std::filesystem::path installed = templates() / KvToUtf8(kWorkbook);
  ASSERT_TRUE(std::filesystem::exists(installed));
  std::filesystem::copy_file(installed, m_reports / "template.xlsx");
  const auto heads = KeptWorkbookCells(m_reports);
  CSpecConditionDialog workbook;
  Conditions(workbook, kWorkbook, 0);
  EXPECT_EQ(MakeSpecification(workbook), 1);
  const auto written = KeptWorkbookCells(m_reports);
  // The nine columns of the form in the workbook's columns (the wider ones merges of several).
  const char* const kWorkbookColumns[] = {"A", "B", "C", "D", "H", "L", "M", "N", "P"};
  static_assert(std::size(kWorkbookColumns) == std::size(kFormColumns));
  for (std::size_t c = 0; c < std::size(kFormColumns); ++c) {
    const std::string column = kWorkbookColumns[c];
    const std::string heading = KvToUtf8(kFormColumns[c].heading);
    for (const char* row : {"2", "32"}) {
      const std::string cell = column + row;
      EXPECT_EQ(heads.count(cell) ? heads.at(cell) : "", heading) << cell;
    }
    EXPECT_EQ(written.count(column + "2") ? written.at(column + "2") : "", heading) << column;
  }
  EXPECT_EQ(heads.count("J2"), 0u);
  EXPECT_EQ(written.count("J2"), 0u);
}

}  // namespace
