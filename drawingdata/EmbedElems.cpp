#include "drawingdata/EmbedElems.h"

#include <cwchar>
#include <memory>
#include <string_view>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameChain.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordLayout.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr const wchar_t* kEmbedKey = L"KVE_ELEMENT";

// Asked of every entry of every element walked: the key's first letter is looked for, and the key compared
// where it stands, with none of the set-up of a general text search (a name shorter than it at once).
bool IsEmbedKey(std::wstring_view name) {
  constexpr std::wstring_view key(kEmbedKey);
  if (name.size() < key.size()) return false;
  for (std::size_t at = 0, last = name.size() - key.size(); at <= last; ++at)
    if (name[at] == key[0] && name.compare(at, key.size(), key) == 0) return true;
  return false;
}
bool IsEmbedKey(const wchar_t* name) { return name && IsEmbedKey(std::wstring_view(name)); }

using K = RunKind;
// What a new embedded-element record holds (there is no code 5).
constexpr RecordRun kEmbedRec[] = {{1, 4, K::Text},   {6, 9, K::Text},    {40, 49, K::Real},  {60, 60, K::Int},
                                   {61, 62, K::Int, 1}, {63, 65, K::Int}, {66, 66, K::Int, 1}, {67, 69, K::Int},
                                   {330, 330, K::Self}};

bool Usable(NcDbObjectId id) { return !id.isNull() && id.isValid() && !id.isErased(); }

void AppendName(resbuf*& head, resbuf*& tail, NcDbObjectId id) {
  ads_name name;
  if (ncdbGetAdsName(name, id) != Nc::eOk) return;
  AppendEName(head, tail, name);
}

// The owner of an open object's owner: the entity whose extension dictionary holds an xrecord.
NcDbObjectId OwnerOfOwner(NcDbObjectId rec) {
  NcDbObjectPointer<NcDbXrecord> x(rec, NcDb::kForRead);
  if (x.openStatus() != Nc::eOk) return {};
  NcDbObjectPointer<NcDbDictionary> dict(x->ownerId(), NcDb::kForRead);
  if (dict.openStatus() != Nc::eOk) return {};
  return dict->ownerId();
}

}  // namespace

CString EmbedElemKey(int n) {
  CString key;
  key.Format(L"%s%d", kEmbedKey, n);
  return key;
}

CString GetFreeEmbedElemKey(NcDbObjectId host) {
  for (int n = 0;; ++n) {
    const CString key = EmbedElemKey(n);
    if (!HasExtDicRec(host, key.GetString())) return key;
  }
}

bool GetEmbedElemRec(NcDbObjectId host, const wchar_t* key, NcDbObjectId& rec) {
  rec.setNull();
  if (!Usable(host) || !key || !*key) return false;
  if (GetExtDicRecId(host, key, rec)) return true;
  ads_name hostName;
  if (ncdbGetAdsName(hostName, host) != Nc::eOk) return false;
  const std::vector<resbuf> values = BuildRecordValues(kEmbedRec, key, hostName);
  if (values.empty()) return false;
  return AddExtDicRec(host, key, values.data(), &rec);
}

bool GetEmbedElemRec(const ads_name host, const wchar_t* key, NcDbObjectId& rec) {
  NcDbObjectId id;
  if (!ENameToId(host, id)) {
    rec.setNull();
    return false;
  }
  return GetEmbedElemRec(id, key, rec);
}

bool MakeEmbedElemInExtDic(NcDbObjectId source, NcDbObjectId rec) {
  if (!Usable(source) || !Usable(rec)) return false;
  NcDbObjectId srcDict, dstDict;
  if (!GetExtDicId(source, srcDict)) return true;
  if (!GetExtDicId(rec, dstDict) && !CreateExtDic(rec, dstDict)) return false;
  resbuf* names = GetDicEntryNames(srcDict, L"");
  bool ok = true;
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    NcDbObjectId entry;
    NcDbXrecord* x = nullptr;
    if (!GetDicEntryId(srcDict, rb->resval.rstring, entry) || ncdbOpenObject(x, entry, NcDb::kForRead) != Nc::eOk) {
      ncutPrintf(L"\nMakeEmbedElemInExtDic: Невозможно открыть запись %s", rb->resval.rstring);
      ok = false;
      continue;
    }
    resbuf* chain = nullptr;
    x->rbChain(&chain);
    x->close();
    // An entry the record has keeps its values; an empty source record gives an empty copy.
    if (!HasDicEntry(dstDict, rb->resval.rstring)) {
      if (chain) AddDicRec(dstDict, rb->resval.rstring, chain);
      else {
        NcDbDictionary* dst = nullptr;
        if (ncdbOpenObject(dst, dstDict, NcDb::kForWrite) == Nc::eOk) {
          auto* empty = new NcDbXrecord();
          NcDbObjectId id;
          if (dst->setAt(rb->resval.rstring, empty, id) == Nc::eOk) empty->close();
          else delete empty;
          dst->close();
        }
      }
    }
    ncutRelRb(chain);
  }
  FreeRb(names);
  return ok;
}

bool ClearEmbedElemList(NcDbObjectId host) {
  if (!Usable(host)) return false;
  resbuf* names = GetExtDicRecNames(host, kEmbedKey);
  bool ok = true;
  for (const resbuf* rb = names; rb && ok; rb = rb->rbnext) {
    NcDbObjectId rec;
    ok = GetExtDicRecId(host, rb->resval.rstring, rec) && EraseEnt(rec) == 1;
  }
  FreeRb(names);
  return ok;
}

bool ClearEmbedElemList(const ads_name host) {
  NcDbObjectId id;
  return ENameToId(host, id) && ClearEmbedElemList(id);
}

bool SetEmbedElemList(NcDbObjectId host, const NcDbObjectIdArray& elems) {
  if (!ClearEmbedElemList(host)) return false;
  bool ok = true;
  for (std::size_t i = 0; i < elems.size(); ++i) {
    NcDbObjectId rec;
    ok = GetEmbedElemRec(host, EmbedElemKey(static_cast<int>(i)), rec) && MakeEmbedElemInExtDic(elems[i], rec) && ok;
  }
  return ok;
}

void GetEmbedElemList(NcDbObjectId host, NcDbObjectIdArray& ids, bool withHost) {
  ids.clear();
  if (withHost) ids.push_back(host);
  NcDbObjectId xdictId;
  if (!Usable(host) || !GetExtDicId(host, xdictId)) return;
  NcDbObjectPointer<NcDbDictionary> xdict(xdictId, NcDb::kForRead);
  if (xdict.openStatus() != Nc::eOk) return;
  std::unique_ptr<NcDbDictionaryIterator> it(xdict->newIterator());
  for (; !it->done(); it->next())
    if (IsEmbedKey(it->name())) ids.push_back(it->objectId());
}

void GetEmbedElemList(const ads_name host, NcDbObjectIdArray& ids, bool withHost) {
  NcDbObjectId id;
  if (!ENameToId(host, id)) {
    ids.clear();
    return;
  }
  GetEmbedElemList(id, ids, withHost);
}

bool IsEmbedElemEntry(const NcDbDictionary::Entry& entry) {
  return IsEmbedKey(std::wstring_view(entry.name.c_str(), entry.name.size())) && Usable(entry.id);
}

resbuf* GetEmbedElemEntList(const NcDbDictionary* xdict) {
  resbuf *head = nullptr, *tail = nullptr;
  // Most elements embed nothing: their few entries are looked at without making an iterator.
  ForEachEmbedElem(xdict, [&](NcDbObjectId id) { AppendName(head, tail, id); });
  return head;
}

resbuf* GetEmbedElemEntList(const NcDbObject* elem) {
  if (!elem || elem->extensionDictionary().isNull()) return nullptr;
  NcDbObjectPointer<NcDbDictionary> xdict(elem->extensionDictionary(), NcDb::kForRead);
  return xdict.openStatus() == Nc::eOk ? GetEmbedElemEntList(xdict.object()) : nullptr;
}

resbuf* GetEmbedElemEntList(const ads_name elem) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return nullptr;
  NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
  return obj.openStatus() == Nc::eOk ? GetEmbedElemEntList(obj.object()) : nullptr;
}

bool GetEmbedHostElem(NcDbObjectId elem, NcDbObjectId& host) {
  host.setNull();
  switch (GetObjKind(elem)) {
    case 1: host = elem; return true;
    case 0: host = OwnerOfOwner(elem); return Usable(host);
    default: return false;
  }
}

bool GetEmbedHostElem(const ads_name elem, ads_name host) {
  NcDbObjectId id, hostId;
  if (!ENameToId(elem, id) || !GetEmbedHostElem(id, hostId)) return false;
  ads_name name;
  if (ncdbGetAdsName(name, hostId) != Nc::eOk) return false;
  ads_name_set(name, host);
  return true;
}

bool IsEmbedElemOf(const ads_name a, const ads_name b) {
  NcDbObjectId ida, idb;
  if (!ENameToId(a, ida) || !ENameToId(b, idb) || GetObjKind(ida) != 0) return false;
  const NcDbObjectId owner = OwnerOfOwner(ida);
  return !owner.isNull() && owner == idb;
}
