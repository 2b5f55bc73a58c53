#pragma once
// Windows offers here: paths with drive letters and backslashes, compared without regard to case.
// Our stand-in: every file call takes '\' and '/' alike and turns the path into a Linux path here,
// once. A drive path "X:\..." names the folder $KV_DRIVE_X (e.g. KV_DRIVE_C=/srv/c makes "C:\Kv"
// "/srv/c/Kv"); without that variable a drive path cannot exist and calls on it fail with
// ERROR_PATH_NOT_FOUND. UNC paths ("\\server\share") fail with ERROR_BAD_NETPATH. Paths handed back
// (current folder, temporary folder, module file, found files) are Linux paths with '/'. Folder and
// file names are matched with their case, as Linux stores them; only the last name of a file search
// pattern matches without regard to case (see FindFirstFileW).

#include "platform/win/WinDef.h"

#include <string>
#include <string_view>

namespace kv::win {

// The Linux form of a path; false with a Windows error code when the path cannot exist here.
bool NativePath(LPCWSTR path, std::string& native, DWORD& error);
// A Linux path as the wide text the API hands back.
std::wstring WidePath(std::string_view native);
// True for "X:" at the start of a path.
bool HasDriveLetter(std::wstring_view path);

}
