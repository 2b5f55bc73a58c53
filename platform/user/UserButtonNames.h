#pragma once
// A message box's buttons as the person sees them (Russian) and as `:answer` names them.

#include "platform/user/User.h"

struct UserButtonName
{
    UserButton button;
    const wchar_t* shown;   // the button's caption
    const wchar_t* name;    // the word `:answer` takes
};

// Every button, in the order of UserButton.
const std::vector<UserButtonName>& UserButtonNames();
const UserButtonName& UserButtonNameOf(UserButton button);
