#include "drawingdata/ElemContainment.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/WholeRecords.h"

namespace {

void AppendName(resbuf**& tail, const ads_name name) {
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(name, rb->resval.rlname);
  *tail = rb;
  tail = &rb->rbnext;
}

resbuf* RecordLabelList(const ads_name elem, bool withElem) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  if (withElem) AppendName(tail, elem);
  for (NcDbObjectId id : GetElemLabelIds(IdFromEName(elem))) {
    ads_name name = {0, 0};
    if (ncdbGetAdsName(name, id) == Nc::eOk) AppendName(tail, name);
  }
  return head;
}

void RemoveLabelRecords(const ads_name ent) {
  resbuf* names = GetExtDicRecNames(ent, L"KVE_LABEL");
  for (const resbuf* rb = names; rb; rb = rb->rbnext)
    if (rb->restype == RTSTR) RemoveExtDicRec(ent, rb->resval.rstring);
  FreeRb(names);
}

ElemListServices Defaults() {
  ElemListServices s;
  s.RemoveElemLabelLinks = RemoveLabelRecords;
  s.GetElemLabelList = RecordLabelList;
  return s;
}

ElemListServices& Current() {
  static ElemListServices s = Defaults();
  return s;
}

bool Inside(int mode, const NcGePoint3d& emin, const NcGePoint3d& emax, const NcGePoint3d& tmin,
            const NcGePoint3d& tmax) {
  if (mode == 0) {
    const double cx = (emin.x + emax.x) / 2, cy = (emin.y + emax.y) / 2;
    return tmin.x <= cx && tmin.y <= cy && cx <= tmax.x && cy <= tmax.y;
  }
  if (mode == 1) return tmin.x <= emin.x && tmin.y <= emin.y && emax.x <= tmax.x && emax.y <= tmax.y;
  return false;
}

}  // namespace

const ElemListServices& GetElemListServices() { return Current(); }

ElemListServices SetElemListServices(const ElemListServices& services) {
  ElemListServices before = Current();
  if (services.GetElemLabelList) Current().GetElemLabelList = services.GetElemLabelList;
  if (services.RemoveElemLabelLinks) Current().RemoveElemLabelLinks = services.RemoveElemLabelLinks;
  return before;
}

void ResetElemListServices() { Current() = Defaults(); }

resbuf* GetElemLabelList(const ads_name elem, bool withElem) { return Current().GetElemLabelList(elem, withElem); }

void RemoveElemLabelLinks(const ads_name ent) { Current().RemoveElemLabelLinks(ent); }

bool FindElemContainer(const ads_name elem, const ads_name container, int mode, bool withLabels, ads_name found) {
  if (GetObjKind(elem) == 0) return IsEmbedElemOf(elem, container);
  NcGePoint3d emin, emax;
  GetEntExtents(elem, emin, emax);
  resbuf* tests = nullptr;
  if (withLabels) {
    tests = GetElemLabelList(container, true);
  } else {
    tests = ncutNewRb(RTENAME);
    ads_name_set(container, tests->resval.rlname);
  }
  bool inside = false;
  for (const resbuf* rb = tests; rb && !inside; rb = rb->rbnext) {
    NcGePoint3d tmin, tmax;
    GetEntExtents(rb->resval.rlname, tmin, tmax);
    if (!Inside(mode, emin, emax, tmin, tmax)) continue;
    if (found) ads_name_set(rb->resval.rlname, found);
    inside = true;
  }
  FreeRb(tests);
  return inside;
}

bool IsElemInsideEnt(const ads_name elem, const ads_name container, int mode, bool withLabels) {
  ads_name found = {0, 0};
  return FindElemContainer(elem, container, mode, withLabels, found);
}

resbuf* GetElemContainerList(const ads_name elem, const resbuf* candidates) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb = candidates; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME && IsElemInsideEnt(elem, rb->resval.rlname, 1, true))
      AppendName(tail, rb->resval.rlname);
  return head;
}
