#include "drawingdata/CommandRecordCache.h"

#include <bit>
#include <cwchar>

#include "platform/nrx/NcDbLookupSerial.h"

CCommandRecordCache* CCommandRecordCache::s_current = nullptr;

namespace {

// Names kept at most: a command that makes names as it goes keeps no more of them.
constexpr std::size_t kNamesKept = 4096;
constexpr std::size_t kFirstSlots = 1024;

std::uint32_t CharsHash(const wchar_t* chars, std::size_t n) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<std::uint32_t>(chars[i])) * 16777619u;
  return h;
}

std::size_t HashOf(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) >> 3) * 0x9E3779B97F4A7C15ull; }

// Whether a kept name is the text asked for, compared in one pass.
bool SameName(const std::wstring& kept, const wchar_t* name) { return std::wcscmp(kept.c_str(), name) == 0; }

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
  if (asked.at == name && SameName(m_names[static_cast<std::size_t>(asked.number)], name)) return asked.number;
  // Else by the hash of its characters, among the names met.
  const std::uint32_t hash = CharsHash(name, std::wcslen(name));
  if (m_nameSlots.empty()) m_nameSlots.assign(64, -1);
  std::size_t mask = m_nameSlots.size() - 1, k = hash & mask;
  for (; m_nameSlots[k] >= 0; k = (k + 1) & mask)
    if (SameName(m_names[static_cast<std::size_t>(m_nameSlots[k])], name)) {
      asked = {name, m_nameSlots[k]};
      return asked.number;
    }
  if (m_names.size() >= kNamesKept) return -1;
  const int number = static_cast<int>(m_names.size());
  m_names.emplace_back(name);
  m_nameSlots[k] = number;
  if (2 * m_names.size() > m_nameSlots.size()) {
    // At most half the slots are taken: the names are placed again in twice as many.
    m_nameSlots.assign(2 * m_nameSlots.size(), -1);
    mask = m_nameSlots.size() - 1;
    for (std::size_t n = 0; n < m_names.size(); ++n) {
      std::size_t j = CharsHash(m_names[n].data(), m_names[n].size()) & mask;
      while (m_nameSlots[j] >= 0) j = (j + 1) & mask;
      m_nameSlots[j] = static_cast<int>(n);
    }
  }
  asked = {name, number};
  return number;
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
