#pragma once
// The display code of a label property: its display variant in the units digit (0: not shown), plus 10
// when the caption is shown and 20 when the unit is shown (30 and more: both).

// Leaves the variant in code and tells whether the caption and the unit are shown.
void SplitShowCode(int& code, bool& bCaption, bool& bUnit);

// From the caption/unit code in the last character of a flag string: '3' both, '2' the unit, '1' the
// caption, '0' neither; an empty string or any other character leaves both flags as they were.
void SplitShowChar(const wchar_t* flags, bool& bCaption, bool& bUnit);
