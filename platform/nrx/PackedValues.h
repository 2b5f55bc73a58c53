#pragma once
// The host offers here: nothing; this is the platform's own storage of a record's values.
// Our stand-in: the values of a result-buffer chain packed one after another in one block (texts as wide
// strings in place), handed out as a chain only when a caller asks for one.

#include <cstdint>
#include <vector>

#include "platform/nrx/Resbuf.h"

namespace nrx {

class PackedValues {
 public:
  // Replaces the values by those of the chain (null: none).
  void assign(const resbuf* chain);
  // Appends one value; shrink() once the last is in.
  void append(const resbuf& rb);
  void shrink() { m_words.shrink_to_fit(); }
  void clear() { std::vector<std::uint64_t>().swap(m_words); }
  bool empty() const { return m_words.empty(); }

  // A chain of copies the caller releases (null when empty).
  resbuf* chain() const;
  // The first value of the code in value (texts and binary data pointing into the block); false when none.
  bool find(int code, resbuf& value) const;
  // Calls f(const resbuf&) for every value in order; texts and binary data point into the block.
  template <class F>
  void forEach(F&& f) const {
    resbuf rb{};
    for (std::size_t at = 0; at < m_words.size();) {
      at = unpack(at, rb);
      f(static_cast<const resbuf&>(rb));
    }
  }

 private:
  // Fills rb from the value at word `at`; gives the word after it.
  std::size_t unpack(std::size_t at, resbuf& rb) const;

  std::vector<std::uint64_t> m_words;
};

}  // namespace nrx
