#include "shell/commands/ChangeRecInDicDialog.h"

#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/WndState.h"
#include "platform/nrx/NcDbEntList.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/user/GTestUser.h"
#include "platform/user/UserText.h"

namespace {

class RecordDialog : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    a = addEntity();
    b = addEntity();
    ads_name an;
    nameOf(a, an);
    addSettings(L"KV_T", ncutBuildList(330, an, 70, 5, 0));
  }
  // A choice among an element's codes opens a modeless dialog on the owner, which the host closes at the end.
  void TearDown() override {
    KvDestroyTopLevelWindows();
    RecordFixture::TearDown();
  }
  static std::wstring Word(NcDbObjectId id, int i) {
    ads_name n;
    nameOf(id, n);
    return std::to_wstring(n[i]);
  }
  NcDbObjectId StoredName() {
    resbuf* found = nullptr;
    resbuf* chain = GetRbByCodeFromRootDic(L"KV_T", 330, found);
    NcDbObjectId id;
    if (found) ncdbGetObjectId(id, found->resval.rlname);
    ncutRelRb(chain);
    return id;
  }
  NcDbObjectId a, b;
  GTestUser user;
  KvScopedUser scope{user};
};

TEST_F(RecordDialog, EntityNameValueIsEditedAsItsTwoWords) {
  user.Expect(L":dialog 3448\nchoose 1137 \"KV_T\"\nexpect 1146 \"" + Word(a, 0) + L"\"\nexpect 1147 \"" +
              Word(a, 1) + L"\"\nset 1146 \"" + Word(b, 0) + L"\"\nset 1147 \"" + Word(b, 1) +
              L"\"\nclick 1140\nclick 1\n:end");
  RrootCommand();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(StoredName(), b);
}

// "Применить" writes only a value chosen in the record's list; a code chosen in another list clears that
// choice, and nothing is written.
TEST_F(RecordDialog, ApplyNeedsACodeOfTheRecordList) {
  user.Expect(L":dialog 3448\nchoose 627 #0\nclick 1140\n:answer ok \"Не выбран код в списке расширенных кодов "
              L"записи\"\nchoose 1137 \"KV_T\"\nchoose 1148 #1\nchoose 1138 #0\nset 1142 \"9\"\nclick 1140\n"
              L":answer ok\nclick 1\n:end");
  RrootCommand();
  EXPECT_TRUE(user.Verify());
  int value = 0;
  EXPECT_TRUE(GetIntFromRootDic(L"KV_T", 70, value));
  EXPECT_EQ(value, 5);
}

// sel on an element lists its records; a record's entity name shows as its two words, and so does the
// element's own owner, chosen among its codes (that choice also opens a dialog on the owner beside it).
TEST_F(RecordDialog, SelShowsTheWordsOfReferencedEntities) {
  ads_name an;
  nameOf(a, an);
  const NcDbObjectId elem = addElement(L"KVE_WHAT", ncutBuildList(330, an, 1, L"Соединение", 0));
  ads_name en;
  nameOf(elem, en);
  int ownerAt = -1, i = 0;
  resbuf* own = ncdbEntGet(en);
  for (const resbuf* rb = own; rb; rb = rb->rbnext, ++i)
    if (rb->restype == 330 && ownerAt < 0) ownerAt = i;
  ncutRelRb(own);
  ASSERT_GE(ownerAt, 0);
  wchar_t handle[17];
  GetHandleText(elem, handle);
  user.Expect(std::wstring(L":pick ") + handle + L"\n:dialog 3448\nexpect 1331 \"LINE\"\nchoose 1137 \"KVE_WHAT\"\n" +
              L"expect 1146 \"" + Word(a, 0) + L"\"\nchoose 1148 #1\nexpect 1139 \"Соединение\"\nchoose 627 #" +
              std::to_wstring(ownerAt) + L"\nexpect 1146 \"" + Word(db.modelSpaceId(), 0) + L"\"\nexpect 1147 \"" +
              Word(db.modelSpaceId(), 1) + L"\"\nclick 1\n:end");
  SelCommand();
  EXPECT_TRUE(user.Verify());
}

}  // namespace
