#pragma once
// The host offers here: nothing; our own count of the changes that may change what a dictionary's entries
// name, for callers that keep what they found by name (a command's cache of entries).

#include <atomic>
#include <cstdint>

namespace nrx {
extern std::atomic<std::uint64_t> g_lookupSerial;
}  // namespace nrx

// Moves on at every such change: a dictionary opened for write, an object's extension dictionary made,
// released or set, an object erased or unerased or put back by undo, an object filed in, a database's objects
// deleted. While it stays, the entries of every dictionary are as they were, and a dictionary that opened for
// read still opens.
inline std::uint64_t ncdbLookupSerial() { return nrx::g_lookupSerial.load(std::memory_order_relaxed); }
// The platform's own: notes such a change (a count that only moves on, whichever thread notes it).
inline void ncdbLookupChanged() {
  nrx::g_lookupSerial.store(nrx::g_lookupSerial.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
