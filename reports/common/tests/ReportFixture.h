/*
 * Builds a disposable installation around a test: SetUp copies the image, points the process-wide
 * catalogue, template folder, resource module and table services at that copy, and opens an
 * unnamed document. A test then scripts the answers through user, runs a dialog or table routine
 * and reads the result back from the dialog, the model space or printed. TearDown puts the shared
 * state back and deletes the copy. A derived fixture therefore calls the base SetUp before
 * touching db() or g_db, and the base TearDown after its own cleanup.
 */
#pragma once
// A current document over a temporary copy of the installation image (its catalogue connected, its
// document templates in use), the host's commands, the template insertion of the scheme subsystem, a test
// user, and two report dialogs: one with every control of the base, one whose 1258 is a check box and that
// has no start row (as the load table's).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/KVRecordset.h"
#include "platform/excel/ExcelSession.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/GTestUser.h"
#include "platform/user/User.h"
#include "reports/common/AddadFilesDialog.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/common/ReportTable.h"
#include "scheme/ReportTemplateInsert.h"
#include "shell/Globals.h"
#include "platform/shared/tests/TestPaths.h"

enum { IDD_TEST_REPORT = 9100, IDD_TEST_REPORT_PLAIN = 9101 };

inline void AddTestReportDialogs(HINSTANCE module) {
  using namespace KvDialogStyle;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  // WS_GROUP on 1786 starts the radio group that 1421, 1424 and 1422 continue, so their order
  // matters: the tests expect m_nSource 1 for 1421 and 2 for 1424, counted from 1786 as 0. List
  // 1429 swaps the extended selection style for LBS_MULTIPLESEL.
  KvAddDialogTemplate(module, {IDD_TEST_REPORT, L"IDD_TEST_REPORT", L"Отчёт", kDialog, R(0, 0, 400, 330),
                               {{690, L"Edit", kEdit, L"", R(60, 7, 60, 14)},
                                {43052, L"ComboBox", kCombo, L"", R(195, 7, 80, 120)},
                                {1785, L"SysListView32", kReport, L"", R(7, 40, 386, 100)},
                                {1786, L"Button", kRadio | WS_GROUP, L"фрагмент рабочего файла", R(7, 150, 120, 10)},
                                {1421, L"Button", kRadio, L"рабочий файл", R(7, 162, 120, 10)},
                                {1424, L"Button", kRadio, L"внешние файлы", R(7, 174, 120, 10)},
                                {1422, L"Button", kRadio, L"рабочий и внешние файлы", R(7, 186, 120, 10)},
                                {1258, L"ListBox", kList, L"", R(140, 150, 253, 50)},
                                {613, L"Button", kPush, L"Добавить", R(140, 204, 60, 14)},
                                {614, L"Button", kPush, L"Удалить", R(205, 204, 60, 14)},
                                {1428, L"Button", kCheck, L"с кодами проекта", R(7, 230, 100, 10)},
                                {1429, L"ListBox", (kList & ~LBS_EXTENDEDSEL) | LBS_MULTIPLESEL, L"", R(110, 230, 120, 40)},
                                {1799, L"Edit", kEdit, L"", R(260, 280, 60, 14)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(270, 308, 60, 14)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(333, 308, 60, 14)}}});
  KvAddDialogTemplate(module, {IDD_TEST_REPORT_PLAIN, L"IDD_TEST_REPORT_PLAIN", L"Отчёт без файлов", kDialog,
                               R(0, 0, 400, 200),
                               {{1785, L"SysListView32", kReport, L"", R(7, 7, 386, 100)},
                                {1258, L"Button", kCheck, L"применимость", R(7, 120, 120, 10)},
                                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", R(270, 178, 60, 14)},
                                {IDCANCEL, L"Button", kPush, L"Отказаться", R(333, 178, 60, 14)}}});
}

// The strings of a list a dialog fills, to compare as one.
inline std::vector<CString> Strings(const CStringArray& a) {
  // Order and duplicates are kept, so an EXPECT_EQ on the result checks the sequence as well as
  // the contents.
  std::vector<CString> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

class ReportFixture : public ::testing::Test {
 protected:
  // gtest calls this once for a suite, not for a test, so a process running several derived
  // fixtures registers the commands again for each suite.
  static void SetUpTestSuite() { ncedRegisterHostCommands(); }
  void SetUp() override {
    // mkdtemp writes the final name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/kv-reports-common-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    m_dir = tmpl;
    // Tests insert catalogue rows and write template drawings, so they need their own copy; the
    // image is shared by later tests.
    std::filesystem::copy(std::filesystem::path(kvtest::BinaryDir()) / "image", m_dir / "Kv",
                          std::filesystem::copy_options::recursive);
    const CString install = KvFromUtf8((m_dir / "Kv").string());
    m_savedDocTempl = g_strDocTemplPath;
    g_strDocTemplPath = install + L"\\DocTempl";
    CString connect;
    // DBQ names the copied database, which keeps the rows of addClassRow inside m_dir.
    connect.Format(L"Driver={Microsoft Access Driver (*.mdb, *.accdb)};DBQ=%s\\Base\\KolvardBase.mdb",
                   install.GetString());
    g_db.OpenEx(connect, 8);
    // Both sets of dialogs go into one module, because AfxSetResourceHandle names a single module
    // for resource lookup.
    m_module = KvCreateResourceModule(L"reports-common-test");
    AddReportsCommonResources(m_module);
    AddTestReportDialogs(m_module);
    AfxSetResourceHandle(m_module);
    ReportTableServices services;
    services.InsertTemplate = InsertReportTemplate;
    SetReportTableServices(services);
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    // The lambda holds this, so the previous sink has to be back before the fixture is destroyed.
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
  }
  void TearDown() override {
    // m_reports is filled only by KeepWorkbooks, so the Excel hook and folder are reset only for
    // tests that changed them.
    if (!m_reports.empty()) {
      kv::excel::SetPrintHook(nullptr);
      kv::excel::SetReportFolder({});
    }
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
    ResetReportTableServices();
    AfxSetResourceHandle(nullptr);
    // The open catalogue lies inside m_dir, so it is closed before the folder is removed.
    g_db.Close();
    g_strDocTemplPath = m_savedDocTempl;
    std::filesystem::remove_all(m_dir);
    user.Verify();
  }
  // The workbooks the reports leave open are kept in the fixture's own folder m_reports, their paths unprinted.
  void KeepWorkbooks() {
    // Lying under m_dir, the workbooks go with it in TearDown.
    m_reports = m_dir / "reports";
    std::filesystem::create_directories(m_reports);
    kv::excel::SetReportFolder(m_reports);
    kv::excel::SetPrintHook([](const std::wstring&) {});
  }
  NcDbDatabase* db() const { return m_doc->database(); }
  std::filesystem::path templates() const { return m_dir / "Kv" / "DocTempl"; }
  // Takes an entity made with new and hands it to the database. It is closed here, so the caller
  // must not use the pointer afterwards and reopens the entity by the returned id.
  NcDbObjectId add(NcDbEntity* ent) {
    ent->setDatabaseDefaults(db());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // The last table of the model space, and a table's texts by row.
  NcDbObjectId LastTable() {
    // Each table found replaces the one before: with a line, table A and table B in that order the
    // result is B. Without a table the id stays null.
    NcDbObjectId last;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbEntityPointer e(id, NcDb::kForRead);
      if (NcDbTable::cast(e.object())) last = id;
    }
    return last;
  }
  static std::vector<std::vector<std::wstring>> TableTexts(NcDbObjectId id) {
    std::vector<std::vector<std::wstring>> texts;
    NcDbObjectPointer<NcDbTable> t(id, NcDb::kForRead);
    // An id that does not open as a table gives an empty result; a table of 2 rows and 3 columns
    // gives two vectors of three strings.
    if (!t) return texts;
    for (std::uint32_t r = 0; r < t->numRows(); ++r) {
      texts.emplace_back();
      for (std::uint32_t c = 0; c < t->numColumns(); ++c) texts.back().push_back(t->textString(r, c));
    }
    return texts;
  }
  static std::wstring handleOf(NcDbObjectId id) {
    // A handle has at most 16 hexadecimal digits, so 32 characters hold it with its terminator.
    // The tests put this text after ":pick ".
    wchar_t text[32];
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
  }
  // A drawing in the templates folder holding the entity alone.
  void writeTemplate(const char* file, NcDbEntity* ent) {
    NcDbDatabase side;
    NcDbObjectId id;
    {
      // The inner block closes the model space before the drawing is saved. The tests write a .dxf
      // here and then choose the same name with .dwg.
      NcDbObjectPointer<NcDbBlockTableRecord> ms(side.modelSpaceId(), NcDb::kForWrite);
      ASSERT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    }
    ent->close();
    ASSERT_EQ(side.saveAs(KvFromUtf8((templates() / file).string())), Nc::eOk);
  }
  // A catalogue row of the class and template with the page layout left 0 and every column NULL.
  void addClassRow(const wchar_t* cls, const wchar_t* doc) {
    // The order of calls matters to tests that choose by index: in ReportDialog the fourth row
    // added is picked as "rows 1785 3".
    CString sql = L"INSERT INTO \"Классы документов\" (ClassName, DocName, Description) VALUES ('";
    sql += SqlText(cls) + L"', '" + SqlText(doc) + L"', 'описание')";
    g_db.ExecuteSQL(sql);
  }

  GTestUser user;
  // Members are destroyed in reverse order, so scope must stay declared after the user it refers
  // to.
  KvScopedUser scope{user};
  std::wstring printed;
  NcApDocument* m_doc = nullptr;
  std::filesystem::path m_reports;

 private:
  std::filesystem::path m_dir;
  CString m_savedDocTempl;
  HINSTANCE m_module = nullptr;
  NcEdTextSink m_oldLine;
};
