// The report dialog base: the kind of output each template name gives, the OK check's messages in their
// order, the project codes and the added files kept through failed checks, the added files picked and
// removed, and a dialog whose 1258 is a check box.
#include <gtest/gtest.h>

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "elements/insertion/tests/TestElemGroups.h"
#include "reports/common/tests/ReportFixture.h"

namespace {

constexpr const wchar_t* kClass = L"Проверочный отчёт";

class ReportDialog : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    InstallTestElemGroups();
    for (const wchar_t* doc : {L"отчёт.xlsx", L"xls без вида", L"сводка.xls.dwg", L"Установленная таблица 1", L"простой"})
      addClassRow(kClass, doc);
    resbuf* codes = ncutBuildList(1, L"П-01", 2, L"П-02", 0);
    EXPECT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), L"KV_PROJECT_CODE_LIST", codes));
    ncutRelRb(codes);
  }
  void TearDown() override {
    ResetInsertionServices();
    ReportFixture::TearDown();
  }
  INT_PTR Run(CInsertReportDialog& dlg, const std::wstring& acts) {
    user.Expect(L":dialog " + std::to_wstring(IDD_TEST_REPORT) + L"\n" + acts + L"\n:end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }
};

TEST_F(ReportDialog, EachTemplateNameGivesItsKindOfOutput) {
  const struct {
    int row;
    int kind;
  } cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, 1}, {4, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    CInsertReportDialog dlg(IDD_TEST_REPORT);
    dlg.m_strDocClass = kClass;
    ASSERT_EQ(Run(dlg, L"set 690 \"1\"\nrows 1785 " + std::to_wstring(c.row) + L"\nclick 1"), IDOK);
    EXPECT_EQ(dlg.m_nDocKind, c.kind);
    EXPECT_EQ(dlg.IsInstalledTable(), c.row == 3);
  }
}

// A template scale of 0 or below would draw the table without size or mirrored: refused with the range named.
TEST_F(ReportDialog, TemplateScaleOfNoSizeIsRefused) {
  for (const wchar_t* typed : {L"0", L"-2"}) {
    SCOPED_TRACE(KvToUtf8(typed));
    CInsertReportDialog dlg(IDD_TEST_REPORT);
    dlg.m_strDocClass = kClass;
    dlg.m_dBlockScale = 1.0;
    ASSERT_EQ(Run(dlg, L"set 690 \"" + std::wstring(typed) + L"\"\nrows 1785 0\nclick 1\n"
                       L":answer ok \"Введите число больше 0 и не больше 1000000000.\"\nclick 2"),
              IDCANCEL);
    EXPECT_EQ(dlg.m_dBlockScale, 1.0);
  }
}

// Every failed test is told, in the order of the check; codes collected at a failed OK are not collected
// twice; a refused number is told once; a negative first data row, which would write over the table's title
// and headings, is refused.
TEST_F(ReportDialog, FailedChecksAreToldInOrderAndTheDialogStays) {
  CInsertReportDialog dlg(IDD_TEST_REPORT);
  dlg.m_strDocClass = kClass;
  ASSERT_EQ(Run(dlg, L"set 690 \"\"\ncheck 1428\ncheck 1424\nclick 1\n"
                     L":answer ok \"Не задан масштаб шаблона\"\n"
                     L":answer ok \"Не выбран шаблон документа\"\n"
                     L":answer ok \"Не выбраны коды проектов\"\n"
                     L":answer ok \"Выбрана опция формирования документа с использованием внешних файлов. Однако "
                     L"список их пуст\"\n"
                     L"set 690 \"1,5\"\nrows 1785 3\nchoose 1429 \"П-02\"\ncheck 1421\nset 1799 \"0\"\nclick 1\n"
                     L":answer ok\n"
                     L"set 690 \"2.5\"\nclick 1\n"
                     L":answer ok \"В качестве шаблона выбрана установленная таблица. Однако начальный номер строки "
                     L"для вывода данных равен 0\"\n"
                     L"set 1799 \"-3\"\nclick 1\n:answer ok \"Введите целое число от 0 до 32767.\"\n"
                     L"set 1799 \"5\"\nclick 1"),
            IDOK);
  EXPECT_EQ(dlg.m_dBlockScale, 2.5);
  EXPECT_EQ(dlg.m_nStartRow, 5);
  EXPECT_EQ(dlg.m_nSource, 1);
  EXPECT_EQ(dlg.m_strDocName, L"Установленная таблица 1");
  EXPECT_EQ(Strings(dlg.m_astrProjectCodes), (std::vector<CString>{L"П-02"}));
}

// A class without templates: the files are listed all the same, so the OK that fails keeps them.
TEST_F(ReportDialog, AClassWithoutTemplatesKeepsItsFiles) {
  CInsertReportDialog dlg(IDD_TEST_REPORT);
  dlg.m_strDocClass = L"Класс без шаблонов";
  dlg.m_astrAddFiles.Add(L"/plans/a.dxf");
  dlg.m_astrAddFiles.Add(L"/plans/b.dxf");
  EXPECT_EQ(Run(dlg, L"click 1\n:answer ok \"Не выбран шаблон документа\"\nclick 2"), IDCANCEL);
  EXPECT_EQ(Strings(dlg.m_astrAddFiles), (std::vector<CString>{L"/plans/a.dxf", L"/plans/b.dxf"}));
}

// One pick: the working drawing and a listed file skipped with their messages, the others added; removing
// needs a selection.
TEST_F(ReportDialog, AddedFilesSkipTheWorkingAndListedOnesAndRemovedOnesGo) {
  m_doc->setFileName(L"/plans/work.dxf");
  CInsertReportDialog dlg(IDD_TEST_REPORT);
  dlg.m_strDocClass = kClass;
  dlg.m_astrAddFiles.Add(L"/plans/a.dxf");
  ASSERT_EQ(Run(dlg, L"click 613\n:files \"/plans/work.dxf\" \"/plans/a.dxf\" \"/plans/b.dxf\" \"/plans/c.dxf\"\n"
                     L":answer ok \"Один из выбранных файлов является рабочим\"\n"
                     L":answer ok \"Один из выбранных файлов уже имеется в списке\"\n"
                     L"click 614\n:answer ok \"Не выбраны файлы\"\n"
                     L"choose 1258 \"/plans/a.dxf\"\nclick 614\n"
                     L"check 1424\nset 690 \"1\"\nrows 1785 0\nclick 1"),
            IDOK);
  EXPECT_EQ(Strings(dlg.m_astrAddFiles), (std::vector<CString>{L"/plans/b.dxf", L"/plans/c.dxf"}));
  EXPECT_EQ(dlg.m_nSource, 2);
}

// Without the list box, the start row and the scale: those tests pass; a check box 1258 keeps its meaning.
TEST_F(ReportDialog, ADialogWithoutTheFileListSkipsItsTests) {
  CInsertReportDialog dlg(IDD_TEST_REPORT_PLAIN);
  dlg.m_strDocClass = kClass;
  dlg.m_nStartRow = 7;
  user.Expect(L":dialog " + std::to_wstring(IDD_TEST_REPORT_PLAIN) + L"\ncheck 1258\nrows 1785 0\nclick 1\n:end");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(user.Verify());
  EXPECT_TRUE(dlg.m_astrAddFiles.IsEmpty());
  EXPECT_EQ(dlg.m_nStartRow, 7);
  EXPECT_EQ(dlg.m_nDocKind, 0);
}

}  // namespace
