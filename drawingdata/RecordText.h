#pragma once
// The text of one code of an element's record, for the readers that compare or copy it at once.

#include "drawingdata/RecordValues.h"
#include "platform/mfc/String.h"

// The text at the code; empty when the record or the code is missing.
inline CString ElemText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}
