#pragma once
// The window styles the module's dialog templates are written with, and the rectangle of an item given by its
// corner and size. A resource file takes them with `using namespace KvDialogStyle;` in its unnamed namespace.

#include "platform/win/WinUser.h"

namespace KvDialogStyle {

inline constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
inline constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
inline constexpr DWORD kStatic = WS_VISIBLE;
inline constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX;
inline constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

inline RECT R(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

}  // namespace KvDialogStyle
