/*
 * Sets variables of its own, expands strings that name them, and checks both the text and the
 * returned length; unknown names and stray percent signs must come through unchanged.
 */
#include "platform/win/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Environment, ExpandsKnownNamesAndKeepsTheRest)
{
    ::setenv("KV_TEST_MENU", "/home/u/.local/share/applications", 1);
    struct Case {
        const wchar_t* src;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"%KV_TEST_MENU%\\Kolvard", L"/home/u/.local/share/applications\\Kolvard"},
        {L"%kv_test_menu%", L"/home/u/.local/share/applications"}, // names match without case
        {L"%KV_TEST_UNSET%\\x", L"%KV_TEST_UNSET%\\x"},
        {L"100% %KV_TEST_MENU%", L"100% /home/u/.local/share/applications"},
        {L"50%", L"50%"},
        {L"%%", L"%%"},
    };
    for (const Case& c : cases) {
        wchar_t buf[260];
        DWORD n = ExpandEnvironmentStringsW(c.src, buf, 260);
        EXPECT_EQ(std::wstring(buf), c.expected);
        // The count includes the terminator: "50%" gives 4.
        EXPECT_EQ(n, std::wcslen(c.expected) + 1);
    }
    wchar_t small[4] = L"abc";
    // A buffer that is too small gets the needed size as the answer and keeps its old contents.
    EXPECT_EQ(ExpandEnvironmentStringsW(L"%KV_TEST_MENU%", small, 4), std::wcslen(L"/home/u/.local/share/applications") + 1);
    EXPECT_EQ(std::wstring(small), L"abc");

    char narrow[260];
    ::setenv("KV_TEST_RU", "Программы", 1);
    // Counts UTF-8 bytes: nine letters of two bytes and a terminator make 19.
    EXPECT_EQ(ExpandEnvironmentStringsA("%KV_TEST_RU%", narrow, 260), std::string("Программы").size() + 1);
    EXPECT_EQ(std::string(narrow), "Программы");
    ::unsetenv("KV_TEST_MENU");
    ::unsetenv("KV_TEST_RU");
}
