/*
 * Answers questions about the machine and the system version. GetSystemInfo combines live sysconf
 * figures with the processor code from Architecture, while both version calls share one template
 * that fills in fixed numbers.
 */
#include "platform/win/System.h"

#include "platform/win/WinError.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

WORD Architecture()
{
    if (const char* given = std::getenv("KV_PROCESSOR_ARCHITECTURE"); given && *given) {
        char* end = nullptr;
        unsigned long value = std::strtoul(given, &end, 10);
        // The whole text must be a decimal number that fits a WORD. "12" is taken, but "12x" or
        // "70000" is ignored and the compiled-in architecture answers instead.
        if (end && !*end && value <= 0xFFFF)
            return static_cast<WORD>(value);
    }
#if defined(__x86_64__)
    return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
    return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
    return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__arm__)
    return PROCESSOR_ARCHITECTURE_ARM;
#else
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

template <typename Info>
BOOL FillVersion(Info* info)
{
    // The wide and narrow structures differ in size, so each instantiation accepts only its own;
    // nothing is written before this check passes.
    if (!info || info->dwOSVersionInfoSize != sizeof(Info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->dwMajorVersion = 10;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 19045;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion[0] = 0;
    return TRUE;
}

}

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo)
{
    if (!lpSystemInfo)
        return;
    long page = ::sysconf(_SC_PAGESIZE);
    long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    *lpSystemInfo = SYSTEM_INFO{};
    lpSystemInfo->wProcessorArchitecture = Architecture();
    // sysconf gives -1 when it cannot tell, hence the fallbacks of 4096 bytes and one processor.
    lpSystemInfo->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
    lpSystemInfo->dwNumberOfProcessors = cpus > 0 ? static_cast<DWORD>(cpus) : 1;
    // One bit per processor: four give (1 << 4) - 1 = 0xF. From 64 up all bits are set, because
    // shifting a 64-bit value by its full width is undefined.
    lpSystemInfo->dwActiveProcessorMask =
        lpSystemInfo->dwNumberOfProcessors >= 64 ? ~DWORD_PTR(0) : (DWORD_PTR(1) << lpSystemInfo->dwNumberOfProcessors) - 1;
    lpSystemInfo->dwAllocationGranularity = 65536;
}

BOOL GetVersionExW(LPOSVERSIONINFOW lpVersionInformation)
{
    return FillVersion(lpVersionInformation);
}

BOOL GetVersionExA(LPOSVERSIONINFOA lpVersionInformation)
{
    return FillVersion(lpVersionInformation);
}
