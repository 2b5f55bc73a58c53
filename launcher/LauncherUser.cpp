/*
 * Shows plain OK messages on standard error and in a box run by a separate helper process, and
 * leaves other requests to TerminalUser.
 */
#include "launcher/LauncherUser.h"

#include <cstdlib>
#include <iostream>

#include "platform/user/UserText.h"
#include "platform/win/Files.h"
#include "platform/win/Process.h"

CLauncherUser::CLauncherUser() : TerminalUser(std::cin, std::cerr) {}

UserAnswer CLauncherUser::Ask(const UserRequest& request)
{
    if (request.kind != UserRequestKind::Message || request.buttons != UserButtons::Ok)
        return TerminalUser::Ask(request);
    std::cerr << "KVStart: " << UserToUtf8(request.text) << std::endl;
    // The result is ignored: the text is already on standard error if no box appears.
    ShowLauncherMessageBox(request.prompt, request.text);
    return UserAnswer{};
}

bool ShowLauncherMessageBox(const std::wstring& caption, const std::wstring& text)
{
    bool display = false;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            display = true;
    if (!display)
        return false;
    wchar_t self[4096] = {};
    const DWORD length = GetModuleFileNameW(nullptr, self, 4096);
    // A length that fills the buffer means a cut path, which could name the wrong folder.
    if (length == 0 || length >= 4096)
        return false;
    std::wstring helper = self;
    helper = helper.substr(0, helper.find_last_of(L'/') + 1) + L"kvmessage";
    if (GetFileAttributesW(helper.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    // Waits until the helper ends, so the spawn returns its exit status; a failed spawn gives -1,
    // hence false.
    return _wspawnl(_P_WAIT, helper.c_str(), L"kvmessage", caption.c_str(), text.c_str(),
                    static_cast<const wchar_t*>(nullptr)) == 0;
}
