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
#include <memory_resource>
#include <string>
#include <variant>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"

class CElemRecordSet {
 public:
  // With a trace, each value asked for is appended to it as it came (the record absent, the code absent, or
  // the value): two elements whose traces of the same asks are equal gave every ask the same answer.
  explicit CElemRecordSet(NcDbObjectId elem, std::wstring* trace = nullptr);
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

  // A record name made at run time (a pole's or a net's), kept by the set while it lives: the set holds the
  // names it is asked by, so a name in a passing buffer is asked by the kept copy. The same name gives the
  // same copy.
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
    std::uint32_t hash;
    bool found;
    NcDbXrecord* rec;
    // The record's values, read whole at the first ask of one: m_values[first, first + count).
    bool read = false;
    std::uint32_t first = 0, count = 0;
  };
  // The record of the name (looked up once; found is false for a record the element lacks).
  Record& Find(const wchar_t* rec);
  // The getters on the record found, value null when the record holds no value of the code.
  bool TakeText(const Record& r, const resbuf* value, const wchar_t*& text);
  bool Take(const Record& r, const resbuf* value, CString& text);
  bool Take(const Record& r, const resbuf* value, int& number);
  bool Take(const Record& r, const resbuf* value, double& number);
  // The first value of the code in the record (null when none), as valueOf gives it; valid until another
  // record is read.
  const resbuf* Value(Record& r, int code);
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
  std::pmr::vector<resbuf> m_values{&m_pool};
  std::pmr::vector<std::int16_t> m_codes{&m_pool};  // the codes of m_values, for the walks that look for one
  std::deque<std::wstring> m_kept;
  std::wstring* m_trace;
  bool m_textsTracedOnly = false;
};
