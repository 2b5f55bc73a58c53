#pragma once
// Text helpers of platform/user: UTF-8 at the boundaries (script files, terminals, exception texts),
// and the case folding that keyword and name comparisons use (Latin and Cyrillic letters).

#include <string>
#include <string_view>

std::string UserToUtf8(std::wstring_view text);
std::wstring UserFromUtf8(std::string_view text);   // invalid bytes become U+FFFD

// Lower case of Latin and Cyrillic letters; other characters unchanged.
std::wstring UserFold(std::wstring_view text);
bool UserSameFolded(std::wstring_view a, std::wstring_view b);
