#pragma once
// Text values of the registry as the setup program reads them: into a buffer of a fixed number of
// characters, a longer value being as unreadable as a missing one.

#include "platform/mfc/String.h"
#include "platform/win/Registry.h"

// The REG_SZ value of an open key, at most cchMax characters with its terminating zero; false when
// it is missing, of another type or longer.
bool QueryRegText(HKEY key, LPCWSTR valueName, DWORD cchMax, CString& out);
