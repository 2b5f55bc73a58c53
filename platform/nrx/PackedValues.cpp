#include "platform/nrx/PackedValues.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "platform/nrx/DxfOutText.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/SmallBlocks.h"

namespace nrx {
namespace {

// Each value: a head unit (the code in bits 0-15, an argument in bits 16-31), then what the argument leaves
// out, in whole units. By kind:
//   text     argument 0: no text; 1: the empty text; else the characters with the terminating zero, that
//            many (kLongText: the count in the next unit);
//   Int16    the value is the argument;
//   Int32, real   a value of -32767 to 32767 (a whole one for a real, not -0) is the argument, else the
//            argument is kWide and the value follows;
//   name     argument kShortName and up: the first word is the argument less kShortName, the second in
//            the next unit (a name of the host's own, a small database serial and an index); else argument 0:
//            the two words in a unit each; 1: in two units each;
//   binary   argument: the chunk's length; the next unit: the bytes kept; then the bytes;
//   Int64, point, a value of no kind (kept whole): the value.
constexpr std::uint16_t kWide = 0x8000;
constexpr std::uint16_t kLongText = 0xFFFF;
constexpr std::uint16_t kShortName = 2;
// Blocks shorter than this are walked: their index would save little.
constexpr std::size_t kIndexedFrom = 24;
// The index's slots address units by 16 bits, the unit's place plus one (0 is an empty slot).
constexpr std::size_t kIndexedTo = 0xFFFE;
static_assert(sizeof(wchar_t) == sizeof(std::uint32_t), "texts are kept one character a unit");

// Whether a block of that many units is given a code index.
bool IndexServes(std::size_t size) { return size >= kIndexedFrom && size <= kIndexedTo; }

// The text an empty text of the block points at (the block keeps no character for it).
wchar_t g_emptyText[1] = {L'\0'};

std::size_t unitsFor(std::size_t bytes) { return (bytes + 3) / 4; }

// The first slot of a code's 16 bits in an index of 2^bits slots.
inline std::uint32_t slotOf(std::uint32_t key, std::uint32_t bits) { return (key * 0x9E3779B1u) >> (32 - bits); }

// An index slot: the code's 16 bits, then the unit of its first value plus one.
inline std::uint32_t slotFor(std::uint32_t key, std::size_t at) {
  return key | static_cast<std::uint32_t>(at + 1) << 16;
}
inline std::uint32_t unitOfSlot(std::uint32_t slot) { return (slot >> 16) - 1; }

std::uint32_t head(int code, std::uint16_t arg) {
  return static_cast<std::uint16_t>(code) | static_cast<std::uint32_t>(arg) << 16;
}

bool asSmall(double d, std::int16_t& v) {
  if (!(d >= -32767.0 && d <= 32767.0)) return false;  // NaN too
  v = static_cast<std::int16_t>(d);
  return static_cast<double>(v) == d && !(v == 0 && std::signbit(d));
}

// Writes one value as the block keeps it. room(n) gives the place of n more units, which the value fills
// whole (a binary chunk's last unit padded with zeros).
template <class Room>
[[gnu::always_inline]] inline void pack(const resbuf& rb, Room&& room) {
  const int code = rb.restype;
  const ads_u_val& v = rb.resval;
  std::uint32_t* out;
  switch (rbKind(code)) {
    case RbKind::String: {
      const wchar_t* s = v.rstring;
      if (!s || !*s) {
        *room(1) = head(code, s ? 1 : 0);
        return;
      }
      const std::size_t n = std::wcslen(s) + 1;
      if (n < kLongText) {
        out = room(1 + n);
        *out++ = head(code, static_cast<std::uint16_t>(n));
      } else {
        out = room(2 + n);
        *out++ = head(code, kLongText);
        *out++ = static_cast<std::uint32_t>(n);
      }
      std::memcpy(out, s, n * sizeof(wchar_t));
      return;
    }
    case RbKind::Int16:
      *room(1) = head(code, static_cast<std::uint16_t>(v.rint));
      return;
    case RbKind::Int32:
      if (v.rlong >= -32767 && v.rlong <= 32767) {
        *room(1) = head(code, static_cast<std::uint16_t>(static_cast<std::int16_t>(v.rlong)));
        return;
      }
      out = room(2);
      out[0] = head(code, kWide);
      std::memcpy(out + 1, &v.rlong, sizeof v.rlong);
      return;
    case RbKind::Real: {
      std::int16_t small = 0;
      if (asSmall(v.rreal, small)) {
        *room(1) = head(code, static_cast<std::uint16_t>(small));
        return;
      }
      out = room(3);
      out[0] = head(code, kWide);
      std::memcpy(out + 1, &v.rreal, sizeof v.rreal);
      return;
    }
    case RbKind::EName:
      if (v.rlname[0] >= 0 && v.rlname[0] <= 0xFFFF - kShortName && v.rlname[1] >= 0 && v.rlname[1] <= 0xFFFFFFFFll) {
        out = room(2);
        out[0] = head(code, static_cast<std::uint16_t>(v.rlname[0] + kShortName));
        out[1] = static_cast<std::uint32_t>(v.rlname[1]);
        return;
      }
      if (v.rlname[0] >= 0 && v.rlname[0] <= 0xFFFFFFFFll && v.rlname[1] >= 0 && v.rlname[1] <= 0xFFFFFFFFll) {
        out = room(3);
        out[0] = head(code, 0);
        out[1] = static_cast<std::uint32_t>(v.rlname[0]);
        out[2] = static_cast<std::uint32_t>(v.rlname[1]);
        return;
      }
      out = room(5);
      out[0] = head(code, 1);
      std::memcpy(out + 1, v.rlname, sizeof v.rlname);
      return;
    case RbKind::Binary: {
      const std::uint32_t bytes = v.rbinary.clen > 0 && v.rbinary.buf ? static_cast<std::uint32_t>(v.rbinary.clen) : 0;
      out = room(2 + unitsFor(bytes));
      out[0] = head(code, static_cast<std::uint16_t>(v.rbinary.clen));
      out[1] = bytes;
      if (bytes) {
        out[1 + unitsFor(bytes)] = 0;
        std::memcpy(out + 2, v.rbinary.buf, bytes);
      }
      return;
    }
    case RbKind::Int64:
      out = room(3);
      out[0] = head(code, 0);
      std::memcpy(out + 1, &v.mnInt64, sizeof v.mnInt64);
      return;
    case RbKind::Point:
      out = room(7);
      out[0] = head(code, 0);
      std::memcpy(out + 1, v.rpoint, sizeof v.rpoint);
      return;
    case RbKind::None:
      out = room(7);
      out[0] = head(code, 0);
      std::memcpy(out + 1, &v, sizeof v);
      return;
  }
}

// The values of a chain packed one after another, each once, on the stack (a long chain spills to the
// heap), to be copied into a record's block of their exact size.
class PackedChain {
 public:
  // Stops at the first value whose code refused(code) refuses.
  template <class Refused>
  PackedChain(const resbuf* chain, Refused&& refused) {
    for (const resbuf* p = chain; p; p = p->rbnext) {
      if (refused(p->restype)) {
        m_refused = true;
        return;
      }
      pack(*p, [this](std::size_t n) { return room(n); });
    }
  }
  bool refused() const { return m_refused; }
  const std::uint32_t* begin() const { return m_data; }
  const std::uint32_t* end() const { return m_data + m_size; }
  std::size_t size() const { return m_size; }

 private:
  std::uint32_t* room(std::size_t n) {
    if (m_size + n > m_capacity) grow(m_size + n);
    std::uint32_t* at = m_data + m_size;
    m_size += n;
    return at;
  }
  void grow(std::size_t need) {
    std::vector<std::uint32_t> wider(std::max(need, 2 * m_capacity));
    std::memcpy(wider.data(), m_data, m_size * sizeof(std::uint32_t));
    m_heap.swap(wider);
    m_data = m_heap.data();
    m_capacity = m_heap.size();
  }
  std::uint32_t m_local[1024];
  std::vector<std::uint32_t> m_heap;
  std::uint32_t* m_data = m_local;
  std::size_t m_size = 0, m_capacity = std::size(m_local);
  bool m_refused = false;
};

// Compares in place, as pack would give rb: a value is kept one way only, so equal values are equal units.
inline bool holdsAt(const std::uint32_t* units, std::size_t at, const resbuf& rb) {
  const std::uint32_t h = units[at];
  if (static_cast<std::int16_t>(h & 0xFFFF) != rb.restype) return false;
  const auto arg = static_cast<std::uint16_t>(h >> 16);
  const std::uint32_t* u = units + at + 1;
  const ads_u_val& v = rb.resval;
  switch (rbKind(rb.restype)) {
    case RbKind::String: {
      const wchar_t* s = v.rstring;
      if (!s || arg == 0) return !s && arg == 0;
      if (arg == 1) return s[0] == L'\0';
      const std::uint32_t n = arg == kLongText ? u[0] : arg;
      const std::uint32_t* chars = arg == kLongText ? u + 1 : u;
      // The kept text ends in its zero: a shorter text differs at its own end, before reading past it.
      for (std::uint32_t k = 0; k < n; ++k)
        if (chars[k] != static_cast<std::uint32_t>(s[k])) return false;
      return true;
    }
    case RbKind::Int16: return arg == static_cast<std::uint16_t>(v.rint);
    case RbKind::Int32: {
      if (arg != kWide) return v.rlong == static_cast<std::int16_t>(arg);
      std::int32_t kept;
      std::memcpy(&kept, u, sizeof kept);
      return v.rlong == kept;
    }
    case RbKind::Real: {
      double kept = static_cast<std::int16_t>(arg);
      if (arg == kWide) std::memcpy(&kept, u, sizeof kept);
      return std::memcmp(&kept, &v.rreal, sizeof kept) == 0;
    }
    case RbKind::EName:
      if (arg >= kShortName) return v.rlname[0] == arg - kShortName && v.rlname[1] == static_cast<std::int64_t>(u[0]);
      if (arg == 0) return v.rlname[0] == static_cast<std::int64_t>(u[0]) && v.rlname[1] == static_cast<std::int64_t>(u[1]);
      return std::memcmp(u, v.rlname, sizeof v.rlname) == 0;
    case RbKind::Binary: {
      const std::uint32_t bytes = v.rbinary.clen > 0 && v.rbinary.buf ? static_cast<std::uint32_t>(v.rbinary.clen) : 0;
      if (v.rbinary.clen != static_cast<short>(arg) || u[0] != bytes) return false;
      return bytes == 0 || std::memcmp(u + 1, v.rbinary.buf, bytes) == 0;
    }
    case RbKind::Int64: return std::memcmp(u, &v.mnInt64, sizeof v.mnInt64) == 0;
    case RbKind::Point: return std::memcmp(u, v.rpoint, sizeof v.rpoint) == 0;
    case RbKind::None: return std::memcmp(u, &v, sizeof v) == 0;
  }
  return false;
}

// The unit after the value at `at`.
inline std::size_t skipAt(const std::uint32_t* units, std::size_t at) {
  const std::uint32_t h = units[at];
  const auto arg = static_cast<std::uint16_t>(h >> 16);
  switch (rbKind(static_cast<std::int16_t>(h & 0xFFFF))) {
    case RbKind::String:
      if (arg <= 1) return at + 1;
      return arg == kLongText ? at + 2 + units[at + 1] : at + 1 + arg;
    case RbKind::Int16: return at + 1;
    case RbKind::Int32: return at + (arg == kWide ? 2 : 1);
    case RbKind::Real: return at + (arg == kWide ? 3 : 1);
    case RbKind::EName: return at + (arg >= kShortName ? 2 : arg == 0 ? 3 : 5);
    case RbKind::Binary: return at + 2 + unitsFor(units[at + 1]);
    case RbKind::Int64: return at + 3;
    case RbKind::Point:
    case RbKind::None: return at + 7;
  }
  return at + 1;
}

}  // namespace

void PackedUnits::reallocate(std::size_t room, std::size_t keep) {
  std::uint32_t* fresh = room ? static_cast<std::uint32_t*>(TakeSmall(room * sizeof(std::uint32_t))) : nullptr;
  if (keep) std::memcpy(fresh, m_data, keep * sizeof(std::uint32_t));
  GiveSmall(m_data, m_capacity * sizeof(std::uint32_t));
  m_data = fresh;
  m_size = static_cast<std::uint32_t>(keep);
  m_capacity = static_cast<std::uint32_t>(room);
}

void PackedUnits::assign(const std::uint32_t* from, std::size_t n) {
  if (n != m_capacity) reallocate(n, 0);
  if (n) std::memcpy(m_data, from, n * sizeof(std::uint32_t));
  m_size = static_cast<std::uint32_t>(n);
}

std::uint32_t* PackedUnits::extend(std::size_t n) {
  const std::size_t at = m_size;
  if (at + n > m_capacity) reallocate(std::max<std::size_t>(at + n, 2 * std::size_t{m_capacity}), at);
  m_size = static_cast<std::uint32_t>(at + n);
  return m_data + at;
}

void PackedUnits::splice(std::size_t at, std::size_t removed, const std::uint32_t* with, std::size_t n) {
  const std::size_t after = m_size - at - removed;
  const std::size_t size = at + n + after;
  // The room rule of a whole repacking: a new block when the values grow past it or would leave much unused.
  if (size > m_capacity || m_capacity - size > size / 4 + 16) {
    std::uint32_t* fresh = size ? static_cast<std::uint32_t*>(TakeSmall(size * sizeof(std::uint32_t))) : nullptr;
    if (at) std::memcpy(fresh, m_data, at * sizeof(std::uint32_t));
    if (after) std::memcpy(fresh + at + n, m_data + at + removed, after * sizeof(std::uint32_t));
    GiveSmall(m_data, m_capacity * sizeof(std::uint32_t));
    m_data = fresh;
    m_capacity = static_cast<std::uint32_t>(size);
  } else if (after && n != removed) {
    std::memmove(m_data + at + n, m_data + at + removed, after * sizeof(std::uint32_t));
  }
  if (n) std::memcpy(m_data + at, with, n * sizeof(std::uint32_t));
  m_size = static_cast<std::uint32_t>(size);
}

void PackedUnits::release() {
  GiveSmall(m_data, m_capacity * sizeof(std::uint32_t));
  m_data = nullptr;
  m_size = m_capacity = 0;
}

void PackedValues::assign(const resbuf* chain) {
  dropIndex();
  const PackedChain packed(chain, [](int) { return false; });
  m_units.assign(packed.begin(), packed.size());
  if (IndexServes(m_units.size())) buildIndex();
}

bool PackedValues::assignKeepingPrefix(const resbuf* chain, bool recordCodesOnly) {
  const auto refused = [recordCodesOnly](int code) { return recordCodesOnly && (code <= 0 || code >= 1000); };
  std::size_t keep = 0;
  const std::uint32_t* units = m_units.data();
  const resbuf* p = chain;
  for (; p && keep < m_units.size() && holdsAt(units, keep, *p); p = p->rbnext) {
    if (refused(p->restype)) return false;
    keep = skipAt(units, keep);
  }
  if (!p && keep == m_units.size()) return true;
  const PackedChain tail(p, refused);
  if (tail.refused()) return false;
  dropIndex();
  const std::size_t size = keep + tail.size();
  // The block is reallocated to the new size when it grows or would keep much room unused.
  if (size > m_units.capacity() || m_units.capacity() - size > size / 4 + 16) m_units.reallocate(size, keep);
  m_units.truncate(keep);
  if (tail.size()) std::memcpy(m_units.extend(tail.size()), tail.begin(), tail.size() * sizeof(std::uint32_t));
  if (IndexServes(m_units.size())) buildIndex();
  return true;
}

bool PackedValues::findPlaces(std::span<const int> codes, std::vector<Place>& places) const {
  places.clear();
  std::vector<bool> found(codes.size());
  const std::uint32_t* units = m_units.data();
  for (std::size_t at = 0; at < m_units.size() && places.size() < codes.size();) {
    const std::size_t next = skipAt(units, at);
    const auto code = static_cast<std::int16_t>(units[at] & 0xFFFF);
    for (std::size_t k = 0; k < codes.size(); ++k)
      if (!found[k] && codes[k] == code) {
        found[k] = true;
        places.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(next), static_cast<std::uint32_t>(k)});
        break;
      }
    at = next;
  }
  return places.size() == codes.size();
}

void PackedValues::assignChanging(const PackedValues& pattern, std::span<const Place> places,
                                  std::span<const resbuf> changes) {
  const std::uint32_t* units = pattern.m_units.data();
  const std::size_t n = pattern.m_units.size();
  // The changes packed one after another, in the places' order, then the block: the pattern's units between
  // them.
  std::uint32_t local[256];
  std::vector<std::uint32_t> heap;
  std::uint32_t* packed = local;
  std::size_t used = 0, room = std::size(local);
  const auto more = [&](std::size_t m) {
    if (used + m > room) {
      heap.resize(std::max(used + m, 2 * room));
      if (packed == local) std::memcpy(heap.data(), local, used * sizeof(std::uint32_t));
      packed = heap.data();
      room = heap.size();
    }
    used += m;
    return packed + used - m;
  };
  std::size_t removed = 0;
  for (const Place& p : places) {
    pack(changes[p.change], more);
    removed += p.next - p.at;
  }
  const std::size_t size = n - removed + used;
  dropIndex();
  m_units.reallocate(size, 0);
  std::uint32_t* out = m_units.extend(size);
  const std::uint32_t* change = packed;
  std::size_t from = 0;
  for (const Place& p : places) {
    out = std::copy(units + from, units + p.at, out);
    // The change's own units: those its value packs into, read again from its head.
    const std::uint32_t* end = packed + skipAt(packed, change - packed);
    out = std::copy(change, end, out);
    change = end;
    from = p.next;
  }
  std::copy(units + from, units + n, out);
  if (IndexServes(m_units.size())) buildIndex();
}

bool PackedValues::replaceFirst(const resbuf& value) {
  const std::size_t at = firstOf(value.restype);
  if (at >= m_units.size()) return false;
  const std::uint32_t* units = m_units.data();
  if (holdsAt(units, at, value)) return true;
  // Packed apart first: a text or binary chunk of the value may lie in this block.
  resbuf alone = value;
  alone.rbnext = nullptr;
  const PackedChain packed(&alone, [](int) { return false; });
  const std::size_t removed = skipAt(units, at) - at;
  m_units.splice(at, removed, packed.begin(), packed.size());
  // The values behind the one set move by the difference of their sizes; their codes stay.
  if (m_index && packed.size() != removed) {
    if (m_units.size() > kIndexedTo) {
      dropIndex();
    } else {
      const std::uint32_t moved = static_cast<std::uint32_t>(packed.size() - removed) << 16;
      const std::uint32_t set = slotFor(0xFFFF, at);
      std::uint32_t* slots = m_index;
      // Every slot in turn without a branch, so that the walk takes many slots a step (an index has at least
      // 16 slots, a power of two of them; an empty slot, 0, stays). A slot of a later unit is above the set
      // value's slot whatever its code; the unit's field wraps as the difference does.
      for (std::size_t k = 0, n = std::size_t{1} << m_indexBits; k < n; k += 16)
        for (std::size_t j = k; j < k + 16; ++j) slots[j] += slots[j] > set ? moved : 0;
    }
  }
  indexIfServes();
  return true;
}

void PackedValues::append(const resbuf& rb) {
  const std::size_t from = m_units.size();
  pack(rb, [this](std::size_t n) { return m_units.extend(n); });
  if (m_index) indexAppended(from);
}

bool PackedValues::appendChain(const resbuf* chain, bool recordCodesOnly) {
  const PackedChain tail(chain, [recordCodesOnly](int code) { return recordCodesOnly && (code <= 0 || code >= 1000); });
  if (tail.refused()) return false;
  if (!tail.size()) return true;
  const std::size_t from = m_units.size(), size = from + tail.size();
  if (size > m_units.capacity()) m_units.reallocate(size, from);
  std::memcpy(m_units.extend(tail.size()), tail.begin(), tail.size() * sizeof(std::uint32_t));
  if (m_index) indexAppended(from);
  else if (IndexServes(m_units.size())) buildIndex();
  return true;
}

// A code already indexed keeps its first value; a new one takes a slot while at most three slots in four are
// taken, else the index is made again for the whole block. A block grown past what the slots address has none.
void PackedValues::indexAppended(std::size_t from) {
  if (!m_index) return;
  const std::size_t size = m_units.size();
  if (size > kIndexedTo) {
    dropIndex();
    return;
  }
  const std::uint32_t bits = m_indexBits, mask = (1u << bits) - 1;
  std::uint32_t* slots = m_index;
  std::size_t taken = static_cast<std::size_t>(std::count_if(slots, slots + mask + 1, [](std::uint32_t s) { return s != 0; }));
  const std::uint32_t* units = m_units.data();
  for (std::size_t at = from; at < size; at = skipAt(units, at)) {
    const std::uint32_t key = units[at] & 0xFFFF;
    for (std::uint32_t k = slotOf(key, bits);; k = (k + 1) & mask) {
      if (slots[k] != 0) {
        if ((slots[k] & 0xFFFF) == key) break;
        continue;
      }
      if (4 * (taken + 1) > 3 * (mask + 1)) {
        buildIndex();
        return;
      }
      slots[k] = slotFor(key, at);
      ++taken;
      break;
    }
  }
}

void PackedValues::indexIfServes() const {
  if (!m_index && IndexServes(m_units.size())) buildIndex();
}

void PackedValues::releaseIndex() const {
  GiveSmall(m_index, (std::size_t{4} << m_indexBits));
  m_index = nullptr;
  m_indexBits = 0;
}

void PackedValues::buildIndex() const {
  dropIndex();
  const std::uint32_t* units = m_units.data();
  const std::size_t size = m_units.size();
  // The heads of the values are noted in one walk (a block of more values is walked again to place them).
  constexpr std::size_t kNoted = 512;
  std::uint16_t heads[kNoted];
  std::size_t values = 0;
  for (std::size_t at = 0; at < size; at = skipAt(units, at)) {
    if (values < kNoted) heads[values] = static_cast<std::uint16_t>(at);
    ++values;
  }
  // At most three slots in four are taken: a small index is one line of the cache, whose slots a probe reads
  // one after another.
  std::uint32_t bits = 4;
  while (3 * (std::size_t{1} << bits) < 4 * values) ++bits;
  const std::uint32_t mask = (1u << bits) - 1;
  const std::size_t bytes = std::size_t{4} << bits;
  auto* slots = static_cast<std::uint32_t*>(TakeSmall(bytes));
  std::memset(slots, 0, bytes);
  // Placed in order, a code met again finds its first value in place and is passed over.
  const auto place = [&](std::size_t at) {
    const std::uint32_t key = units[at] & 0xFFFF;
    for (std::uint32_t k = slotOf(key, bits);; k = (k + 1) & mask) {
      if (slots[k] == 0) {
        slots[k] = slotFor(key, at);
        return;
      }
      if ((slots[k] & 0xFFFF) == key) return;
    }
  };
  if (values <= kNoted) {
    for (std::size_t i = 0; i < values; ++i) place(heads[i]);
  } else {
    for (std::size_t at = 0; at < size; at = skipAt(units, at)) place(at);
  }
  m_index = slots;
  m_indexBits = bits;
}

std::size_t PackedValues::firstOf(int code) const {
  const std::uint32_t* units = m_units.data();
  const std::size_t size = m_units.size();
  const std::uint32_t* slots = m_index;
  // A record read makes its index at its first look-up.
  if (!slots && IndexServes(size)) {
    buildIndex();
    slots = m_index;
  }
  if (slots) {
    // A code no value can carry is in no block.
    if (code < -32768 || code > 32767) return size;
    const std::uint32_t key = static_cast<std::uint16_t>(code), bits = m_indexBits, mask = (1u << bits) - 1;
    for (std::uint32_t k = slotOf(key, bits);; k = (k + 1) & mask) {
      const std::uint32_t slot = slots[k];
      if (slot == 0) return size;
      if ((slot & 0xFFFF) == key) return unitOfSlot(slot);
    }
  }
  // Every record read walks here: the step over each value is made in the loop itself.
  for (std::size_t at = 0; at < size; at = skipAt(units, at))
    if (static_cast<std::int16_t>(units[at] & 0xFFFF) == code) return at;
  return size;
}

namespace {

// The body of unpack, inlined where a walk unpacks many values.
[[gnu::always_inline]] inline std::size_t unpackAt(const std::uint32_t* units, std::size_t at, resbuf& rb) {
  const std::uint32_t h = units[at];
  const auto code = static_cast<std::int16_t>(h & 0xFFFF);
  const auto arg = static_cast<std::uint16_t>(h >> 16);
  rb.rbnext = nullptr;
  rb.restype = code;
  ads_u_val& v = rb.resval;
  std::memset(&v, 0, sizeof v);
  auto* u = const_cast<std::uint32_t*>(units + at + 1);
  switch (rbKind(code)) {
    case RbKind::String:
      if (arg == 0) return at + 1;
      if (arg == 1) {
        v.rstring = g_emptyText;
        return at + 1;
      }
      if (arg == kLongText) {
        v.rstring = reinterpret_cast<wchar_t*>(u + 1);
        return at + 2 + u[0];
      }
      v.rstring = reinterpret_cast<wchar_t*>(u);
      return at + 1 + arg;
    case RbKind::Int16:
      v.rint = static_cast<std::int16_t>(arg);
      return at + 1;
    case RbKind::Int32:
      if (arg != kWide) {
        v.rlong = static_cast<std::int16_t>(arg);
        return at + 1;
      }
      std::memcpy(&v.rlong, u, sizeof v.rlong);
      return at + 2;
    case RbKind::Real:
      if (arg != kWide) {
        v.rreal = static_cast<std::int16_t>(arg);
        return at + 1;
      }
      std::memcpy(&v.rreal, u, sizeof v.rreal);
      return at + 3;
    case RbKind::EName:
      if (arg >= kShortName) {
        v.rlname[0] = arg - kShortName;
        v.rlname[1] = u[0];
        return at + 2;
      }
      if (arg == 0) {
        v.rlname[0] = u[0];
        v.rlname[1] = u[1];
        return at + 3;
      }
      std::memcpy(v.rlname, u, sizeof v.rlname);
      return at + 5;
    case RbKind::Binary:
      v.rbinary.clen = static_cast<short>(arg);
      if (u[0]) v.rbinary.buf = reinterpret_cast<char*>(u + 1);
      return at + 2 + unitsFor(u[0]);
    case RbKind::Int64:
      std::memcpy(&v.mnInt64, u, sizeof v.mnInt64);
      return at + 3;
    case RbKind::Point:
      std::memcpy(v.rpoint, u, sizeof v.rpoint);
      return at + 7;
    case RbKind::None:
      std::memcpy(&v, u, sizeof v);
      return at + 7;
  }
  return at + 1;
}

}  // namespace

std::size_t PackedValues::unpack(std::size_t at, resbuf& rb) const { return unpackAt(m_units.data(), at, rb); }

void PackedValues::dxfOut(NcDbDxfFiler* filer) const {
  DxfOutText* text = filer->directText();
  if (!text) {
    forEach([filer](const resbuf& rb) { filer->writeItem(rb); });
    return;
  }
  // The values are stored through a cursor of this function's own (kept in registers, as stores through the
  // text's own pointers would not be), the text's room checked before each value and its end committed
  // before a value the filer writes itself, and at the end.
  char* p = text->room(0);
  char* limit = text->limit();
  auto reserve = [&](std::size_t n) {
    if (static_cast<std::size_t>(limit - p) >= n) return;
    text->commit(p);
    p = text->room(n);
    limit = text->limit();
  };
  const NcDbDatabase* db = filer->database();
  const std::uint32_t* units = m_units.data();
  for (std::size_t at = 0, end = m_units.size(); at < end;) {
    const std::uint32_t h = units[at];
    const auto code = static_cast<std::int16_t>(h & 0xFFFF);
    const auto arg = static_cast<std::uint16_t>(h >> 16);
    const std::uint32_t* u = units + at + 1;
    switch (rbKind(code)) {
      case RbKind::String: {
        // No text and the empty text are both written as an empty value.
        const std::size_t n = arg <= 1 ? 0 : (arg == kLongText ? u[0] : arg) - 1;
        reserve(kCodeLineRoom + n * kTextRoomPerChar + 1);
        p = putText(putCode(p, code), arg == kLongText ? u + 1 : u, n);
        at = arg <= 1 ? at + 1 : (arg == kLongText ? at + 2 + u[0] : at + 1 + arg);
        break;
      }
      case RbKind::Int16:
        reserve(kCodeLineRoom + kIntegerRoom + 1);
        p = putInteger(putCode(p, code), static_cast<std::int16_t>(arg));
        at += 1;
        break;
      case RbKind::Int32: {
        std::int32_t v = static_cast<std::int16_t>(arg);
        if (arg == kWide) std::memcpy(&v, u, sizeof v);
        reserve(kCodeLineRoom + kIntegerRoom + 1);
        p = putInteger(putCode(p, code), v);
        at += arg == kWide ? 2 : 1;
        break;
      }
      case RbKind::Real:
        reserve(kCodeLineRoom + kRealRoom + 1);
        p = putCode(p, code);
        if (arg != kWide) {
          p = putWholeReal(p, static_cast<std::int16_t>(arg));
          at += 1;
        } else {
          double v;
          std::memcpy(&v, u, sizeof v);
          p = putReal(p, v);
          at += 3;
        }
        break;
      case RbKind::EName:
        // A name of the filer's own database is its object's handle (0 for none, or an erased one).
        if ((arg == 0 || arg >= kShortName) && db &&
            (arg == 0 ? static_cast<std::int64_t>(u[0]) : arg - kShortName) == db->serial()) {
          const NcDbObjectId id(db->stubAt(arg == 0 ? u[1] : u[0]));
          reserve(kCodeLineRoom + kHandleRoom + 1);
          p = putHandle(putCode(p, code), id.isValid() && !id.isErased() ? id.handle().value() : 0);
          at += arg == 0 ? 3 : 2;
          break;
        }
        [[fallthrough]];
      default: {
        resbuf rb;
        at = unpack(at, rb);
        text->commit(p);
        filer->writeItem(rb);
        p = text->room(0);
        limit = text->limit();
        continue;
      }
    }
    *p++ = '\n';
  }
  text->commit(p);
}

resbuf* PackedValues::chain() const {
  resbuf* first = nullptr;
  resbuf** tail = &first;
  forEach([&](const resbuf& rb) {
    *tail = copyRb(&rb);
    tail = &(*tail)->rbnext;
  });
  return first;
}

resbuf* PackedValues::chainInPlace() const {
  const std::uint32_t* units = m_units.data();
  const std::size_t size = m_units.size();
  std::size_t count = 0;
  for (std::size_t at = 0; at < size; at = skipAt(units, at)) ++count;
  if (!count) return nullptr;
  auto* chain = static_cast<resbuf*>(::operator new(count * sizeof(resbuf)));
  std::size_t at = 0;
  for (std::size_t i = 0; i < count; ++i) {
    at = unpackAt(units, at, chain[i]);
    if (i + 1 < count) chain[i].rbnext = &chain[i + 1];
  }
  return chain;
}

bool PackedValues::find(int code, resbuf& value) const {
  const std::size_t at = firstOf(code);
  if (at >= m_units.size()) return false;
  unpackAt(m_units.data(), at, value);
  return true;
}

void PackedValues::findEach(const int* codes, std::size_t count, resbuf* values, bool* found) const {
  if (!m_index && IndexServes(m_units.size())) buildIndex();
  if (m_index) {
    const std::uint32_t* units = m_units.data();
    const std::size_t size = m_units.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = firstOf(codes[i]);
      found[i] = at < size;
      if (found[i]) unpackAt(units, at, values[i]);
    }
    return;
  }
  std::size_t left = count;
  // The asks by the low six bits of their codes, each bucket chained in the order of the asks: a value of a
  // code not asked is passed over at once, one asked is compared with its bucket's codes only.
  constexpr std::size_t kChained = 256;
  std::uint8_t first[64] = {}, next[kChained];
  std::uint8_t* last[64];
  const bool chained = count < kChained;
  for (std::size_t i = 0; i < count; ++i) {
    found[i] = false;
    if (!chained) continue;
    const unsigned bucket = static_cast<unsigned>(codes[i]) & 63;
    next[i] = 0;
    if (first[bucket] == 0) first[bucket] = static_cast<std::uint8_t>(i + 1);
    else *last[bucket] = static_cast<std::uint8_t>(i + 1);
    last[bucket] = &next[i];
  }
  const std::uint32_t* units = m_units.data();
  const std::size_t size = m_units.size();
  // A value taken is unpacked in place, which gives the place of the next one.
  for (std::size_t at = 0; at < size && left > 0;) {
    const int code = static_cast<std::int16_t>(units[at] & 0xFFFF);
    std::size_t after = 0;
    if (chained) {
      for (std::size_t k = first[static_cast<unsigned>(code) & 63]; k != 0; k = next[k - 1]) {
        const std::size_t i = k - 1;
        if (codes[i] != code || found[i]) continue;
        after = unpackAt(units, at, values[i]);
        found[i] = true;
        --left;
      }
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        if (codes[i] != code || found[i]) continue;
        after = unpackAt(units, at, values[i]);
        found[i] = true;
        --left;
      }
    }
    at = after ? after : skipAt(units, at);
  }
}

}  // namespace nrx
