#include "drawingdata/ElemContainment.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/WholeRecords.h"

namespace {

void AppendName(resbuf**& tail, const ads_name name) {
  resbuf* rb = ncutNewRb(RTENAME);
  ads_name_set(name, rb->resval.rlname);
  *tail = rb;
  tail = &rb->rbnext;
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
