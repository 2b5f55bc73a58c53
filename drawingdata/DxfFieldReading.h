#pragma once
// Reading the DXF fields of the module's drawing objects in their fixed order: each item must carry the code
// expected next, or the reading stops with a filer error that names the code.

#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/Resbuf.h"

// The filer error of an item whose group code is not the one expected.
inline constexpr Nc::ErrorStatus kDxfUnexpectedGroup = static_cast<Nc::ErrorStatus>(1025);

// Reads the next item into rb; true when it carries the code. Otherwise the item (also one whose value does
// not read) goes back to the filer, and the filer's error is set to kDxfUnexpectedGroup with the message (a
// format of the expected code).
bool ReadExpectedDxfItem(NcDbDxfFiler* filer, int code, resbuf& rb, const wchar_t* format);
