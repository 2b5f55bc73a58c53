#include "drawingsetup/UpgradeStepTools.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "drawingdata/ElemSpaceWalk.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/UpgradeDriver.h"
#include "platform/nrx/NcEdOutput.h"

resbuf* StepElems(bool embedded, int mode, const ElemFilterTexts& filter) {
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), embedded, mode, filter, false);
}

resbuf* StepElems(const UpgradeRun& run, bool embedded, int mode, const ElemFilterTexts& filter) {
  // Mode 1 gives a label's element where the walk meets it, not where the list holds it.
  if (!run.memo || mode == 1) return StepElems(embedded, mode, filter);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  CElemSpaceWalk walk(ncdbHostApplicationServices()->workingDatabase(), {{embedded, mode, filter}}, run.memo);
  walk.Run([&](std::size_t, const ads_name entry) {
    resbuf* rb = ncutNewRb(RTENAME);
    ads_name_set(entry, rb->resval.rlname);
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  });
  return head;
}

namespace {

// Appends the entity names the record holds under the codes first to last, found in one walk of it.
void AppendENames(const NcDbXrecord& record, int first, int last, CCodeENames& names) {
  if (last < first) return;
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  constexpr std::size_t kOnStack = 16;
  int stackCodes[kOnStack];
  resbuf stackValues[kOnStack];
  bool stackFound[kOnStack];
  std::vector<int> heapCodes;
  std::vector<resbuf> heapValues;
  std::unique_ptr<bool[]> heapFound;
  int* codes = stackCodes;
  resbuf* values = stackValues;
  bool* found = stackFound;
  if (count > kOnStack) {
    heapCodes.resize(count);
    heapValues.resize(count);
    heapFound.reset(new bool[count]);
    codes = heapCodes.data();
    values = heapValues.data();
    found = heapFound.get();
  }
  for (std::size_t i = 0; i < count; ++i) codes[i] = first + static_cast<int>(i);
  record.valuesOf(codes, count, values, found);
  for (std::size_t i = 0; i < count; ++i)
    if (found[i]) names.push_back({codes[i], {values[i].resval.rlname[0], values[i].resval.rlname[1]}});
}

}  // namespace

void CCodeENames::push_back(const CodeEName& name) {
  if (m_more.empty() && m_count < kFixed) {
    m_fixed[m_count++] = name;
    return;
  }
  if (m_more.empty()) m_more.assign(m_fixed, m_fixed + m_count);
  m_more.push_back(name);
}

CCodeENames ElemENames(const ads_name elem, std::initializer_list<const wchar_t*> recs, int first, int last) {
  CCodeENames names;
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return names;
  const CExtDicRecs dict(id);
  for (const wchar_t* rec : recs) {
    NcDbObjectId recId;
    if (!dict.Find(rec, recId)) continue;
    NcDbObjectPointer<NcDbXrecord> record(recId, NcDb::kForRead);
    if (record.openStatus() == Nc::eOk) AppendENames(*record.object(), first, last, names);
  }
  return names;
}

CCodeENames ElemENames(const ads_name elem, const wchar_t* rec, int first, int last) {
  return ElemENames(elem, {rec}, first, last);
}

COtherEntityTest::COtherEntityTest(const ads_name elem) {
  ads_name_set(elem, m_elem);
  NcDbObjectId id;
  m_live = !ads_name_nil(elem) && ncdbGetObjectId(id, elem) == Nc::eOk && IsValidObjectId(id);
}

bool COtherEntityTest::operator()(const ads_name name) const {
  // The element's own name is valid and names the element: IsValidEName would say nothing of it.
  if (m_live && name[0] == m_elem[0] && name[1] == m_elem[1]) return false;
  return IsValidEName(name) && !IsEqualEName(name, m_elem);
}

const wchar_t* OldRecordName(const ads_name elem, const wchar_t* current) {
  if (HasExtDicRec(elem, current)) return current;
  const wchar_t* old = current + 4;
  return HasExtDicRec(elem, old) ? old : nullptr;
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

// The zeros are chained on the stack, a few at a time; a code the record holds already is left out, so that
// an upgrade run again, or a record made with its current defaults, never holds a code twice.
void AppendZeroShorts(NcDbXrecord& rec, int first, int last) {
  constexpr int kChunk = 16;
  resbuf zeros[kChunk];
  int n = 0;
  auto flush = [&] {
    if (n > 0) rec.appendRbChain(zeros[0]);
    n = 0;
  };
  for (int code = first; code <= last; ++code) {
    resbuf held{};
    if (rec.valueOf(code, held)) continue;
    zeros[n] = resbuf{};
    zeros[n].restype = static_cast<short>(code);
    if (n > 0) zeros[n - 1].rbnext = &zeros[n];
    if (++n == kChunk) flush();
  }
  flush();
}

// The record is opened as the chain readers open it; its values are added to, not read.
bool AppendZeroShorts(NcDbObjectId recId, int first, int last, bool report) {
  NcDbXrecord* rec = nullptr;
  const Nc::ErrorStatus es = ncdbOpenObject(rec, recId, NcDb::kForWrite);
  if (es != Nc::eOk) {
    if (report) ncutPrintf(L"\nОбновление элементов:Невозможно открыть запись. Status=%d", static_cast<int>(es));
    return false;
  }
  if (rec->isEmpty()) {
    if (report) ncutPrintf(L"\nОбновление элементов:Невозможно возвратить список Resbuf");
    rec->close();
    return false;
  }
  AppendZeroShorts(*rec, first, last);
  rec->close();
  return true;
}
