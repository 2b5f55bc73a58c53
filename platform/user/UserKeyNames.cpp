/*
 * Maps keys to script words and back by scanning one small table, so both directions agree on the
 * words.
 */
#include "platform/user/UserKeyNames.h"

#include "platform/user/UserText.h"

#include <utility>

namespace {

constexpr std::pair<UserKey, const wchar_t*> kKeys[] = {
    {UserKey::Up, L"up"},         {UserKey::Down, L"down"},     {UserKey::Home, L"home"},
    {UserKey::End, L"end"},       {UserKey::Delete, L"delete"}, {UserKey::Insert, L"insert"},
    {UserKey::Enter, L"enter"},
};

} // namespace

const wchar_t* UserKeyName(UserKey key)
{
    for (const auto& [k, name] : kKeys)
        if (k == key)
            return name;
    // Reached only by a value the table lacks; a new UserKey needs a row above.
    return L"enter";
}

std::optional<UserKey> UserKeyNamed(std::wstring_view word)
{
    for (const auto& [k, name] : kKeys)
        if (UserSameFolded(word, name))
            return k;
    return std::nullopt;
}
