#include "platform/nrx/SmallBlocks.h"

#include <cstring>
#include <new>

#include "platform/nrx/FreedBlocks.h"
#include "platform/nrx/LargePages.h"

namespace nrx {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kRegion = std::size_t(2) << 20;

// A thread's region being carved and its freed blocks by size (linked through their first bytes). Trivially
// destroyed: a thread that ends leaves its region to the objects made there, which may outlive it.
struct Regions {
  char* next = nullptr;
  char* end = nullptr;
  void* freed[kSmallMost / kGrain + 1] = {};
};
thread_local Regions t_regions;

std::size_t classOf(std::size_t size) { return size ? (size + kGrain - 1) / kGrain : 1; }

}  // namespace

void* TakeSmall(std::size_t size) {
  if (!kKeepFreedBlocks || size > kSmallMost) return ::operator new(size);
  Regions& r = t_regions;
  const std::size_t c = classOf(size);
  if (void* block = r.freed[c]) {
    std::memcpy(&r.freed[c], block, sizeof(void*));
    return block;
  }
  const std::size_t bytes = c * kGrain;
  if (static_cast<std::size_t>(r.end - r.next) < bytes) {
    // What is left of the old region (less than one block) stays unused.
    auto* region = static_cast<char*>(MapLarge(kRegion));
    if (!region) throw std::bad_alloc();
    r.next = region;
    r.end = region + kRegion;
  }
  void* block = r.next;
  r.next += bytes;
  return block;
}

void GiveSmall(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kKeepFreedBlocks || size > kSmallMost) {
    ::operator delete(block);
    return;
  }
  Regions& r = t_regions;
  const std::size_t c = classOf(size);
  std::memcpy(block, &r.freed[c], sizeof(void*));
  r.freed[c] = block;
}

}  // namespace nrx
