#include "elements/insertion/CalcValueTexts.h"

wchar_t FlagChar(const CString& flags, int position) {
  return position >= 0 && position < flags.GetLength() ? flags[position] : L'0';
}

bool IsZeroFrom(const CString& flags, int position) {
  for (int i = position; i < flags.GetLength(); ++i)
    if (flags[i] != L'0') return false;
  return true;
}

CString JoinCalcValues(const std::vector<CalcValueText>& values, bool caption, bool units, const CString& separator) {
  // The text is made in room measured first, one separator between two values.
  int length = 0;
  for (const CalcValueText& v : values)
    length += separator.GetLength() + (caption ? v.caption.GetLength() : 0) + v.value.GetLength() +
              (units ? v.unit.GetLength() : 0);
  CString text;
  text.Preallocate(length);
  for (const CalcValueText& v : values) {
    if (&v != &values.front()) text += separator;
    if (caption) text += v.caption;
    text += v.value;
    if (units) text += v.unit;
  }
  return text;
}
