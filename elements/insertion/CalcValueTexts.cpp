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
  CString text;
  for (const CalcValueText& v : values) {
    text += separator;
    if (caption) text += v.caption;
    text += v.value;
    if (units) text += v.unit;
  }
  // Every value came with a separator in front: the first one is the leading one.
  if (!values.empty()) text.Delete(0, separator.GetLength());
  return text;
}
