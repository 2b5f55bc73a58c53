#pragma once
// Windows offers here: UTF-16 text and the case-blind name comparison of its registry and file system.
// Our stand-in: wchar_t is UTF-32; these helpers convert to UTF-8 at boundaries and fold case
// for Latin, Greek and Cyrillic letters the way Windows compares names (upper-casing).

#include <string>
#include <string_view>

namespace kv::win {

// UTF-32 to UTF-8; code points that cannot be encoded become U+FFFD.
std::string ToUtf8(std::wstring_view text);
// UTF-8 to UTF-32; a malformed sequence becomes U+FFFD and reading goes on.
std::wstring FromUtf8(std::string_view text);

// The upper-case form of one character (itself when it has none we know).
wchar_t UpperChar(wchar_t c);
std::wstring UpperText(std::wstring_view text);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);
// <0, 0, >0 as the upper-cased texts compare by code point.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

}
