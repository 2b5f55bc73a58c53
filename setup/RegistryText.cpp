/*
 * Reads one text value through a zero-filled buffer; on failure the caller's string stays
 * untouched.
 */
#include "setup/RegistryText.h"

#include <vector>

bool QueryRegText(HKEY key, LPCWSTR valueName, DWORD cchMax, CString& out)
{
    if (!key || cchMax == 0)
        return false;
    std::vector<wchar_t> buffer(cchMax, L'\0');
    DWORD type = 0;
    DWORD size = cchMax * sizeof(wchar_t);
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // Registry text can be stored without its terminating zero, so the last place is always made
    // one.
    buffer[cchMax - 1] = L'\0';
    out = buffer.data();
    return true;
}
