/*
 * Tests two shell operations on throwaway data: reading the line-data workbook through the
 * spreadsheet automation classes, and giving a picked multiline another style. The workbook tests
 * point the global template path and the report folder at a temporary installation, then check
 * cell counts, file bytes, time stamps and folder contents. The multiline tests build a drawing in
 * memory, script the pick as a text answer, run the command and reopen the objects by id to see
 * what changed. Both fixtures hold a test user for the length of a test and verify it in TearDown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/excel/Excel.h"
#include "platform/excel/ExcelSession.h"
#include "platform/mfc/Variant.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"
#include "shell/Globals.h"
#include "shell/ReSmls.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the comparison exact to the byte. A file that cannot be opened gives an empty
// string.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The answer is cached, -1 meaning not asked yet, so the interpreter starts at most once per
// process. A missing interpreter counts as no, like a failed import.
bool haveOpenpyxl() {
  static int have = -1;
  if (have < 0) have = std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0 ? 1 : 0;
  return have == 1;
}

// A temporary installation whose DocTempl folder holds the sample line-data workbook, and a report
// folder that must stay empty.
class ReTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvre-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, hence the mutable string.
    m_dir = mkdtemp(tmpl.data());
    fs::create_directories(m_dir / "DocTempl");
    fs::create_directories(m_dir / "reports");
    m_savedDocTempl = g_strDocTemplPath;
    g_strDocTemplPath = UserFromUtf8((m_dir / "DocTempl").string()).c_str();
    kv::excel::SetReportFolder(m_dir / "reports");
    kv::excel::SetExcelAvailable(true);
  }
  void TearDown() override {
    kv::excel::SetReportFolder({});
    kv::excel::SetExcelAvailable(std::nullopt);
    g_strDocTemplPath = m_savedDocTempl;
    m_user.Verify();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Writes the sample; the number of filled cells in the area read.
  long makeSample() {
    // Single quotes keep paths with spaces in one argument.
    std::string cmd = "/usr/bin/python3 '" + kvtest::SourceDir() + "/data/DocTempl/make_line_data.py' '" + workbook().string() + "'";
    long filled = -1;
    // The script prints its count on standard output. Without a readable number the result stays
    // -1, which the callers' check for more than zero stops. pclose waits for the script to end,
    // so the workbook is complete on return.
    if (FILE* p = popen(cmd.c_str(), "r")) {
      if (std::fscanf(p, "%ld", &filled) != 1) filled = -1;
      pclose(p);
    }
    return filled;
  }
  fs::path workbook() const { return m_dir / "DocTempl" / "LineData.xlsx"; }
  bool reportsEmpty() const { return fs::is_empty(m_dir / "reports"); }

  fs::path m_dir;
  CString m_savedDocTempl;
  GTestUser m_user;
  // Declared after m_user because it refers to it: members are destroyed in reverse, so the scope
  // ends while the user still exists.
  KvScopedUser m_scope{m_user};
};

// Names have no zero digit, so 26 follows Z as AA. For 61, 61 / 26 = 2 gives the second letter B
// and 61 % 26 = 9 gives J. The last valid index is 103, and one outside the range gives an empty
// name.
TEST(LineDataColumns, NamesRunFromAToCz) {
  struct Case {
    int index;
    const wchar_t* name;
  } cases[] = {{0, L"A"}, {25, L"Z"}, {26, L"AA"}, {51, L"AZ"}, {52, L"BA"}, {61, L"BJ"}, {103, L"CZ"}, {104, L""}, {-1, L""}};
  for (const Case& c : cases) EXPECT_STREQ(LineDataColumnName(c.index), c.name) << c.index;
}

// The expected count comes from the script that wrote the sample, so the sample can change without
// an edit here.
TEST_F(ReTest, ReadsEveryCellOfTheAreaAndNothingOutside) {
  if (!haveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  long filled = makeSample();
  ASSERT_GT(filled, 0);
  CApplication app;
  ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
  CWorkbooks books(app.get_Workbooks());
  CWorkbook book(books.Add(COleVariant(LineDataWorkbookPath().GetString())));
  CWorksheets sheets(book.get_Worksheets());
  CWorksheet sheet(sheets.get_Item(COleVariant(short(1))));
  EXPECT_EQ(ReadLineDataCells(sheet), filled);
  app.Quit();
}

TEST_F(ReTest, LeavesNoTrace) {
  if (!haveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  ASSERT_GT(makeSample(), 0);
  const std::string before = readBytes(workbook());
  // Bytes alone would miss a save that wrote the same content again; the time stamp shows it.
  const auto stamp = fs::last_write_time(workbook());
  ReadLineDataWorkbook();
  EXPECT_EQ(readBytes(workbook()), before);
  EXPECT_EQ(fs::last_write_time(workbook()), stamp);
  EXPECT_TRUE(reportsEmpty());
  // The workbook must be the sole entry, so a lock or temporary file left beside it fails the
  // test.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir / "DocTempl"), fs::directory_iterator()), 1);
  EXPECT_EQ(m_user.Printed(), L"");
}

TEST_F(ReTest, MissingOrDamagedWorkbookEndsSilently) {
  ReadLineDataWorkbook();  // no workbook at all
  // The text starts with the zip signature but has no archive behind it. The temporary stream
  // closes at the end of this statement, so the bytes are on disk before the next read.
  std::ofstream(workbook(), std::ios::binary) << "PK\x03\x04 not a workbook";
  ReadLineDataWorkbook();
  EXPECT_EQ(readBytes(workbook()), "PK\x03\x04 not a workbook");
  EXPECT_TRUE(reportsEmpty());
  EXPECT_EQ(m_user.Printed(), L"");
}

TEST_F(ReTest, WithoutTheSpreadsheetProgramSaysSoOnce) {
  kv::excel::SetExcelAvailable(false);
  m_user.Expect(L":answer ok \"OpenDocTemplate: Ошибки при запуске Excel\"");
  ReadLineDataWorkbook();
  EXPECT_EQ(m_user.Pending(), 0u);
  EXPECT_TRUE(reportsEmpty());
}

// A current drawing with a line and a three-element multiline of the standard style.
class SmlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    m_db = m_doc->database();
    m_standard = addStyle(L"Standard");
    m_line = append(new NcDbLine(NcGePoint3d(0, 0, 0), NcGePoint3d(10, 0, 0)));
    // The drawing owns the multiline once append() has added it; from then on the tests reach it
    // by id.
    auto* ml = new NcDbMline();
    ml->setStyle(m_standard);
    ml->setScale(3);
    for (NcGePoint3d p : {NcGePoint3d(0, 100, 0), NcGePoint3d(500, 100, 0), NcGePoint3d(500, 400, 0)}) ml->appendSeg(p);
    m_mline = append(ml);
  }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  // Style and dictionary are both closed before returning, so that the command under test can open
  // them itself.
  NcDbObjectId addStyle(const wchar_t* name) {
    NcDbDictionary* dict = nullptr;
    EXPECT_EQ(m_db->getMLStyleDictionary(dict, NcDb::kForWrite), Nc::eOk);
    auto* style = new NcDbMlineStyle();
    style->setName(name);
    style->initMlineStyle();
    NcDbObjectId id;
    dict->setAt(name, style, id);
    style->close();
    dict->close();
    return id;
  }
  NcDbObjectId append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_db->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // The handle goes out as upper-case hex, so 0x2A becomes ":pick 2A". The longest text, 6
  // characters and 16 digits, fits the buffer.
  static std::wstring pick(NcDbObjectId id) {
    wchar_t hex[32];
    std::swprintf(hex, 32, L":pick %llX", static_cast<unsigned long long>(id.handle().value()));
    return hex;
  }
  NcDbObjectId mlineStyle() {
    NcDbObjectPointer<NcDbMline> ml(m_mline, NcDb::kForRead);
    return ml->style();
  }

  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  NcApDocument* m_doc = nullptr;
  NcDbDatabase* m_db = nullptr;
  NcDbObjectId m_standard, m_line, m_mline;
};

TEST_F(SmlsTest, GivesThePickedMultilineTheBusbarStyleOnly) {
  NcDbObjectId busbar = addStyle(L"ШИНОПРОВОД_В135");
  m_user.Expect(pick(m_mline));
  SetBusbarMlineStyle();
  EXPECT_EQ(mlineStyle(), busbar);
  // Opened only after the command has run, as the command needs the multiline for writing. Scale
  // and vertices must survive the change of style.
  NcDbObjectPointer<NcDbMline> ml(m_mline, NcDb::kForRead);
  EXPECT_EQ(ml->scale(), 3);
  ASSERT_EQ(ml->numVertices(), 3);
  EXPECT_TRUE(ml->vertexAt(2).isEqualTo(NcGePoint3d(500, 400, 0)));
  NcDbObjectPointer<NcDbMlineStyle> style(busbar, NcDb::kForRead);
  EXPECT_EQ(style->numElements(), 2);
}

TEST_F(SmlsTest, WithoutTheStyleAsksNothingAndChangesNothing) {
  SetBusbarMlineStyle();  // a pick asked for would fail the test user
  EXPECT_EQ(mlineStyle(), m_standard);
  EXPECT_EQ(m_user.Printed(), L"");
}

// The busbar style exists here, so only the answer can stop the command: first an entity of the
// wrong type, then a cancelled pick.
TEST_F(SmlsTest, ALineOrNoPickChangesNothing) {
  addStyle(L"ШИНОПРОВОД_В135");
  for (std::wstring answer : {pick(m_line), std::wstring(L":esc")}) {
    m_user.Expect(answer);
    SetBusbarMlineStyle();
    EXPECT_EQ(mlineStyle(), m_standard) << UserToUtf8(answer);
    NcDbObjectPointer<NcDbLine> line(m_line, NcDb::kForRead);
    EXPECT_TRUE(line->endPoint().isEqualTo(NcGePoint3d(10, 0, 0)));
  }
  EXPECT_EQ(m_user.Printed().find(L"\nКоманда"), std::wstring::npos);
}

}  // namespace
