#pragma once
// The host offers here: nothing; this is the platform's own keeping of freed blocks.
// Our stand-in: blocks of one size that are made and released by the thousand (result buffers, the code
// indexes of records) are kept for the thread's next ones, so that neither costs a call of the allocator.
// Under the address sanitizer, which must see every block freed, none is kept.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace nrx {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepFreedBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepFreedBlocks = false;
#else
inline constexpr bool kKeepFreedBlocks = true;
#endif
#else
inline constexpr bool kKeepFreedBlocks = true;
#endif

// Up to Most freed blocks of one size (malloc's, each of a pointer's size at least), linked through their
// first bytes; the rest go back to the allocator. One for each thread (thread_local).
template <std::size_t Most>
class FreedBlocks {
 public:
  ~FreedBlocks() {
    while (m_first) std::free(std::exchange(m_first, nextOf(m_first)));
  }
  // A kept block (its bytes as they were left), or null.
  void* take() {
    void* block = m_first;
    if (block) {
      m_first = nextOf(block);
      --m_count;
    }
    return block;
  }
  // Keeps the block, or frees it when as many are kept as may be.
  void give(void* block) {
    if (kKeepFreedBlocks && m_count < Most) {
      std::memcpy(block, &m_first, sizeof m_first);
      m_first = block;
      ++m_count;
    } else {
      std::free(block);
    }
  }

 private:
  static void* nextOf(void* block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
  }
  void* m_first = nullptr;
  std::size_t m_count = 0;

 public:
  // The blocks are the thread's: never copied.
  FreedBlocks() = default;
  FreedBlocks(const FreedBlocks&) = delete;
  FreedBlocks& operator=(const FreedBlocks&) = delete;
};

}  // namespace nrx
