// The equipment-list command's settings: the dialog opens with the record's source, first row and separator,
// the composition mode "единый список " every run, only the files at the head of the record; an accepted
// dialog writes source, row and separator into the codes the record has; Cancel and a refused OK write nothing.
#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/common/tests/WorkbookCells.h"
#include "reports/specification/SpecConditionDialog.h"
#include "shell/KolvardApp.h"

namespace {

class SpecCondition : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddSpecConditionResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    // A template of neither kind: the builder gathers the rows and writes nothing.
    addClassRow(kSpecificationClass, L"Пояснения.txt");
  }
  void TearDown() override {
    g_hModuleInstance = m_savedModule;
    ReportFixture::TearDown();
  }
  // The record as the drawing set-up makes it, with the files given first.
  void Record(std::initializer_list<const wchar_t*> files) {
    resbuf head{};
    resbuf* tail = &head;
    for (const wchar_t* f : files) tail = tail->rbnext = ncutBuildList(300, f, 0);
    tail->rbnext = ncutBuildList(1, L". ", 2, L"", 60, 1, 61, 1, 279, 3, 300, L"C:\\после.dwg", 39, 0.0, 0);
    EXPECT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), kSpecCondition, head.rbnext));
    ncutRelRb(head.rbnext);
  }
  // The template, and the whole working drawing as the source.
  static std::wstring TemplateRow() {
    return L"rows 1785 " + TemplateRowOf(kSpecificationClass, L"Пояснения.txt") + L"\ncheck 1421\n";
  }
  HINSTANCE m_savedModule = nullptr;
};

TEST_F(SpecCondition, TheRecordsSettingsShownAndKeptAfterAnAcceptedDialog) {
  Record({});
  user.Expect(L":dialog 250\nexpect 1888 \". \"\nexpect 1799 \"3\"\ncheck 1686\nset 1888 \"; \"\n" + TemplateRow() +
              L"click 1\n:end");
  DrawSpecification();
  ASSERT_TRUE(user.Verify());
  EXPECT_NE(printed.find(L"\nСпецификация: Нет РУ"), std::wstring::npos);
  CString separator;
  int source = -1, row = -1;
  EXPECT_TRUE(GetStringFromRootDic(kSpecCondition, 1, separator));
  GetIntFromRootDic(kSpecCondition, 60, source);
  GetIntFromRootDic(kSpecCondition, 279, row);
  EXPECT_EQ(separator, L"; ");
  EXPECT_EQ(source, 1);
  EXPECT_EQ(row, 3);
  // The next run shows the new separator, and the composition mode is "единый список " again.
  CSpecConditionDialog dlg;
  dlg.m_strDocClass = kSpecificationClass;
  dlg.m_nComposeMode = 1;
  GetStringFromRootDic(kSpecCondition, 1, dlg.m_strSeparator);
  user.Expect(L":dialog 250\nexpect 1888 \"; \"\n" + TemplateRow() + L"click 1\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nComposeMode, 1);
  EXPECT_EQ(dlg.m_bShowPosition, 0);
  EXPECT_EQ(dlg.m_astrAddFiles.GetSize(), 0);
}

// Files at the head of the record are listed, a code-300 entry after another code is not.
TEST_F(SpecCondition, OnlyTheFilesAtTheHeadOfTheRecord) {
  Record({L"C:\\а.dwg", L"C:\\б.dwg", L"C:\\в.dwg"});
  CSpecConditionDialog dlg;
  dlg.m_strDocClass = kSpecificationClass;
  // The first file is missing: a stop asked there ends the builder before any element is read.
  user.Expect(L":dialog 250\n" + TemplateRow() + L"click 1\n:answer no\n:end");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(printed.find(L"Спецификация:"), std::wstring::npos);
  ASSERT_EQ(dlg.m_astrAddFiles.GetSize(), 3);
  EXPECT_EQ(dlg.m_astrAddFiles[0], L"C:\\а.dwg");
  EXPECT_EQ(dlg.m_astrAddFiles[2], L"C:\\в.dwg");
}

// "Принять" without a template: the check's message, the dialog stays; Cancel then writes nothing. A drawing
// without the record runs and stores nothing.
TEST_F(SpecCondition, RefusedOrCancelledOrWithoutARecordNothingIsWritten) {
  Record({});
  user.Expect(L":dialog 250\nset 1888 \"/\"\nclick 1\n:answer ok \"Не выбран шаблон документа\"\nclick 2\n:end");
  DrawSpecification();
  ASSERT_TRUE(user.Verify());
  CString separator;
  GetStringFromRootDic(kSpecCondition, 1, separator);
  EXPECT_EQ(separator, L". ");
  EXPECT_EQ(printed.find(L"Спецификация:"), std::wstring::npos);
  NcDbObjectId rec;
  {
    NcDbObjectPointer<NcDbDictionary> nod(db()->namedObjectsDictionaryId(), NcDb::kForWrite);
    ASSERT_EQ(nod->getAt(kSpecCondition, rec), Nc::eOk);
  }
  {
    NcDbObjectPointer<NcDbObject> x(rec, NcDb::kForWrite);
    x->erase();
  }
  user.Expect(L":dialog 250\nexpect 1888 \"\"\n" + TemplateRow() + L"click 1\n:end");
  DrawSpecification();
  EXPECT_FALSE(GetStringFromRootDic(kSpecCondition, 1, separator));
}

}  // namespace
