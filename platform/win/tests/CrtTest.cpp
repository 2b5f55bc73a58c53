/*
 * Checks the wide C runtime calls: number conversion, case-blind comparison, and the bounded copy,
 * append and format functions.
 */
#include "platform/win/Crt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

TEST(Crt, ConversionsReadTheLeadingNumberWithAPoint)
{
    EXPECT_EQ(_wtoi(L"  42abc"), 42);
    EXPECT_EQ(_wtoi(L"abc"), 0);
    EXPECT_EQ(_wtoi(nullptr), 0);
    // Parsing stops at the comma, so only 12 is read.
    EXPECT_EQ(_wtof(L"12,5"), 12.0);
    EXPECT_EQ(_wtof(L" 2.5e1x"), 25.0);
    // A locale with a decimal comma changes nothing.
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) {
        EXPECT_EQ(_wtof(L"1.5"), 1.5);
        wchar_t b[32];
        swprintf_s(b, L"%.2f", 1.5);
        EXPECT_STREQ(b, L"1.50");
        std::setlocale(LC_NUMERIC, "C");
    }
    wchar_t buffer[40];
    EXPECT_STREQ(_itow(-255, buffer, 10), L"-255");
    EXPECT_STREQ(_itow(255, buffer, 16), L"ff");
    EXPECT_EQ(_wcsicmp(L"Щит", L"щИТ"), 0);
    EXPECT_LT(_wcsicmp(L"a", L"B"), 0);
}

TEST(Crt, SecureCopiesNeverOverrunAndFormatsTakeWideStrings)
{
    wchar_t small[4];
    EXPECT_EQ(wcscpy_s(small, L"abc"), 0);
    EXPECT_STREQ(small, L"abc");
    // Four characters need five places with the terminator; the refused copy leaves an empty
    // string.
    EXPECT_NE(wcscpy_s(small, L"abcd"), 0);
    EXPECT_STREQ(small, L"");
    wchar_t joined[8] = L"ab";
    EXPECT_EQ(wcscat_s(joined, L"cd"), 0);
    EXPECT_STREQ(joined, L"abcd");
    // Nine places are needed and joined has eight.
    EXPECT_NE(wcscat_s(joined, L"efgh"), 0);

    wchar_t out[64];
    swprintf_s(out, L"%s=%d %c %S %I64d", L"Щит", 7, L'ё', "utf8", static_cast<long long>(1) << 40);
    EXPECT_STREQ(out, L"Щит=7 ё utf8 1099511627776");
    // 2.25 is exact in binary, so the tie rounds to the even digit, 2.2, and width 5 adds two
    // spaces.
    swprintf_s(out, 64, L"%5.1f|%-3s|", 2.25, L"x");
    EXPECT_STREQ(out, L"  2.2|x  |");
}
