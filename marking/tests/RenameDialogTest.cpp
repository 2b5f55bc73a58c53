// Dialogs 180 and 115 of the automatic marking: the sample of the pattern, the direction texts and their
// change, and the options taken back on OK.

#include <gtest/gtest.h>

#include "marking/RenameDialog.h"
#include "platform/user/GTestUser.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class RenameDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { AddRenameResources(ShellResourceModule()); }
  INT_PTR run(CRenameDialog& dlg, const wchar_t* acts) {
    user.Expect(std::wstring(L":dialog 180\n") + acts + L"\n:end");
    // Named, not left to the first resource module the program happened to create (another fixture's).
    CTemporaryResourceOverride resources(ShellResourceModule());
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(user.Verify());
    return result;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

// The options at load: the sample is the prefix placeholder, the separator and the number placeholder.
TEST_F(RenameDialogTest, SampleOfTheLoadOptions) {
  CRenameDialog dlg;
  dlg.SetOptions(AutoMarkOptions{});
  EXPECT_EQ(run(dlg, L"expect 772 \"слева направо\"\nexpect 773 \"сверху вниз\"\nclick 2007\n"
                     L"expect 1173 \"<ПК>.<N>\"\nclick 2"),
            IDCANCEL);
}

// The sample follows the controls as they stand; board names and no numbering show as placeholders.
TEST_F(RenameDialogTest, SampleFollowsTheControls) {
  CRenameDialog dlg;
  dlg.SetOptions(AutoMarkOptions{});
  run(dlg, L"uncheck 1827\nset 1802 \"Щ\"\ncheck 1175\nset 405 \"-\"\ncheck 1174\nset 1803 \"а\"\ncheck 1176\n"
           L"click 2007\nexpect 1173 \"Щ<РУ>-а<РУ>\"\nclick 2");
}

// Dialog 115: "нет" for both directions shows in both statics and comes back on OK; a cancelled change
// keeps the previous directions.
TEST_F(RenameDialogTest, DirectionsChangedAndCancelled) {
  CRenameDialog dlg;
  dlg.SetOptions(AutoMarkOptions{});
  EXPECT_EQ(run(dlg, L"click 1653\n:dialog 115\ncheck 332\ncheck 629\nclick 1\n:end\n"
                     L"expect 772 \"нет\"\nexpect 773 \"нет\"\n"
                     L"click 1653\n:dialog 115\ncheck 632\nclick 2\n:end\nexpect 772 \"нет\"\n"
                     L"set 249 \"7\"\ncheck 1324\nclick 1"),
            IDOK);
  const AutoMarkOptions o = dlg.GetOptions();
  EXPECT_EQ(o.xDirection, 0);
  EXPECT_EQ(o.yDirection, 0);
  EXPECT_EQ(o.startNumber, 7);
  EXPECT_EQ(o.target, 1);
  EXPECT_EQ(o.separator, L".");
}

// A start number that is no number is refused by the dialog, which stays open.
TEST_F(RenameDialogTest, StartNumberReadStrictly) {
  CRenameDialog dlg;
  dlg.SetOptions(AutoMarkOptions{});
  run(dlg, L"set 249 \"1,5\"\nclick 1\n:answer ok\nset 249 \"-3\"\nclick 1\n"
           L":answer ok \"Введите целое число от 0 до 999999.\"\nset 249 \"2\"\nclick 1");
  EXPECT_EQ(dlg.GetOptions().startNumber, 2);
}

}  // namespace
