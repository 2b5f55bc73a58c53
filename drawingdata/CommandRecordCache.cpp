#include "drawingdata/CommandRecordCache.h"

#include <bit>
#include <cwchar>

#include "platform/nrx/NcDbLookupSerial.h"

CCommandRecordCache* CCommandRecordCache::s_current = nullptr;

namespace {

// Names kept at most: a command that makes names as it goes (a scheme's link records are named by their
// elements) keeps no more of them.
constexpr std::size_t kNamesKept = std::size_t{1} << 18, kNameCharsKept = std::size_t{1} << 23;
constexpr std::size_t kFirstSlots = 1024;

std::uint32_t CharsHash(const wchar_t* chars, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<std::uint32_t>(chars[i])) * 16777619u;
  return h;
}

std::size_t HashOf(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) >> 3) * 0x9E3779B97F4A7C15ull; }

}  // namespace

CCommandRecordCache::CCommandRecordCache() {
  if (s_current) return;
  s_current = this;
  m_installed = true;
}

CCommandRecordCache::~CCommandRecordCache() {
  if (m_installed) s_current = nullptr;
}

int CCommandRecordCache::NameNumber(const wchar_t* name) {
  Asked& asked = m_asked[HashOf(name) >> 58];
  if (asked.at == name) {
    // The copy holds no zero: the name differs at its own end when shorter.
    std::size_t i = 0;
    while (i < asked.size && name[i] == asked.chars[i]) ++i;
    if (i == asked.size && name[i] == L'\0') return asked.number;
  }
  // Else by the hash of its characters, among the names met.
  const std::size_t size = std::wcslen(name);
  const auto remember = [&asked, name, size](int number) {
    if (size > kAskedChars) {
      asked.at = nullptr;
      return number;
    }
    asked.at = name;
    asked.number = number;
    asked.size = static_cast<std::uint32_t>(size);
    std::wmemcpy(asked.chars, name, size);
    return number;
  };
  const std::uint32_t hash = CharsHash(name, size);
  if (m_nameSlots.empty()) m_nameSlots.resize(64);
  std::size_t mask = m_nameSlots.size() - 1, k = hash & mask;
  for (; m_nameSlots[k].number >= 0; k = (k + 1) & mask)
    if (m_nameSlots[k].hash == hash && SameName(m_nameSlots[k].number, name, size))
      return remember(m_nameSlots[k].number);
  if (m_nameEnds.size() >= kNamesKept || m_nameChars.size() + size > kNameCharsKept) return -1;
  const int number = static_cast<int>(m_nameEnds.size());
  m_nameChars.insert(m_nameChars.end(), name, name + size);
  m_nameEnds.push_back(static_cast<std::uint32_t>(m_nameChars.size()));
  m_nameSlots[k] = {hash, number};
  if (2 * m_nameEnds.size() > m_nameSlots.size()) {
    // At most half the slots are taken: the names are placed again in twice as many.
    std::vector<NameSlot> wider(2 * m_nameSlots.size());
    mask = wider.size() - 1;
    for (const NameSlot& slot : m_nameSlots) {
      if (slot.number < 0) continue;
      std::size_t j = slot.hash & mask;
      while (wider[j].number >= 0) j = (j + 1) & mask;
      wider[j] = slot;
    }
    m_nameSlots.swap(wider);
  }
  return remember(number);
}

bool CCommandRecordCache::SameName(int n, const wchar_t* name, std::size_t size) const {
  const std::size_t begin = n ? m_nameEnds[static_cast<std::size_t>(n) - 1] : 0;
  const std::size_t end = m_nameEnds[static_cast<std::size_t>(n)];
  return end - begin == size && std::wmemcmp(m_nameChars.data() + begin, name, size) == 0;
}

void CCommandRecordCache::Refresh() {
  const std::uint64_t serial = ncdbLookupSerial();
  if (serial == m_serial && !m_slots.empty()) return;
  m_serial = serial;
  m_used = 0;
  if (m_slots.empty()) m_slots.resize(kFirstSlots);
}

CCommandRecordCache::Slot* CCommandRecordCache::Probe(NcDbStub* dict, std::uint32_t name) {
  const std::size_t mask = m_slots.size() - 1;
  // The high bits of the mixed key: stubs lie a fixed step apart, which the low bits would repeat.
  const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(dict) >> 3) ^ (std::uint64_t{name} * 0xD6E8FEB86659FD93ull);
  for (std::size_t k = (key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(m_slots.size()));; k = (k + 1) & mask) {
    Slot& s = m_slots[k];
    if (s.serial != m_serial || (s.dict == dict && s.name == name)) return &s;
  }
}

void CCommandRecordCache::Grow() {
  std::vector<Slot> old(m_slots.size() * 2);
  old.swap(m_slots);
  for (const Slot& s : old)
    if (s.serial == m_serial) *Probe(s.dict, s.name) = s;
}

CCommandRecordCache::Known CCommandRecordCache::FindSlot(NcDbStub* dict, std::uint32_t key, NcDbObjectId& id) {
  const Slot* s = Probe(dict, key);
  if (s->serial != m_serial) return Known::kNot;
  if (!s->found) return Known::kAbsent;
  id = s->id;
  return Known::kFound;
}

void CCommandRecordCache::NoteSlot(NcDbStub* dict, std::uint32_t key, bool found, NcDbObjectId id) {
  Slot* s = Probe(dict, key);
  if (s->serial != m_serial) {
    if (2 * (m_used + 1) > m_slots.size()) {
      Grow();
      s = Probe(dict, key);
    }
    ++m_used;
  }
  *s = {dict, m_serial, found ? id : NcDbObjectId(), key, found};
}

CCommandRecordCache::Known CCommandRecordCache::Find(NcDbObjectId dict, const wchar_t* name, NcDbObjectId& id) {
  id.setNull();
  if (!dict.stub() || !name) return Known::kNot;
  Refresh();
  const int number = NameNumber(name);
  return number < 0 ? Known::kNot : FindSlot(dict.stub(), static_cast<std::uint32_t>(number), id);
}

void CCommandRecordCache::Note(NcDbObjectId dict, const wchar_t* name, Known known, NcDbObjectId id) {
  if (known == Known::kNot || !dict.stub() || !name) return;
  Refresh();
  const int number = NameNumber(name);
  if (number >= 0) NoteSlot(dict.stub(), static_cast<std::uint32_t>(number), known == Known::kFound, id);
}

CCommandRecordCache::Known CCommandRecordCache::FindExtDic(NcDbObjectId obj, NcDbObjectId& xdict) {
  xdict.setNull();
  NcDbStub* stub = obj.stub();
  // What the object would not open for read now, it does not answer.
  if (!stub || !stub->object || stub->erased || stub->writing) return Known::kNot;
  Refresh();
  return FindSlot(stub, kExtDic, xdict) == Known::kFound ? Known::kFound : Known::kNot;
}

void CCommandRecordCache::NoteExtDic(NcDbObjectId obj, NcDbObjectId xdict) {
  if (!obj.stub()) return;
  Refresh();
  NoteSlot(obj.stub(), kExtDic, true, xdict);
}

void CCommandRecordsReactor::commandWillStart(const wchar_t*) {
  if (m_depth++ == 0) m_cache = std::make_unique<CCommandRecordCache>();
}

void CCommandRecordsReactor::End() {
  if (m_depth == 0) return;
  if (--m_depth == 0) m_cache.reset();
}

void CCommandRecordsReactor::commandEnded(const wchar_t*) { End(); }
void CCommandRecordsReactor::commandCancelled(const wchar_t*) { End(); }
void CCommandRecordsReactor::commandFailed(const wchar_t*) { End(); }
