/*
 * Checks that message boxes are answered by the scripted user: Enter gives IDOK, then cancel,
 * matched by part of the text, gives IDCANCEL.
 */
#include "platform/mfc/MessageBox.h"

#include "platform/user/TestUser.h"

#include <gtest/gtest.h>

TEST(AfxMessageBox, AsksTheCurrentUser)
{
    TestUser user;
    user.OnFailure([](const std::wstring&) { ADD_FAILURE() << "unexpected message box answer"; });
    KvScopedUser scope(user);
    user.Expect(L":enter\n:answer cancel \"Не выдавать\"");
    EXPECT_EQ(AfxMessageBox(L"Готово"), IDOK);
    EXPECT_EQ(AfxMessageBox(L"Не выдавать больше это сообщение?", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
}
