// The insertion modes dialog driven through the user on its own template.
#include "elements/insertion/CElemInsertRejimeDialog.h"

#include <gtest/gtest.h>

#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

namespace {

// m_user must be declared before m_scope, which is built from it.
class InsertRejime : public ::testing::Test {
 protected:
  // The resource handle has to be set before DoModal looks for the template.
  void SetUp() override {
    m_module = KvCreateResourceModule(L"insert-rejime-test");
    AddInsertionResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

// Each flag moves a different way, 1613 from 1 to 0 and 1605 from 0 to 1, so a flag that merely
// kept its start value would fail.
TEST_F(InsertRejime, ShowsTheModesAndTakesThemBackOnlyOnAccept) {
  CElemInsertRejimeDialog accepted;
  accepted.m_bTemplateFromElem = 1;
  m_user.Expect(L":dialog \"Режимы установки элемента\"\n"
                L"uncheck 1613\ncheck 1605\nclick 1\n:end");
  EXPECT_EQ(accepted.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(accepted.m_bTemplateFromElem, 0);
  EXPECT_EQ(accepted.m_bNoDialog, 1);

  // The same tick on 1605 followed by Cancel must leave the flag at 0.
  CElemInsertRejimeDialog cancelled;
  m_user.Expect(L":dialog \"Режимы установки элемента\"\ncheck 1605\nclick 2\n:end");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(cancelled.m_bNoDialog, 0);
}

}  // namespace
