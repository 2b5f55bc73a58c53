#pragma once
// The host offers here: nothing; this is the platform's own placing of large blocks.
// Our stand-in: a block of megabytes that a read fills (the file read whole, the groups split from it, the
// records' values) is asked for large pages, so that filling it takes one page fault for every 2 MB rather
// than one for every 4 kB: on a virtual machine the first touch of each small page is most of the time a
// large drawing's read takes.

#include <cstddef>

namespace nrx {

// A block of size bytes (zeroed) in large pages where the system gives them; null when none is mapped.
void* MapLarge(std::size_t size);
// Gives back a block MapLarge gave (null: nothing).
void UnmapLarge(void* p, std::size_t size);
// Asks for large pages in the block [p, p + size) that the allocator gave, before it is first touched; with
// populate its pages are made at once rather than one fault at a time. Blocks under a megabyte are
// left as they are.
void AdviseLarge(void* p, std::size_t size, bool populate);

}  // namespace nrx
