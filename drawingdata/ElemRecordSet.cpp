#include "drawingdata/ElemRecordSet.h"

#include <algorithm>
#include <cwchar>

CElemRecordSet::CElemRecordSet(NcDbObjectId elem, std::wstring* trace) : m_recs(elem), m_trace(trace) {
  m_records.reserve(kRecordRoom);
  m_values.reserve(kValueRoom);
  m_codes.reserve(kValueRoom);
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

namespace {

// A hash of a name's length and its last eight characters, where the names of an element's records differ
// (they begin alike); it passes over the records of other names before their texts are compared.
std::uint32_t NameHash(const wchar_t* name) {
  const std::size_t size = std::wcslen(name);
  std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(size);
  for (const wchar_t* c = name + (size > 8 ? size - 8 : 0); *c; ++c)
    h = (h ^ static_cast<std::uint32_t>(*c)) * 16777619u;
  return h;
}

}  // namespace

CElemRecordSet::Record& CElemRecordSet::Find(const wchar_t* rec) {
  // Readers name records by constants: a pointer asked by before is found in its slot, and the text is
  // compared only for a pointer not seen yet (or pushed out of its slot).
  const std::size_t slot = (reinterpret_cast<std::uintptr_t>(rec) * 0x9E3779B97F4A7C15ull) >> 58;
  if (m_keys[slot] == rec) return m_records[m_keyRecords[slot]];
  const std::uint32_t hash = NameHash(rec);
  std::size_t at = 0;
  while (at < m_records.size() && (m_records[at].hash != hash || std::wcscmp(m_records[at].name, rec) != 0)) ++at;
  if (at < 255) {
    m_keys[slot] = rec;
    m_keyRecords[slot] = static_cast<std::uint8_t>(at);
  }
  if (at < m_records.size()) return m_records[at];
  Record r{rec, hash, false, nullptr};
  NcDbObjectId id;
  r.found = m_recs.Find(rec, id);
  if (r.found && (!id.isValid() || ncdbOpenObject(r.rec, id, NcDb::kForRead) != Nc::eOk)) r.rec = nullptr;
  m_records.push_back(r);
  return m_records.back();
}

const resbuf* CElemRecordSet::Value(Record& r, int code) {
  if (!r.rec) return nullptr;
  if (!r.read) {
    r.read = true;
    r.first = static_cast<std::uint32_t>(m_values.size());
    r.rec->forEachValue([this](const resbuf& rb) {
      m_values.push_back(rb);
      m_codes.push_back(rb.restype);
    });
    r.count = static_cast<std::uint32_t>(m_values.size()) - r.first;
  }
  const std::int16_t* codes = m_codes.data() + r.first;
  for (std::uint32_t i = 0; i < r.count; ++i)
    if (codes[i] == code) return &m_values[r.first + i];
  return nullptr;
}

bool CElemRecordSet::Has(const wchar_t* rec) { return Find(rec).found; }

const wchar_t* CElemRecordSet::Keep(const wchar_t* name) {
  for (const std::wstring& kept : m_kept)
    if (kept == name) return kept.c_str();
  return m_kept.emplace_back(name).c_str();
}



// A trace marks an absent record '-', an absent value '0', a value '1' and its text (closed by a zero) or bits.
bool CElemRecordSet::TakeText(const Record& r, const resbuf* rb, const wchar_t*& text) {
  if (!r.found) {
    if (m_trace) m_trace->push_back(L'-');
    return false;
  }
  if (!rb || nrx::rbKind(rb->restype) != nrx::RbKind::String || !rb->resval.rstring) {
    if (m_trace) m_trace->push_back(L'0');
    if (!m_textsTracedOnly) text = L"";
    return false;
  }
  if (!m_textsTracedOnly) text = rb->resval.rstring;
  if (m_trace) {
    m_trace->push_back(L'1');
    m_trace->append(rb->resval.rstring);
    m_trace->push_back(L'\0');
  }
  return true;
}

bool CElemRecordSet::Take(const Record& r, const resbuf* rb, CString& value) {
  const wchar_t* text = nullptr;
  const bool ok = TakeText(r, rb, text);
  if (text) value = text;
  return ok;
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

bool CElemRecordSet::GetText(const wchar_t* rec, int code, const wchar_t*& text) {
  Record& r = Find(rec);
  // An absent record is told before its value is looked for, as the trace has it.
  return TakeText(r, r.found ? Value(r, code) : nullptr, text);
}

bool CElemRecordSet::GetString(const wchar_t* rec, int code, CString& value) {
  Record& r = Find(rec);
  return Take(r, r.found ? Value(r, code) : nullptr, value);
}

bool CElemRecordSet::GetInt(const wchar_t* rec, int code, int& value) {
  Record& r = Find(rec);
  return Take(r, Value(r, code), value);
}

bool CElemRecordSet::GetReal(const wchar_t* rec, int code, double& value) {
  Record& r = Find(rec);
  return Take(r, Value(r, code), value);
}

bool CElemRecordSet::GetValue(const wchar_t* rec, int code, resbuf& value) {
  const resbuf* rb = Value(Find(rec), code);
  if (rb) value = *rb;
  return rb != nullptr;
}

void CElemRecordSet::GetValues(const wchar_t* rec, const Ask* asks, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = Find(rec);
    std::visit([&](auto* value) { Take(r, Value(r, asks[i].code), *value); }, asks[i].value);
  }
}
