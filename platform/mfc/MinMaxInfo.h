#pragma once
// The framework offers here: WM_GETMINMAXINFO, by which a window with a sizing frame tells the system
// the sizes the user may give it, and its message map entry.
// Our stand-in: the window's layout (DialogLayout.h) asks it; nothing else does.

#include "platform/mfc/MessageMap.h"
#include "platform/win/WinDef.h"

#define WM_GETMINMAXINFO 0x0024

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
typedef MINMAXINFO* LPMINMAXINFO;

#define ON_WM_GETMINMAXINFO() \
    KV_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, kvThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;)
