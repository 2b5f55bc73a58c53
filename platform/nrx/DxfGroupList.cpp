// The groups of a file being read, held compactly.
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/nrx/LargePages.h"
#include "platform/nrx/NcDbFiler.h"

namespace {

// Values up to this length are looked for among the recent ones before they are stored.
constexpr std::size_t kShared = 24;
constexpr std::size_t kRecentSlots = std::size_t(1) << 12;

std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
std::uint32_t load4(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// A hash of a short value (at most kShared bytes) from a few overlapping word loads: every byte counts.
std::uint64_t hashOf(const char* p, std::size_t n) {
  std::uint64_t a = 0, b = 0;
  if (n >= 8) {
    a = load8(p);
    b = load8(p + n - 8);
    if (n > 16) a ^= load8(p + 8) * 0x9E3779B97F4A7C15ull;
  } else if (n >= 4) {
    a = load4(p);
    b = load4(p + n - 4);
  } else if (n > 0) {
    a = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) << 8 |
        static_cast<std::uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16;
  }
  unsigned __int128 m = static_cast<unsigned __int128>(a ^ 0xA0761D6478BD642Full) * (b ^ n ^ 0xE7037ED1A0B428DBull);
  return static_cast<std::uint64_t>(m) ^ static_cast<std::uint64_t>(m >> 64);
}

// Whether two short values of n bytes (at most kShared) are the same, by the loads the hash makes.
bool sameShort(const char* x, const char* y, std::size_t n) {
  if (n >= 8)
    return load8(x) == load8(y) && load8(x + n - 8) == load8(y + n - 8) && (n <= 16 || load8(x + 8) == load8(y + 8));
  if (n >= 4) return load4(x) == load4(y) && load4(x + n - 4) == load4(y + n - 4);
  return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
}

}  // namespace

void NcDxfGroupList::reserve(std::size_t groups, std::size_t text) {
  m_refs.reserve(groups);
  // The groups fill the whole block: its pages are made at once. The text fills what its values take.
  nrx::AdviseLarge(m_refs.data(), m_refs.capacity() * sizeof(Ref), true);
  if (text) {
    m_text.reserve(std::min<std::size_t>(text, std::numeric_limits<std::uint32_t>::max()));
    nrx::AdviseLarge(m_text.data(), m_text.capacity(), false);
  }
}

std::uint32_t NcDxfGroupList::longSize(const char* value) {
  std::uint32_t n = 0;
  std::memcpy(&n, value - 5, 4);
  return n;
}

bool NcDxfGroupList::place(std::string_view value, std::uint32_t& offset) {
  if (value.size() <= kShared) {
    // No value is this long: a slot not yet taken.
    constexpr std::uint16_t kNone = 0xFFFF;
    if (m_recent.empty()) m_recent.assign(kRecentSlots, Recent{0, kNone, 0});
    const std::uint64_t h = hashOf(value.data(), value.size());
    Recent& seen = m_recent[h & (kRecentSlots - 1)];
    const auto tag = static_cast<std::uint16_t>(h >> 48);
    if (seen.tag == tag && seen.size == value.size() && sameShort(m_text.data() + seen.offset, value.data(), value.size())) {
      offset = seen.offset;
      return true;
    }
    if (m_text.size() + value.size() + 1 > std::numeric_limits<std::uint32_t>::max()) return false;
    m_text.push_back(static_cast<char>(value.size()));
    offset = static_cast<std::uint32_t>(m_text.size());
    m_text.append(value);
    seen = Recent{offset, static_cast<std::uint16_t>(value.size()), tag};
    return true;
  }
  if (value.size() > std::numeric_limits<std::uint32_t>::max() ||
      m_text.size() + value.size() + 5 > std::numeric_limits<std::uint32_t>::max())
    return false;
  if (value.size() >= kLong) {
    auto n = static_cast<std::uint32_t>(value.size());
    m_text.append(reinterpret_cast<const char*>(&n), 4);
    m_text.push_back(static_cast<char>(kLong));
  } else {
    m_text.push_back(static_cast<char>(value.size()));
  }
  offset = static_cast<std::uint32_t>(m_text.size());
  m_text.append(value);
  return true;
}

bool NcDxfGroupList::push(int code, std::string_view value) {
  if (code < std::numeric_limits<std::int16_t>::min() || code > std::numeric_limits<std::int16_t>::max()) return false;
  std::uint32_t offset = 0;
  if (!place(value, offset)) return false;
  Ref ref{0, 0, static_cast<std::int16_t>(code)};
  ref.setOffset(offset);
  m_refs.push_back(ref);
  return true;
}

bool NcDxfGroupList::append(const NcDxfGroupList& from, std::size_t begin, std::size_t end) {
  for (std::size_t k = begin; k < end; ++k)
    if (!push(from.code(k), from.value(k))) return false;
  return true;
}

bool NcDxfGroupList::setValue(std::size_t k, std::string_view value) {
  std::uint32_t offset = 0;
  if (!place(value, offset)) return false;
  m_refs[k].setOffset(offset);
  return true;
}

void NcDxfGroupList::shrink() {
  // Copying a block to give back a few per cent of it costs more than it saves.
  if (m_refs.capacity() - m_refs.size() > m_refs.size() / 8) m_refs.shrink_to_fit();
  // The room reserved for text and never written is never touched either: it costs no memory.
  std::vector<Recent>().swap(m_recent);
}
