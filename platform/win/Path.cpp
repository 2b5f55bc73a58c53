/*
 * Turns Windows paths into Linux ones for the file calls, and Linux paths into the wide text
 * handed back.
 */
#include "platform/win/Path.h"

#include "platform/win/WideText.h"
#include "platform/win/WinError.h"

#include <cstdlib>

namespace kv::win {

bool HasDriveLetter(std::wstring_view path)
{
    return path.size() >= 2 && path[1] == L':' &&
           ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

bool NativePath(LPCWSTR path, std::string& native, DWORD& error)
{
    if (!path || !*path) {
        error = ERROR_PATH_NOT_FOUND;
        return false;
    }
    std::wstring p(path);
    // Done before the network path test, so both spellings of the two leading slashes are caught.
    for (wchar_t& c : p)
        if (c == L'\\')
            c = L'/';
    if (p.size() >= 2 && p[0] == L'/' && p[1] == L'/') {
        error = ERROR_BAD_NETPATH;
        return false;
    }
    if (HasDriveLetter(p)) {
        char var[] = "KV_DRIVE_C";
        // Index 9 is the C at the end of KV_DRIVE_C, replaced by the path's own letter: D:\x looks
        // up KV_DRIVE_D.
        var[9] = static_cast<char>(UpperChar(p[0]));
        const char* root = std::getenv(var);
        if (!root || !*root) {
            error = ERROR_PATH_NOT_FOUND;
            return false;
        }
        std::wstring rest = p.substr(2);
        native = root;
        // C:Kv gets a slash and is taken from the drive's root, as C:\Kv is; a bare C: gives the
        // root itself.
        if (!rest.empty() && rest[0] != L'/')
            native += '/';
        native += ToUtf8(rest);
        return true;
    }
    native = ToUtf8(p);
    return true;
}

std::wstring WidePath(std::string_view native)
{
    return FromUtf8(native);
}

}
