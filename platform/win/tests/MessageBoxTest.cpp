/*
 * Answers message boxes from a scripted TestUser instead of a person and checks the button id that
 * the caller gets back.
 */
#include "platform/win/MessageBox.h"

#include "platform/user/TestUser.h"

#include <gtest/gtest.h>

namespace {
// scope is built from user, so user must be declared first: it is then constructed before scope
// and destroyed after it. A failure reported by the scripted user counts as a test failure.
struct Answered
{
    Answered() { user.OnFailure([](const std::wstring&) { ADD_FAILURE() << "unexpected message box answer"; }); }
    TestUser user;
    KvScopedUser scope{user};
};
} // namespace

TEST(MessageBox, EveryButtonSetMapsToItsIds)
{
    struct Case
    {
        UINT type;
        const wchar_t* line;
        int expected;
    };
    const Case cases[] = {
        {MB_OK, L":answer ok", IDOK},
        {MB_OK | MB_ICONERROR, L":esc", IDOK},
        {MB_OKCANCEL, L":answer cancel", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, L":answer yes \"Удалить\"", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, L":enter", IDNO},
        {MB_YESNOCANCEL, L":esc", IDCANCEL},
        {MB_RETRYCANCEL, L":answer retry", IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, L":enter", IDIGNORE},
        {MB_ABORTRETRYIGNORE, L":answer abort", IDABORT},
        {MB_OK | MB_DEFBUTTON3, L":enter", IDOK},   // a default past the last button is the first
    };
    for (const auto& c : cases) {
        // A fresh user for each row, so one row's expected answer cannot serve the next.
        Answered a;
        a.user.Expect(c.line);
        EXPECT_EQ(MessageBoxW(nullptr, L"Удалить элемент?", L"Kolvard", c.type), c.expected);
    }
}

TEST(MessageBox, TheBoxShowsItsTextToTheUser)
{
    std::wstring failure;
    TestUser user;
    user.OnFailure([&](const std::wstring& m) { failure = m; });
    KvScopedUser scope(user);
    user.Expect(L":answer yes \"Сохранить\"");
    // The script expects a box that says "Сохранить", but this one says "Удалить элемент?", so the
    // answer is refused and the message must quote the real text.
    EXPECT_THROW(MessageBox(nullptr, L"Удалить элемент?", nullptr, MB_YESNO), UserScriptError);
    EXPECT_NE(failure.find(L"с текстом \"Удалить элемент?\""), std::wstring::npos);
}
