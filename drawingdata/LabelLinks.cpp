#include "drawingdata/LabelLinks.h"

#include <algorithm>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

const wchar_t* const kLabelRec = L"KVE_LABEL";

// Calls fn(record name, the name at 330) for each live record of the element whose name holds kLabelRec, in
// dictionary order, the extension dictionary opened once and walked where it keeps its entries; stops when
// fn returns false.
template <class Fn>
void ForEachLabelRecTarget(NcDbObjectId elem, Fn fn) {
  const CExtDicRecs recs(elem);
  if (!recs.Dict()) return;
  const std::size_t size = std::wcslen(kLabelRec);
  for (const NcDbDictionary::Entry& e : recs.Dict()->entries()) {
    if (!EntryNameHolds(e, kLabelRec, size) || !IsLiveEntry(e)) continue;
    ads_name label = {0, 0};
    if (!CRecordRead(e.id).GetEName(330, label) || ads_name_nil(label)) continue;
    if (!fn(e.name.c_str(), static_cast<const ads_name&>(label))) break;
  }
}

// The same for the records naming a live entity.
template <class Fn>
void ForEachLabelRec(const ads_name elem, Fn fn) {
  ForEachLabelRecTarget(IdFromEName(elem), [&fn](const wchar_t* recName, const ads_name label) {
    return !IsValidEName(label) || fn(recName, label);
  });
}

void AppendName(resbuf**& tail, const ads_name name) {
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(name, rb->resval.rlname);
  *tail = rb;
  tail = &rb->rbnext;
}

void AppendNode(LabelRecNode**& tail, const wchar_t* recName, const ads_name ent) {
  auto* node = new LabelRecNode;
  std::wcsncpy(node->recName, recName, 99);
  node->recName[99] = 0;
  ads_name_set(ent, node->ent);
  *tail = node;
  tail = &node->next;
}

}  // namespace

resbuf* GetElemLabelList(const ads_name elem, bool withElem) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  if (withElem) AppendName(tail, elem);
  ForEachLabelRec(elem, [&tail](const wchar_t*, const ads_name label) {
    AppendName(tail, label);
    return true;
  });
  return head;
}

resbuf* GetElemLabelList(NcDbObjectId elem, bool withElem) {
  ads_name name = {0, 0};
  if (elem.isNull() || ncdbGetAdsName(name, elem) != Nc::eOk) return nullptr;
  return GetElemLabelList(name, withElem);
}

bool ElemListsLabel(NcDbObjectId elem, NcDbObjectId label) {
  if (elem.isNull() || !label.isValid() || label.isErased()) return false;
  bool found = false;
  // Only the record naming the label is asked whether its entity is live.
  ForEachLabelRecTarget(elem, [&found, label](const wchar_t*, const ads_name l) {
    NcDbObjectId id;
    if (!ENameToId(l, id)) {
      IsValidEName(l);  // says so where record errors are reported, as every walk of the records does
      return true;
    }
    found = id == label && IsValidEName(l);
    return !found;
  });
  return found;
}

LabelRecNode* GetElemLabelRecList(const ads_name elem, bool withElem) {
  LabelRecNode* head = nullptr;
  LabelRecNode** tail = &head;
  if (withElem) AppendNode(tail, L"", elem);
  ForEachLabelRec(elem, [&tail](const wchar_t* recName, const ads_name label) {
    AppendNode(tail, recName, label);
    return true;
  });
  return head;
}

void FreeLabelRecList(LabelRecNode*& head) {
  while (head) {
    LabelRecNode* next = head->next;
    delete head;
    head = next;
  }
}

bool GetLabelRecName(const ads_name label, ads_name elem, CString& recName) {
  recName.Empty();
  elem[0] = elem[1] = 0;
  if (!GetENameFromExtDic(label, L"KVE_WHAT", 330, elem) || ads_name_nil(elem) || !IsValidEName(elem)) return false;
  if (IsEqualEName(elem, label)) return true;
  ForEachLabelRec(elem, [&](const wchar_t* name, const ads_name l) {
    if (IsEqualEName(l, label)) recName = name;
    return true;
  });
  return true;
}

CString GetFreeElemLabelRecName(const ads_name elem) {
  resbuf* names = GetExtDicRecNames(elem, kLabelRec);
  auto taken = [names](const CString& name) {
    for (const resbuf* rb = names; rb; rb = rb->rbnext)
      if (rb->restype == RTSTR && name == rb->resval.rstring) return true;
    return false;
  };
  CString name;
  for (int n = 1;; ++n) {
    name.Format(L"%s%d", kLabelRec, n);
    if (!taken(name)) break;
  }
  FreeRb(names);
  return name;
}

bool AddElemLabelRec(const ads_name elem, const ads_name label) {
  resbuf* chain = ncutBuildList(330, label, 0);
  if (!chain) {
    ncutPrintf(L"\nДобавление ярлыка: Ошибки при построении списка XRecord\n");
    return false;
  }
  const bool added = AddExtDicRec(elem, GetFreeElemLabelRecName(elem), chain);
  ncutRelRb(chain);
  return added;
}

bool ReplaceElemLabel(const ads_name elem, const ads_name oldLabel, const ads_name newLabel) {
  bool replaced = false;
  resbuf* names = GetExtDicRecNames(elem, kLabelRec);
  for (const resbuf* rb = names; rb && !replaced; rb = rb->rbnext) {
    ads_name l = {0, 0};
    if (rb->restype == RTSTR && GetENameFromExtDic(elem, rb->resval.rstring, 330, l) && IsEqualEName(l, oldLabel)) {
      ModENameInExtDic(elem, rb->resval.rstring, 330, newLabel);
      replaced = true;
    }
  }
  FreeRb(names);
  return replaced;
}

void RemoveElemLabelRecs(const ads_name elem) {
  resbuf* names = GetExtDicRecNames(elem, kLabelRec);
  for (const resbuf* rb = names; rb; rb = rb->rbnext)
    if (rb->restype == RTSTR) RemoveExtDicRec(elem, rb->resval.rstring);
  FreeRb(names);
}

int RemoveElemLabelRecsOf(const ads_name elem, const ads_name label) {
  int removed = 0;
  resbuf* names = GetExtDicRecNames(elem, kLabelRec);
  for (const resbuf* rb = names; rb; rb = rb->rbnext) {
    ads_name l = {0, 0};
    if (rb->restype == RTSTR && GetENameFromExtDic(elem, rb->resval.rstring, 330, l) && IsEqualEName(l, label) &&
        RemoveExtDicRec(elem, rb->resval.rstring))
      ++removed;
  }
  FreeRb(names);
  return removed;
}
