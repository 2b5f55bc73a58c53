// The ANSI forms of the registry calls, over the wide ones, with UTF-8 as the code page.
#include "platform/win/Registry.h"

#include "platform/win/RegistryHive.h"
#include "platform/win/WideText.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using kv::win::FromUtf8;
using kv::win::ToUtf8;

// Null stays null: several calls give a null name its own meaning.
std::optional<std::wstring> Wide(LPCSTR text)
{
    if (!text)
        return std::nullopt;
    return FromUtf8(text);
}

LPCWSTR Ptr(const std::optional<std::wstring>& text)
{
    return text ? text->c_str() : nullptr;
}

bool IsString(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Hands string data over as UTF-8 with its NUL, other data as it is, by the buffer-size rules.
LONG GiveData(DWORD type, const std::vector<BYTE>& wide, LPBYTE lpData, LPDWORD lpcbData)
{
    std::string bytes;
    if (IsString(type)) {
        bytes = ToUtf8(kv::win::registry::DataText(wide));
        bytes += '\0';
    } else {
        bytes.assign(wide.begin(), wide.end());
    }
    if (!lpcbData)
        return lpData ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD needed = static_cast<DWORD>(bytes.size());
    if (lpData && *lpcbData < needed) {
        *lpcbData = needed;
        return ERROR_MORE_DATA;
    }
    if (lpData)
        std::memcpy(lpData, bytes.data(), needed);
    *lpcbData = needed;
    return ERROR_SUCCESS;
}

LONG GiveName(const std::wstring& name, LPSTR buffer, LPDWORD lpcch)
{
    if (!buffer || !lpcch)
        return ERROR_INVALID_PARAMETER;
    std::string bytes = ToUtf8(name);
    if (bytes.size() + 1 > *lpcch)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    *lpcch = static_cast<DWORD>(bytes.size());
    return ERROR_SUCCESS;
}

// Reads a value's wide data whole, whatever its size.
LONG ReadWide(HKEY hKey, LPCWSTR name, DWORD& type, std::vector<BYTE>& data)
{
    DWORD size = 0;
    LONG rc = RegQueryValueExW(hKey, name, nullptr, &type, nullptr, &size);
    if (rc != ERROR_SUCCESS)
        return rc;
    data.resize(size);
    return RegQueryValueExW(hKey, name, nullptr, &type, data.data(), &size);
}

// A value read through the wide call and handed over in the ANSI form.
LONG GiveValue(HKEY hKey, LPCWSTR name, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    DWORD type = 0;
    std::vector<BYTE> data;
    LONG rc = ReadWide(hKey, name, type, data);
    if (rc != ERROR_SUCCESS)
        return rc;
    if (lpType)
        *lpType = type;
    return GiveData(type, data, lpData, lpcbData);
}

}

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    auto sub = Wide(lpSubKey);
    return RegOpenKeyExW(hKey, Ptr(sub), ulOptions, samDesired, phkResult);
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR, DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition)
{
    auto sub = Wide(lpSubKey);
    return RegCreateKeyExW(hKey, Ptr(sub), Reserved, nullptr, dwOptions, samDesired, lpSecurityAttributes, phkResult,
                           lpdwDisposition);
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData)
{
    if (lpReserved)
        return ERROR_INVALID_PARAMETER;
    auto name = Wide(lpValueName);
    return GiveValue(hKey, Ptr(name), lpType, lpData, lpcbData);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData)
{
    if (!lpData && cbData)
        return ERROR_INVALID_PARAMETER;
    auto name = Wide(lpValueName);
    if (!IsString(dwType))
        return RegSetValueExW(hKey, Ptr(name), Reserved, dwType, lpData, cbData);
    std::string bytes(reinterpret_cast<const char*>(lpData), cbData);
    std::vector<BYTE> data = kv::win::registry::StringData(FromUtf8(bytes.substr(0, bytes.find('\0'))));
    return RegSetValueExW(hKey, Ptr(name), Reserved, dwType, data.data(), static_cast<DWORD>(data.size()));
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime)
{
    if (lpReserved)
        return ERROR_INVALID_PARAMETER;
    wchar_t name[256];
    DWORD cch = 256;
    LONG rc = RegEnumKeyExW(hKey, dwIndex, name, &cch, nullptr, nullptr, nullptr, lpftLastWriteTime);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = GiveName(name, lpName, lpcchName);
    if (rc == ERROR_SUCCESS)
        kv::win::registry::EmptyClass(lpClass, lpcchClass);
    return rc;
}

LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
    return RegEnumKeyExA(hKey, dwIndex, lpName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpReserved)
        return ERROR_INVALID_PARAMETER;
    DWORD maxName = 0;
    LONG rc = RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName, nullptr,
                               nullptr, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    std::vector<wchar_t> name(maxName + 1);
    DWORD cch = maxName + 1;
    rc = RegEnumValueW(hKey, dwIndex, name.data(), &cch, nullptr, nullptr, nullptr, nullptr);
    if (rc != ERROR_SUCCESS)
        return rc;
    rc = GiveName(name.data(), lpValueName, lpcchValueName);
    if (rc != ERROR_SUCCESS)
        return rc;
    return GiveValue(hKey, name.data(), lpType, lpData, lpcbData);
}

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    auto sub = Wide(lpSubKey);
    return RegDeleteKeyW(hKey, Ptr(sub));
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    auto name = Wide(lpValueName);
    return RegDeleteValueW(hKey, Ptr(name));
}
