#pragma once
// Number texts written in place, for tables that write many values: the text FormatDouble gives, into a
// text whose room is reused or backwards into a buffer.

#include "platform/mfc/String.h"

void FormatDoubleInto(CString& text, double value, int decimals);
// The text written backwards to end before end, with room for kQuickNumberChars characters before it: the
// place of its first character; null when the value (negative, large, or one whose rounding needs the exact
// decimal expansion) is left to FormatDouble.
constexpr int kQuickNumberChars = 32;
wchar_t* FormatDoubleBefore(wchar_t* end, double value, int decimals);
