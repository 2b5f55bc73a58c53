#pragma once
// The display code of a label property: its display variant in the units digit (0: not shown), plus 10
// when the caption is shown and 20 when the unit is shown (30 and more: both).

// Leaves the variant in code and tells whether the caption and the unit are shown.
void SplitShowCode(int& code, bool& bCaption, bool& bUnit);
