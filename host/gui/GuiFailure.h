#pragma once
// A failure that ends a program, shown to the person in a message box where the toolkit runs (no window
// of the program needs to be open).

#include <string>

// Shows the failure in a modal box and returns when the person closes it. With $KV_MESSAGE_SHOT naming
// a PNG file the box is saved there as shown and closed at once (nobody is there to close it).
void GuiShowFailure(const std::wstring& caption, const std::wstring& text);
