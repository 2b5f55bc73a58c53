// Dialog 2013 over a collected group list, and the file list of dialog 514.
#include <gtest/gtest.h>

#include "connections/editing/LepGroupCommands.h"
#include "connections/editing/LepGroupDialogs.h"
#include "connections/editing/tests/LineGroupFixture.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// Runs the group table of dialog 2013, the file list of dialog 514 and the command LEPGroupsInfo,
// which shows both, on a small drawing of one board, two receivers and three lines. The fixture
// writes the laying texts, then collects the lines into m_list, which Run hands to the dialog.
// Runs within a test share that list and the drawing, so layers changed by one run are the
// starting point of the next. A second fixture below replaces Run with one for dialog 514 and adds
// a reader of the stored file record.
class LepGroupDialogs : public LineGroupFixture {
 protected:
  void SetUp() override {
    LineGroupFixture::SetUp();
    AddLepGroupDialogResources(ShellResourceModule());
    // With this separator "Гр1.1" and "Гр1.2" both belong to "Гр1", the name expected in column 0.
    separator(L".");
    elem({0, 0, 0}, L"Устройство распределения и управления", L"ЩР1");
    r1 = elem({100, 0, 0}, L"Электроприемник", L"М1", 10, 0.8);
    r2 = elem({0, 100, 0}, L"Электроприемник", L"М2", 20, 0.9);
    l1 = line({0, 0, 0}, {100, 0, 0}, L"Гр1.1");
    l2 = line({0, 0, 0}, {0, 100, 0}, L"Гр1.2");
    // Another mark, no receiver at its far end and no laying text: this line makes the second row
    // of the table, with 1 line, 0 receivers, zero power and an empty laying cell.
    l3 = line({0, 0, 0}, {-100, 0, 0}, L"Гр1.3", L"АВВГ");
    SetElemString(l1, L"KVE_CONDITION", 4, L"в трубе");
    SetElemString(l2, L"KVE_CONDITION", 4, L"на лотке");
    collect({l1, l2, l3});
  }
  int Run(const std::wstring& acts) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    CLepGroupInfoDialog dlg;
    dlg.m_pGroups = m_list;
    m_user.Expect((L":dialog 2013\n" + acts + L"\n:end").c_str());
    return static_cast<int>(dlg.DoModal());
  }
  NcDbObjectId r1, r2, l1, l2, l3;
};

TEST_F(LepGroupDialogs, ARowPerMarkSubgroupWithItsReceiversPowerAndLayings) {
  // 10 x 0.8 + 20 x 0.9 = 26; (8 x 0.8 + 18 x 0.9) / 26 = 0.87.
  EXPECT_EQ(Run(L"expect 220 0 0 \"Гр1\"\nexpect 220 0 1 \"2\"\nexpect 220 0 2 \"2\"\nexpect 220 0 3 \"26.00\"\n"
                L"expect 220 0 4 \"0.87\"\nexpect 220 0 5 \"М1, М2\"\nexpect 220 0 10 \"в трубе; на лотке\"\n"
                L"expect 220 0 13 \"\"\nexpect 220 0 16 \"0.0\"\n"
                L"expect 220 1 0 \"Гр1\"\nexpect 220 1 1 \"1\"\nexpect 220 1 2 \"0\"\nexpect 220 1 3 \"0.00\"\n"
                L"expect 220 1 4 \"0.00\"\nexpect 220 1 5 \"\"\nexpect 220 1 10 \"\"\nclick 1"),
            IDOK);
}

TEST_F(LepGroupDialogs, HighlightMovesOnlyTheRowsSubgroupAndUnhighlightTheFirstRowBack) {
  // With no row chosen, each of the three buttons answers with its own message and the dialog
  // stays open. Only then is row 0 chosen and highlighted, which moves its lines and their
  // receivers to the layer.
  Run(L"click 2069\n:answer ok \"Не выбраны подгруппы\"\nclick 288\n:answer ok \"Не выбрана группа\"\n"
      L"click 519\n:answer ok \"Не выбраны группы для редактирования\"\nrows 220 0\nclick 2069\nclick 1");
  for (NcDbObjectId id : {l1, l2, r1, r2}) EXPECT_EQ(layerOf(id), kHighlightedLayer) << handleOf(id);
  EXPECT_EQ(layerOf(l3), L"0");
  // Both rows chosen: "Снять" takes the first only; the second row's line was never moved.
  Run(L"rows 220 1\nclick 2069\nrows 220 0 1\nclick 288\nclick 1");
  for (NcDbObjectId id : {l1, l2, r1, r2}) EXPECT_EQ(layerOf(id), L"0") << handleOf(id);
  // The second run highlighted row 1 before choosing both rows, so l3 still being on the layer
  // shows that click 288 served only the first chosen row.
  EXPECT_EQ(layerOf(l3), kHighlightedLayer);
}

// Fixture for dialog 514, with a record that already lists one file. Its items 1 and 40 are no
// files and must survive each change of the list.
class ExchangeFileList : public LineGroupFixture {
 protected:
  void SetUp() override {
    LineGroupFixture::SetUp();
    AddLepGroupDialogResources(ShellResourceModule());
    // Makes work.dxf the working drawing, so that choosing it as an external file is refused.
    m_doc->setFileName(L"/plans/work.dxf");
    resbuf* rb = ncutBuildList(300, L"/plans/a.dxf", 1, L"оставить", 40, 2.5, 0);
    EXPECT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), L"KV_REC_GROUPS_EXCHANGE_CONDITION", rb));
    ncutRelRb(rb);
  }
  int Run(CConnectionGroupsInfoRejimeDialog& dlg, const std::wstring& acts) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    m_user.Expect((L":dialog 514\n" + acts + L"\n:end").c_str());
    return static_cast<int>(dlg.DoModal());
  }
  // The record's items as text: "300 /plans/a.dxf|1 оставить|40 2.5".
  std::wstring record() const {
    resbuf* chain = GetDicEntryChain(db()->namedObjectsDictionaryId(), L"KV_REC_GROUPS_EXCHANGE_CONDITION");
    std::wstring text;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      if (!text.empty()) text += L"|";
      text += std::to_wstring(rb->restype) + L" ";
      // Only code 40 is read as a number; other codes must hold strings. The cut to three
      // characters turns "2.500000" into "2.5".
      text += rb->restype == 40 ? std::to_wstring(rb->resval.rreal).substr(0, 3) : std::wstring(rb->resval.rstring);
    }
    ncutRelRb(chain);
    return text;
  }
};

TEST_F(ExchangeFileList, AddedFilesJoinTheRecordInFrontOfItsOtherItems) {
  // The path has 7 + 250 + 4 = 261 characters. It is the file behind the third message of the
  // script, the one whose text is not checked.
  const std::wstring longPath = L"/plans/" + std::wstring(250, L'д') + L".dxf";
  CConnectionGroupsInfoRejimeDialog dlg;
  EXPECT_EQ(Run(dlg, L"click 613\n:files \"/plans/work.dxf\" \"/plans/a.dxf\" \"" + longPath + L"\" \"/plans/b.dxf\"\n"
                     L":answer ok \"Один из выбранных файлов является рабочим\"\n"
                     L":answer ok \"Один из выбранных файлов уже имеется в списке\"\n:answer ok\nclick 1"),
            IDOK);
  // Of the four chosen files one is the working drawing, one is listed already and one is too
  // long. The refusals do not stop the rest, so b.dxf is still added.
  EXPECT_EQ(dlg.m_ExternalFiles, (std::vector<CString>{L"/plans/a.dxf", L"/plans/b.dxf"}));
  EXPECT_EQ(record(), L"300 /plans/a.dxf|300 /plans/b.dxf|1 оставить|40 2.5");

  // Deleting changes the record at once, even when the dialog is then cancelled; the mode of working and
  // external files needs a file.
  CConnectionGroupsInfoRejimeDialog again;
  // Item #0 is deleted twice because the second file moves up once the first is gone. With the
  // list empty and 552 checked, OK is refused and the script has to cancel.
  EXPECT_EQ(Run(again, L"click 614\n:answer ok \"Не выбраны файлы\"\nchoose 1258 #0\nclick 614\nchoose 1258 #0\n"
                       L"click 614\ncheck 552\nclick 1\n:answer ok \"Выбрана опция формирования спецификации с "
                       L"использованием дополнительных файлов. Однако список их пуст\"\nclick 2"),
            IDCANCEL);
  EXPECT_EQ(record(), L"1 оставить|40 2.5");
}

TEST_F(ExchangeFileList, AChoiceOfManyFilesIsNotLostToTheNameBuffer) {
  std::wstring files;
  std::vector<CString> want = {L"/plans/a.dxf"};
  // Thirty paths of 43 or 44 characters make 1310 characters before any separators. Each must
  // arrive whole and in the chosen order, after the file already listed.
  for (int i = 0; i < 30; ++i) {
    const std::wstring path = L"/plans/этаж-" + std::to_wstring(i) + L"/план-силовой-сети-корпуса.dxf";
    files += L" \"" + path + L"\"";
    want.emplace_back(path.c_str());
  }
  CConnectionGroupsInfoRejimeDialog dlg;
  EXPECT_EQ(Run(dlg, L"click 613\n:files" + files + L"\nclick 1"), IDOK);
  EXPECT_EQ(dlg.m_ExternalFiles, want);
}

}  // namespace

namespace {

// The list LEPGroupsInfo keeps belongs to its drawing: another drawing's run collects anew, and closing the
// drawing frees it.
TEST_F(LepGroupDialogs, TheKeptListServesItsOwnDrawingOnly) {
  // The kept list outlives a single call, so one left by earlier code would bring up the update
  // question, which the first script does not answer.
  DiscardStoredLepGroupList();
  resbuf* pref = ncutBuildList(39, 0.5, 0);
  EXPECT_TRUE(AddDicRec(db()->namedObjectsDictionaryId(), L"KV_SCHEME_PREF", pref));
  ncutRelRb(pref);
  // With nothing kept, the mode dialog 514 comes first and the table follows, without a question.
  m_user.Expect(L":dialog 514\nclick 1\n:end\n:dialog 2013\nexpect 220 0 0 \"Гр1\"\nclick 1\n:end");
  LEPGroupsInfo();
  ASSERT_NE(StoredLepGroupList(), nullptr);
  // No: the kept list without the mode dialog.
  m_user.Expect(L":answer no \"Обновить информацию по группам?\"\n:dialog 2013\nexpect 220 0 3 \"26.00\"\nclick 1\n:end");
  LEPGroupsInfo();
  NcApDocument* other = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  ncDocManagerPtr()->setCurDocument(other);
  // The list is not given out while another drawing is current.
  EXPECT_EQ(StoredLepGroupList(), nullptr);
  ncDocManagerPtr()->setCurDocument(m_doc);
  // Back in the first drawing the script again starts with 514 and answers no question, so the
  // list must have been dropped during the switch and is collected anew.
  m_user.Expect(L":dialog 514\nclick 1\n:end\n:dialog 2013\nclick 1\n:end");
  LEPGroupsInfo();
  EXPECT_NE(StoredLepGroupList(), nullptr);
  ncDocManagerPtr()->closeDocument(other);
}

}  // namespace
