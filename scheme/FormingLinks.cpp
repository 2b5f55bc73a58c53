#include "scheme/FormingLinks.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDictionary.h"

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

bool HoldsNodePrefix(const std::wstring& name, const wchar_t* phases) {
  for (const wchar_t* p = phases; *p; ++p) {
    const wchar_t prefix[] = {L'K', L'V', L'E', L'_', L'N', L'D', L'E', L'R', *p, L'\0'};
    if (name.find(prefix) != std::wstring::npos) return true;
  }
  return false;
}

// A pole letter's bit among a link name's poles (0 for what is not a capital letter: no pole is).
std::uint32_t PoleBit(wchar_t pole) { return pole >= L'A' && pole <= L'Z' ? std::uint32_t{1} << (pole - L'A') : 0; }

// The poles a link's record name holds: each letter that follows "KVE_NDER" or "KVE_ISCT" in it.
std::uint32_t LinkPoles(const std::wstring& name) {
  std::uint32_t poles = 0;
  for (const wchar_t* prefix : {L"KVE_NDER", L"KVE_ISCT"})
    for (std::size_t at = name.find(prefix); at != std::wstring::npos; at = name.find(prefix, at + 1))
      if (at + 8 < name.size()) poles |= PoleBit(name[at + 8]);
  return poles;
}

// The pass count the record holds once the values set in it are written, as a reader finds it.
bool HeldPasses(const CFormingLinks::Record& r, short& passes) {
  if (!r.rec.hasPasses) return false;
  passes = r.passesSet ? r.passes : r.rec.passes;
  return true;
}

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
    : m_poles(poles ? poles : L""), m_acrossPoles(acrossPoles) {}

CFormingLinks::~CFormingLinks() { Flush(); }

CFormingLinks::ElemLinks& CFormingLinks::Elem(const ads_name elem) { return m_elems[KeyOf(elem)]; }

const std::vector<CFormingLinks::Record*>& CFormingLinks::Links(const ads_name elem) {
  ElemLinks& links = Elem(elem);
  if (!links.read) Read(elem, links);
  return links.listed;
}

std::size_t CFormingLinks::NameKeyHash::operator()(const NameKey& k) const noexcept {
  return ENameKeyHash()(k.elem) * 31u ^ std::hash<std::wstring_view>()(k.name);
}

CFormingLinks::Record& CFormingLinks::Add(const ads_name elem, NodeLinkRecord&& rec) {
  Record& r = m_records.emplace_back();
  ads_name_set(elem, r.elem);
  r.rec = std::move(rec);
  m_byName.emplace(NameKey{KeyOf(elem), r.rec.name}, &r);
  return r;
}

CFormingLinks::Record& CFormingLinks::Take(const ads_name elem, NodeLinkRecord&& rec) {
  const auto known = m_byName.find(NameKey{KeyOf(elem), rec.name});
  if (known == m_byName.end()) return Add(elem, std::move(rec));
  // A record the forming set before it read the element's links keeps what was set in it; what the record
  // holds is as read now, since nothing but a flush writes it. Its name stays, as the index points into it.
  Record* r = known->second;
  r->rec.id = rec.id;
  ads_name_set(rec.partner, r->rec.partner);
  r->rec.side = rec.side, r->rec.number = rec.number;
  r->rec.listed = rec.listed;
  r->rec.hasTag = rec.hasTag, r->rec.tagIsNull = rec.tagIsNull, r->rec.hasPasses = rec.hasPasses;
  r->rec.tag = std::move(rec.tag);
  r->rec.passes = rec.passes;
  r->exists = true;
  return *r;
}

void CFormingLinks::Read(const ads_name elem, ElemLinks& links) {
  links.read = true;
  // Several poles at once name their links by the run of their letters: read as the list reads them.
  if (!m_acrossPoles || m_poles.size() != 1 || !PoleBit(m_poles[0])) {
    std::vector<NodeLinkRecord> read;
    bool next = true;
    links.next = !ReadNodeLinkRecords(elem, m_poles.c_str(), read, &next) || next;
    if (!m_poles.empty() && FollowsPen(m_poles[0])) ReadNodeLinkRecords(elem, L"P", read);
    for (NodeLinkRecord& rec : read) {
      Record* r = &Take(elem, std::move(rec));
      links.node.push_back(r);
      if (r->rec.listed) links.listed.push_back(r);
    }
    return;
  }
  ElemRecords& all = m_all[KeyOf(elem)];
  if (!all.read) {
    all.read = true;
    std::vector<NodeLinkRecord> read;
    bool next = true;
    all.next = !ReadNodeLinkRecords(elem, L"", read, &next) || next;
    for (NodeLinkRecord& rec : read) {
      Record& r = Take(elem, std::move(rec));
      all.records.push_back(&r);
      all.poles.push_back(LinkPoles(r.rec.name));
    }
  }
  links.next = all.next;
  Select(all, m_poles[0], links);
  if (FollowsPen(m_poles[0])) Select(all, L'P', links);
}

void CFormingLinks::Select(const ElemRecords& all, wchar_t pole, ElemLinks& links) {
  // The keys a list of the pole finds a record by (for any phase those of A, B and C too), each anywhere in
  // the record's name; of any phase the first link to each partner alone is listed.
  const bool anyPhase = pole == L'F';
  const std::uint32_t wanted = anyPhase ? PoleBit(L'F') | PoleBit(L'A') | PoleBit(L'B') | PoleBit(L'C') : PoleBit(pole);
  std::vector<std::pair<std::int64_t, std::int64_t>> partners;
  for (std::size_t k = 0; k < all.records.size(); ++k) {
    if (!(all.poles[k] & wanted)) continue;
    Record* r = all.records[k];
    bool repeated = false;
    if (anyPhase) {
      const std::pair<std::int64_t, std::int64_t> key{r->rec.partner[0], r->rec.partner[1]};
      repeated = std::find(partners.begin(), partners.end(), key) != partners.end();
      if (!repeated) partners.push_back(key);
    }
    links.node.push_back(r);
    if (!repeated) links.listed.push_back(r);
  }
}

void CFormingLinks::SetPoles(const wchar_t* poles) {
  Flush();
  m_poles = poles ? poles : L"";
  m_elems.clear();
  // A record no dictionary named is read again where a forming asks for it, as a fresh forming would find it.
  for (auto it = m_byName.begin(); it != m_byName.end();) {
    if (it->second->exists) ++it;
    else it = m_byName.erase(it);
  }
}

bool CFormingLinks::MayHoldNext(const ads_name elem) {
  ElemLinks& links = Elem(elem);
  if (!links.read) Read(elem, links);
  return links.next;
}

CFormingLinks::Record& CFormingLinks::Find(const ads_name elem, const wchar_t* name) {
  const auto known = m_byName.find(NameKey{KeyOf(elem), name});
  if (known != m_byName.end()) return *known->second;
  // A record of no node link read: what it holds is read now, as a reader of it would find it.
  NodeLinkRecord named;
  named.name = name;
  Record& r = Add(elem, std::move(named));
  NcDbObjectId recId;
  r.exists = GetExtDicRecId(elem, name, recId);
  if (r.exists) {
    r.rec.id = recId;
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
    if (rec) ReadWrittenValues(rec.object(), r.rec);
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
  r.tag = tag;
}

void CFormingLinks::SetPasses(Record& r, short passes) {
  Touched(r);
  r.passesSet = true;
  r.passes = passes;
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
  ElemLinks& links = Elem(partner);
  if (!links.read) Read(partner, links);
  for (const Record* r : links.node) {
    short passes = 0;
    if (r->rec.partner[0] == elem[0] && r->rec.partner[1] == elem[1] && HoldsNodePrefix(r->rec.name, phases) &&
        HeldPasses(*r, passes) && passes == 1)
      return true;
  }
  return false;
}

void CFormingLinks::Flush() {
  for (Record* r : m_touched) {
    NodeLinkRecord& held = r->rec;
    const bool tagChanges = r->tagSet && (!held.hasTag || held.tagIsNull || held.tag != r->tag);
    const bool passesChange = r->passesSet && (!held.hasPasses || static_cast<std::uint16_t>(held.passes) !=
                                                                       static_cast<std::uint16_t>(r->passes));
    if (tagChanges || passesChange || !r->exists) {
      CExtDicRecordWrite write(r->elem, held.name.c_str());
      if (r->tagSet) write.SetString(1, r->tag.c_str());
      if (r->passesSet) write.SetInt(60, r->passes);
    }
    if (r->tagSet && held.hasTag) held.tag = r->tag, held.tagIsNull = false;
    if (r->passesSet && held.hasPasses) held.passes = r->passes;
    r->tagSet = r->passesSet = false;
  }
  m_touched.clear();
}
