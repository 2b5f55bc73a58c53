#include "drawingdata/ElemRecordSet.h"

#include <algorithm>
#include <cwchar>

namespace {

// In a list whose texts stay where they are as it grows (a deque, a forward list).
template <class Names>
const wchar_t* KeepName(Names& kept, const wchar_t* name) {
  for (const std::wstring& k : kept)
    if (k == name) return k.c_str();
  return kept.emplace_front(name).c_str();
}

}  // namespace

std::size_t CRecordNameBook::PlaceOf(const wchar_t* name, std::size_t slot) {
  if (!name) return kPlaces;
  static_assert(kSlots == 128);
  for (; m_pointers[slot]; slot = (slot + 1) % kSlots)
    if (m_pointers[slot] == name) return m_pointerPlaces[slot];
  const std::size_t place = NewPlace(name);
  // A quarter of the slots stays free, so that a pointer not asked by yet is told soon; past that, each new
  // pointer's text is compared again at each ask.
  if (m_pointersUsed < kSlots * 3 / 4) {
    ++m_pointersUsed;
    m_pointers[slot] = name;
    m_pointerPlaces[slot] = static_cast<std::uint8_t>(place);
  }
  return place;
}

std::size_t CRecordNameBook::NewPlace(const wchar_t* name) {
  const std::uint32_t hash = ncdbKeyHash(name);
  for (std::size_t i = 0; i < m_names.size(); ++i)
    if (m_names[i].keyHash == hash && std::wcscmp(m_names[i].text, name) == 0) return i;
  if (m_names.size() >= kPlaces) return kPlaces;
  m_names.push_back({name, hash});
  return m_names.size() - 1;
}

const wchar_t* CRecordNameBook::Keep(const wchar_t* name) { return KeepName(m_kept, name); }

CElemRecordSet::CElemRecordSet(NcDbObjectId elem, std::wstring* trace) : m_recs(elem), m_trace(trace) {
  m_records.reserve(kRecordRoom);
  m_values.reserve(kValueRoom);
  m_codes.reserve(kValueRoom);
}

CElemRecordSet::CElemRecordSet(NcDbObjectId elem, CRecordNameBook& book) : CElemRecordSet(elem) { m_book = &book; }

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

CElemRecordSet::Record& CElemRecordSet::FindNew(const wchar_t* rec) {
  if (m_book) {
    // The book tells the name's place; the set keeps its record's place under it from the first ask.
    const std::size_t place = m_book->PlaceOf(rec);
    if (place < CRecordNameBook::kPlaces) {
      if (const std::uint8_t at = m_byPlace[place]) return m_records[at - 1u];
      if (m_records.size() < 255) {
        m_byPlace[place] = static_cast<std::uint8_t>(m_records.size() + 1);
        const CRecordNameBook::Name& name = m_book->At(place);
        return Add(name.text, name.keyHash);
      }
    }
  }
  // Readers name records by constants: a pointer asked by before is found in its slot, and the text is
  // compared only for a pointer not seen yet (or pushed out of its slot).
  const std::size_t slot = (reinterpret_cast<std::uintptr_t>(rec) * 0x9E3779B97F4A7C15ull) >> 58;
  if (m_keys[slot] == rec) return m_records[m_keyRecords[slot]];
  const std::uint32_t hash = ncdbKeyHash(rec);
  std::size_t at = 0;
  while (at < m_records.size() && (m_records[at].hash != hash || std::wcscmp(m_records[at].name, rec) != 0)) ++at;
  if (at < 255) {
    m_keys[slot] = rec;
    m_keyRecords[slot] = static_cast<std::uint8_t>(at);
  }
  if (at < m_records.size()) return m_records[at];
  return Add(rec, hash);
}

CElemRecordSet::Record& CElemRecordSet::Add(const wchar_t* rec, std::uint32_t hash) {
  Record r{rec, hash, false, nullptr};
  NcDbObjectId id;
  r.found = m_recs.Find(rec, hash, id);
  if (r.found && (!id.isValid() || ncdbOpenObject(r.rec, id, NcDb::kForRead) != Nc::eOk)) r.rec = nullptr;
  m_records.push_back(r);
  return m_records.back();
}

void CElemRecordSet::Read(Record& r) {
  r.read = true;
  r.first = static_cast<std::uint32_t>(m_values.size());
  r.rec->forEachValue([this, &r](const resbuf& rb) {
    m_values.push_back(rb);
    m_codes.push_back(rb.restype);
    r.codeBits |= std::uint64_t{1} << (static_cast<unsigned>(static_cast<int>(rb.restype)) & 63u);
  });
  r.count = static_cast<std::uint32_t>(m_values.size()) - r.first;
}

bool CElemRecordSet::Has(const wchar_t* rec) { return Find(rec).found; }

const wchar_t* CElemRecordSet::Keep(const wchar_t* name) {
  return m_book ? m_book->Keep(name) : KeepName(m_kept, name);
}

bool CElemRecordSet::Take(const Record& r, const resbuf* rb, CString& value) {
  const wchar_t* text = nullptr;
  const bool ok = TakeText(r, rb, text);
  if (text) value = text;
  return ok;
}

bool CElemRecordSet::GetString(const wchar_t* rec, int code, CString& value) {
  Record& r = Find(rec);
  return Take(r, r.found ? Value(r, code) : nullptr, value);
}

bool CElemRecordSet::GetValue(const wchar_t* rec, int code, resbuf& value) {
  const resbuf* rb = Value(Find(rec), code);
  if (rb) value = *rb;
  return rb != nullptr;
}

void CElemRecordSet::GetValues(const wchar_t* rec, const Ask* asks, std::size_t count) {
  if (count == 0) return;
  // Found once for all the asks (only a record not asked for yet adds to the records).
  Record& r = Find(rec);
  for (std::size_t i = 0; i < count; ++i)
    std::visit([&](auto* value) { Take(r, Value(r, asks[i].code), *value); }, asks[i].value);
}
