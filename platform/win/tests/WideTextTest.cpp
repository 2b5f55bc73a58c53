#include "platform/win/WideText.h"

#include <gtest/gtest.h>

using namespace kv::win;

TEST(WideText, CaseFoldingCoversLatinGreekAndCyrillic)
{
    EXPECT_TRUE(EqualNoCase(L"Путь к Kolvard", L"ПУТЬ К KOLVARD"));
    EXPECT_TRUE(EqualNoCase(L"ёжик Ўў Ґґ", L"ЁЖИК ЎЎ ҐҐ"));
    EXPECT_TRUE(EqualNoCase(L"Ärger çà ÿ", L"ÄRGER ÇÀ Ÿ"));
    EXPECT_TRUE(EqualNoCase(L"αβγ ς", L"ΑΒΓ Σ"));
    EXPECT_FALSE(EqualNoCase(L"Путь", L"Пути"));
    EXPECT_FALSE(EqualNoCase(L"ab", L"abc"));
    EXPECT_LT(CompareNoCase(L"a", L"B"), 0);
    EXPECT_LT(CompareNoCase(L"Я", L"яя"), 0);
    EXPECT_EQ(UpperChar(L'÷'), L'÷');
}

TEST(WideText, Utf8ConversionRoundTripsAndReplacesMalformedBytes)
{
    const std::wstring text = L"Путь к Kolvard \U0001F50C";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(L"Ж"), "\xD0\x96");
    // A lone continuation byte, a cut sequence, an overlong form and an encoded surrogate.
    EXPECT_EQ(FromUtf8("a\x80" "b"), L"a\uFFFDb");
    EXPECT_EQ(FromUtf8("\xD0"), L"\uFFFD");
    EXPECT_EQ(FromUtf8("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");
}
