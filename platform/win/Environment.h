#pragma once
// Windows offers here: the process environment with names that match without regard to case.
// Our stand-in: Linux's environment; a name is looked up as written first, then without regard to
// case. Windows-only variables (USERPROFILE, APPDATA, ...) exist only if the environment sets them.

#include "platform/win/WinDef.h"

// Replaces each %NAME% by its value; unknown names and a lone '%' stay as written. Answers the
// characters needed with the NUL (also when nSize is too small: then nothing is written).
DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize);
// The same over UTF-8; the count is in bytes.
DWORD ExpandEnvironmentStringsA(LPCSTR lpSrc, LPSTR lpDst, DWORD nSize);
