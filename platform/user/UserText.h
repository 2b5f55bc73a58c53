#pragma once
// Text helpers of platform/user: UTF-8 at the boundaries (script files, terminals, exception texts),
// and the one case mapping of the system; platform/win and platform/mfc delegate to both.

#include <cstddef>
#include <string>
#include <string_view>

// UTF-32 to UTF-8; surrogates and values past U+10FFFF become U+FFFD.
std::string UserToUtf8(std::wstring_view text);
// The same in parts, for a text written into room of its own: its size in UTF-8, and the text written at out
// (which has room for that size), the end of what was written returned.
std::size_t UserUtf8Size(std::wstring_view text) noexcept;
char* UserPutUtf8(std::wstring_view text, char* out) noexcept;
// UTF-8 to UTF-32; each maximal ill-formed sequence (bad bytes, overlong forms, surrogates,
// values past U+10FFFF, a cut-off sequence) becomes one U+FFFD. Nothing throws.
std::wstring UserFromUtf8(std::string_view text);

// Upper and lower case of one character: our own table for Latin, Latin-1, Latin Extended-A,
// Greek and Cyrillic (so results never depend on the process locale), the C library's UTF-8
// tables for other letters; the character itself when it has no other case.
wchar_t UserUpperChar(wchar_t c) noexcept;
wchar_t UserLowerChar(wchar_t c) noexcept;

// Upper case of every character (UserUpperChar).
std::wstring UserUpper(std::wstring_view text);
// Lower case of every character (UserLowerChar).
std::wstring UserFold(std::wstring_view text);
bool UserSameFolded(std::wstring_view a, std::wstring_view b);
