/*
 * Checks the processor data, then the version query, first with an unset and then with a set
 * structure size.
 */
#include "platform/win/System.h"
#include "platform/win/WinError.h"

#include <gtest/gtest.h>

TEST(System, ReportsTheMachineAndAnNtVersion)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
#if defined(__x86_64__)
    EXPECT_EQ(info.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
#endif
    EXPECT_GE(info.dwNumberOfProcessors, 1u);

    // Zero-initialised, so dwOSVersionInfoSize is 0 in the first call, which must fail.
    OSVERSIONINFOA v{};
    EXPECT_FALSE(GetVersionExA(&v)); // the size must be set, as Windows requires
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    v.dwOSVersionInfoSize = sizeof v;
    ASSERT_TRUE(GetVersionExA(&v));
    EXPECT_EQ(v.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_GE(v.dwMajorVersion, 4u);
}
