#include "platform/nrx/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace nrx {

void* MapLarge(std::size_t size) {
  void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  AdviseLarge(p, size, false);
  return p;
}

void UnmapLarge(void* p, std::size_t size) {
  if (p) ::munmap(p, size);
}

void AdviseLarge(void* p, std::size_t size, bool populate) {
  // Only whole pages of the block are advised: the allocator may hand out its neighbours.
  constexpr std::uintptr_t kPage = 4096;
  const auto b = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
  const auto e = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(kPage - 1);
  if (e < b + (std::uintptr_t(1) << 20)) return;
#ifdef MADV_HUGEPAGE
  // A system that gives large pages only where asked (the common setting) gives none without it.
  ::madvise(reinterpret_cast<void*>(b), e - b, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // Systems that cannot leave the pages to the faults.
  if (populate) ::madvise(reinterpret_cast<void*>(b), e - b, MADV_POPULATE_WRITE);
#endif
}

}  // namespace nrx
