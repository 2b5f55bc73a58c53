#pragma once
// The keys a :dialog block's key act names, and the word it names each by.

#include "platform/user/User.h"

#include <optional>
#include <string_view>

const wchar_t* UserKeyName(UserKey key);
std::optional<UserKey> UserKeyNamed(std::wstring_view word);   // case ignored
