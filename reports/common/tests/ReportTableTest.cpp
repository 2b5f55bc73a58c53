// The report tables: the row step, a template's marked row (its cell blanked, its text height), a table
// picked in the drawing, a template without a marked row, the fit of a template into a region whichever way
// it is picked, a template without width, the side drawings and the string list of a settings record.
#include <gtest/gtest.h>

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "reports/common/RecordStringList.h"
#include "reports/common/SideDrawings.h"
#include "reports/common/tests/ReportFixture.h"

namespace {

// The rows appended take the height of the row above and each cell's style and text height; nothing is
// appended before the last row.
TEST(NextTableRow, AppendsOnlyFromTheLastRowCopyingItsFormats) {
  NcDbTable t;
  t.setSize(3, 2, 8, 20);
  t.setRowHeight(2, 6);
  t.setAlignment(2, 1, NcDb::kMiddleCenter);
  t.setTextHeight(2, 1, 3.5);
  t.setTextString(2, 1, L"12.5");
  int row = 1;
  NextTableRow(&t, row);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(t.numRows(), 3u);
  NextTableRow(&t, row);
  EXPECT_EQ(row, 3);
  ASSERT_EQ(t.numRows(), 4u);
  EXPECT_EQ(t.rowHeight(3), 6);
  EXPECT_EQ(t.alignment(3, 1), NcDb::kMiddleCenter);
  EXPECT_EQ(t.textHeight(3, 1), 3.5);
  EXPECT_EQ(t.textHeight(3, 0), 2.5);
  EXPECT_EQ(t.textString(3, 1), L"  ");
  EXPECT_EQ(t.textString(2, 1), L"12.5");
  NextTableRow(nullptr, row);
  EXPECT_EQ(row, 3);
}

class ReportTables : public ReportFixture {
 protected:
  // A dialog whose choice is the template or table named.
  static void Choose(CInsertReportDialog& dlg, const wchar_t* docName, int startRow = 4) {
    dlg.m_strDocName = docName;
    dlg.m_nStartRow = startRow;
    dlg.m_dBlockScale = 1.0;
  }
  NcDbObjectId table(std::uint32_t rows) {
    auto* t = new NcDbTable;
    t->setSize(rows, 3);
    return add(t);
  }
};

TEST_F(ReportTables, TheTableAndItsFirstRowByTheTemplateChosen) {
  // A template marked in its third row, its marked cell of its own height.
  auto* marked = new NcDbTable;
  marked->setSize(4, 2);
  marked->setTextString(2, 0, L"СД");
  marked->setTextHeight(2, 0, 3.5);
  writeTemplate("Маркер.dxf", marked);
  const NcDbObjectId installed = table(6);
  CInsertReportDialog dlg(IDD_TEST_REPORT);
  const struct {
    const wchar_t* docName;
    std::wstring answers;
    int row;
    double height;
  } cases[] = {
      {L"Маркер.dwg", L"0,0\n0", 2, 3.5},
      {L"Установленная таблица", L":pick " + handleOf(installed), 3, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docName);
    Choose(dlg, c.docName);
    user.Expect(c.answers);
    int row = -7;
    double height = -1;
    NcDbTable* t = GetReportTable(dlg, row, height);
    ASSERT_TRUE(t);
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(height, c.height);
    if (c.height > 0) {
      EXPECT_EQ(t->textString(2, 0), L"   ");
    }
    t->close();
  }
  EXPECT_EQ(dlg.m_bInstalledTable, 1);
}

TEST_F(ReportTables, NoTableAfterItsMessage) {
  auto* unmarked = new NcDbTable;
  unmarked->setSize(2, 3);
  writeTemplate("Без маркера.dxf", unmarked);
  const NcDbObjectId line = add(new NcDbLine({0, 0, 0}, {1, 0, 0}));
  const struct {
    const wchar_t* docName;
    std::wstring answers;
  } cases[] = {
      {L"Установленная таблица", L":esc\n:answer ok \"Ошибки при указании примитива\""},
      {L"Установленная таблица", L":pick " + handleOf(line) + L"\n:answer ok \"Указанный примитив не является таблицей\""},
      {L"Нет такого.dwg", L":answer ok \"Не найден шаблон таблицы Нет такого.dwg\""},
      {L"Без маркера.dwg", L"0,0\n0\n:answer ok \"В таблице нет строк данных\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docName);
    CInsertReportDialog dlg(IDD_TEST_REPORT);
    Choose(dlg, c.docName);
    user.Expect(c.answers);
    int row = -7;
    EXPECT_EQ(GetReportTable(dlg, row), nullptr);
    EXPECT_TRUE(user.Verify());
  }
}

// The table kept in the dialog: the marked cell blanked through the dialog, the cells written into it.
TEST_F(ReportTables, TheDialogKeepsItsTable) {
  CInsertReportDialog dlg(IDD_TEST_REPORT);
  Choose(dlg, L"Кабельный журнал.dwg");
  user.Expect(L"0,0\n0");
  int row = -1;
  ASSERT_TRUE(GetReportTableForDialog(dlg, row));
  EXPECT_EQ(row, 2);
  SetReportTableCell(dlg, row, 5, L"12");
  NextTableRow(dlg.m_pTable, row);
  EXPECT_EQ(dlg.m_pTable->textString(2, 0), L"   ");
  EXPECT_EQ(dlg.m_pTable->textString(2, 5), L"12");
  EXPECT_EQ(dlg.m_pTable->numRows(), 4u);
  dlg.m_pTable->close();
}

// The journal's template is 200 wide: a region of 400 picked either way doubles it about the point given.
TEST_F(ReportTables, ARegionPickedEitherWayFitsTheTemplateAlike) {
  for (const wchar_t* region : {L"0,0\n400,0", L"500,0\n100,0"}) {
    SCOPED_TRACE(region);
    user.Expect(std::wstring(L":answer ok \"Задайте координаты Х области, куда следует вписать шаблон документа\"\n") +
                region);
    int row = -1;
    const ads_point at = {10, 20, 0};
    NcDbTable* t = PlaceTemplateInRegion(L"Кабельный журнал.dwg", row, at);
    ASSERT_TRUE(t);
    EXPECT_TRUE(user.Verify());
    EXPECT_EQ(row, 2);
    double width = 0;
    for (std::uint32_t c = 0; c < t->numColumns(); ++c) width += t->columnWidth(c);
    EXPECT_NEAR(width, 400, 1e-9);
    EXPECT_NEAR(t->position().x, 10, 1e-9);
    EXPECT_NEAR(t->position().y, 20, 1e-9);
    t->close();
  }
}

// A template without width cannot be fitted: it is told and nothing of it stays.
TEST_F(ReportTables, ATemplateWithoutWidthIsRefused) {
  writeTemplate("Черта.dxf", new NcDbLine({0, 0, 0}, {0, 50, 0}));
  user.Expect(L"7,7\n:answer ok\n0,0\n100,0\n"
              L":answer ok \"Шаблон таблицы Черта.dwg не имеет ширины и не может быть вписан в область\"");
  int row = -1;
  EXPECT_EQ(InsertTableTemplate(L"Черта.dwg", row), nullptr);
  EXPECT_TRUE(user.Verify());
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
  for (NcDbObjectId id : ms->entityIds()) EXPECT_TRUE(id.isErased()) << handleOf(id);
}

TEST_F(ReportTables, AStopAtASideDrawingLeavesTheWorkingOneAlone) {
  NcDbDatabase side;
  const CString good = KvFromUtf8((templates() / "Сторонний.dxf").string());
  ASSERT_EQ(side.saveAs(good), Nc::eOk);
  CStringArray files;
  for (const CString& f : {CString(L"/нет/a.dxf"), good, CString(L"/нет/b.dxf")}) files.Add(f);
  std::vector<NcDbDatabase*> dbs;
  user.Expect(L":answer yes \"Файл /нет/a.dxf не найден по указанному пути. Продолжить?\"\n"
              L":answer no \"Файл /нет/b.dxf не найден по указанному пути. Продолжить?\"");
  EXPECT_FALSE(OpenSideDrawings(files, dbs));
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(dbs, std::vector<NcDbDatabase*>{db()});
  dbs.clear();
  user.Expect(L":answer yes\n:answer yes");
  EXPECT_TRUE(OpenSideDrawings(files, dbs));
  ASSERT_EQ(dbs.size(), 2u);
  EXPECT_EQ(dbs[0], db());
  CloseSideDrawings(dbs);
  EXPECT_TRUE(dbs.empty());
}

// The leading run of strings is replaced; what follows it stays.
TEST_F(ReportTables, TheStringListReplacesTheLeadingRunOnly) {
  auto text = [this](const wchar_t* name) {
    resbuf* chain = GetDicEntryChain(db()->namedObjectsDictionaryId(), name);
    std::wstring out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
      out += std::to_wstring(rb->restype) + L":" +
             (rb->restype == 300 ? std::wstring(rb->resval.rstring) : std::to_wstring(rb->resval.rint)) + L" ";
    ncutRelRb(chain);
    return out;
  };
  const struct {
    const wchar_t* name;
    resbuf* before;
    std::vector<CString> list;
    const wchar_t* after;
  } cases[] = {
      {L"KV_A", ncutBuildList(300, L"a", 300, L"b", 70, 5, 0), {L"x"}, L"300:x 70:5 "},
      {L"KV_B", ncutBuildList(70, 5, 0), {L"x", L"y"}, L"300:x 300:y 70:5 "},
      {L"KV_C", ncutBuildList(300, L"a", 70, 5, 300, L"z", 0), {}, L"70:5 300:z "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), c.name, c.before));
    ncutRelRb(c.before);
    CStringArray list;
    for (const CString& s : c.list) list.Add(s);
    WriteRecordStringList(c.name, list);
    EXPECT_EQ(text(c.name), c.after);
  }
  CStringArray read;
  read.Add(L"был");
  ReadRecordStringList(L"KV_B", read);
  ReadRecordStringList(L"KV_НЕТ", read);
  ASSERT_EQ(read.GetSize(), 3);
  EXPECT_EQ(read[2], L"y");
}

}  // namespace
