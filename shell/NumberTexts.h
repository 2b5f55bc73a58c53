#pragma once
// Numbers as the user sees them: fixed decimals, trailing zeros and a bare point removed, the point as
// decimal separator whatever the process locale; the classifiers choose how many decimals a value gets.

#include "platform/mfc/String.h"

class CListBox;

// value with decimals digits after the point, then TrimZeros. The unset value is not recognised.
CString FormatDouble(double value, int decimals);
// Removes trailing zeros after a point that is not the first character, then a bare trailing point.
void TrimZeros(CString& text);
CString FormatInt(int value);
// The whole text (blanks around allowed) as a finite number; false when it is none.
bool ReadWholeNumber(const CString& text, double& value);

// Decimals for a value: 3 below 1, 2 below 10, 1 below 100, else 0 (NaN gets 3, like zero).
int GetDecimalCount(double value);
int GetDecimalCount2(double value);
// Decimals for a value: 3 below 0.1, 2 below 1, 1 below 10, else 0 (NaN gets 3).
int GetDecimalCountFine(double value);

// The widest entry's text extent plus the font's average character width, in pixels; 0 when empty.
int GetListBoxTextWidth(CListBox& listBox);
