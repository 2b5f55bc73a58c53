#pragma once
// Default contents of records as runs of group codes: each run gives a range of codes, the kind of value
// they hold and the value each starts with. One builder turns a layout into the chain a new record stores.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

enum class RunKind : char {
  Text,     // the run's text ("" for none)
  Name,     // the record's own name
  Point,    // (0,0,0)
  Real,     // the run's value
  Int,      // the run's value, as a 16-bit integer
  Ordinal,  // 16-bit integers counting up from the run's value, one per code (times per code)
  Self,     // a reference to the entity that receives the record
};

struct RecordRun {
  short first, last;
  RunKind kind;
  double value = 0;
  const wchar_t* text = L"";
  short times = 1;  // values per code
};

// The chain of a new record (the caller releases it); null when it could not be built.
resbuf* BuildRecordList(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self);
// The same values as buffers chained in place (texts pointing at the layout's and at name), for a record
// to copy from at once: nothing to release, and never given to ncutRelRb. Empty when it could not be built.
std::vector<resbuf> BuildRecordValues(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self);
// The same values built into room, for a record stored at once without a list allocated for it: the span of
// them, empty when room cannot hold them.
std::span<resbuf> BuildRecordValues(std::span<const RecordRun> layout, const wchar_t* name, const ads_name self,
                                    std::span<resbuf> room);

// The values of one layout built once for the records of many elements: only the references to the element
// (the Self runs) change from one to the next.
class CLayoutValues {
 public:
  CLayoutValues(std::span<const RecordRun> layout, const wchar_t* name);
  // Moved, never copied: the values are chained to each other in place.
  CLayoutValues(CLayoutValues&&) noexcept = default;
  CLayoutValues(const CLayoutValues&) = delete;
  CLayoutValues& operator=(const CLayoutValues&) = delete;
  // The values BuildRecordValues gives for self, chained in place (the last one ends the chain) and valid
  // until the next call; empty when they could not be built.
  std::span<resbuf> For(const ads_name self);
  // The first value of the code, to be set in place before the values are stored (a text set so must live
  // until then); null when the layout has none.
  resbuf* First(int code);

 private:
  std::vector<resbuf> m_values;
  std::vector<std::size_t> m_selfAt;
};

// The values of one layout packed once (NcDbXrecordPattern) for the new records of many elements: only the
// record's own name (the Name runs) and the references to the element (the Self runs) change from one record to
// the next. A record stored so holds what a record stored from BuildRecordValues's chain holds.
class CLayoutPattern {
 public:
  explicit CLayoutPattern(std::span<const RecordRun> layout);
  // The same for records that each give their own values of the codes `given` as well (distinct codes the
  // layout gives once each, none of them a Name or Self run's): the layout's values are their defaults.
  CLayoutPattern(std::span<const RecordRun> layout, std::span<const int> given);
  CLayoutPattern(const CLayoutPattern&) = delete;
  CLayoutPattern& operator=(const CLayoutPattern&) = delete;
  // False when the values could not be built, or the layout gives a code that changes more than once (such
  // records are stored from BuildRecordValues's chain).
  bool ok() const { return m_pattern != nullptr; }
  // Stores the record `name` of the entity elem (self its entity name) in its extension dictionary, made
  // when it has none, as AddExtDicRec stores a chain: false when the entity is not valid or the dictionary
  // has a record of that name. Memory running out throws std::bad_alloc, nothing stored.
  bool AddTo(NcDbObjectId elem, const ads_name self, const wchar_t* name) const;
  // The same with the record's own values of the given codes: values[i] for the i-th, of its code. Values of
  // another count or of other codes store nothing.
  bool AddTo(NcDbObjectId elem, const ads_name self, const wchar_t* name, std::span<const resbuf> values) const;
  // The layout's values of the given codes in their order (texts pointing at the layout's), for a record to
  // start from.
  std::span<const resbuf> Given() const { return std::span(m_changes).subspan(m_isName.size()); }
  // The pattern kept for the layout (one for each layout array, made at its first use by the thread).
  static CLayoutPattern& Of(std::span<const RecordRun> layout);
  // The same for the layout and the given codes (one for each pair of arrays).
  static CLayoutPattern& Of(std::span<const RecordRun> layout, std::span<const int> given);

 private:
  std::unique_ptr<NcDbXrecordPattern> m_pattern;
  // The changes in the pattern's order: those of the Name and Self runs, then the given codes' defaults.
  std::vector<resbuf> m_changes;
  std::vector<bool> m_isName;  // for each change of a run: the record's name, else the reference to the entity
};
