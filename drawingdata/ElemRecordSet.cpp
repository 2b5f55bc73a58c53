#include "drawingdata/ElemRecordSet.h"

#include <algorithm>
#include <cwchar>

CElemRecordSet::CElemRecordSet(NcDbObjectId elem, std::wstring* trace) : m_recs(elem), m_trace(trace) {
  m_records.reserve(8);
}

void CElemRecordSet::TraceBits(const void* bits, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(bits);
  wchar_t marks[16];
  for (std::size_t i = 0; i < size; ++i) marks[i] = static_cast<wchar_t>(L'\x100' + bytes[i]);
  m_trace->append(marks, size);
}

CElemRecordSet::~CElemRecordSet() {
  for (Record& r : m_records)
    if (r.rec) r.rec->close();
}

const CElemRecordSet::Record& CElemRecordSet::Find(const wchar_t* rec) {
  // Readers name records by constants: the same pointer is found first, the text compared only then (and
  // its pointer kept for the next ask).
  for (const Record& r : m_records)
    if (r.name == rec || r.alias == rec) return r;
  const std::size_t length = std::wcslen(rec);
  for (Record& r : m_records)
    if (r.length == length && std::wmemcmp(r.name, rec, length) == 0) {
      r.alias = rec;
      return r;
    }
  Record r{rec, nullptr, length, false, nullptr};
  NcDbObjectId id;
  r.found = m_recs.Find(rec, id);
  if (r.found && (!id.isValid() || ncdbOpenObject(r.rec, id, NcDb::kForRead) != Nc::eOk)) r.rec = nullptr;
  m_records.push_back(r);
  return m_records.back();
}

const resbuf* CElemRecordSet::Value(const Record& r, int code, resbuf& value) const {
  value = resbuf{};
  return r.rec && r.rec->valueOf(code, value) ? &value : nullptr;
}

bool CElemRecordSet::Has(const wchar_t* rec) { return Find(rec).found; }

// A trace marks an absent record '-', an absent value '0', a value '1' and its text (closed by a zero) or bits.
bool CElemRecordSet::Take(const Record& r, const resbuf* rb, CString& value) {
  if (!r.found) {
    if (m_trace) m_trace->push_back(L'-');
    return false;
  }
  if (!m_textsTracedOnly) value.Empty();
  if (!rb || nrx::rbKind(rb->restype) != nrx::RbKind::String || !rb->resval.rstring) {
    if (m_trace) m_trace->push_back(L'0');
    return false;
  }
  if (!m_textsTracedOnly) value = rb->resval.rstring;
  if (m_trace) {
    m_trace->push_back(L'1');
    m_trace->append(rb->resval.rstring);
    m_trace->push_back(L'\0');
  }
  return true;
}

bool CElemRecordSet::Take(const Record& r, const resbuf* rb, int& value) {
  if (!rb) {
    if (m_trace) m_trace->push_back(r.found ? L'0' : L'-');
    return false;
  }
  value = rb->resval.rint;
  if (m_trace) {
    m_trace->push_back(L'1');
    TraceBits(&value, sizeof value);
  }
  return true;
}

bool CElemRecordSet::Take(const Record& r, const resbuf* rb, double& value) {
  if (!rb) {
    if (m_trace) m_trace->push_back(r.found ? L'0' : L'-');
    return false;
  }
  value = rb->resval.rreal;
  if (m_trace) {
    m_trace->push_back(L'1');
    TraceBits(&value, sizeof value);
  }
  return true;
}

bool CElemRecordSet::GetString(const wchar_t* rec, int code, CString& value) {
  const Record& r = Find(rec);
  // An absent record is told before its value is looked for, as the trace has it.
  if (!r.found) return Take(r, nullptr, value);
  resbuf rb;
  return Take(r, Value(r, code, rb), value);
}

bool CElemRecordSet::GetInt(const wchar_t* rec, int code, int& value) {
  const Record& r = Find(rec);
  resbuf rb;
  return Take(r, Value(r, code, rb), value);
}

bool CElemRecordSet::GetReal(const wchar_t* rec, int code, double& value) {
  const Record& r = Find(rec);
  resbuf rb;
  return Take(r, Value(r, code, rb), value);
}

void CElemRecordSet::GetValues(const wchar_t* rec, const Ask* asks, std::size_t count) {
  const Record& r = Find(rec);
  constexpr std::size_t kBatch = 16;
  int codes[kBatch];
  resbuf values[kBatch];
  bool found[kBatch];
  for (std::size_t from = 0; from < count; from += kBatch) {
    const std::size_t n = count - from < kBatch ? count - from : kBatch;
    for (std::size_t i = 0; i < n; ++i) codes[i] = asks[from + i].code;
    if (r.rec) r.rec->valuesOf(codes, n, values, found);
    else std::fill_n(found, n, false);
    for (std::size_t i = 0; i < n; ++i)
      std::visit([&](auto* value) { Take(r, found[i] ? &values[i] : nullptr, *value); }, asks[from + i].value);
  }
}
