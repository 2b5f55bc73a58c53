#pragma once
// What the label texts of multi-valued properties (powers, currents, voltage deviations and losses,
// short-circuit currents, dimensions) share. Each builder turns an element's records and the property's
// flag string into one text: builder(element, flags, caption, units, separator). At a value position '1'
// selects the value; the caller decodes the caption/unit code of the last character (SplitShowChar).

#include <vector>

#include "platform/mfc/String.h"

// One value of such a text: its caption literal, its value text and its unit literal.
struct CalcValueText {
  CString caption;
  CString value;
  CString unit;
};

// The character at a position of a flag string; a position the string does not reach counts as '0'.
wchar_t FlagChar(const CString& flags, int position);
inline bool IsFlagSet(const CString& flags, int position) { return FlagChar(flags, position) == L'1'; }
// Whether every character from the position to the end is '0' (true when the string ends before it).
bool IsZeroFrom(const CString& flags, int position);

// The values in order, each with its caption and unit where the flags say, one separator between two of
// them and none before the first or after the last.
CString JoinCalcValues(const std::vector<CalcValueText>& values, bool caption, bool units, const CString& separator);
