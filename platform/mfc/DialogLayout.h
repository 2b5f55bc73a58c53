#pragma once
// The framework offers here: dialogs laid out by their templates in the template's font, with controls of
// many looks, pictures drawn on them, and sizing frames that ask WM_GETMINMAXINFO for the least size.
// Our stand-in: dialog units are the windows' own units, so a dialog's layout is its windows'
// rectangles; a template's font, when it names one, is registered beside the template.

#include "platform/mfc/Resources.h"
#include "platform/user/User.h"
#include "platform/user/UserLayout.h"

// The layout of a form that is a dialog of the framework (a property sheet with its active page's
// controls where the page lies), in the order of its Controls(); false for any other form.
bool KvFormLayout(const UserForm& form, UserFormLayout& out);

// What a dialog (id 0) or one of its controls shows as a picture: a bitmap set on a static or button,
// else what was painted on the window; false when nothing.
bool KvFormPicture(const UserForm& form, int id, UserPicture& out);

// The font a template of a module is laid out in (the shell dialog font unless set).
void KvSetDialogFont(HINSTANCE module, UINT id, UserFont font);
UserFont KvDialogFont(HINSTANCE module, UINT id);

// The system's least tracking size of a window with a sizing frame, which WM_GETMINMAXINFO starts from.
constexpr LONG kKvMinTrackWidth = 136;
constexpr LONG kKvMinTrackHeight = 39;
