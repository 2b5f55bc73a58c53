#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/ProjectsPropertiesDialog.h"
#include "organisation/layers/tests/LayersFixture.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDictionary.h"
#include "shell/ShellResources.h"

namespace {

class ProjectsDialog : public LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    AddLayersResources(ShellResourceModule());
  }
  std::vector<std::wstring> codes() {
    std::vector<std::wstring> out;
    resbuf* list = GetProjectCodeList();
    for (const resbuf* rb = list; rb; rb = rb->rbnext) out.push_back(rb->resval.rstring);
    FreeRb(list);
    return out;
  }
  bool hasRecord() { return HasDicEntry(db.namedObjectsDictionaryId(), kProjectCodeRec); }
  bool run(const std::wstring& acts) {
    user.Expect(L":dialog 313\n" + acts + L"\n:end");
    return EditProjectCodes(nullptr);
  }
};

TEST_F(ProjectsDialog, AddedAndEditedCodesAreSavedInOrderWithoutThePlaceholder) {
  ASSERT_FALSE(hasRecord());
  // A repeated code names two projects: refused, the dialog kept, until the second is changed.
  EXPECT_TRUE(run(L"expect 1653 \"Добавить\"\nclick 1653\nclick 1653\nclick 1653\ncell 567 0 0 \"П-1\"\n"
                  L"cell 567 2 0 \"П-1\"\nclick 1\n:answer ok \"Код проекта \"\"П-1\"\" указан в списке дважды\"\n"
                  L"cell 567 2 0 \"П-2\"\nclick 1"));
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"П-1", L"П-2"}));

  // The codes come back in their rows; one edited in place, one deleted; an empty one names no project.
  EXPECT_TRUE(run(L"cell 567 0 0 \"П-0\"\nrows 567 1\nclick 1654\nclick 1653\ncell 567 1 0 \" \"\nclick 1\n"
                  L":answer ok \"Пустой код проекта в строке 2\"\ncell 567 1 0 \" П-3 \"\nclick 1"));
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"П-0", L"П-3"}));

  // Cancel writes nothing.
  EXPECT_FALSE(run(L"click 1653\ncell 567 2 0 \"П-9\"\nclick 2"));
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"П-0", L"П-3"}));
}

TEST_F(ProjectsDialog, EveryRowDeletedLeavesTheRecordEmpty) {
  settings(kProjectCodeRec, ncutBuildList(1, L"П-1", 1, L"П-2", 0));
  EXPECT_TRUE(run(L"click 1654\n:answer ok \"Не выбран элемент списка\"\nrows 567 0\nclick 1654\nrows 567 0\n"
                  L"click 1654\nclick 1"));
  EXPECT_TRUE(hasRecord());
  EXPECT_TRUE(codes().empty());
}

TEST_F(ProjectsDialog, AnUnwritableRecordKeepsTheDialogAndItsEdits) {
  settings(kProjectCodeRec, ncutBuildList(1, L"П-1", 0));
  NcDbObjectId id;
  ASSERT_TRUE(GetDicEntryId(db.namedObjectsDictionaryId(), kProjectCodeRec, id));
  {
    NcDbObjectPointer<NcDbXrecord> reader(id, NcDb::kForRead);
    EXPECT_FALSE(run(L"click 1653\ncell 567 1 0 \"П-2\"\nclick 1\n"
                     L":answer ok \"Невозможно записать список кодов проектов: запись KV_PROJECT_CODE_LIST недоступна\"\n"
                     L"expect 567 0 0 \"П-1\"\nexpect 567 1 0 \"П-2\"\nclick 2"));
  }
  EXPECT_EQ(codes(), (std::vector<std::wstring>{L"П-1"}));
}

}  // namespace
