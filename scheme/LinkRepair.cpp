#include "scheme/LinkRepair.h"

#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/PolusBind.h"

namespace {

constexpr const wchar_t* kNder = L"KVE_NDER";
constexpr const wchar_t* kNext = L"KVE_NEXT";
constexpr const wchar_t* kPrev = L"KVE_PREV";
// Type (8 characters) and pole: the part a link and its back link share.
constexpr std::size_t kTypePoleLength = 9;
// Type, pole, four digits and "_": the fixed part of a two-directional key.
constexpr std::size_t kNderFixedLength = 14;

CString Designation(const ads_name elem) {
  CString text;
  GetElemString(elem, L"KVE_DRAW", 2, text);
  return text;
}

std::vector<std::wstring> RecNames(const ads_name elem, const wchar_t* part) {
  std::vector<std::wstring> names;
  resbuf* list = GetExtDicRecNames(elem, part);
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTSTR && rb->resval.rstring) names.emplace_back(rb->resval.rstring);
  FreeRb(list);
  return names;
}

bool ReadPartner(const ads_name elem, const std::wstring& rec, ads_name partner) {
  return GetENameFromExtDic(elem, rec.c_str(), 330, partner);
}

bool NamesElem(const ads_name holder, const std::wstring& rec, const ads_name elem) {
  ads_name named;
  return ReadPartner(holder, rec, named) && IsEqualEName(named, elem);
}

// Whether back (a record of the partner) is the mirror of own (a two-directional record of the element):
// the partner's own side and number are the element's partner digits and the other way round. Keys that
// do not carry the digits cannot tell, and count as mirrors.
bool IsMirrorKey(const std::wstring& own, const std::wstring& back) {
  if (own.size() < kNderFixedLength || back.size() < kNderFixedLength) return true;
  return back.compare(9, 2, own, 11, 2) == 0 && back.compare(11, 2, own, 9, 2) == 0;
}

std::wstring TypeOf(const std::wstring& name) {
  for (const wchar_t* type : {kNder, kNext, kPrev})
    if (name.find(type) != std::wstring::npos) return type;
  return {};
}

}  // namespace

// Removes from the partner its two-directional back link of the element's record own (the pole is own's),
// reporting when asked. True when one was removed.
bool RemoveNderBackLink(const ads_name partner, const ads_name elem, const std::wstring& own, bool report) {
  if (own.size() < kTypePoleLength) return false;
  bool removed = false;
  for (const std::wstring& back : RecNames(partner, own.substr(0, kTypePoleLength).c_str())) {
    if (!IsMirrorKey(own, back) || !NamesElem(partner, back, elem)) continue;
    if (!RemoveExtDicRec(partner, back.c_str())) continue;
    removed = true;
    if (report)
      ncutPrintf(L"\nУ элемента %s удалено подключение по полюсу %c к элементу %s", Designation(partner).GetString(),
                 own[8], Designation(elem).GetString());
  }
  return removed;
}

void BadConnectsClean(const ads_name elem) {
  for (const wchar_t* type : {kPrev, kNext, kNder}) {
    ncutPrintf(L"\nОЧИСТКА ЭЛЕМЕНТА ОТ НЕСУЩЕСТВУЮЩИХ СВЯЗЕЙ ТИПА  %s", type);
    const std::vector<std::wstring> names = RecNames(elem, type);
    if (names.empty()) {
      ncutPrintf(L"\nBadConnectsClean: Нет связей");
      continue;
    }
    for (const std::wstring& name : names) {
      ncutPrintf(L"\nСвязь  %s", name.c_str());
      ads_name partner;
      if (!ReadPartner(elem, name, partner)) {
        ncutPrintf(L"\nBadConnectsClean: Ошибки при возврате ads-имени");
        continue;
      }
      if (IsValidEName(partner)) continue;
      if (RemoveExtDicRec(elem, name.c_str())) ncutPrintf(L"  удалена, т.к. элемент не существует");
    }
  }
}

void DeleteElemPolusConnects(const ads_name elem) {
  NcDbObjectId dictId;
  if (!GetExtDicId(elem, dictId)) return;
  {
    // Another holder of the dictionary would refuse the removals below: leave the element as it is.
    NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
    if (!dict) return;
  }
  std::vector<std::wstring> own;
  for (const std::wstring& name : RecNames(elem, L"")) {
    const std::wstring type = TypeOf(name);
    if (type.empty() || name.size() < kTypePoleLength) continue;
    own.push_back(name);
    ads_name partner;
    if (!ReadPartner(elem, name, partner) || !IsValidEName(partner)) continue;
    // A directed link's back link carries the mirrored type; both forms name the element only through it.
    std::vector<std::wstring> prefixes{name.substr(0, kTypePoleLength)};
    if (type != kNder) prefixes.push_back((type == kNext ? kPrev : kNext) + name.substr(8, 1));
    for (const std::wstring& prefix : prefixes)
      for (const std::wstring& back : RecNames(partner, prefix.c_str())) {
        if (!NamesElem(partner, back, elem) || !RemoveExtDicRec(partner, back.c_str())) continue;
        ncutPrintf(L"\nУ элемента %s удалено подключение по полюсу %c к элементу %s",
                   Designation(partner).GetString(), name[8], Designation(elem).GetString());
      }
  }
  for (const std::wstring& name : own)
    if (RemoveExtDicRec(elem, name.c_str()))
      ncutPrintf(L"\nУ элемента %s удалены все подключения по полюсу %c", Designation(elem).GetString(), name[8]);
}

void DeleteElemListPolusConnects(const resbuf* elems) {
  for (const resbuf* rb = elems; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) DeleteElemPolusConnects(rb->resval.rlname);
}

void RekeyNderLinks(const ads_name elem, const ads_name former) {
  const std::wstring ownId = GetPartnerIdText(elem).GetString();
  const std::wstring keyed = L"_" + ownId;
  for (const std::wstring& name : RecNames(elem, kNder)) {
    ads_name partner;
    if (!ReadPartner(elem, name, partner) || !IsValidEName(partner)) continue;
    for (const std::wstring& back : RecNames(partner, kNder)) {
      if (!NamesElem(partner, back, former)) continue;
      if (back.size() >= keyed.size() && back.compare(back.size() - keyed.size(), keyed.size(), keyed) == 0)
        continue;
      if (back.size() < kNderFixedLength) continue;
      const std::wstring renamed = back.substr(0, kNderFixedLength) + ownId;
      WriteBind(partner, renamed.c_str(), elem);
      // The old record goes only once the link stands under its new key.
      if (HasExtDicRec(partner, renamed.c_str())) RemoveExtDicRec(partner, back.c_str());
      break;
    }
  }
}

void RekeyElemLinks(const ads_name elem) { RekeyNderLinks(elem, elem); }

void DeleteAbsentPolusConnects(const ads_name elem, int pole, int) {
  if (IsPolusExist(elem, pole)) return;
  const wchar_t poles[2] = {static_cast<wchar_t>(pole), L'\0'};
  ConnectRec* list = GetConnectList(elem, kNder, poles, 0, 0, false);
  for (const ConnectRec* rec = list; rec; rec = rec->next) {
    const std::wstring name = rec->RecName;
    if (name.rfind(kNder, 0) != 0) continue;  // KVE_ISCT links stay
    CString text;
    text.Format(L"Элемент ссылается на элемент %s по полюсу %c, однако такого полюса в элементе нет\n Связь удаляется",
                Designation(rec->Partner).GetString(), static_cast<wchar_t>(pole));
    ncutPrintf(L"\n%s", text.GetString());
    RemoveExtDicRec(elem, name.c_str());
    RemoveNderBackLink(rec->Partner, elem, name, false);
  }
  FreeConnectList(list);
}

void DeleteAbsentPolusNders(const ads_name elem, int pole, int end, int number) {
  CString prefix;
  prefix.Format(L"%s%c%d%d", kNder, static_cast<wchar_t>(pole), end + 1, number);
  struct Removed {
    ads_name partner;
    std::wstring name;
  };
  std::vector<Removed> removed;
  for (const std::wstring& name : RecNames(elem, prefix.GetString())) {
    Removed r;
    if (ReadPartner(elem, name, r.partner) && IsValidEName(r.partner)) {
      r.name = name;
      removed.push_back(r);
    }
    RemoveExtDicRec(elem, name.c_str());
  }
  // Only the back links of the removed records: the partner may also be linked to other inputs or outputs.
  for (const Removed& r : removed) RemoveNderBackLink(r.partner, elem, r.name, false);
}
