#include "drawingdata/ElemRecordSet.h"

#include <cwchar>

CElemRecordSet::CElemRecordSet(NcDbObjectId elem, std::wstring* trace) : m_recs(elem), m_trace(trace) {
  m_records.reserve(8);
}

void CElemRecordSet::TraceBits(const void* bits, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(bits);
  for (std::size_t i = 0; i < size; ++i) m_trace->push_back(static_cast<wchar_t>(L'\x100' + bytes[i]));
}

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

// A trace marks an absent record '-', an absent value '0', a value '1' and its text (closed by a zero) or bits.
bool CElemRecordSet::GetString(const wchar_t* rec, int code, CString& value) {
  if (!Find(rec).found) {
    if (m_trace) m_trace->push_back(L'-');
    return false;
  }
  value.Empty();
  resbuf rb;
  if (!Value(rec, code, rb) || nrx::rbKind(rb.restype) != nrx::RbKind::String || !rb.resval.rstring) {
    if (m_trace) m_trace->push_back(L'0');
    return false;
  }
  value = rb.resval.rstring;
  if (m_trace) {
    m_trace->push_back(L'1');
    m_trace->append(rb.resval.rstring);
    m_trace->push_back(L'\0');
  }
  return true;
}

bool CElemRecordSet::GetInt(const wchar_t* rec, int code, int& value) {
  resbuf rb;
  if (!Value(rec, code, rb)) {
    if (m_trace) m_trace->push_back(Find(rec).found ? L'0' : L'-');
    return false;
  }
  value = rb.resval.rint;
  if (m_trace) {
    m_trace->push_back(L'1');
    TraceBits(&value, sizeof value);
  }
  return true;
}

bool CElemRecordSet::GetReal(const wchar_t* rec, int code, double& value) {
  resbuf rb;
  if (!Value(rec, code, rb)) {
    if (m_trace) m_trace->push_back(Find(rec).found ? L'0' : L'-');
    return false;
  }
  value = rb.resval.rreal;
  if (m_trace) {
    m_trace->push_back(L'1');
    TraceBits(&value, sizeof value);
  }
  return true;
}
