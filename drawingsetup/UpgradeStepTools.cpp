#include "drawingsetup/UpgradeStepTools.h"

#include "drawingdata/RecordValues.h"

resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter) {
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), embedded, mode, filter, false);
}

CString ElemText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}
