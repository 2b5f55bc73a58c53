#include "drawingsetup/UpgradeStepTools.h"

#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"

resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter) {
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), embedded, mode, filter, false);
}

CString ElemText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}

resbuf* FirstItemOf(resbuf* chain, int code, nrx::RbKind kind) {
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) return nrx::rbKind(rb->restype) == kind ? rb : nullptr;
  return nullptr;
}

void ReportMissingCode(const wchar_t* recName, int code) {
  ncutPrintf(L"\nGetRbFromXrecord: В записи %s код %d отсутствует", recName, code);
}
