/*
 * Turns a message box call into a question to the current user, and the answer back into a Windows
 * button id. Masks split the type word into a button set, an icon and a default button; the
 * modality bits are not looked at.
 */
#include "platform/win/MessageBox.h"

#include "platform/user/User.h"

namespace {

UserButtons ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return UserButtons::OkCancel;
    case MB_ABORTRETRYIGNORE: return UserButtons::AbortRetryIgnore;
    case MB_YESNOCANCEL: return UserButtons::YesNoCancel;
    case MB_YESNO: return UserButtons::YesNo;
    case MB_RETRYCANCEL: return UserButtons::RetryCancel;
    default: return UserButtons::Ok;
    }
}

UserIcon IconOf(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return UserIcon::Error;
    case MB_ICONQUESTION: return UserIcon::Question;
    case MB_ICONEXCLAMATION: return UserIcon::Warning;
    case MB_ICONASTERISK: return UserIcon::Information;
    default: return UserIcon::None;
    }
}

int IdOf(UserButton button)
{
    switch (button) {
    case UserButton::Ok: return IDOK;
    case UserButton::Cancel: return IDCANCEL;
    case UserButton::Yes: return IDYES;
    case UserButton::No: return IDNO;
    case UserButton::Retry: return IDRETRY;
    case UserButton::Ignore: return IDIGNORE;
    case UserButton::Abort: return IDABORT;
    }
    // Reached only for a value outside the cases above, as the switch has no default.
    return IDOK;
}

} // namespace

int MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType)
{
    UserButtons buttons = ButtonsOf(uType);
    // MB_DEFBUTTON2 is 0x100 and gives index 1. An index past the last button of the set, such as
    // 2 on a two-button box, falls back to the first button.
    int defaultButton = static_cast<int>((uType & MB_DEFMASK) >> 8);
    if (static_cast<std::size_t>(defaultButton) >= UserButtonsOf(buttons).size())
        defaultButton = 0;
    UserButton answer = KvCurrentUser().AskMessageBox(lpText ? lpText : L"", lpCaption ? lpCaption : L"", buttons,
                                                      IconOf(uType), defaultButton);
    return IdOf(answer);
}
