// "Дополнительные файлы": new choices tested against the list (the working drawing and listed files
// skipped), several entries removed at once, the list taken back on OK only.
#include <gtest/gtest.h>

#include <vector>

#include "reports/common/tests/ReportFixture.h"

namespace {

class AddadFiles : public ReportFixture {
 protected:
  INT_PTR Run(CAddadFilesDialog& dlg, const std::wstring& acts) {
    user.Expect(L":dialog 312\n" + acts + L"\n:end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }
};

TEST_F(AddadFiles, NewChoicesAreTestedAndTheListComesBackOnOk) {
  m_doc->setFileName(L"/plans/work.dxf");
  CAddadFilesDialog dlg;
  // Duplicates given before the dialog opens stay as they are.
  for (const wchar_t* f : {L"/plans/a.dxf", L"/plans/a.dxf"}) dlg.m_astrFiles.Add(f);
  ASSERT_EQ(Run(dlg, L"click 613\n:files \"/plans/a.dxf\" \"/plans/b.dxf\" \"/plans/work.dxf\" \"/plans/c.dxf\"\n"
                     L":answer ok \"Один из выбранных файлов уже имеется в списке\"\n"
                     L":answer ok \"Один из выбранных файлов является рабочим\"\nclick 1"),
            IDOK);
  EXPECT_EQ(Strings(dlg.m_astrFiles),
            (std::vector<CString>{L"/plans/a.dxf", L"/plans/a.dxf", L"/plans/b.dxf", L"/plans/c.dxf"}));
}

TEST_F(AddadFiles, SeveralEntriesRemovedAtOnceAndCancelKeepsTheList) {
  CAddadFilesDialog dlg;
  for (const wchar_t* f : {L"/p/a.dxf", L"/p/b.dxf", L"/p/c.dxf"}) dlg.m_astrFiles.Add(f);
  ASSERT_EQ(Run(dlg, L"click 614\n:answer ok \"Не выбраны файлы\"\nchoose 1258 #0\nchoose 1258 #2\nclick 614\nclick 2"),
            IDCANCEL);
  EXPECT_EQ(dlg.m_astrFiles.GetSize(), 3);
  ASSERT_EQ(Run(dlg, L"choose 1258 #0\nchoose 1258 #2\nclick 614\nclick 1"), IDOK);
  EXPECT_EQ(Strings(dlg.m_astrFiles), (std::vector<CString>{L"/p/b.dxf"}));
}

}  // namespace
