#include "elements/insertion/DimensionsText.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/CalcValueTexts.h"
#include "shell/NumberTexts.h"

namespace {

// In the order of the joined text. Flag 41 (conventional outer size) has no stored value and is never shown.
struct Dimension {
  int flag;
  int code;
  int textAt;
};
constexpr Dimension kDimensions[] = {{36, 39, 0}, {37, 41, 4}, {38, 40, 8}, {39, 43, 12}, {42, 45, 24}, {40, 42, 16}};

// The marking text of four characters, '0' and blanks left out.
CString MarkingText(const CString& flags, int at) {
  CString text;
  for (int i = at; i < at + 4; ++i) {
    const wchar_t c = FlagChar(flags, i);
    if (c != L'0' && c != L' ') text += c;
  }
  return text;
}

}  // namespace

CString GetDimensionsText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString&) {
  if (flags.IsEmpty() || IsZeroFrom(flags, 20)) return CString();
  CString values, captions;
  for (const Dimension& d : kDimensions) {
    if (!IsFlagSet(flags, d.flag)) continue;
    double value = 0.0;  // a missing value shows as 0
    GetElemReal(elem, L"KVE_CONSTRUCTION", d.code, value);
    if (IsUnset(value)) continue;
    values += L"x" + FormatDouble(value, 5);
    captions += L"x" + MarkingText(flags, d.textAt);
  }
  values.Delete(0, 1);
  CString text;
  if (caption) {
    captions.Delete(0, 1);
    text = captions + L"=";
  }
  text += values;
  if (units) text += L"мм";
  return text;
}
