/*
 * Keeps the cursor as one in-memory point that SetCursorPos writes and the two getters read,
 * GetMessagePos in packed form.
 */
#include "platform/win/WinUser.h"

namespace {
POINT g_cursor{0, 0};
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    g_cursor = POINT{x, y};
    return TRUE;
}

DWORD GetMessagePos()
{
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(g_cursor.x), static_cast<WORD>(g_cursor.y)));
}
