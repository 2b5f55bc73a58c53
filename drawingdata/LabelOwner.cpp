#include "drawingdata/LabelOwner.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

bool IsLiveId(NcDbObjectId id) { return id.isValid() && !id.isErased(); }


}  // namespace

std::vector<NcDbObjectId> GetElemLabelIds(NcDbObjectId elem) {
  std::vector<NcDbObjectId> labels;
  resbuf* list = GetElemLabelList(elem, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    NcDbObjectId id;
    if (ENameToId(rb->resval.rlname, id) && IsLiveId(id)) labels.push_back(id);
  }
  FreeRb(list);
  return labels;
}

int GetLabelElem(NcDbObjectId obj, NcDbObjectId& elem) {
  NcDbObjectId whatId;
  GetExtDicRecId(obj, L"KVE_WHAT", whatId);
  return GetLabelElem(obj, CRecordRead(whatId), elem);
}

int GetLabelElem(NcDbObjectId obj, const CRecordRead& what, NcDbObjectId& elem) {
  int role = 0;
  what.GetInt(60, role);
  if (role != 1) {
    elem = obj;
    return role;
  }
  ads_name ref;
  NcDbObjectId owner;
  if (!what.GetEName(330, ref) || !ENameToId(ref, owner) || !IsLiveId(owner) ||
      owner == obj || !ElemListsLabel(owner, obj))
    return -1;
  elem = owner;
  return 1;
}

int GetLabelElem(const ads_name obj, ads_name elem) {
  NcDbObjectId owner;
  const int role = GetLabelElem(IdFromEName(obj), owner);
  if (role != -1) {
    ads_name name;
    if (ncdbGetAdsName(name, owner) == Nc::eOk) ads_name_set(name, elem);
  }
  return role;
}

int GetLabelState(NcDbObjectId obj) {
  NcDbObjectId owner;
  return GetLabelElem(obj, owner);
}

int GetLabelState(const ads_name obj) { return GetLabelState(IdFromEName(obj)); }
