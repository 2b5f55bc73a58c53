/*
 * Checks a user that answers from queued script lines and reports anything that does not go as
 * queued. Expect adds lines, each request takes the next fitting one, and an unexpected request or
 * a wrong answer calls the failure handler and throws UserScriptError. Verify, or the destructor,
 * reports what is left over. Failures go to a handler set on the user or, without one, to a shared
 * default, and the tests collect them in a vector so that they can be examined.
 */
#include "platform/user/GTestUser.h"
#include "platform/user/TestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

namespace {

// A TestUser whose failures are collected instead of failing this test.
struct Collecting
{
    // The handler writes to failures through this. That vector is declared before user and so
    // destroyed after it, which keeps it alive for a report from the user's destructor.
    Collecting() { user.OnFailure([this](const std::wstring& m) { failures.push_back(m); }); }
    std::vector<std::wstring> failures;
    TestUser user;
};

} // namespace

TEST(TestUser, AnswersQueuedLinesInOrder)
{
    Collecting c;
    // The quoted text needs to be only part of the box's message, and the comment line before the
    // point is skipped without using up a request.
    c.user.Expect(L":answer yes \"Удалить\"").Expect(L"; the point\n10,20\n\"Щит\"");
    EXPECT_EQ(c.user.AskMessageBox(L"Удалить элемент?", L"", UserButtons::YesNo), UserButton::Yes);
    EXPECT_EQ(c.user.AskPoint(L"").point, (UserPoint{10, 20, 0}));
    EXPECT_EQ(c.user.AskString(L"").text, L"Щит");
    // With the queue empty a command prompt gets End and no failure is reported, unlike the point
    // request in the next test.
    EXPECT_EQ(c.user.AskCommand(L"").status, UserStatus::End);
    EXPECT_TRUE(c.user.Verify());
    EXPECT_TRUE(c.failures.empty());
}

TEST(TestUser, UnexpectedRequestFailsAndUnwinds)
{
    Collecting c;
    EXPECT_THROW(c.user.AskPoint(L"Укажите точку: "), UserScriptError);
    ASSERT_EQ(c.failures.size(), 1u);
    EXPECT_NE(c.failures[0].find(L"запрос точки \"Укажите точку: \""), std::wstring::npos) << UserToUtf8(c.failures[0]);
}

TEST(TestUser, WrongAnswerFailsNamingTheLine)
{
    Collecting c;
    c.user.Expect(L":pick 1A3\n:answer yes");
    EXPECT_THROW(c.user.AskPoint(L""), UserScriptError);
    ASSERT_EQ(c.failures.size(), 1u);
    EXPECT_NE(c.failures[0].find(L"test:1: \":pick 1A3\""), std::wstring::npos) << UserToUtf8(c.failures[0]);
    // After a failure what is left is not reported again.
    EXPECT_TRUE(c.user.Verify());
}

TEST(TestUser, LeftoverExpectationsFail)
{
    std::vector<std::wstring> failures;
    {
        TestUser user;
        user.OnFailure([&](const std::wstring& m) { failures.push_back(m); });
        // Only the first line is used. The comment counts towards the three pending lines below
        // but is not reported as unused.
        user.Expect(L":answer yes\n10,20\n; only a comment\n");
        user.AskMessageBox(L"?", L"", UserButtons::YesNo);
        EXPECT_EQ(user.Pending(), 3u);
    }   // the destructor reports what was not used
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(L"2: 10,20"), std::wstring::npos) << UserToUtf8(failures[0]);
    EXPECT_EQ(failures[0].find(L"comment"), std::wstring::npos);
}

TEST(TestUser, DefaultHandlerServesUsersWithoutTheirOwn)
{
    std::vector<std::wstring> failures;
    // The handler refers to the local vector, so the previous one must be put back before this
    // test returns. The inner block destroys the user while the handler is still set.
    auto previous = TestUser::SetDefaultFailureHandler([&](const std::wstring& m) { failures.push_back(m); });
    {
        TestUser user;
        KvScopedUser scope(user);
        EXPECT_THROW(KvCurrentUser().AskString(L"Имя: "), UserScriptError);
    }
    TestUser::SetDefaultFailureHandler(previous);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(L"запрос строки \"Имя: \""), std::wstring::npos);
}

TEST(TestUser, VerifyMakesTheChecksStillQueued)
{
    Collecting c;
    // Printed before the check is queued: Verify looks at text that has already appeared.
    c.user.Print(L"Вставлено 3 элемента\n");
    c.user.Expect(L":expect-print \"3 элемента\"");
    EXPECT_TRUE(c.user.Verify());
    c.user.Expect(L":expect-print \"4 элемента\"");
    EXPECT_FALSE(c.user.Verify());
    ASSERT_EQ(c.failures.size(), 1u);
    // The number is 2 because lines are counted across Expect calls, including those already used.
    EXPECT_NE(c.failures[0].find(L"2: :expect-print \"4 элемента\""), std::wstring::npos) << UserToUtf8(c.failures[0]);
}

TEST(TestUser, GTestUserAnswersLikeATestUser)
{
    GTestUser user;
    KvScopedUser scope(user);
    user.Expect(L"_LINE");
    EXPECT_EQ(KvCurrentUser().AskCommand(L"").text, L"_LINE");
}

TEST(TestUser, ExpectedBoxTextWritesLineBreaksAsBackslashN)
{
    Collecting c;
    // The doubled backslash puts a backslash and an n into the script, not a line break. It can
    // match a break in the message, as here, or the same two characters in a path such as D:\new.
    c.user.Expect(L":answer ok \"напряжение\\nне согласовано\"")
        .Expect(L":answer ok \"D:\\new\\Base\"")
        .Expect(L":answer ok \"первая\\nтретья\"");
    EXPECT_EQ(c.user.AskMessageBox(L"Номинальное напряжение\nне согласовано с каталогом", L"", UserButtons::Ok),
              UserButton::Ok);
    // A backslash of a path is taken as written.
    EXPECT_EQ(c.user.AskMessageBox(L"Нет папки D:\\new\\Base", L"", UserButtons::Ok), UserButton::Ok);
    EXPECT_TRUE(c.failures.empty());
    // The expected text has its two words on adjacent lines, but the message has another line
    // between them, so it does not match.
    EXPECT_THROW(c.user.AskMessageBox(L"первая\nвторая\nтретья", L"", UserButtons::Ok), UserScriptError);
    EXPECT_EQ(c.failures.size(), 1u);
}
