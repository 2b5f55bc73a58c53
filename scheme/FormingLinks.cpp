#include "scheme/FormingLinks.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbLookupSerial.h"

namespace {

bool FollowsPen(wchar_t pole) { return pole == L'N' || pole == L'G'; }

// Whether the name holds "KVE_NDER" followed by one of the phases.
bool HoldsNodePrefix(const NcDbDictionary::Entry& e, const wchar_t* phases) {
  for (const wchar_t* p = phases; *p; ++p) {
    const wchar_t prefix[] = {L'K', L'V', L'E', L'_', L'N', L'D', L'E', L'R', *p};
    if (EntryNameHolds(e, prefix, std::size(prefix))) return true;
  }
  return false;
}

bool HoldsNodePrefix(std::wstring_view name, const wchar_t* phases) {
  for (const wchar_t* p = phases; *p; ++p) {
    const wchar_t prefix[] = {L'K', L'V', L'E', L'_', L'N', L'D', L'E', L'R', *p, L'\0'};
    if (name.find(prefix) != std::wstring_view::npos) return true;
  }
  return false;
}

// A pole letter's bit among a link name's poles (0 for what is not a capital letter: no pole is).
std::uint32_t PoleBit(wchar_t pole) { return pole >= L'A' && pole <= L'Z' ? std::uint32_t{1} << (pole - L'A') : 0; }

// The poles a link's record name holds: each letter that follows "KVE_NDER" or "KVE_ISCT" in it.
std::uint32_t LinkPoles(std::wstring_view name) {
  std::uint32_t poles = 0;
  for (const wchar_t* prefix : {L"KVE_NDER", L"KVE_ISCT"})
    for (std::size_t at = name.find(prefix); at != std::wstring_view::npos; at = name.find(prefix, at + 1))
      if (at + 8 < name.size()) poles |= PoleBit(name[at + 8]);
  return poles;
}

// The pass count the record holds once the values set in it are written, as a reader finds it.
bool HeldPasses(const CFormingLinks::Record& r, short& passes) {
  if (!r.hasPasses) return false;
  passes = r.passesSet ? r.setPasses : r.passes;
  return true;
}

// An open index's slot of an element name.
std::size_t SlotHash(const ads_name e) {
  std::uint64_t h = static_cast<std::uint64_t>(e[0]) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(e[1]);
  h ^= h >> 29;
  return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull >> 17);
}

constexpr std::size_t kRecordBlock = 1024;
constexpr std::size_t kNameBlock = 16384;

}  // namespace

bool LinkPassedBack(const wchar_t* phases, const ads_name elem, const ads_name partner) {
  NcDbObjectId partnerId, dictId;
  if (!ENameToId(partner, partnerId) || !GetExtDicId(partnerId, dictId)) return false;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  if (!dict) return false;
  for (const NcDbDictionary::Entry& e : dict->entries()) {
    if (!HoldsNodePrefix(e, phases) || !IsLiveEntry(e)) continue;
    NcDbObjectPointer<NcDbXrecord> rec(e.id, NcDb::kForRead);
    if (!rec) continue;
    resbuf link{}, passes{};
    if (rec->valueOf(330, link) && IsEqualEName(link.resval.rlname, elem) && rec->valueOf(60, passes) &&
        passes.resval.rint == 1)
      return true;
  }
  return false;
}

CFormingLinks::CFormingLinks(const wchar_t* poles, bool acrossPoles)
    : m_poles(poles ? poles : L""), m_acrossPoles(acrossPoles), m_texts(1) {}

CFormingLinks::~CFormingLinks() { Flush(); }

CFormingLinks::Elem& CFormingLinks::ElemOf(const ads_name elem) {
  if (m_elems.size() * 2 >= m_slots.size()) {
    // Grown: every element placed again in twice the slots.
    std::vector<std::uint32_t> slots(std::max<std::size_t>(1024, m_slots.size() * 2), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t k = 0; k < m_elems.size(); ++k) {
      std::size_t at = SlotHash(m_elems[k].name) & mask;
      while (slots[at]) at = (at + 1) & mask;
      slots[at] = k + 1;
    }
    m_slots.swap(slots);
  }
  const std::size_t mask = m_slots.size() - 1;
  std::size_t at = SlotHash(elem) & mask;
  for (; m_slots[at]; at = (at + 1) & mask) {
    Elem& e = m_elems[m_slots[at] - 1];
    if (e.name[0] == elem[0] && e.name[1] == elem[1]) return e;
  }
  Elem& e = m_elems.emplace_back();
  ads_name_set(elem, e.name);
  m_slots[at] = static_cast<std::uint32_t>(m_elems.size());
  return e;
}

CFormingLinks::Elem& CFormingLinks::ReadElem(const ads_name elem) {
  Elem& e = ElemOf(elem);
  if (e.forming != m_forming) Read(e);
  return e;
}

CFormingLinks::Links_t CFormingLinks::Links(const ads_name elem) {
  const Elem& e = ReadElem(elem);
  return {m_lists.data() + e.listedBegin, m_lists.data() + e.listedEnd};
}

std::uint16_t CFormingLinks::Text(const wchar_t* text, std::size_t size) {
  const std::wstring_view t(text, size);
  for (std::size_t k = 0; k < m_texts.size(); ++k)
    if (m_texts[k] == t) return static_cast<std::uint16_t>(k);
  m_texts.emplace_back(t);
  return static_cast<std::uint16_t>(m_texts.size() - 1);
}

std::size_t CFormingLinks::NameHash(std::uint32_t elem, const wchar_t* name, std::size_t nameSize) {
  std::uint64_t h = 0xcbf29ce484222325ull ^ elem;
  for (std::size_t k = 0; k < nameSize; ++k) h = (h ^ static_cast<std::uint32_t>(name[k])) * 0x100000001b3ull;
  h ^= h >> 31;
  return static_cast<std::size_t>(h * 0x9E3779B97F4A7C15ull >> 13);
}

void CFormingLinks::Index(Record& r, std::uint32_t elem) {
  r.elemNumber = elem;
  r.nameHash = NameHash(elem, r.name, r.nameSize);
  if ((m_indexed + 1) * 2 > m_recordIndex.size()) {
    // Grown: every record placed again in twice the slots.
    std::vector<IndexSlot> slots(std::max<std::size_t>(4096, m_recordIndex.size() * 2), IndexSlot{0, nullptr});
    const std::size_t mask = slots.size() - 1;
    for (const IndexSlot& old : m_recordIndex) {
      if (!old.record) continue;
      std::size_t at = old.hash & mask;
      while (slots[at].record) at = (at + 1) & mask;
      slots[at] = old;
    }
    m_recordIndex.swap(slots);
  }
  const std::size_t mask = m_recordIndex.size() - 1;
  std::size_t at = r.nameHash & mask;
  while (m_recordIndex[at].record) at = (at + 1) & mask;
  m_recordIndex[at] = {r.nameHash, &r};
  ++m_indexed;
}

CFormingLinks::Record* CFormingLinks::Known(const Elem& e, const wchar_t* name, std::size_t nameSize) const {
  // Most elements' records are first met as their links are read, when none of them is known yet.
  if (!e.first) return nullptr;
  const auto number = static_cast<std::uint32_t>(&e - m_elems.data());
  const std::size_t hash = NameHash(number, name, nameSize), mask = m_recordIndex.size() - 1;
  for (std::size_t at = hash & mask; m_recordIndex[at].record; at = (at + 1) & mask) {
    if (m_recordIndex[at].hash != hash) continue;
    Record* r = m_recordIndex[at].record;
    if (r->elemNumber == number && !r->dropped && r->nameSize == nameSize && std::wmemcmp(r->name, name, nameSize) == 0)
      return r;
  }
  return nullptr;
}

CFormingLinks::Record& CFormingLinks::Add(Elem& e, const wchar_t* name, std::size_t nameSize) {
  if (m_recordBlocks.empty() || m_recordsInLast == kRecordBlock) {
    m_recordBlocks.push_back(std::make_unique<Record[]>(kRecordBlock));
    m_recordsInLast = 0;
  }
  Record& r = m_recordBlocks.back()[m_recordsInLast++];
  if (m_nameFree < nameSize + 1) {
    const std::size_t size = std::max(kNameBlock, nameSize + 1);
    m_nameBlocks.push_back(std::make_unique<wchar_t[]>(size));
    m_nameAt = m_nameBlocks.back().get();
    m_nameFree = size;
  }
  std::wmemcpy(m_nameAt, name, nameSize);
  m_nameAt[nameSize] = L'\0';
  r.name = m_nameAt;
  r.nameSize = static_cast<std::uint32_t>(nameSize);
  m_nameAt += nameSize + 1;
  m_nameFree -= nameSize + 1;
  ads_name_set(e.name, r.elem);
  r.exists = true;
  r.listed = true;
  r.poles = LinkPoles({r.name, nameSize});
  (e.last ? e.last->nextOfElem : e.first) = &r;
  e.last = &r;
  Index(r, static_cast<std::uint32_t>(&e - m_elems.data()));
  return r;
}

CFormingLinks::Record& CFormingLinks::Take(Elem& e, const NodeLinkRecord& read, bool fresh) {
  Record* known = fresh ? nullptr : Known(e, read.name, read.nameSize);
  // A record the forming set before it read the element's links keeps what was set in it; what the record
  // holds is as read now, since nothing but a flush writes it.
  Record& r = known ? *known : Add(e, read.name, read.nameSize);
  r.id = read.id;
  r.found = ncdbLookupSerial();
  ads_name_set(read.partner, r.partner);
  r.side = read.side, r.number = read.number;
  r.listed = read.listed;
  r.hasTag = read.hasTag, r.tagIsNull = read.tagIsNull, r.hasPasses = read.hasPasses;
  r.tag = Text(read.tag, read.tagSize);
  r.passes = read.passes;
  r.exists = true;
  return r;
}

void CFormingLinks::Read(Elem& e) {
  e.forming = m_forming;
  m_scratchNode.clear(), m_scratchListed.clear();
  // Several poles at once name their links by the run of their letters: read as the list reads them.
  if (!m_acrossPoles || m_poles.size() != 1 || !PoleBit(m_poles[0])) {
    bool next = true;
    const auto take = [&](const NodeLinkRecord& read) {
      Record* r = &Take(e, read);
      m_scratchNode.push_back(r);
      if (r->listed) m_scratchListed.push_back(r);
    };
    e.next = !ReadNodeLinkRecords(e.name, m_poles.c_str(), take, &next) || next;
    if (!m_poles.empty() && FollowsPen(m_poles[0])) ReadNodeLinkRecords(e.name, L"P", take);
  } else {
    ReadAll(e);
    e.next = e.allNext;
    Select(e, m_poles[0]);
    if (FollowsPen(m_poles[0])) Select(e, L'P');
  }
  e.nodeBegin = static_cast<std::uint32_t>(m_lists.size());
  m_lists.insert(m_lists.end(), m_scratchNode.begin(), m_scratchNode.end());
  e.nodeEnd = e.listedBegin = static_cast<std::uint32_t>(m_lists.size());
  m_lists.insert(m_lists.end(), m_scratchListed.begin(), m_scratchListed.end());
  e.listedEnd = static_cast<std::uint32_t>(m_lists.size());
}

void CFormingLinks::ReadAll(Elem& e) {
  if (e.allRead) return;
  e.allRead = true;
  bool next = true;
  e.allBegin = static_cast<std::uint32_t>(m_all.size());
  // The names of one dictionary differ: of an element none of whose records is known, each record read is new.
  const bool fresh = !e.first;
  e.allNext = !ReadNodeLinkRecords(
                  e.name, L"", [&](const NodeLinkRecord& read) { m_all.push_back(&Take(e, read, fresh)); }, &next,
                  &e.poleRecords) ||
              next;
  e.allEnd = static_cast<std::uint32_t>(m_all.size());
}

void CFormingLinks::PoleLinks(const ads_name elem, wchar_t pole, const wchar_t* direction,
                              std::vector<const Record*>& links) {
  links.clear();
  Elem& e = ElemOf(elem);
  ReadAll(e);
  const bool anyPhase = pole == L'F';
  const std::uint32_t wanted = anyPhase ? PoleBit(L'F') | PoleBit(L'A') | PoleBit(L'B') | PoleBit(L'C') : PoleBit(pole);
  const bool everyTag = std::wcscmp(direction, L"KVE_NDER") == 0;
  for (std::uint32_t k = e.allBegin; k < e.allEnd; ++k) {
    const Record* r = m_all[k];
    if (!(r->poles & wanted) || (!everyTag && HeldTag(*r) != direction)) continue;
    bool repeated = false;
    if (anyPhase)
      for (std::size_t j = 0; j < links.size() && !repeated; ++j)
        repeated = links[j]->partner[0] == r->partner[0] && links[j]->partner[1] == r->partner[1];
    if (!repeated) links.push_back(r);
  }
}

void CFormingLinks::Select(const Elem& e, wchar_t pole) {
  // The keys a list of the pole finds a record by (for any phase those of A, B and C too), each anywhere in
  // the record's name; of any phase the first link to each partner alone is listed.
  const bool anyPhase = pole == L'F';
  const std::uint32_t wanted = anyPhase ? PoleBit(L'F') | PoleBit(L'A') | PoleBit(L'B') | PoleBit(L'C') : PoleBit(pole);
  const std::size_t firstListed = m_scratchListed.size();
  for (std::uint32_t k = e.allBegin; k < e.allEnd; ++k) {
    Record* r = m_all[k];
    if (!(r->poles & wanted)) continue;
    bool repeated = false;
    if (anyPhase)
      for (std::size_t j = firstListed; j < m_scratchListed.size() && !repeated; ++j)
        repeated = m_scratchListed[j]->partner[0] == r->partner[0] && m_scratchListed[j]->partner[1] == r->partner[1];
    m_scratchNode.push_back(r);
    if (!repeated) m_scratchListed.push_back(r);
  }
}

void CFormingLinks::SetPoles(const wchar_t* poles) {
  if (!m_held) Flush();
  m_poles = poles ? poles : L"";
  ++m_forming;
  m_lists.clear();
  // A record no dictionary named is read again where a forming asks for it, as a fresh forming would find it.
  for (Record* r : m_unnamed)
    if (!r->exists) r->dropped = true;
  m_unnamed.clear();
}

void CFormingLinks::Reread() {
  Flush();
  ++m_forming;
  m_lists.clear(), m_all.clear(), m_unnamed.clear();
  for (Elem& e : m_elems) {
    e.allRead = false;
    for (Record* r = e.first; r; r = r->nextOfElem) r->dropped = true;
  }
}

std::uint32_t CFormingLinks::ElemNumber(const ads_name elem) {
  return static_cast<std::uint32_t>(&ElemOf(elem) - m_elems.data());
}

bool CFormingLinks::MayHoldNext(const ads_name elem) { return ReadElem(elem).next; }

bool CFormingLinks::PoleRecords(const ads_name elem, std::uint8_t& letters) {
  if (!m_acrossPoles) return false;
  Elem& e = ElemOf(elem);
  ReadAll(e);
  letters = e.poleRecords;
  return true;
}

bool CFormingLinks::MayHoldNextOfAnyPole(const ads_name elem) {
  Elem& e = ElemOf(elem);
  ReadAll(e);
  return e.allNext;
}

CFormingLinks::Record& CFormingLinks::Find(const ads_name elem, const wchar_t* name) {
  Elem& e = ElemOf(elem);
  const std::size_t nameSize = std::wcslen(name);
  if (Record* known = Known(e, name, nameSize)) return *known;
  // A record of no node link read: what it holds is read now, as a reader of it would find it.
  Record& r = Add(e, name, nameSize);
  NcDbObjectId recId;
  r.exists = GetExtDicRecId(elem, name, recId);
  if (r.exists) {
    r.id = recId;
    r.found = ncdbLookupSerial();
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
    if (rec) {
      NodeLinkRecord values;
      std::wstring tagText;
      ReadWrittenValues(rec.object(), values, tagText);
      r.hasTag = values.hasTag, r.tagIsNull = values.tagIsNull, r.hasPasses = values.hasPasses;
      r.tag = Text(values.tag, values.tagSize);
      r.passes = values.passes;
    }
  } else {
    m_unnamed.push_back(&r);
  }
  return r;
}

void CFormingLinks::Touched(Record& r) {
  if (!r.tagSet && !r.passesSet) m_touched.push_back(&r);
}

void CFormingLinks::SetTag(const ads_name elem, const wchar_t* name, const wchar_t* tag) { SetTag(Find(elem, name), tag); }

void CFormingLinks::SetPasses(const ads_name elem, const wchar_t* name, short passes) {
  SetPasses(Find(elem, name), passes);
}

void CFormingLinks::SetTag(Record& r, const wchar_t* tag) {
  Touched(r);
  r.tagSet = true;
  r.setTag = Text(tag, std::wcslen(tag));
}

void CFormingLinks::SetPasses(Record& r, short passes) {
  Touched(r);
  r.passesSet = true;
  r.setPasses = passes;
}

void CFormingLinks::Written(const ads_name elem, const wchar_t* name, const wchar_t* tag) {
  Record* r = Known(ElemOf(elem), name, std::wcslen(name));
  if (!r || !r->hasTag) return;
  r->tag = Text(tag, std::wcslen(tag));
  r->tagIsNull = false;
  if (r->tagSet) r->setTag = r->tag;
}

short CFormingLinks::Passes(const ads_name elem, const wchar_t* name) {
  short passes = 0;
  return HeldPasses(Find(elem, name), passes) ? passes : 0;
}

bool CFormingLinks::PassedBack(const wchar_t* phases, const ads_name elem, const ads_name partner) {
  // The node links of one pole hold every record the question reads; of several poles they may not.
  if (m_poles.size() != 1) {
    Flush();
    return LinkPassedBack(phases, elem, partner);
  }
  const Elem& e = ReadElem(partner);
  for (std::uint32_t k = e.nodeBegin; k < e.nodeEnd; ++k) {
    const Record* r = m_lists[k];
    short passes = 0;
    if (r->partner[0] == elem[0] && r->partner[1] == elem[1] && HoldsNodePrefix({r->name, r->nameSize}, phases) &&
        HeldPasses(*r, passes) && passes == 1)
      return true;
  }
  return false;
}

void CFormingLinks::Flush() {
  for (Record* r : m_touched) {
    const bool tagChanges = r->tagSet && (!r->hasTag || r->tagIsNull || r->tag != r->setTag);
    const bool passesChange = r->passesSet && (!r->hasPasses || static_cast<std::uint16_t>(r->passes) !=
                                                                    static_cast<std::uint16_t>(r->setPasses));
    if (tagChanges || passesChange || !r->exists) {
      // The record opened by the id found with it while the dictionaries stay as they were.
      const bool stays = r->exists && r->found == ncdbLookupSerial();
      CExtDicRecordWrite write(r->elem, r->name, stays ? r->id : NcDbObjectId());
      if (r->tagSet) write.SetString(1, TextOf(r->setTag).c_str());
      if (r->passesSet) write.SetInt(60, r->setPasses);
    }
    if (r->tagSet && r->hasTag) r->tag = r->setTag, r->tagIsNull = false;
    if (r->passesSet && r->hasPasses) r->passes = r->setPasses;
    r->tagSet = r->passesSet = false;
  }
  m_touched.clear();
}
