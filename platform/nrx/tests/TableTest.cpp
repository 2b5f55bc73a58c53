#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiLook.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

NcDbObjectId AddTable(NcDbDatabase& db, NcDbTable* table) {
  NcDbObjectId id;
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
  EXPECT_EQ(ms->appendNcDbEntity(id, table), Nc::eOk);
  table->close();
  return id;
}

// Clones the table, saves the drawing to the file, reads it back and checks every table it holds; the number
// of tables read.
int CheckClonedAndSaved(NcDbDatabase& db, NcDbObjectId id, const std::wstring& file,
                        const std::function<void(const NcDbTable&)>& check) {
  NcDbIdMapping map;
  NcDbObjectIdArray ids;
  ids.append(id);
  EXPECT_EQ(db.deepCloneObjects(ids, db.modelSpaceId(), map), Nc::eOk);
  NcDbObjectId copy;
  EXPECT_TRUE(map.lookup(id, copy));
  {
    NcDbObjectPointer<NcDbTable> c(copy, NcDb::kForRead);
    EXPECT_EQ(c.openStatus(), Nc::eOk);
    if (c.openStatus() == Nc::eOk) check(*c.object());
  }
  EXPECT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  EXPECT_EQ(back.readDxfFile(file.c_str()), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  int tables = 0;
  for (NcDbObjectId e : ms->entityIds()) {
    NcDbObjectPointer<NcDbTable> r(e, NcDb::kForRead);
    if (r.openStatus() != Nc::eOk) continue;
    ++tables;
    check(*r.object());
  }
  return tables;
}

TEST(Table, InsertedRowsMoveTheCellsBelowThemAndTheGridKeepsItsTexts) {
  NcDbTable t;
  t.setSize(2, 3, 8, 20);
  t.setTextString(0, 0, L"Имя");
  t.setTextString(1, 2, L"СД");
  EXPECT_EQ(t.insertRows(1, 6, 2), Nc::eOk);
  EXPECT_EQ(t.numRows(), 4u);
  EXPECT_EQ(t.textString(0, 0), L"Имя");
  EXPECT_EQ(t.textString(1, 2), L"");
  EXPECT_EQ(t.textString(3, 2), L"СД");
  EXPECT_EQ(t.rowHeight(2), 6);
  EXPECT_EQ(t.insertRows(9, 6), Nc::eInvalidInput);
  EXPECT_EQ(t.setTextString(4, 0, L"x"), Nc::eInvalidIndex);
  EXPECT_EQ(t.textString(7, 7), L"");
  t.setSize(1, 2);
  EXPECT_EQ(t.textString(0, 0), L"Имя");
  t.setPosition({10, 20, 0});
  t.transformBy(NcGeMatrix3d::scaling(2.0));
  EXPECT_EQ(t.position().x, 20);
  EXPECT_EQ(t.rowHeight(0), 16);
  EXPECT_EQ(t.textHeight(), 5);
}

// Rows inheriting from a row take its height and its cells' alignments, with empty texts; the alignments
// of the rows below move with them.
TEST(Table, RowsInheritHeightAndAlignments) {
  NcDbTable t;
  t.setSize(2, 2, 8, 20);
  t.setRowHeight(1, 12);
  t.setAlignment(1, 0, NcDb::kTopLeft);
  t.setAlignment(1, 1, NcDb::kBottomRight);
  t.setTextString(1, 0, L"1");
  EXPECT_EQ(t.insertRowsAndInherit(2, 1, 2), Nc::eOk);
  EXPECT_EQ(t.numRows(), 4u);
  for (std::uint32_t r : {2u, 3u}) {
    EXPECT_EQ(t.rowHeight(r), 12);
    EXPECT_EQ(t.alignment(r, 0), NcDb::kTopLeft);
    EXPECT_EQ(t.alignment(r, 1), NcDb::kBottomRight);
    EXPECT_EQ(t.textString(r, 0), L"");
  }
  EXPECT_EQ(t.insertRowsAndInherit(0, 9), Nc::eInvalidIndex);
  EXPECT_EQ(t.insertRows(0, 5), Nc::eOk);
  EXPECT_EQ(t.alignment(0, 0), NcDb::kMiddleLeft);
  EXPECT_EQ(t.alignment(2, 1), NcDb::kBottomRight);
  EXPECT_EQ(t.textString(2, 0), L"1");
  EXPECT_EQ(t.setAlignment(0, 0, static_cast<NcDb::CellAlignment>(0)), Nc::eInvalidInput);
}

// Saved as ACAD_TABLE, read back with its sizes, texts and alignments (a deep clone, the second table, keeps
// them too), passing ezdxf's audit.
TEST(Table, SavedAndReadBackWithItsCells) {
  nrxtest::TempDir tmp;
  NcDbDatabase db;
  auto* t = new NcDbTable;
  t->setSize(3, 2, 8, 25);
  t->setPosition({5, 50, 0});
  t->setTextString(0, 1, L"Iкз вх,кА");
  t->setTextString(2, 0, L"W1");
  t->setAlignment(2, 1, NcDb::kTopLeft);
  const NcDbObjectId id = AddTable(db, t);
  const int tables = CheckClonedAndSaved(db, id, tmp.file("table.dxf"), [](const NcDbTable& r) {
    EXPECT_EQ(r.numRows(), 3u);
    EXPECT_EQ(r.columnWidth(1), 25);
    EXPECT_EQ(r.textString(2, 0), L"W1");
    EXPECT_EQ(r.textString(0, 1), L"Iкз вх,кА");
    EXPECT_EQ(r.position().y, 50);
    EXPECT_EQ(r.alignment(2, 1), NcDb::kTopLeft);
    EXPECT_EQ(r.alignment(2, 0), NcDb::kMiddleLeft);
  });
  EXPECT_EQ(tables, 2);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "table.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
}

// The report tables' operations: a row appended like the one above it, columns deleted with their cells,
// and the alignments and text styles kept through a clone and a DXF save that ezdxf accepts.
TEST(Table, RowsLikeTheLastColumnsDeletedAndCellFormatsSaved) {
  nrxtest::TempDir tmp;
  NcDbDatabase db;
  NcDbObjectId style;
  {
    NcDbObjectPointer<NcDbTextStyleTable> styles(db.textStyleTableId(), NcDb::kForWrite);
    auto* record = new NcDbTextStyleTableRecord;
    record->setName(L"Отчёт");
    ASSERT_EQ(styles->add(style, record), Nc::eOk);
    record->close();
  }
  auto* t = new NcDbTable;
  t->setSize(3, 4, 8, 20);
  t->setRowHeight(2, 6);
  for (std::uint32_t c = 0; c < 4; ++c) t->setTextString(2, c, std::to_wstring(c).c_str());
  t->setAlignment(2, 1, NcDb::kMiddleCenter);
  EXPECT_EQ(t->setAlignment(2, 4, NcDb::kMiddleLeft), Nc::eInvalidIndex);
  // A cell of its own text height keeps it; the others take the table's.
  ASSERT_EQ(t->setTextHeight(2, 3, 4.5), Nc::eOk);
  EXPECT_EQ(t->setTextHeight(2, 4, 4.5), Nc::eInvalidIndex);
  EXPECT_EQ(t->setTextHeight(2, 3, 0), Nc::eInvalidInput);
  EXPECT_EQ(t->textHeight(2, 3), 4.5);
  EXPECT_EQ(t->textHeight(2, 2), 2.5);
  ASSERT_EQ(t->setTextStyle(style), Nc::eOk);
  EXPECT_EQ(t->setTextStyle(NcDbObjectId()), Nc::eNullObjectId);
  ASSERT_EQ(t->insertRowsAndInherit(3, 2), Nc::eOk);
  EXPECT_EQ(t->numRows(), 4u);
  EXPECT_EQ(t->rowHeight(3), 6);
  EXPECT_EQ(t->alignment(3, 1), NcDb::kMiddleCenter);
  EXPECT_EQ(t->alignment(3, 0), NcDb::kMiddleLeft);
  EXPECT_EQ(t->textStyleName(3, 2), L"Отчёт");
  EXPECT_EQ(t->textString(3, 1), L"");
  EXPECT_EQ(t->textHeight(3, 3), 4.5);
  ASSERT_EQ(t->deleteColumns(1, 2), Nc::eOk);
  EXPECT_EQ(t->deleteColumns(1, 2), Nc::eInvalidIndex);
  ASSERT_EQ(t->numColumns(), 2u);
  EXPECT_EQ(t->textString(2, 0), L"0");
  EXPECT_EQ(t->textString(2, 1), L"3");
  t->setAlignment(2, 1, NcDb::kMiddleCenter);
  t->deleteContent(2, 0);
  const NcDbObjectId id = AddTable(db, t);
  const int tables = CheckClonedAndSaved(db, id, tmp.file("formats.dxf"), [](const NcDbTable& r) {
    ASSERT_EQ(r.numColumns(), 2u);
    EXPECT_EQ(r.textHeight(2, 1), 4.5);
    EXPECT_EQ(r.textHeight(3, 1), 4.5);
    EXPECT_EQ(r.textHeight(2, 0), 2.5);
    EXPECT_EQ(r.textHeight(), 2.5);
    EXPECT_EQ(r.textString(2, 0), L"");
    EXPECT_EQ(r.textString(2, 1), L"3");
    EXPECT_EQ(r.alignment(2, 1), NcDb::kMiddleCenter);
    EXPECT_EQ(r.alignment(2, 0), NcDb::kMiddleLeft);
    EXPECT_EQ(r.textStyleName(0, 0), L"Отчёт");
  });
  EXPECT_EQ(tables, 2);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "formats.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
}

// What a reworked table holds beyond its texts: the rows' cell styles (by their place until set), a
// formula read instead of the text when asked for the expression, the contents, data and unit types, formats
// (the table's for a cell without its own), content colours and a style set by id; all through a clone and
// a DXF save that ezdxf accepts, also for rows added later.
TEST(Table, CellStylesFormulasTypesFormatsAndColoursKept) {
  nrxtest::TempDir tmp;
  NcDbDatabase db;
  NcDbObjectId style;
  {
    NcDbObjectPointer<NcDbTextStyleTable> styles(db.textStyleTableId(), NcDb::kForWrite);
    auto* record = new NcDbTextStyleTableRecord;
    record->setName(L"Узкий");
    ASSERT_EQ(styles->add(style, record), Nc::eOk);
    record->close();
  }
  auto* t = new NcDbTable;
  t->setSize(4, 3, 8, 20);
  EXPECT_EQ(t->cellStyle(0, -1), L"_TITLE");
  EXPECT_EQ(t->cellStyle(1, -1), L"_HEADER");
  EXPECT_EQ(t->cellStyle(3, 2), L"_DATA");
  EXPECT_EQ(t->cellStyle(4, -1), L"");
  ASSERT_EQ(t->setCellStyle(2, -1, L"_HEADER"), Nc::eOk);
  ASSERT_EQ(t->setCellStyle(3, 1, L"_TITLE"), Nc::eOk);
  EXPECT_EQ(t->setCellStyle(3, 3, L"_TITLE"), Nc::eInvalidIndex);
  t->setTextString(3, 0, L"{\\FArial;12}");
  ASSERT_EQ(t->setFormula(3, 2, L"=Sum(A3:A4)"), Nc::eOk);
  EXPECT_EQ(t->numContents(3, 2), 1u);
  EXPECT_EQ(t->numContents(3, 1), 0u);
  ASSERT_EQ(t->setDataType(3, 0, NcValue::kDouble, NcValue::kDistance), Nc::eOk);
  ASSERT_EQ(t->setFormat(L"%lu2%pr2"), Nc::eOk);
  ASSERT_EQ(t->setFormat(3, 0, L"%pr3"), Nc::eOk);
  NcCmColor red;
  red.setColorIndex(1);
  ASSERT_EQ(t->setContentColor(3, 0, red), Nc::eOk);
  red.setColorIndex(300);
  EXPECT_EQ(t->setContentColor(3, 0, red), Nc::eInvalidInput);
  ASSERT_EQ(t->setTextStyle(3, 1, style), Nc::eOk);
  EXPECT_EQ(t->setTextStyle(3, 1, NcDbObjectId()), Nc::eNullObjectId);
  ASSERT_EQ(t->insertRowsAndInherit(4, 2), Nc::eOk);
  const NcDbObjectId id = AddTable(db, t);
  const int tables = CheckClonedAndSaved(db, id, tmp.file("values.dxf"), [&](const NcDbTable& r) {
    ASSERT_EQ(r.numRows(), 5u);
    EXPECT_EQ(r.cellStyle(2, -1), L"_HEADER");
    EXPECT_EQ(r.cellStyle(2, 0), L"_HEADER");
    EXPECT_EQ(r.cellStyle(4, -1), L"_HEADER");  // inherited from row 2
    EXPECT_EQ(r.cellStyle(3, 1), L"_TITLE");
    EXPECT_EQ(r.cellStyle(3, 0), L"_DATA");
    EXPECT_TRUE(r.hasFormula(3, 2));
    EXPECT_FALSE(r.hasFormula(3, 0));
    EXPECT_EQ(r.textString(3, 2, NcDb::kForExpression), L"=Sum(A3:A4)");
    EXPECT_EQ(r.textString(3, 0, NcDb::kForExpression), L"{\\FArial;12}");
    EXPECT_EQ(r.textString(3, 0, NcDb::kIgnoreMtextFormat), L"12");
    NcValue::DataType type;
    NcValue::UnitType unit;
    r.dataType(3, 0, type, unit);
    EXPECT_EQ(type, NcValue::kDouble);
    EXPECT_EQ(unit, NcValue::kDistance);
    r.dataType(3, 1, type, unit);
    EXPECT_EQ(type, NcValue::kString);
    EXPECT_EQ(r.format(3, 0), L"%pr3");
    EXPECT_EQ(r.format(3, 1), L"%lu2%pr2");
    EXPECT_EQ(r.contentColor(3, 0).colorIndex(), 1);
    EXPECT_EQ(r.contentColor(3, 1).colorIndex(), 0);
    EXPECT_EQ(r.textStyleName(3, 1), L"Узкий");
  });
  EXPECT_EQ(tables, 2);
  {
    NcDbObjectPointer<NcDbTable> r(id, NcDb::kForRead);
    EXPECT_EQ(r->textStyle(3, 1), style);
    EXPECT_TRUE(r->textStyle(3, 0).isNull());
  }
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  std::string audit = nrxtest::ezdxfAudit(tmp.path() / "values.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
}

// Drawn with each cell's text where its alignment puts it: left from the cell's left edge, centred about
// the cell's middle, at the top or in the middle of the row.
TEST(Table, CellTextsAreDrawnByTheirAlignment) {
  NcDbTable t;
  t.setSize(1, 2, 10, 40);
  t.setTextString(0, 0, L"A");
  t.setTextString(0, 1, L"B");
  t.setAlignment(0, 0, NcDb::kTopLeft);
  t.setAlignment(0, 1, NcDb::kMiddleCenter);
  NcGiWorldDraw wd;
  t.worldDraw(&wd);
  std::vector<NcGiPrimitive> texts;
  for (const NcGiPrimitive& p : wd.primitives())
    if (p.kind == NcGiPrimitive::kText) texts.push_back(p);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_LT(texts[0].points[0].x, 5);
  EXPECT_GT(texts[0].points[0].y, -5);  // top left: near the top edge
  NcGiTextStyle style;
  style.setTextSize(t.textHeight());
  EXPECT_NEAR(texts[1].points[0].x, 40 + (40 - style.extents(L"B").x) / 2, 1e-9);
  EXPECT_NEAR(texts[1].points[0].y, -(10 + t.textHeight()) / 2, 1e-9);
}

// Another writer puts a cell's alignment after its text: it still belongs to that cell.
TEST(Table, AlignmentAfterTheCellTextBelongsToThatCell) {
  nrxtest::TempDir tmp;
  {
    NcDbDatabase db;
    auto* t = new NcDbTable;
    t->setSize(1, 3);
    t->setAlignment(0, 1, NcDb::kBottomRight);
    t->setTextString(0, 1, L"B");
    AddTable(db, t);
    ASSERT_EQ(db.saveAs(tmp.file("ours.dxf").c_str()), Nc::eOk);
  }
  const std::string ours = nrxtest::readText(tmp.path() / "ours.dxf");
  const std::string theirs =
      std::regex_replace(ours, std::regex(R"(( *170\r?\n *[0-9]+\r?\n)( *140\r?\n[^\n]*\n *1\r?\n[^\n]*\n))"), "$2$1");
  ASSERT_NE(theirs, ours);
  std::ofstream(tmp.path() / "theirs.dxf", std::ios::binary) << theirs;
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("theirs.dxf").c_str()), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  NcDbObjectPointer<NcDbTable> r(ms->entityIds().front(), NcDb::kForRead);
  ASSERT_EQ(r.openStatus(), Nc::eOk);
  EXPECT_EQ(r->alignment(0, 0), NcDb::kMiddleLeft);
  EXPECT_EQ(r->alignment(0, 1), NcDb::kBottomRight);
  EXPECT_EQ(r->alignment(0, 2), NcDb::kMiddleLeft);
  EXPECT_EQ(r->textString(0, 1), L"B");
}

}  // namespace

// A cell's long text wraps at word breaks within its cell and its row grows to hold the lines, so that every
// text drawn stays inside its cell's rectangle, whatever the cell's alignment; the extents are the grid's.
TEST(Table, CellTextsWrapWithinTheirCellsAndRowsGrowToHoldThem) {
  NcDbTable t;
  t.setSize(2, 3, 8, 30);
  t.setTextHeight(2.5);
  t.setColumnWidth(0, 60);
  t.setTextString(0, 0, L"L=100м Zпрямое=(R=0.500000, Хе=0.080000) мОм/м");
  t.setTextString(0, 1, L"0.05");
  t.setTextString(0, 2, L"0.008");
  t.setTextString(1, 0, L"Длинное наименование нагрузки щита освещения");
  t.setTextString(1, 1, L"Очень_длинное_слово_без_пробелов");
  t.setAlignment(1, 0, NcDb::kMiddleCenter);
  t.setAlignment(1, 1, NcDb::kBottomRight);
  const std::vector<double> rows = t.drawnRowHeights();
  EXPECT_GT(rows[0], 8) << "the row grew for its wrapped description";
  EXPECT_GT(t.cellLines(0, 0).size(), 1u);
  EXPECT_EQ(t.cellLines(0, 1).size(), 1u);
  EXPECT_GT(t.cellLines(1, 1).size(), 1u) << "a word longer than its cell is broken";
  EXPECT_EQ(nrxtest::TextsOutsideCells(t), std::vector<std::string>{});
  double top = 0;
  for (double h : rows) top += h;
  NcDbExtents ext;
  ASSERT_EQ(t.getGeomExtents(ext), Nc::eOk);
  EXPECT_NEAR(ext.maxPoint().y - ext.minPoint().y, top, 1e-9);
}
