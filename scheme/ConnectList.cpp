#include "scheme/ConnectList.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/MessageBox.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/PolusBind.h"

// The texts are left for the caller to fill, as every reader does: a node is not cleared whole.
void ResetConnectRec(ConnectRec& rec) {
  rec.next = nullptr;
  rec.Direction[0] = L'\0';
  rec.Partner[0] = rec.Partner[1] = 0;
  rec.FromElem[0] = rec.FromElem[1] = 0;
  rec.RecName[0] = L'\0';
  rec.PartnerSide = 0;
  rec.PartnerNumber = 0;
}

ConnectRec* NewConnectRec() {
  auto* rec = new ConnectRec;
  ResetConnectRec(*rec);
  return rec;
}

void FreeConnectList(ConnectRec*& head) {
  while (head) {
    ConnectRec* next = head->next;
    delete head;
    head = next;
  }
}

namespace {

// A node made in the store when there is one, else on the heap; a list given back the same way.
ConnectRec* NewNode(CConnectRecStore* store) { return store ? store->New() : NewConnectRec(); }
void FreeNodes(ConnectRec*& head, CConnectRecStore* store) {
  if (store) store->Release(head);
  else FreeConnectList(head);
}

// Copies up to size - 1 characters and the end; the rest of the field is left as it is.
void CopyText(wchar_t* to, std::size_t size, const wchar_t* from) {
  std::size_t n = 0;
  if (from)
    for (; n + 1 < size && from[n]; ++n) to[n] = from[n];
  to[n] = L'\0';
}

ConnectRec*& LastLink(ConnectRec*& head) {
  ConnectRec** tail = &head;
  while (*tail) tail = &(*tail)->next;
  return *tail;
}

// A digit 1 to 9 of the key, else 0.
short KeyDigit(const wchar_t* name, std::size_t size, std::size_t pos) {
  if (pos >= size || name[pos] < L'1' || name[pos] > L'9') return 0;
  return static_cast<short>(name[pos] - L'0');
}

// The live entries of a dictionary whose names `take` accepts, in order, as its iterator gives them, read where
// the dictionary keeps them (the loops below change no dictionary); f(entry) false ends the walk.
template <class Take, class F>
void ForEachLiveEntry(const NcDbDictionary* dict, Take&& take, F&& f) {
  for (const NcDbDictionary::Entry& e : dict->entries())
    if (take(e) && IsLiveEntry(e) && !f(e)) return;
}

bool IsInactive(const ads_name partner) {
  int value = 0;
  return GetIntFromExtDic(partner, L"KVE_CONDITION", 67, value) && value != 0;
}

// An open link record's first entity reference at 330 and its direction tag, its values read in place: the first
// text of code 1 that is not empty, the values walked in order only when the first one is. False without a 330;
// empty: the record holds no value.
bool ReadLinkRecord(const NcDbXrecord* rec, ads_name partner, std::wstring& tag, bool& empty) {
  resbuf v{};
  const bool found = rec->valueOf(330, v);
  if (found) ads_name_set(v.resval.rlname, partner);
  resbuf text{};
  if (rec->valueOf(1, text) && text.resval.rstring && *text.resval.rstring) {
    tag = text.resval.rstring;
    empty = false;
    return found;
  }
  empty = true;
  rec->forEachValue([&](const resbuf& rb) {
    empty = false;
    if (rb.restype == 1 && tag.empty() && rb.resval.rstring) tag = rb.resval.rstring;
  });
  return found;
}

// The keys a link list looks for, held in one text: each key is a run of it.
struct LinkKeys {
  std::wstring text;
  std::size_t start[8] = {}, size[8] = {}, count = 0;
  void add(const wchar_t* prefix, const wchar_t* poles, std::size_t polesSize, int side, int number) {
    start[count] = text.size();
    text.append(prefix).append(poles, polesSize);
    if (side != 0) text.append(std::to_wstring(side)).append(std::to_wstring(number));
    size[count] = text.size() - start[count];
    ++count;
  }
};

// Whether the n characters at a are those at b (short runs: compared in line).
bool SameRun(const wchar_t* a, const wchar_t* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Whether a node or a crossing link's prefix ("KVE_NDER", "KVE_ISCT") starts at name[i] (i + 8 <= size).
bool LinkPrefixAt(const wchar_t* name, std::size_t i) {
  return name[i] == L'K' && SameRun(name + i, L"KVE_", 4) &&
         (SameRun(name + i + 4, L"NDER", 4) || SameRun(name + i + 4, L"ISCT", 4));
}

// Whether a node or a crossing link's prefix occurs in the record name.
bool HasLinkPrefix(const NcDbDictionary::Entry& entry) {
  const wchar_t* name = entry.name.c_str();
  for (std::size_t i = 0; i + 8 <= entry.name.size(); ++i)
    if (LinkPrefixAt(name, i)) return true;
  return false;
}

// Whether the record name holds one of the keys, each of which starts with a node or a crossing link's
// prefix: the keys are compared only where such a prefix occurs in the name.
bool HoldsLinkKey(const NcDbDictionary::Entry& entry, const LinkKeys& keys) {
  const wchar_t* name = entry.name.c_str();
  const std::size_t size = entry.name.size();
  for (std::size_t i = 0; i + 8 <= size; ++i) {
    if (!LinkPrefixAt(name, i)) continue;
    for (std::size_t k = 0; k < keys.count; ++k)
      if (keys.size[k] <= size - i && SameRun(name + i, keys.text.data() + keys.start[k], keys.size[k]))
        return true;
  }
  return false;
}

bool NamesEntity(const ads_name partner) {
  NcDbObjectId id;
  if (!ENameToId(partner, id) || !id.isValid() || id.isErased()) return false;
  NcRxClass* cls = id.objectClass();
  return cls && cls->isDerivedFrom(NcDbEntity::desc());
}

ConnectRec* CopyNode(const ConnectRec* source, CConnectRecStore* store) {
  ConnectRec* copy = NewNode(store);
  ads_name_set(source->Partner, copy->Partner);
  copy->PartnerSide = source->PartnerSide;
  copy->PartnerNumber = source->PartnerNumber;
  CopyText(copy->RecName, std::size(copy->RecName), source->RecName);
  return copy;
}

ConnectRec* HardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                            bool skipInactive, CConnectRecStore* store);
ConnectRec* ConnectListOf(const NcDbDictionary* dict, const wchar_t* direction, const wchar_t* poles, int side,
                          int number, bool skipInactive, CConnectRecStore* store);

ConnectRec* ElemConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                            bool skipInactive, CConnectRecStore* store) {
  NcDbObjectId elemId, dictId;
  if (!ENameToId(elem, elemId) || !GetExtDicId(elemId, dictId)) return nullptr;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  if (!dict) return nullptr;
  return ConnectListOf(dict.object(), direction, poles, side, number, skipInactive, store);
}

}  // namespace

ConnectRec* CopyConnectRec(const ConnectRec* source) { return CopyNode(source, nullptr); }

ConnectRec* CopyConnectRec(const ConnectRec* source, CConnectRecStore& store) { return CopyNode(source, &store); }

void AppendConnectList(ConnectRec*& head, const ConnectRec* source) {
  ConnectRec** tail = &LastLink(head);
  for (; source; source = source->next) {
    *tail = CopyConnectRec(source);
    tail = &(*tail)->next;
  }
}

ConnectRec* GetHardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                               bool skipInactive) {
  return HardConnectList(elem, type, poles, number, skipInactive, nullptr);
}

ConnectRec* GetHardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                               bool skipInactive, CConnectRecStore& store) {
  return HardConnectList(elem, type, poles, number, skipInactive, &store);
}

namespace {

ConnectRec* HardConnectList(const ads_name elem, const wchar_t* type, const wchar_t* poles, int number,
                            bool skipInactive, CConnectRecStore* store) {
  std::wstring key = std::wstring(type) + poles;
  if (number != 0) key += std::to_wstring(number);
  NcDbObjectId elemId, dictId;
  NcDbObjectPointer<NcDbObject> obj;
  if (!ENameToId(elem, elemId) || obj.open(elemId, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"GetHardConnectList: Неверный возврат указателя на элемент");
    return nullptr;
  }
  bool hasDict = GetExtDicId(obj.object(), dictId);
  obj.close();
  NcDbObjectPointer<NcDbDictionary> dict;
  if (!hasDict || dict.open(dictId, NcDb::kForRead) != Nc::eOk) {
    ncedAlert(L"GetHardConnectList: Ошибка при возврате указателя на словарь или нет словаря");
    return nullptr;
  }
  const short side = std::wstring(type) == L"KVE_NEXT" ? 1 : std::wstring(type) == L"KVE_PREV" ? 2 : 0;
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  bool failed = false;
  auto holdsKey = [&key](const NcDbDictionary::Entry& entry) { return EntryNameHolds(entry, key.data(), key.size()); };
  ForEachLiveEntry(dict.object(), holdsKey, [&](const NcDbDictionary::Entry& entry) {
    // Read access only: a link record another reader holds open must still count.
    NcDbObjectPointer<NcDbXrecord> rec(entry.id, NcDb::kForRead);
    if (!rec) {
      CString text;
      text.Format(L"GetHardConnectList: Ошибка при возврате указателя на запись. Status=%d",
                  static_cast<int>(rec.openStatus()));
      MessageBoxW(nullptr, text.GetString(), L"", MB_OK);
      failed = true;
      return false;
    }
    ads_name partner;
    std::wstring tag;
    bool empty = false;
    const bool found = ReadLinkRecord(rec.object(), partner, tag, empty);
    rec.close();
    if (empty) {
      MessageBoxW(nullptr, L"GetHardConnectList: Ошибки при возврате списка ppRb", L"", MB_OK);
      failed = true;
      return false;
    }
    if (!found || !IsValidEName(partner) || (skipInactive && IsInactive(partner))) return true;
    ConnectRec* node = NewNode(store);
    ads_name_set(partner, node->Partner);
    CopyText(node->RecName, std::size(node->RecName), entry.name.c_str());
    node->PartnerSide = side;
    *tail = node;
    tail = &node->next;
    return true;
  });
  if (failed) FreeNodes(head, store);
  return head;
}

}  // namespace

void CountPoleLinks(const ads_name elem, const wchar_t* poles, PoleLinkCounts* counts) {
  const std::size_t n = std::wcslen(poles);
  for (std::size_t p = 0; p < n; ++p) counts[p] = PoleLinkCounts{};
  NcDbObjectId elemId, dictId;
  if (!ENameToId(elem, elemId) || !GetExtDicId(elemId, dictId)) return;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  if (!dict) return;
  // An entry counts for each pole whose node or crossing key its name holds, as HoldsLinkKey finds them.
  bool holds[8] = {};
  auto poleKeys = [&](const NcDbDictionary::Entry& entry) {
    bool any = false;
    for (std::size_t p = 0; p < n; ++p) holds[p] = false;
    const wchar_t* name = entry.name.c_str();
    const std::size_t size = entry.name.size();
    for (std::size_t i = 0; i + 9 <= size; ++i) {
      if (!LinkPrefixAt(name, i)) continue;
      for (std::size_t p = 0; p < n; ++p)
        if (name[i + 8] == poles[p]) holds[p] = any = true;
    }
    return any;
  };
  std::wstring tag;
  ForEachLiveEntry(dict.object(), poleKeys, [&](const NcDbDictionary::Entry& entry) {
    ads_name partner;
    tag.clear();
    {
      NcDbObjectPointer<NcDbXrecord> rec(entry.id, NcDb::kForRead);
      if (!rec) return true;
      bool empty = false;
      if (!ReadLinkRecord(rec.object(), partner, tag, empty)) return true;
    }
    if (!NamesEntity(partner) || !IsValidEName(partner)) return true;
    const bool prev = tag == L"KVE_PREV", next = tag == L"KVE_NEXT";
    for (std::size_t p = 0; p < n; ++p) {
      if (!holds[p]) continue;
      ++counts[p].all;
      if (prev) ++counts[p].prev;
      if (next) ++counts[p].next;
    }
    return true;
  });
}

ConnectRec* GetConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                           bool skipInactive) {
  return ElemConnectList(elem, direction, poles, side, number, skipInactive, nullptr);
}

ConnectRec* GetConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles, int side, int number,
                           bool skipInactive, CConnectRecStore& store) {
  return ElemConnectList(elem, direction, poles, side, number, skipInactive, &store);
}

ConnectRec* GetConnectList(const NcDbDictionary* dict, const wchar_t* direction, const wchar_t* poles, int side,
                           int number, bool skipInactive) {
  return ConnectListOf(dict, direction, poles, side, number, skipInactive, nullptr);
}

namespace {

// Walks the dictionary's links as GetConnectList selects them, in its order: seen(entry) for every entry,
// read(record) while each record is open, then take(entry, partner, tag, repeated) for each selected one;
// repeated: an earlier one of the walk names the same partner, which a list of any phase ("F") gives once.
template <class Seen, class Read, class Take>
void ForEachSelectedLink(const NcDbDictionary* dict, const wchar_t* direction, const wchar_t* poles, int side,
                         int number, bool skipInactive, Seen&& seen, Read&& read, Take&& take) {
  if (!dict) return;
  // The record names the links of the poles hold: the node links (of the end, when given), then the
  // crossings; for any phase those of A, B and C too. Made at the first name that may hold one: most
  // elements hold no link of a kind, and their names are passed over without them.
  LinkKeys keys;
  const std::size_t polesSize = std::wcslen(poles);
  const bool anyPhase = polesSize == 1 && poles[0] == L'F';
  auto makeKeys = [&] {
    keys.text.reserve(80);
    keys.add(L"KVE_NDER", poles, polesSize, side, number);
    keys.add(L"KVE_ISCT", poles, polesSize, 0, 0);
    if (anyPhase)
      for (const wchar_t* phase : {L"A", L"B", L"C"}) {
        keys.add(L"KVE_NDER", phase, 1, side, number);
        keys.add(L"KVE_ISCT", phase, 1, 0, 0);
      }
  };
  const bool everyTag = std::wcscmp(direction, L"KVE_NDER") == 0;
  auto holdsKey = [&](const NcDbDictionary::Entry& entry) {
    seen(entry);
    if (keys.count == 0) {
      if (!HasLinkPrefix(entry)) return false;
      makeKeys();
    }
    return HoldsLinkKey(entry, keys);
  };
  std::wstring tag;  // each entry's, its room kept from one to the next
  // Of any phase, the partners taken so far. Every partner taken names an entity, and names of objects are the
  // same object exactly when their words agree: they are compared as words.
  std::vector<std::pair<std::int64_t, std::int64_t>> partners;
  ForEachLiveEntry(dict, holdsKey, [&](const NcDbDictionary::Entry& entry) {
    ads_name partner;
    tag.clear();
    bool found = false;
    {
      NcDbObjectPointer<NcDbXrecord> rec(entry.id, NcDb::kForRead);
      if (!rec) return true;
      bool empty = false;
      found = ReadLinkRecord(rec.object(), partner, tag, empty);
      if (found) read(rec.object());
    }
    if (!found || !NamesEntity(partner) || !IsValidEName(partner)) return true;
    if (skipInactive && IsInactive(partner)) return true;
    if (!everyTag && tag != direction) return true;
    bool repeated = false;
    if (anyPhase) {
      const std::pair<std::int64_t, std::int64_t> key{partner[0], partner[1]};
      repeated = std::find(partners.begin(), partners.end(), key) != partners.end();
      if (!repeated) partners.push_back(key);
    }
    take(entry, partner, tag, repeated);
    return true;
  });
}

ConnectRec* ConnectListOf(const NcDbDictionary* dict, const wchar_t* direction, const wchar_t* poles, int side,
                          int number, bool skipInactive, CConnectRecStore* store) {
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  ForEachSelectedLink(
      dict, direction, poles, side, number, skipInactive, [](const NcDbDictionary::Entry&) {},
      [](const NcDbXrecord*) {},
      [&](const NcDbDictionary::Entry& entry, const ads_name partner, const std::wstring& tag, bool repeated) {
        if (repeated) return;
        const wchar_t* name = entry.name.c_str();
        ConnectRec* node = NewNode(store);
        ads_name_set(partner, node->Partner);
        CopyText(node->RecName, std::size(node->RecName), name);
        CopyText(node->Direction, std::size(node->Direction), tag.c_str());
        node->PartnerSide = KeyDigit(name, entry.name.size(), 11);
        node->PartnerNumber = KeyDigit(name, entry.name.size(), 12);
        *tail = node;
        tail = &node->next;
      });
  return head;
}

}  // namespace

std::uint8_t PolusLetters(const wchar_t* name, std::size_t size) {
  constexpr wchar_t kPolus[] = L"KVE_POLUS";
  constexpr std::size_t kLength = std::size(kPolus) - 1;
  constexpr wchar_t kLetters[] = L"ABCPNG";
  std::uint8_t letters = 0;
  // A name no longer than the prefix holds no letter after it.
  for (std::size_t i = 0; i + kLength < size; ++i) {
    if (name[i] != kPolus[0] || std::wmemcmp(name + i + 1, kPolus + 1, kLength - 1) != 0) continue;
    if (const wchar_t* at = std::wcschr(kLetters, name[i + kLength]); at && *at)
      letters |= static_cast<std::uint8_t>(1u << (at - kLetters));
  }
  return letters;
}

bool ReadNodeLinkRecords(const ads_name elem, const wchar_t* poles,
                         const std::function<void(const NodeLinkRecord&)>& take, bool* directed,
                         std::uint8_t* poleRecords) {
  if (poleRecords) *poleRecords = 0;
  NcDbObjectId elemId, dictId;
  if (!ENameToId(elem, elemId) || !GetExtDicId(elemId, dictId)) return false;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForRead);
  if (!dict) return false;
  static constexpr wchar_t kNext[] = L"KVE_NEXT";
  bool next = false;
  auto seen = [&](const NcDbDictionary::Entry& e) {
    if (directed && !next) next = EntryNameHolds(e, kNext, std::size(kNext) - 1) && IsLiveEntry(e);
    if (poleRecords && IsLiveEntry(e)) *poleRecords |= PolusLetters(e.name.c_str(), e.name.size());
  };
  NodeLinkRecord values;
  std::wstring tagText;  // its room kept from one link to the next
  ForEachSelectedLink(
      dict.object(), L"KVE_NDER", poles, 0, 0, false, seen,
      [&](const NcDbXrecord* rec) { ReadWrittenValues(rec, values, tagText); },
      [&](const NcDbDictionary::Entry& entry, const ads_name partner, const std::wstring&, bool repeated) {
        values.id = entry.id;
        values.name = entry.name.c_str();
        values.nameSize = entry.name.size();
        ads_name_set(partner, values.partner);
        values.side = KeyDigit(values.name, values.nameSize, 11);
        values.number = KeyDigit(values.name, values.nameSize, 12);
        values.listed = !repeated;
        take(values);
        values = NodeLinkRecord{};
      });
  if (directed) *directed = next;
  return true;
}

void ReadWrittenValues(const NcDbXrecord* rec, NodeLinkRecord& values, std::wstring& tagText) {
  static constexpr int kCodes[] = {1, 60};
  resbuf found[2] = {};
  bool has[2] = {};
  rec->valuesOf(kCodes, 2, found, has);
  values.hasTag = has[0];
  values.tagIsNull = has[0] && !found[0].resval.rstring;
  tagText.assign(has[0] && found[0].resval.rstring ? found[0].resval.rstring : L"");
  values.tag = tagText.c_str();
  values.tagSize = tagText.size();
  values.hasPasses = has[1];
  values.passes = has[1] ? found[1].resval.rint : 0;
}
