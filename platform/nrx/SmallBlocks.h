#pragma once
// The host offers here: nothing; this is the platform's own placing of the many small blocks a drawing's
// records hold.
// Our stand-in: the blocks of the records' values (made by the hundred thousand at a read) are carved one
// after another from regions of 2 MB in large pages (LargePages.h) instead of each from the allocator, whose
// heap is made of small pages: on a virtual machine the first touch of each small page costs more than
// filling it. A freed block is kept, by its size, for the thread's next block of that size; regions are never
// given back to the system. Under the address sanitizer, which must see every block freed, each block comes
// from the allocator.

#include <cstddef>

namespace nrx {

// Blocks up to this size come from the regions; larger ones from the allocator.
inline constexpr std::size_t kSmallMost = 512;

// A block of size bytes (uninitialised).
void* TakeSmall(std::size_t size);
// Gives back a block TakeSmall gave for that size (null: nothing); any thread may give it back.
void GiveSmall(void* block, std::size_t size) noexcept;

}  // namespace nrx
