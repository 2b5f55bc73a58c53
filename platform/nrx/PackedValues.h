#pragma once
// The host offers here: nothing; this is the platform's own storage of a record's values.
// Our stand-in: the values of a result-buffer chain packed one after another in one block of 32-bit units
// (a small integer or a whole real in the unit that names its code, texts as wide strings in place), handed
// out as a chain only when a caller asks for one.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

#include "platform/nrx/Resbuf.h"

class NcDbDxfFiler;

namespace nrx {

// The units of a block in one allocation: a block is given exactly the room a record's values take, and
// grows by doubling only while values are appended one by one. Not copied: copy with assign.
class PackedUnits {
 public:
  PackedUnits() = default;
  PackedUnits(const PackedUnits&) = delete;
  PackedUnits& operator=(const PackedUnits&) = delete;
  ~PackedUnits() { release(); }
  std::size_t size() const { return m_size; }
  std::size_t capacity() const { return m_capacity; }
  bool empty() const { return m_size == 0; }
  const std::uint32_t* data() const { return m_data; }
  std::uint32_t operator[](std::size_t i) const { return m_data[i]; }
  // The units in a new block of exactly `room` units, of which the first `keep` are kept.
  void reallocate(std::size_t room, std::size_t keep);
  // Copies n units into a block of exactly their size.
  void assign(const std::uint32_t* from, std::size_t n);
  // n more units at the end, for the caller to fill.
  std::uint32_t* extend(std::size_t n);
  // Keeps the first n units (and the room).
  void truncate(std::size_t n) { m_size = static_cast<std::uint32_t>(n); }
  // Replaces the `removed` units at `at` by the n units of `with` (which must not lie in this block): in
  // place while the block has room, else in a new block of the new size exactly.
  void splice(std::size_t at, std::size_t removed, const std::uint32_t* with, std::size_t n);
  void release();

 private:
  std::uint32_t* m_data = nullptr;
  std::uint32_t m_size = 0, m_capacity = 0;
};

class PackedValues {
 public:
  PackedValues() = default;
  PackedValues(const PackedValues&) = delete;
  PackedValues& operator=(const PackedValues&) = delete;
  ~PackedValues() { dropIndex(); }
  // Replaces the values by those of the chain (null: none).
  void assign(const resbuf* chain);
  // Replaces the values by those of the chain, keeping the packed values the chain begins with as they are:
  // a chain that only adds values behind a record's own, or changes its last ones, packs only its tail.
  // With recordCodesOnly a chain holding a code that a record cannot carry (0, negative, 1000 and up)
  // changes nothing and gives false.
  bool assignKeepingPrefix(const resbuf* chain, bool recordCodesOnly = false);
  // Replaces the first value of value's code by value, in place (the values around it are not unpacked);
  // false when no value has that code. A value equal to the kept one bit for bit changes nothing. value may
  // point into this block (a text of another value).
  bool replaceFirst(const resbuf& value);
  // Where a value that changes from copy to copy lies (assignChanging): its units [at, next) and the index of
  // its change.
  struct Place {
    std::uint32_t at, next, change;
  };
  // The places of the first values of the codes (distinct), in the block's order, change i for codes[i]; false
  // when the block holds no value of one of them.
  bool findPlaces(std::span<const int> codes, std::vector<Place>& places) const;
  // Replaces the values by a copy of pattern's (another block) with the value at each of the places that
  // pattern.findPlaces gave replaced by changes[change] of the same code: the other values are copied as they
  // are kept, in a block of the exact size, the same as assigning the chain of pattern's values so changed.
  void assignChanging(const PackedValues& pattern, std::span<const Place> places, std::span<const resbuf> changes);
  // Appends one value (an index the block has is kept in step); shrink() once the last is in.
  void append(const resbuf& rb);
  // Appends the chain's values behind the last one: the values kept are neither moved nor packed again, the
  // block grows to the exact size, and the code index, when there is one, takes the codes met for the first
  // time. With recordCodesOnly a chain holding a code that a record cannot carry (0, negative, 1000 and up)
  // changes nothing and gives false.
  bool appendChain(const resbuf* chain, bool recordCodesOnly = false);
  void shrink() {
    m_units.reallocate(m_units.size(), m_units.size());
    indexIfServes();
  }
  void clear() {
    dropIndex();
    m_units.release();
  }
  // Empties the block and keeps its room (for a block reused as scratch).
  void reset() {
    dropIndex();
    m_units.truncate(0);
  }
  // A copy of other's values in a block of exactly their size, without a code index (a record read takes its
  // values so: its index is made at its first look-up, as most records of a drawing read are never looked up).
  void copyFrom(const PackedValues& other) {
    dropIndex();
    m_units.assign(other.m_units.data(), other.m_units.size());
  }
  bool empty() const { return m_units.empty(); }

  // A chain of copies the caller releases (null when empty).
  resbuf* chain() const;
  // The values as a chain of buffers in one block, texts and binary data pointing into this block: valid while
  // the values stay as they are; released whole by releaseInPlace (null when empty).
  resbuf* chainInPlace() const;
  static void releaseInPlace(resbuf* chain) noexcept { ::operator delete(chain); }
  // The first value of the code in value (texts and binary data pointing into the block); false when none.
  bool find(int code, resbuf& value) const;
  // The same for several codes in one walk: values[i] and found[i] for codes[i], the walk ending once every
  // code is found.
  void findEach(const int* codes, std::size_t count, resbuf* values, bool* found) const;
  // Writes every value in order as the filer's writeItem would; the common ones are formatted straight
  // into the filer's text when it has one.
  void dxfOut(NcDbDxfFiler* filer) const;
  // Calls f(const resbuf&) for every value in order; texts and binary data point into the block.
  template <class F>
  void forEach(F&& f) const {
    resbuf rb{};
    for (std::size_t at = 0; at < m_units.size();) {
      at = unpack(at, rb);
      f(static_cast<const resbuf&>(rb));
    }
  }

 private:
  // Fills rb from the value at unit `at`; gives the unit after it.
  std::size_t unpack(std::size_t at, resbuf& rb) const;
  // The unit of the first value of the code; size() when there is none.
  std::size_t firstOf(int code) const;
  // The code index of a block of some size (IndexServes) is made with the block, whenever its values are
  // assigned or appended as a chain (a block filled value by value gets it at shrink()), and kept in step with
  // every change after; a block copied (copyFrom, a record read) gets it at its first look-up and keeps it.
  void buildIndex() const;
  // Brings the code index in step with values appended from unit `from` on.
  void indexAppended(std::size_t from);
  // Makes the index when the block is of a size that takes one and has none.
  void indexIfServes() const;
  void dropIndex() const {
    if (m_index) releaseIndex();
  }
  void releaseIndex() const;

  PackedUnits m_units;
  // The code index: a table of 2^m_indexBits slots, open addressing by the code's 16 bits, each slot the code in
  // its low 16 bits and the unit of the code's first value plus one in its high 16 (0 where empty), so that a
  // probe reads the table only; at most three slots in four taken. Null while there is none (a block copied
  // gets it at its first look-up, which a reader of the record may make).
  mutable std::uint32_t* m_index = nullptr;
  mutable std::uint32_t m_indexBits = 0;
};

}  // namespace nrx
