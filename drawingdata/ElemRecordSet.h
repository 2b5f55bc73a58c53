#pragma once
// The records of one element opened for read once each, for a reader that takes many values of one element
// in a row (a report comparing elements, say): the element's extension dictionary is opened once, each record
// the first time a value of it is asked for, and all stay open until the set is destroyed. Each value comes
// as the GetElem<T> getter gives it: nothing changes when the record is absent; a text is emptied when the
// record exists, whether it holds the code or not; a number changes only when the code is there.
// Nothing may open the element or its records for write while a set of it lives.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <forward_list>
#include <memory_resource>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"

// The record names asked of the sets of many elements in turn (a set for each row of a list): a name asked by
// a pointer is hashed and compared once for them all, and each set finds its record of the name by the name's
// place in the book. The names asked by pointers must stay as they are while the book lives (names written in
// the code, the names the sets keep: a set with a book keeps its names there).
class CRecordNameBook {
 public:
  // The places a set looks its records up by; a name past them is found as a set without a book finds it.
  static constexpr std::size_t kPlaces = 64;
  struct Name {
    const wchar_t* text;
    std::uint32_t keyHash;  // ncdbKeyHash of the text
  };
  // The place of the name the pointer points at: the same for every pointer to the same text. kPlaces when the
  // book is full.
  std::size_t PlaceOf(const wchar_t* name) {
    const std::size_t slot = SlotOf(name);
    return m_pointers[slot] == name && name ? m_pointerPlaces[slot] : PlaceOf(name, slot);
  }
  const Name& At(std::size_t place) const { return m_names[place]; }
  // A name made at run time kept while the book lives; the same name gives the same copy.
  const wchar_t* Keep(const wchar_t* name);

 private:
  static std::size_t SlotOf(const wchar_t* name) {
    return (reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 57;
  }
  // The same for a pointer not in its first slot.
  std::size_t PlaceOf(const wchar_t* name, std::size_t slot);
  std::size_t NewPlace(const wchar_t* name);
  // Open addressing over the pointers asked by (twice the places): each slot a pointer and its place.
  static constexpr std::size_t kSlots = 2 * kPlaces;
  std::array<const wchar_t*, kSlots> m_pointers{};
  std::array<std::uint8_t, kSlots> m_pointerPlaces{};
  std::size_t m_pointersUsed = 0;
  std::vector<Name> m_names;
  std::deque<std::wstring> m_kept;
};

class CElemRecordSet {
 public:
  // With a trace, each value asked for is appended to it as it came (the record absent, the code absent, or
  // the value): two elements whose traces of the same asks are equal gave every ask the same answer.
  explicit CElemRecordSet(NcDbObjectId elem, std::wstring* trace = nullptr);
  // The same, the record names looked up through a book kept for many sets in turn.
  CElemRecordSet(NcDbObjectId elem, CRecordNameBook& book);
  ~CElemRecordSet();
  CElemRecordSet(const CElemRecordSet&) = delete;
  CElemRecordSet& operator=(const CElemRecordSet&) = delete;

  // Until the trace ends, a text asked for is traced and left as it was (numbers are still taken): for a reader
  // that wants the trace and a few numbers first, and the texts only of an element whose trace is new.
  void TraceTextsOnly() { m_textsTracedOnly = m_trace != nullptr; }
  // Later asks are no longer traced (the trace may be moved away).
  void EndTrace() {
    m_trace = nullptr;
    m_textsTracedOnly = false;
  }

  // A record name made at run time (a pole's or a net's), kept by the set while it lives (by its book while the
  // book lives): the set holds the names it is asked by, so a name in a passing buffer is asked by the kept
  // copy. The same name gives the same copy.
  const wchar_t* Keep(const wchar_t* name);
  // The element's extension dictionary, open while the set lives (null when it has none or it cannot be read).
  const NcDbDictionary* Dict() const { return m_recs.Dict(); }
  // The dictionary's records, for a reader that looks them up itself.
  const CExtDicRecs& Recs() const { return m_recs; }

  bool Has(const wchar_t* rec);
  bool GetString(const wchar_t* rec, int code, CString& value);
  // The same text pointed at where the record keeps it (valid while the set lives): "" where GetString would
  // empty the value, text left as it is where GetString would leave it.
  bool GetText(const wchar_t* rec, int code, const wchar_t*& text);
  bool GetInt(const wchar_t* rec, int code, int& value);
  bool GetReal(const wchar_t* rec, int code, double& value);

  // One value asked of a record: its code and where it goes, taken as GetString, GetInt or GetReal takes it.
  struct Ask {
    int code;
    std::variant<CString*, int*, double*> value;
  };
  // Several values of one record found in one walk of it (NcDbXrecord::valuesOf), each taken and traced as
  // its getter, called in the order of the asks, would take and trace it.
  void GetValues(const wchar_t* rec, const Ask* asks, std::size_t count);
  // The first value of the code as the record holds it (a text points into the record and stays valid while
  // the set lives); false when the record or the code is absent. Not traced.
  bool GetValue(const wchar_t* rec, int code, resbuf& value);

 private:
  struct Record {
    const wchar_t* name;
    std::uint32_t hash;  // ncdbKeyHash of the name
    bool found;
    NcDbXrecord* rec;
    // The record's values, read whole at the first ask of one: m_values[first, first + count).
    bool read = false;
    std::uint32_t first = 0, count = 0;
    // Bit (code & 63) set for each code the record holds: a code it lacks is mostly told without a walk.
    std::uint64_t codeBits = 0;
  };
  // The record of the name (looked up once; found is false for a record the element lacks).
  Record& Find(const wchar_t* rec) {
    if (m_book) {
      const std::size_t place = m_book->PlaceOf(rec);
      if (place < CRecordNameBook::kPlaces && m_byPlace[place]) return m_records[m_byPlace[place] - 1u];
    }
    return FindNew(rec);
  }
  // The same for a name the book does not tell the record of.
  Record& FindNew(const wchar_t* rec);
  // The record of the name not yet looked up, added.
  Record& Add(const wchar_t* rec, std::uint32_t hash);
  // The getters on the record found, value null when the record holds no value of the code.
  bool TakeText(const Record& r, const resbuf* value, const wchar_t*& text);
  bool Take(const Record& r, const resbuf* value, CString& text);
  bool Take(const Record& r, const resbuf* value, int& number);
  bool Take(const Record& r, const resbuf* value, double& number);
  template <class T>
  bool TakeNumber(const Record& r, const resbuf* value, T& number);
  // The first value of the code in the record (null when none), as valueOf gives it; valid until another
  // record is read.
  const resbuf* Value(Record& r, int code) {
    if (!r.rec) return nullptr;
    if (!r.read) Read(r);
    if (!((r.codeBits >> (static_cast<unsigned>(code) & 63u)) & 1u)) return nullptr;
    const std::int16_t* codes = m_codes.data() + r.first;
    for (std::uint32_t i = 0; i < r.count; ++i)
      if (codes[i] == code) return &m_values[r.first + i];
    return nullptr;
  }
  // Reads the record's values whole into the set's room, with their code bits.
  void Read(Record& r);
  void TraceBits(const void* bits, std::size_t size);

  CExtDicRecs m_recs;
  // The records and values of one element live in room of the set's own (more only when an element holds
  // more than the room takes): a set made for each row of a list costs no allocation.
  static constexpr std::size_t kRecordRoom = 24, kValueRoom = 64;
  alignas(std::max_align_t) std::byte m_room[kRecordRoom * sizeof(Record) +
                                             kValueRoom * (sizeof(resbuf) + sizeof(std::int16_t)) + 64];
  std::pmr::monotonic_buffer_resource m_pool{m_room, sizeof m_room};
  std::pmr::vector<Record> m_records{&m_pool};
  // The pointers records were last asked by, each slot holding one with its record's place (past 255
  // records the place is not kept).
  static constexpr std::size_t kKeySlots = 64;
  std::array<const wchar_t*, kKeySlots> m_keys{};
  std::array<std::uint8_t, kKeySlots> m_keyRecords{};
  // With a book: per place of the book, the record's place + 1 (0: not looked up yet).
  CRecordNameBook* m_book = nullptr;
  std::array<std::uint8_t, CRecordNameBook::kPlaces> m_byPlace{};
  std::pmr::vector<resbuf> m_values{&m_pool};
  std::pmr::vector<std::int16_t> m_codes{&m_pool};  // the codes of m_values, for the walks that look for one
  // The names kept (a list that allocates nothing until a name is kept: most sets keep none).
  std::forward_list<std::wstring> m_kept;
  std::wstring* m_trace;
  bool m_textsTracedOnly = false;
};

// The getters the readers of many cells call, in line.

// A trace marks an absent record '-', an absent value '0', a value '1' and its text (closed by a zero) or bits.
inline bool CElemRecordSet::TakeText(const Record& r, const resbuf* rb, const wchar_t*& text) {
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

template <class T>
inline bool CElemRecordSet::TakeNumber(const Record& r, const resbuf* rb, T& value) {
  if (!rb) {
    if (m_trace) m_trace->push_back(r.found ? L'0' : L'-');
    return false;
  }
  if constexpr (std::is_same_v<T, int>)
    value = rb->resval.rint;
  else
    value = rb->resval.rreal;
  if (m_trace) {
    m_trace->push_back(L'1');
    TraceBits(&value, sizeof value);
  }
  return true;
}

inline bool CElemRecordSet::Take(const Record& r, const resbuf* rb, int& value) { return TakeNumber(r, rb, value); }

inline bool CElemRecordSet::Take(const Record& r, const resbuf* rb, double& value) { return TakeNumber(r, rb, value); }

inline bool CElemRecordSet::GetText(const wchar_t* rec, int code, const wchar_t*& text) {
  Record& r = Find(rec);
  // An absent record is told before its value is looked for, as the trace has it.
  return TakeText(r, r.found ? Value(r, code) : nullptr, text);
}

inline bool CElemRecordSet::GetInt(const wchar_t* rec, int code, int& value) {
  Record& r = Find(rec);
  return Take(r, Value(r, code), value);
}

inline bool CElemRecordSet::GetReal(const wchar_t* rec, int code, double& value) {
  Record& r = Find(rec);
  return Take(r, Value(r, code), value);
}
