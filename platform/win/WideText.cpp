/*
 * Passes conversion and case folding on to the user-text helpers, and builds the case-blind
 * comparison on top of them.
 */
#include "platform/win/WideText.h"

#include "platform/user/UserText.h"

namespace kv::win {

std::string ToUtf8(std::wstring_view text)
{
    return UserToUtf8(text);
}

std::wstring FromUtf8(std::string_view text)
{
    return UserFromUtf8(text);
}

wchar_t UpperChar(wchar_t c)
{
    return UserUpperChar(c);
}

std::wstring UpperText(std::wstring_view text)
{
    return UserUpper(text);
}

int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t x = UpperChar(a[i]);
        wchar_t y = UpperChar(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When the common part matches, the shorter text sorts first: "ab" against "ABC" gives -1.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    // Unequal lengths settle the answer before any character is folded.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

}
