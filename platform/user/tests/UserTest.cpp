#include "platform/user/TestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

TEST(CurrentUser, ScopedSetterRestoresThePreviousUser)
{
    User& fallback = KvCurrentUser();
    TestUser outer;
    {
        KvScopedUser a(outer);
        EXPECT_EQ(&KvCurrentUser(), &outer);
        {
            TestUser inner;
            KvScopedUser b(inner);
            EXPECT_EQ(&KvCurrentUser(), &inner);
        }
        EXPECT_EQ(&KvCurrentUser(), &outer);
    }
    EXPECT_EQ(&KvCurrentUser(), &fallback);
}

TEST(CurrentUser, WithNobodySetABoxTakesItsDefaultAndPromptsAreCancelled)
{
    testing::internal::CaptureStdout();
    User& nobody = KvCurrentUser();
    EXPECT_EQ(nobody.AskMessageBox(L"Удалить?", L"Kolvard", UserButtons::YesNoCancel, UserIcon::Question, 1),
              UserButton::No);
    EXPECT_EQ(nobody.AskPoint(L"").status, UserStatus::Cancel);
    EXPECT_EQ(nobody.AskCommand(L"").status, UserStatus::End);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Kolvard: Удалить?\n");
}

TEST(UserText, Utf8RoundTripAndInvalidBytes)
{
    std::wstring text = L"Щит ЩО-1 ≤ 𝄞";
    EXPECT_EQ(UserFromUtf8(UserToUtf8(text)), text);
    EXPECT_EQ(UserFromUtf8("a\xFF" "b\xD0"), L"a\uFFFDb\uFFFD");
    EXPECT_EQ(UserFromUtf8("\xC0\xAF"), L"\uFFFD\uFFFD");   // overlong
    EXPECT_TRUE(UserSameFolded(L"ДА Ёж", L"да ёЖ"));
    EXPECT_FALSE(UserSameFolded(L"да", L"дай"));
}
