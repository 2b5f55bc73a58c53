#include "drawingdata/ElemRecordSet.h"

#include <cwchar>

CElemRecordSet::CElemRecordSet(NcDbObjectId elem) : m_recs(elem) { m_records.reserve(8); }

CElemRecordSet::~CElemRecordSet() {
  for (Record& r : m_records)
    if (r.rec) r.rec->close();
}

const CElemRecordSet::Record& CElemRecordSet::Find(const wchar_t* rec) {
  // Readers name records by constants: the same pointer is found first, the text compared only then.
  for (const Record& r : m_records)
    if (r.name == rec) return r;
  for (const Record& r : m_records)
    if (std::wcscmp(r.name, rec) == 0) return r;
  Record r{rec, false, nullptr};
  NcDbObjectId id;
  r.found = m_recs.Find(rec, id);
  if (r.found && (!id.isValid() || ncdbOpenObject(r.rec, id, NcDb::kForRead) != Nc::eOk)) r.rec = nullptr;
  m_records.push_back(r);
  return m_records.back();
}

bool CElemRecordSet::Value(const wchar_t* rec, int code, resbuf& value) {
  const Record& r = Find(rec);
  value = resbuf{};
  return r.rec && r.rec->valueOf(code, value);
}

bool CElemRecordSet::Has(const wchar_t* rec) { return Find(rec).found; }

bool CElemRecordSet::GetString(const wchar_t* rec, int code, CString& value) {
  if (!Find(rec).found) return false;
  value.Empty();
  resbuf rb;
  if (!Value(rec, code, rb) || nrx::rbKind(rb.restype) != nrx::RbKind::String || !rb.resval.rstring) return false;
  value = rb.resval.rstring;
  return true;
}

bool CElemRecordSet::GetInt(const wchar_t* rec, int code, int& value) {
  resbuf rb;
  if (!Value(rec, code, rb)) return false;
  value = rb.resval.rint;
  return true;
}

bool CElemRecordSet::GetReal(const wchar_t* rec, int code, double& value) {
  resbuf rb;
  if (!Value(rec, code, rb)) return false;
  value = rb.resval.rreal;
  return true;
}
