#include "drawingsetup/UpgradeStepTools.h"

#include <memory>

#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"

resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter) {
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), embedded, mode, filter, false);
}

std::vector<CodeEName> ElemENames(const ads_name elem, const wchar_t* rec, int first, int last) {
  std::vector<CodeEName> names;
  NcDbObjectId id, xdict, recId;
  if (!ENameToId(elem, id) || !GetExtDicId(id, xdict) || !GetDicEntryId(xdict, rec, recId)) return names;
  NcDbObjectPointer<NcDbXrecord> record(recId, NcDb::kForRead);
  if (record.openStatus() != Nc::eOk || last < first) return names;
  // The codes' first values found in one walk of the record.
  std::vector<int> codes;
  for (int code = first; code <= last; ++code) codes.push_back(code);
  std::vector<resbuf> values(codes.size());
  std::unique_ptr<bool[]> found(new bool[codes.size()]);
  record->valuesOf(codes.data(), codes.size(), values.data(), found.get());
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (found[i]) names.push_back({codes[i], {values[i].resval.rlname[0], values[i].resval.rlname[1]}});
  return names;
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

bool AppendZeroShorts(NcDbObjectId recId, int first, int last, bool report) {
  NcDbXrecord* rec = nullptr;
  const Nc::ErrorStatus es = ncdbOpenObject(rec, recId, NcDb::kForWrite);
  if (es != Nc::eOk) {
    if (report) ncutPrintf(L"\nОбновление элементов:Невозможно открыть запись. Status=%d", static_cast<int>(es));
    return false;
  }
  resbuf* chain = nullptr;
  if (rec->rbChain(&chain) != Nc::eOk || !chain) {
    if (report) ncutPrintf(L"\nОбновление элементов:Невозможно возвратить список Resbuf");
    rec->close();
    return false;
  }
  resbuf* tail = chain;
  while (tail->rbnext) tail = tail->rbnext;
  for (int code = first; code <= last; ++code) {
    tail->rbnext = ncutNewRb(code);
    tail = tail->rbnext;
    tail->resval.rint = 0;
  }
  rec->setFromRbChain(*chain);
  rec->close();
  FreeRb(chain);
  return true;
}
