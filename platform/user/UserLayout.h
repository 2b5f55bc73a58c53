#pragma once
// What a screen needs of a dialog besides what the terminal and scripts use: where each control lies in
// dialog units, the font those units are measured in, the controls' looks, and the dialog's sizing. The
// window framework describes its dialogs so (platform/mfc/DialogLayout.h); the terminal and scripts
// never ask.

#include <cstdint>
#include <string>
#include <vector>

// A rectangle in dialog units (the template's), relative to the dialog's client area.
struct UserRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const UserRect&) const = default;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
};

// The font a dialog's template names; its dialog units are measured in it.
struct UserFont
{
    std::wstring face = L"MS Shell Dlg";
    int points = 8;
    bool operator==(const UserFont&) const = default;
};

// What a control or a dialog has drawn on itself: 32-bit pixels, 0x00RRGGBB, row by row from the top.
struct UserPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// One control as a screen lays it out, in the order of UserForm::Controls().
struct UserControlLayout
{
    int id = 0;
    UserRect rect;
    bool isDefault = false;     // the default push button (Enter presses it)
    bool multiSelect = false;   // a list box or list control where several entries are selected
    bool rowChecks = false;     // a list control with a check box in each row
    bool multiline = false;     // an edit of several lines (Enter starts a new line)
    bool password = false;      // an edit that hides what is typed
    bool picture = false;       // a static or button that shows a picture
    bool clickable = false;     // a static that tells its dialog of a click on it
    bool tabStop = false;       // Tab stops on the control
    bool frame = false;         // a static that is only a frame or a line
    bool centered = false;      // a static whose text is centred
    bool vertical = false;      // a spin whose arrows point up and down, a slider that runs down
    int low = 0;                // a spin's, slider's or progress bar's range
    int high = 100;
};

// A dialog as a screen lays it out.
struct UserFormLayout
{
    UserRect frame;             // the client area
    UserFont font;
    bool sizable = false;       // a sizing frame: the person may resize it down to the least size
    int minWidth = 0;
    int minHeight = 0;
    std::vector<UserControlLayout> controls;
};
