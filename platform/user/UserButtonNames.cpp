/*
 * Holds one table of message box buttons, with captions and script words, indexed by the
 * enumerator's value.
 */
#include "platform/user/UserButtonNames.h"

const std::vector<UserButtonName>& UserButtonNames()
{
    // Rows must follow the order of UserButton: Yes is 2, so it stands third.
    static const std::vector<UserButtonName> names = {
        {UserButton::Ok, L"ОК", L"ok"},          {UserButton::Cancel, L"Отмена", L"cancel"},
        {UserButton::Yes, L"Да", L"yes"},        {UserButton::No, L"Нет", L"no"},
        {UserButton::Retry, L"Повтор", L"retry"}, {UserButton::Ignore, L"Пропустить", L"ignore"},
        {UserButton::Abort, L"Прервать", L"abort"},
    };
    return names;
}

const UserButtonName& UserButtonNameOf(UserButton button)
{
    return UserButtonNames()[static_cast<std::size_t>(button)];
}
