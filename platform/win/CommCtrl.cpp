/*
 * Accepts the call only when the structure's size field matches; registers nothing.
 */
#include "platform/win/CommCtrl.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
