// The element kits: the groups a search found are shown again only in the document they were found in, and
// go when that document closes.

#include <gtest/gtest.h>

#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/tests/RecordFixture.h"
#include "organisation/elementlists/ElementComplects.h"
#include "organisation/elementlists/RedactElemGroupDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/user/GTestUser.h"
#include "shell/ShellResources.h"

namespace {

class ElementKits : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    AddElementListResources(ShellResourceModule());
  }
  void TearDown() override {
    EXPECT_TRUE(user.Verify());
    RecordFixture::TearDown();
  }
  void elem(NcDbEntity* ent, const wchar_t* kind, const wchar_t* designation) {
    const NcDbObjectId id = addEntity(ent);
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 2, L"Группа", 4, kind, 0)}));
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 0)}));
  }
  // A document made current; the fixture's drawing stays the working one.
  NcApDocument* NewDocument() {
    NcApDocument* doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    return doc;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

// Containers form one group only when they hold the same parts in the same numbers: a board with two
// switches is no kit of the boards with one.
TEST_F(ElementKits, ContainersOfOtherPartCountsFormGroupsOfTheirOwn) {
  const struct {
    double left;
    const wchar_t* designation;
    int switches;
  } boards[] = {{0, L"Щ1", 1}, {100, L"Щ2", 1}, {200, L"Щ3", 2}};
  for (const auto& b : boards) {
    auto* board = new NcDbPolyline;
    const double corners[][2] = {{b.left, 0}, {b.left + 40, 0}, {b.left + 40, 40}, {b.left, 40}};
    for (int k = 0; k < 4; ++k) board->addVertexAt(k, NcGePoint2d(corners[k][0], corners[k][1]));
    board->setClosed(true);
    elem(board, L"Щит", b.designation);
    for (int n = 0; n < b.switches; ++n)
      elem(new NcDbLine({b.left + 5 + 10 * n, 5, 0}, {b.left + 8 + 10 * n, 10, 0}), L"Выключатель", L"QF");
  }
  NcApDocument* doc = NewDocument();
  // Each group's rows are put in front of those shown before.
  user.Expect(L":select all\n:dialog 145\nexpect 2021 0 3 \"Щ3\"\nexpect 2021 0 4 \"1\"\nexpect 2021 0 7 \"2\"\n"
              L"expect 2021 1 3 \"Щ1,Щ2\"\nexpect 2021 1 4 \"2\"\nexpect 2021 1 7 \"1\"\nclick 1\n:end");
  ElementGroupsInfo();
  ncDocManagerPtr()->closeDocument(doc);
}

TEST_F(ElementKits, TheStoredGroupsGoWithTheirDocument) {
  auto* board = new NcDbPolyline;
  const double corners[][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  for (int k = 0; k < 4; ++k) board->addVertexAt(k, NcGePoint2d(corners[k][0], corners[k][1]));
  board->setClosed(true);
  elem(board, L"Щит", L"Щ1");
  elem(new NcDbLine({5, 5, 0}, {10, 10, 0}), L"Выключатель", L"QF1");
  NcApDocument* first = NewDocument();
  user.Expect(L":select all\n:dialog 145\nexpect 2021 0 3 \"Щ1\"\nexpect 2021 0 5 \"Выключатель\"\nclick 1\n:end\n"
              L":answer no \"Обновить информацию по группам?\"\n:dialog 145\nexpect 2021 0 3 \"Щ1\"\nclick 2\n:end");
  ElementGroupsInfo();
  ElementGroupsInfo();
  // Another document is not shown them; nor is a document made after theirs closed.
  NcApDocument* second = NewDocument();
  user.Expect(L":esc\n:answer ok \"Не указаны графические примитивы\"");
  ElementGroupsInfo();
  ncDocManagerPtr()->closeDocument(second);
  ncDocManagerPtr()->closeDocument(first);
  NcApDocument* third = NewDocument();
  user.Expect(L":esc\n:answer ok \"Не указаны графические примитивы\"");
  ElementGroupsInfo();
  ncDocManagerPtr()->closeDocument(third);
}

}  // namespace
