#include "shell/commands/ChangeRecInDicDialog.h"

#include <string>

#include "drawingdata/RecordValues.h"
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

}  // namespace
