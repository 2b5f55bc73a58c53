// The groups of a file being read, held compactly.
#include <cstring>
#include <limits>

#include "platform/nrx/NcDbFiler.h"

namespace {

// Values up to this length are looked for among the recent ones before they are stored.
constexpr std::size_t kShared = 24;
constexpr std::size_t kRecentSlots = std::size_t(1) << 16;

std::size_t hashOf(std::string_view v) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : v) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 29)) & (kRecentSlots - 1);
}

}  // namespace

std::uint32_t NcDxfGroupList::longSize(const Ref& r) const {
  std::uint32_t n = 0;
  std::memcpy(&n, m_text.data() + r.offset - 4, 4);
  return n;
}

bool NcDxfGroupList::place(std::string_view value, Ref& ref) {
  if (value.size() <= kShared) {
    if (m_recent.empty()) m_recent.assign(kRecentSlots, Ref{0, 0, kLong});
    Ref& seen = m_recent[hashOf(value)];
    if (seen.size == value.size() && std::memcmp(m_text.data() + seen.offset, value.data(), value.size()) == 0) {
      ref.offset = seen.offset, ref.size = seen.size;
      return true;
    }
    if (m_text.size() + value.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    ref.offset = static_cast<std::uint32_t>(m_text.size());
    ref.size = static_cast<std::uint16_t>(value.size());
    m_text.append(value);
    seen = ref;
    return true;
  }
  const bool isLong = value.size() >= kLong;
  if (value.size() > std::numeric_limits<std::uint32_t>::max() ||
      m_text.size() + value.size() + 4 > std::numeric_limits<std::uint32_t>::max())
    return false;
  if (isLong) {
    auto n = static_cast<std::uint32_t>(value.size());
    m_text.append(reinterpret_cast<const char*>(&n), 4);
  }
  ref.offset = static_cast<std::uint32_t>(m_text.size());
  ref.size = isLong ? kLong : static_cast<std::uint16_t>(value.size());
  m_text.append(value);
  return true;
}

bool NcDxfGroupList::push(int code, std::string_view value) {
  if (code < std::numeric_limits<std::int16_t>::min() || code > std::numeric_limits<std::int16_t>::max()) return false;
  Ref ref{0, static_cast<std::int16_t>(code), 0};
  if (!place(value, ref)) return false;
  m_refs.push_back(ref);
  return true;
}

bool NcDxfGroupList::append(const NcDxfGroupList& from, std::size_t begin, std::size_t end) {
  for (std::size_t k = begin; k < end; ++k)
    if (!push(from.code(k), from.value(k))) return false;
  return true;
}

bool NcDxfGroupList::setValue(std::size_t k, std::string_view value) {
  Ref ref = m_refs[k];
  if (!place(value, ref)) return false;
  m_refs[k] = ref;
  return true;
}

void NcDxfGroupList::shrink() {
  // Copying a block to give back a few per cent of it costs more than it saves.
  if (m_refs.capacity() - m_refs.size() > m_refs.size() / 8) m_refs.shrink_to_fit();
  if (m_text.capacity() - m_text.size() > m_text.size() / 8) m_text.shrink_to_fit();
  std::vector<Ref>().swap(m_recent);
}
