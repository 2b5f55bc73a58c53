// The short-circuit report in a drawing table: the report dialog listing the class's templates, a template
// inserted and exploded or an installed table picked, each layout's kept columns, the title, the header row,
// the path rows (the N and PE items adding only the links off the phase path), the arc row, the message for
// a table too narrow; the saved drawing audited and read back with ezdxf.
#include "calculations/shortcircuit/ShortReportTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calculations/shortcircuit/tests/ShortResultsFixture.h"
#include "catalogue/KVRecordset.h"
#include "reports/common/ReportTable.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/ReportTemplateInsert.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

constexpr const wchar_t* kTemplate = L"Отчёт по расчёту токов КЗ.dwg";
constexpr const wchar_t* kInstalled = L"Установленная таблица КЗ";

class ShortReport : public ShortResultsFixture {
 protected:
  void SetUp() override {
    ShortResultsFixture::SetUp();
    char tmpl[] = "/tmp/kv-short-report-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    std::filesystem::copy(std::filesystem::path(kvtest::BinaryDir()) / "image", m_dir / "Kv",
                          std::filesystem::copy_options::recursive);
    const CString install = KvFromUtf8((m_dir / "Kv").string());
    m_savedDocTempl = g_strDocTemplPath;
    g_strDocTemplPath = install + L"\\DocTempl";
    CString connect;
    connect.Format(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%s\\Base\\KolvardBase.mdb",
                   install.GetString());
    g_db.OpenEx(connect, 8);
    m_module = KvCreateResourceModule(L"short-report-test");
    AddShortReportResources(m_module);
    AfxSetResourceHandle(m_module);
    ReportTableServices services;
    services.InsertTemplate = InsertReportTemplate;
    SetReportTableServices(services);
    ncedRegisterHostCommands();
  }
  void TearDown() override {
    ResetReportTableServices();
    AfxSetResourceHandle(nullptr);
    g_db.Close();
    g_strDocTemplPath = m_savedDocTempl;
    std::filesystem::remove_all(m_dir);
    ShortResultsFixture::TearDown();
  }

  // The report dialog with the template chosen (row 0 the template drawing, row 1 the installed table).
  void Choose(CResShortConditionDialog& dlg, int templateRow, int startRow = 3) {
    dlg.m_strDocClass = L"Отчёт по расчёту токов КЗ";
    dlg.m_nStartRow = startRow;
    user.Expect(L":dialog \"Формирование спецификации\"\nexpect 1785 0 0 \"" + std::wstring(kTemplate) +
                L"\"\nexpect 1785 1 0 \"" + kInstalled + L"\"\nrows 1785 " + std::to_wstring(templateRow) +
                L"\nclick 1\n:end");
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(user.Verify());
  }
  // The report into a template table placed at the origin; the table's id.
  NcDbObjectId ReportFromTemplate(int item, bool heating) {
    CResShortConditionDialog dlg;
    Choose(dlg, 0);
    user.Expect(L"0,0\n0");
    int first = -1;
    NcDbTable* table = GetReportTable(dlg, first);
    EXPECT_TRUE(user.Verify());
    if (!table) {
      ADD_FAILURE() << "no table: " << UserToUtf8(std::wstring(user.PrintedSinceCheck()));
      return NcDbObjectId();
    }
    EXPECT_EQ(first, 2);
    FillShortReportTable(table, dlg, elems, chainOf(), item, heating, first);
    const NcDbObjectId id = table->objectId();
    table->close();
    return id;
  }
  // A table placed in the drawing with the columns and a text in every cell; its handle for a pick.
  NcDbObjectId InstalledTable(std::uint32_t columns, std::uint32_t rows = 7) {
    auto* t = new NcDbTable;
    t->setSize(rows, columns, 8, 20);
    t->setPosition({500, 0, 0});
    for (std::uint32_t r = 0; r < rows; ++r)
      for (std::uint32_t c = 0; c < columns; ++c) t->setTextString(r, c, L"старое");
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(id, t), Nc::eOk);
    }
    t->close();
    return id;
  }
  static std::wstring Handle(NcDbObjectId id) {
    wchar_t text[32];
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
  }
  void ReportIntoInstalled(NcDbObjectId id, int item, bool heating) {
    CResShortConditionDialog dlg;
    Choose(dlg, 1);
    user.Expect(L":pick " + Handle(id));
    int first = -1;
    NcDbTable* table = GetReportTable(dlg, first);
    ASSERT_TRUE(user.Verify());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(first, 2);
    FillShortReportTable(table, dlg, elems, chainOf(), item, heating, first);
    table->close();
  }
  struct Cells {
    std::vector<std::vector<std::wstring>> rows;
    std::uint32_t columns = 0;
    const std::wstring& at(std::size_t r, std::size_t c) const {
      static const std::wstring none = L"<нет>";
      return r < rows.size() && c < rows[r].size() ? rows[r][c] : none;
    }
  };
  static Cells Read(NcDbObjectId id) {
    Cells cells;
    NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
    EXPECT_EQ(t.openStatus(), Nc::eOk);
    if (t.openStatus() != Nc::eOk) return cells;
    cells.columns = t->numColumns();
    for (std::uint32_t r = 0; r < t->numRows(); ++r) {
      cells.rows.emplace_back();
      for (std::uint32_t c = 0; c < t->numColumns(); ++c) cells.rows.back().push_back(t->textString(r, c));
    }
    return cells;
  }
  static std::wstring mOhm(double ohms, int decimals) { return FormatDouble(ohms * 1000, decimals).GetString(); }
  // Rows appended by the row step read two blanks.
  static bool blank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }
  std::vector<std::wstring> pathOf(const Cells& cells) const {
    std::vector<std::wstring> out;
    for (std::size_t r = 5; r < cells.rows.size() && !blank(cells.rows[r][0]); ++r) out.push_back(cells.rows[r][0]);
    return out;
  }

  std::filesystem::path m_dir;
  CString m_savedDocTempl;
  HINSTANCE m_module = nullptr;
};

// The report dialog lists the class's two templates; a choice of the installed one needs a start row.
TEST_F(ShortReport, DialogListsTheTemplatesOfTheClassAndChecksTheStartRow) {
  CResShortConditionDialog dlg;
  Choose(dlg, 0, 3);
  EXPECT_EQ(dlg.m_strDocName, kTemplate);
  EXPECT_EQ(dlg.m_nDocKind, 1);
  EXPECT_FALSE(dlg.IsInstalledTable());

  CResShortConditionDialog installed;
  installed.m_strDocClass = L"Отчёт по расчёту токов КЗ";
  user.Expect(
      L":dialog \"Формирование спецификации\"\nset 690 \"\"\nclick 1\n:answer ok \"Не задан масштаб шаблона\"\n"
      L":answer ok \"Не выбран шаблон документа\"\nset 690 \"2\"\nrows 1785 1\nset 1799 \"0\"\nclick 1\n:answer ok \"В качестве шаблона выбрана установленная таблица. "
      L"Однако начальный номер строки для вывода данных равен 0\"\nset 1799 \"4\"\nclick 1\n:end");
  ASSERT_EQ(installed.DoModal(), IDOK);
  EXPECT_TRUE(user.Verify());
  EXPECT_TRUE(installed.IsInstalledTable());
  EXPECT_EQ(installed.m_nStartRow, 4);
  EXPECT_EQ(installed.m_dBlockScale, 2.0);
}

// A catalogue without the table: the dialog says so with the database's text and runs with an empty list.
TEST_F(ShortReport, DialogWithoutTheDocumentClassesTellsTheDatabaseError) {
  g_db.ExecuteSQL(L"DROP TABLE \"Классы документов\"");
  CResShortConditionDialog dlg;
  dlg.m_strDocClass = L"Отчёт по расчёту токов КЗ";
  user.Expect(L":answer ok \" :[SQLite]нет таблицы Классы документов\"\n:dialog \"Формирование спецификации\"\nclick 1\n:answer ok \"Не выбран шаблон документа\"\n"
              L"click 2\n:end");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(user.Verify());
}

// Each way GetReportTable finds no table: the pick cancelled, an entity that is no table, a template file
// missing, a template whose table has no marked row.
TEST_F(ShortReport, NoTableAfterItsMessage) {
  {
    auto* t = new NcDbTable;
    t->setSize(2, 3);
    NcDbDatabase plain;
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(plain.modelSpaceId(), NcDb::kForWrite);
      ASSERT_EQ(ms->appendNcDbEntity(id, t), Nc::eOk);
    }
    t->close();
    const std::filesystem::path file = m_dir / "Kv" / "DocTempl" / "Без маркера.dxf";
    ASSERT_EQ(plain.saveAs(KvFromUtf8(file.string())), Nc::eOk);
  }
  const struct {
    const wchar_t* docName;
    std::wstring answers;
  } cases[] = {
      {kInstalled, L":esc\n:answer ok \"Ошибки при указании примитива\""},
      {kInstalled, L":pick " + Handle(w.id) + L"\n:answer ok \"Указанный примитив не является таблицей\""},
      {L"Нет такого.dwg", L":answer ok \"Не найден шаблон таблицы Нет такого.dwg\""},
      {L"Без маркера.dwg", L"0,0\n0\n:answer ok \"В таблице нет строк данных\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.docName);
    CResShortConditionDialog dlg;
    dlg.m_strDocName = c.docName;
    user.Expect(c.answers);
    int first = -7;
    EXPECT_EQ(GetReportTable(dlg, first), nullptr);
    EXPECT_TRUE(user.Verify());
  }
}

// Per layout: the template's columns kept, the title with its current, the header row's values in the
// positions of their template columns, and one row per link of the phase path.
TEST_F(ShortReport, EachLayoutKeepsItsColumnsAndPlacesTheHeaderAndPath) {
  const ShortSourceChainRec* c = chainOf();
  const double kSqrt3 = std::sqrt(3.0);
  const struct {
    int item;
    bool heating;
    std::uint32_t columns;
    int x1At;             // where the template's column 11 lands
    std::wstring emf, r;  // header row, columns 2 and 3
  } cases[] = {
      {0, false, 5, 4, L"400", mOhm(c->Z1[0][1], 2)},
      {7, true, 7, 6, L"400", mOhm(c->RHeatPhase[3], 2)},
      {14, false, 8, 6, FormatDouble(400 / kSqrt3, 2).GetString(), mOhm(c->Z1[2][1], 2)},
      {19, true, 13, 11, FormatDouble(400 / kSqrt3, 2).GetString(), mOhm(c->RHeatSingle[4], 2)},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.item);
    const Cells cells = Read(ReportFromTemplate(t.item, t.heating));
    ASSERT_EQ(cells.columns, t.columns);
    const int pos = t.item % 3;
    const int rms[3] = {kBlockInRmsMetal, kBlockOutRmsMetal, kBlockPointRmsMetal};
    const std::wstring current = FormatDouble(c->Currents[rms[pos]].I[t.item / 6], 0).GetString();
    EXPECT_NE(cells.at(0, 0).find(L"элемента \"W1\""), std::wstring::npos) << cells.at(0, 0);
    EXPECT_TRUE(cells.at(0, 0).ends_with(L"=" + current + L"А")) << cells.at(0, 0);
    EXPECT_EQ(cells.at(1, 0), L"Обозначение");  // the template's headings stay
    EXPECT_EQ(cells.at(2, 0), L"   ");
    EXPECT_EQ(cells.at(2, 1), L"ИП1");
    EXPECT_EQ(cells.at(2, 2), t.emf);
    EXPECT_EQ(cells.at(2, 3), t.r);
    EXPECT_EQ(cells.at(2, t.x1At), mOhm(c->Z1[pos][2], 2));
    EXPECT_EQ(pathOf(cells), designations(c->PhaseLinks));
  }
  // Item 0 starts with "Ток 3-фазного", item 3 keeps its stored "3-фазном".
  EXPECT_TRUE(Read(ReportFromTemplate(3, false)).at(0, 0).starts_with(L"Ток 3-фазном дугового КЗ на входе"));
}

// The cable's row: its line data, its impedances in milliohms, and with heating its end temperature and
// heated resistance of the item's block and fault kind; the N columns of a single-phase heated item.
TEST_F(ShortReport, PathRowOfTheCableWithLineDataAndHeating) {
  ModStringInExtDic(w.id, L"KVE_WHAT", 303, L"ВВГ 5х35");
  ShortChainLinkRec* cable = chainOf()->PhaseLinks;
  ASSERT_STREQ(cable->Designation, L"W1");
  cable->RHeat[3][4] = 0.0021;  // N conductor, output arc
  cable->RHeat[3][6] = 0.0031;  // N loop
  Cells phase = Read(ReportFromTemplate(1, true));  // output, metallic: block 2
  EXPECT_EQ(phase.at(5, 1), L"Кабель силовой");
  EXPECT_EQ(phase.at(5, 2), L"ВВГ 5х35 L=100м Zпрямое=(R=0.500000, Хе=0.080000) мОм/м");
  EXPECT_EQ(phase.at(5, 3), L"50");
  EXPECT_EQ(phase.at(5, 4), L"40");   // 20 + 10 × block 2
  EXPECT_EQ(phase.at(5, 5), L"1.2");  // 1 + 0.1 × block 2 mΩ
  EXPECT_EQ(phase.at(5, 6), L"8");
  // The cable's bolted joints: a link of no element of its own, with no line data.
  int r = 5;
  for (const ShortChainLinkRec* l = cable; l; l = l->next, ++r) {
    if (std::wstring(l->Type) != L"Болтовые соединения кабелей") continue;
    EXPECT_EQ(phase.at(r, 0), L"--");
    EXPECT_EQ(phase.at(r, 2), L"");
    EXPECT_EQ(phase.at(r, 3), mOhm(l->R[0], 3));
    break;
  }
  EXPECT_LT(r, 5 + static_cast<int>(designations(cable).size())) << "no bolted joints on the path";

  Cells single = Read(ReportFromTemplate(16, true));  // through N, output, arc: block 3
  EXPECT_EQ(single.at(5, 2), L"ВВГ 5х35 L=100м Zпетли \"Ф-0\"=(R=1.000000, Х=0.160000) мОм/м");
  EXPECT_EQ(single.at(5, 4), L"52");
  EXPECT_EQ(single.at(5, 5), L"1.32");
  EXPECT_EQ(single.at(5, 6), mOhm(cable->R[1], 3));
  EXPECT_EQ(single.at(5, 7), L"52");
  EXPECT_EQ(single.at(5, 8), L"2.1");
  EXPECT_EQ(single.at(5, 9), mOhm(cable->R[3], 3));
  EXPECT_EQ(single.at(5, 10), L"3.1");
  EXPECT_EQ(single.at(5, 12), mOhm(cable->X[3], 3));

  // The long description of the cable wraps within its cell: drawn, no text runs over its neighbours.
  for (int layout : {1, 16}) {
    NcDbObjectPointer<NcDbTable> drawn(ReportFromTemplate(layout, true), NcDb::kForRead);
    ASSERT_EQ(drawn.openStatus(), Nc::eOk);
    EXPECT_EQ(nrxtest::TextsOutsideCells(*drawn.object()), std::vector<std::string>{}) << layout;
  }
}

// The N items add the links of the neutral path that are not on the phase path, the PE items those of the
// protective path; every arc item ends with the arc's resistance.
TEST_F(ShortReport, ReturnPathsAddOnlyTheirOwnLinksAndArcItemsEndWithTheArc) {
  ShortChainLinkRec* extra = NewShortChainLink();
  ads_name_set(m.name, extra->Elem);
  SetRecText(extra->Designation, L"N1");
  ShortChainLinkRec** tail = &chainOf()->NeutralLinks;
  while (*tail) tail = &(*tail)->next;
  *tail = extra;
  real(w, L"KVE_CONDITION", 54, 15.5);
  std::vector<std::wstring> phase = designations(chainOf()->PhaseLinks), withN = phase;
  withN.push_back(L"N1");
  EXPECT_EQ(pathOf(Read(ReportFromTemplate(12, false))), withN);
  EXPECT_EQ(pathOf(Read(ReportFromTemplate(18, false))), phase);
  for (int item : {3, 4, 5, 9, 10, 11, 15, 16, 17, 21, 22, 23}) {
    SCOPED_TRACE(item);
    const Cells cells = Read(ReportFromTemplate(item, false));
    const std::size_t arcRow = 5 + (item >= 12 && item < 18 ? withN : phase).size();
    EXPECT_EQ(cells.at(arcRow, 1), L"Сопротивление дуги");
    EXPECT_EQ(cells.at(arcRow, 3), L"15.5");
  }
  const Cells metallic = Read(ReportFromTemplate(2, false));
  EXPECT_TRUE(blank(metallic.at(5 + phase.size(), 1)));
}

// An installed table keeps its columns: with exactly the layout's it is filled in their positions, old texts
// cleared in row 2 and from row 5; one too narrow gets the message and nothing else.
TEST_F(ShortReport, InstalledTablesKeepTheirColumns) {
  const NcDbObjectId exact = InstalledTable(5);
  ReportIntoInstalled(exact, 1, false);
  Cells cells = Read(exact);
  ASSERT_EQ(cells.columns, 5u);
  EXPECT_EQ(cells.at(1, 0), L"старое");
  EXPECT_EQ(cells.at(3, 4), L"старое");
  EXPECT_EQ(cells.at(2, 1), L"ИП1");
  EXPECT_EQ(cells.at(2, 0), L"");
  EXPECT_EQ(cells.at(2, 4), mOhm(chainOf()->Z1[1][2], 2));
  EXPECT_EQ(pathOf(cells), designations(chainOf()->PhaseLinks));
  const std::size_t after = 5 + designations(chainOf()->PhaseLinks).size();
  for (std::size_t r = after; r < cells.rows.size(); ++r)
    for (const std::wstring& text : cells.rows[r]) EXPECT_TRUE(blank(text)) << r;

  const NcDbObjectId wide = InstalledTable(13);
  ReportIntoInstalled(wide, 0, false);
  cells = Read(wide);
  ASSERT_EQ(cells.columns, 13u);
  EXPECT_EQ(cells.at(2, 4), mOhm(chainOf()->Z1[0][2], 2));
  EXPECT_EQ(cells.at(2, 11), L"старое");

  const NcDbObjectId narrow = InstalledTable(4);
  CResShortConditionDialog dlg;
  Choose(dlg, 1);
  user.Expect(L":pick " + Handle(narrow));
  int first = -1;
  NcDbTable* table = GetReportTable(dlg, first);
  ASSERT_NE(table, nullptr);
  user.Expect(L":answer ok \"Шаблон не подходит для вывода данных. Требуется минимум 5 столбцов\"");
  FillShortReportTable(table, dlg, elems, chainOf(), 0, false, first);
  table->close();
  EXPECT_TRUE(user.Verify());
  cells = Read(narrow);
  for (const auto& row : cells.rows)
    for (const std::wstring& text : row) EXPECT_EQ(text, L"старое");
}

// An arc item of each layout into an installed table of exactly the layout's columns: the title, the header
// row in the layout's positions, the path and the arc row.
TEST_F(ShortReport, ArcItemOfEachLayoutIntoAnInstalledTable) {
  real(w, L"KVE_CONDITION", 54, 15.5);
  const std::vector<std::wstring> phase = designations(chainOf()->PhaseLinks);
  const struct {
    int item;
    bool heating;
    std::uint32_t columns;
    int x1At;
  } cases[] = {{4, false, 5, 4}, {9, true, 7, 6}, {15, false, 8, 6}, {23, true, 12, 11}};
  for (const auto& t : cases) {
    SCOPED_TRACE(t.item);
    const NcDbObjectId id = InstalledTable(t.columns);
    ReportIntoInstalled(id, t.item, t.heating);
    const Cells cells = Read(id);
    ASSERT_EQ(cells.columns, t.columns);
    EXPECT_NE(cells.at(0, 0).find(L"дугового КЗ"), std::wstring::npos) << cells.at(0, 0);
    EXPECT_EQ(cells.at(2, 1), L"ИП1");
    EXPECT_EQ(cells.at(2, t.x1At), mOhm(chainOf()->Z1[t.item % 3][2], 2));
    EXPECT_EQ(pathOf(cells), phase);
    EXPECT_EQ(cells.at(5 + phase.size(), 1), L"Сопротивление дуги");
    EXPECT_EQ(cells.at(5 + phase.size(), 3), L"15.5");
  }
}

// A twelve-column template takes the single-phase heated layout without its loop reactance.
TEST_F(ShortReport, TwelveColumnTemplateTakesTheSinglePhaseHeatedLayout) {
  auto* t = new NcDbTable;
  t->setSize(6, 12, 8, 20);
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(id, t), Nc::eOk);
  }
  CResShortConditionDialog dlg;
  dlg.m_strDocName = kTemplate;
  FillShortReportTable(t, dlg, elems, chainOf(), 12, true, 2);
  t->close();
  const Cells cells = Read(id);
  EXPECT_EQ(cells.columns, 12u);
  EXPECT_EQ(cells.at(2, 11), mOhm(chainOf()->Z1[0][2], 2));
  EXPECT_EQ(pathOf(cells), designations(chainOf()->PhaseLinks));
}

// The cell texts of every table of a drawing as ezdxf reads them: one line per table, its cells joined by
// tabs, row by row.
std::string EzdxfTableTexts(const std::filesystem::path& dir, const std::filesystem::path& drawing) {
  const std::filesystem::path script = dir / "cells.py";
  {
    std::ofstream out(script);
    out << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "for e in doc.modelspace().query('ACAD_TABLE'):\n"
           "    cells = []\n"
           "    for tag in e.xtags.get_subclass('AcDbTable'):\n"
           "        if tag.code == 171: cells.append('')\n"
           "        elif tag.code == 1: cells[-1] = tag.value\n"
           "    sys.stdout.buffer.write(('\\t'.join(cells) + '\\n').encode('utf-8'))\n";
  }
  return nrxtest::runCommand("/usr/bin/python3 '" + script.string() + "' '" + drawing.string() + "' 2>&1");
}

// A template report and an installed one saved: the drawing passes ezdxf's audit and ezdxf reads the cell
// texts the tables hold.
TEST_F(ShortReport, SavedReportsPassTheAuditAndReadBackWithEzdxf) {
  real(w, L"KVE_CONDITION", 54, 15.5);
  const NcDbObjectId fromTemplate = ReportFromTemplate(21, true);
  const NcDbObjectId installed = InstalledTable(8);
  ReportIntoInstalled(installed, 13, false);
  const std::filesystem::path file = m_dir / "report.dxf";
  ASSERT_EQ(db.saveAs(KvFromUtf8(file.string())), Nc::eOk);
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(file);
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
  std::string expected;
  for (NcDbObjectId id : {fromTemplate, installed}) {
    const Cells cells = Read(id);
    std::wstring line;
    bool first = true;
    for (const auto& row : cells.rows)
      for (const std::wstring& text : row) {
        if (!first) line += L'\t';
        line += text;
        first = false;
      }
    expected += KvToUtf8(CString(line.c_str())) + "\n";
  }
  const std::string read = EzdxfTableTexts(m_dir, file);
  EXPECT_NE(read.find("Сопротивление дуги"), std::string::npos);
  EXPECT_EQ(read, expected);
}

}  // namespace
