/*
 * Expands %NAME% references from the process environment. Both entry points reject a null source,
 * run the same UTF-8 expansion and hand the result to one size-checked copy; the wide form
 * converts before and after.
 */
#include "platform/win/Environment.h"

#include "platform/win/WideText.h"
#include "platform/win/WinError.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

std::optional<std::string> Lookup(const std::string& name)
{
    // The exact name wins; only when it is missing does the scan below let %path% find PATH.
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    const std::wstring wanted = kv::win::FromUtf8(name);
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq && kv::win::EqualNoCase(kv::win::FromUtf8(std::string_view(*e, static_cast<std::size_t>(eq - *e))), wanted))
            return std::string(eq + 1);
    }
    // Distinct from a variable set to an empty text, which expands to nothing.
    return std::nullopt;
}

std::string Expand(const std::string& src)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < src.size()) {
        std::size_t open = src.find('%', pos);
        if (open == std::string::npos) {
            out += src.substr(pos);
            break;
        }
        // Values are appended without being scanned again, so a % inside a value stays as it is.
        out += src.substr(pos, open - pos);
        std::size_t close = src.find('%', open + 1);
        if (close == std::string::npos) {
            out += src.substr(open);
            break;
        }
        std::string name = src.substr(open + 1, close - open - 1);
        auto value = name.empty() ? std::nullopt : Lookup(name);
        if (value) {
            out += *value;
            pos = close + 1;
        } else {
            // Keep the first '%' and look again from the second, which may open a known name.
            out += src.substr(open, close - open);
            // With HOME=/root, "100% %HOME%" first tries the name " ", keeps "% " and resumes at
            // the second %, giving "100% /root". Since close is beyond open, each round advances.
            pos = close;
        }
    }
    return out;
}

template <typename Char>
DWORD Give(const std::basic_string<Char>& text, Char* dst, DWORD nSize)
{
    // Counts the NUL: "abc" needs 4, and 4 is also the answer after a successful copy.
    DWORD needed = static_cast<DWORD>(text.size() + 1);
    if (dst && nSize >= needed)
        std::memcpy(dst, text.c_str(), needed * sizeof(Char));
    return needed;
}

}

DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize)
{
    if (!lpSrc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Give(kv::win::FromUtf8(Expand(kv::win::ToUtf8(lpSrc))), lpDst, nSize);
}

DWORD ExpandEnvironmentStringsA(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize)
{
    if (!lpSrc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Give(Expand(lpSrc), lpDst, nSize);
}
