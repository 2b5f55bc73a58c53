#pragma once
// The launcher's user, the person who started it from the menu entry or a terminal. The launcher asks
// nothing: its messages tell why it stops. Each goes to standard error, and where a display is named
// (DISPLAY, WAYLAND_DISPLAY) into a message box too, shown by kvmessage beside the launcher (a menu entry
// opens no terminal). A message that asks a choice is asked at the terminal.

#include "platform/user/TerminalUser.h"

class CLauncherUser : public TerminalUser
{
public:
    CLauncherUser();
    UserAnswer Ask(const UserRequest& request) override;
};

// Whether the message box was shown: kvmessage beside the launcher ran where a display is named and
// ended with status 0 (it ends otherwise where the display cannot be opened).
bool ShowLauncherMessageBox(const std::wstring& caption, const std::wstring& text);
