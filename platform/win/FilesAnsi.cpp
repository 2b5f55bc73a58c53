// The ANSI forms of the file calls, over the wide ones, with UTF-8 as the code page.
#include "platform/win/Files.h"

#include "platform/win/WideText.h"

#include <cstring>
#include <string>

namespace {

// A null path becomes an empty one, so the wide calls get an empty string and never a null
// pointer. The returned string is a temporary that lives until the end of the caller's full
// expression, which keeps its c_str() valid for the whole wide call.
std::wstring W(LPCSTR text)
{
    return kv::win::FromUtf8(text ? text : "");
}

}

DWORD GetFileAttributesA(LPCSTR lpFileName)
{
    return GetFileAttributesW(W(lpFileName).c_str());
}

BOOL SetFileAttributesA(LPCSTR lpFileName, DWORD dwFileAttributes)
{
    return SetFileAttributesW(W(lpFileName).c_str(), dwFileAttributes);
}

BOOL PathFileExistsA(LPCSTR pszPath)
{
    return PathFileExistsW(W(pszPath).c_str());
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes)
{
    return CreateDirectoryW(W(lpPathName).c_str(), lpSecurityAttributes);
}

BOOL RemoveDirectoryA(LPCSTR lpPathName)
{
    return RemoveDirectoryW(W(lpPathName).c_str());
}

BOOL CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    return CopyFileW(W(lpExistingFileName).c_str(), W(lpNewFileName).c_str(), bFailIfExists);
}

BOOL MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    return MoveFileW(W(lpExistingFileName).c_str(), W(lpNewFileName).c_str());
}

BOOL DeleteFileA(LPCSTR lpFileName)
{
    return DeleteFileW(W(lpFileName).c_str());
}

DWORD GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer)
{
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0)
        return 0;
    std::wstring wide(needed, L'\0');
    if (GetCurrentDirectoryW(needed, wide.data()) == 0)
        return 0;
    // Converts from c_str(), so the text ends at the first NUL and the terminator's place in wide
    // is left out.
    std::string text = kv::win::ToUtf8(wide.c_str());
    // Sizes here are UTF-8 bytes, which can differ from the wide count. For "/tmp" a buffer of 4
    // has no room for the NUL and gives 5, the size needed; a buffer of 5 is filled and gives 4.
    if (!lpBuffer || nBufferLength <= text.size())
        return static_cast<DWORD>(text.size() + 1);
    std::memcpy(lpBuffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

BOOL SetCurrentDirectoryA(LPCSTR lpPathName)
{
    return SetCurrentDirectoryW(W(lpPathName).c_str());
}
