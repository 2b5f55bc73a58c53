#pragma once
// For GoogleTest programs only (platform/user itself links no test framework): a TestUser whose
// failures are test failures. Typical fixture: `GTestUser user; KvScopedUser scope{user};`.

#include "platform/user/TestUser.h"
#include "platform/user/UserText.h"

#include <gtest/gtest.h>

class GTestUser : public TestUser
{
public:
    GTestUser()
    {
        OnFailure([](const std::wstring& message) { ADD_FAILURE() << UserToUtf8(message); });
    }
};
