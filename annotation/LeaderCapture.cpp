// Which elements a leader object points at: those its capture tick (or an additional capture polyline the
// tick touches) meets, found by the host's window selections about the tick.

#include <cmath>
#include <memory>
#include <utility>

#include "annotation/LeaderCapture.h"
#include "annotation/ZT_Leader.h"
#include "connections/object/ConnectSegmentLines.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

struct Window {
  ads_point lower, upper;
};

Window WindowOf(const NcGePoint3d& a, const NcGePoint3d& b) {
  Window w{};
  const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
  TransPoint(pa, 0, w.lower, 1);
  TransPoint(pb, 0, w.upper, 1);
  return w;
}

void Zoom(const Window& w) { ZoomToWindow(w.lower, w.upper, w.lower, w.upper); }

// A selection of the window's mode; empty when nothing is selected. The leader itself is left out.
struct Selection {
  ads_name ss{};
  bool ok = false;
  ~Selection() {
    if (ok) ncedSSFree(ss);
  }
};

bool Select(Selection& sel, const wchar_t* mode, const Window& w, NcDbObjectId leader) {
  sel.ok = ncedSSGet(mode, w.lower, w.upper, nullptr, sel.ss) == RTNORM;
  if (!sel.ok) return false;
  ads_name self{};
  if (ncdbGetAdsName(self, leader) == Nc::eOk) ncedSSDel(self, sel.ss);
  return true;
}

std::vector<NcDbObjectId> IdsOf(resbuf* chain) {
  std::vector<NcDbObjectId> ids;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    NcDbObjectId id;
    if (rb->restype == RTENAME && ncdbGetObjectId(id, rb->resval.rlname) == Nc::eOk) ids.push_back(id);
  }
  ncutRelRb(chain);
  return ids;
}

// The segments of a polyline (its closing one too) in world coordinates.
std::vector<std::pair<NcGePoint3d, NcGePoint3d>> SegmentsOf(const NcDbPolyline& pline) {
  std::vector<std::pair<NcGePoint3d, NcGePoint3d>> lines;
  const unsigned n = pline.numVerts();
  for (unsigned i = 0; i + 1 < n + (pline.isClosed() ? 1u : 0u); ++i) {
    NcGePoint3d a, b;
    pline.getPointAt(i, a);
    pline.getPointAt((i + 1) % n, b);
    lines.emplace_back(a, b);
  }
  return lines;
}

bool Meets(const NcDbEntity* a, const NcDbEntity* b) {
  std::vector<NcGePoint3d> points;
  a->intersectWith(b, NcDb::kOnBothOperands, points);
  return !points.empty();
}

// Whether a candidate is met by the capture polyline (when there is one) or by the capture tick.
bool IsHit(NcDbObjectId id, const ZT_Leader& leader, const NcDbLine& tick, const NcDbPolyline* pline) {
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return false;
  const NcDbEntity* probe = pline ? static_cast<const NcDbEntity*>(pline) : &tick;
  if (const ZT_Connect* conn = ZT_Connect::cast(ent.object())) {
    std::vector<NcGePoint3d> points;
    GetConnectSegmentLines(conn, probe, points);
    return !points.empty();
  }
  if (const NcDbBlockReference* ref = NcDbBlockReference::cast(ent.object())) {
    std::vector<NcGePoint3d> points;
    if (!pline) {
      if (leader.vertices.size() < 2) return false;
      IntersectBlockWithSegment(ref, leader.vertices[0], leader.vertices[1], points);
      return !points.empty();
    }
    for (const auto& [a, b] : SegmentsOf(*pline)) {
      IntersectBlockWithSegment(ref, a, b, points);
      if (!points.empty()) return true;
    }
    return false;
  }
  return Meets(ent.object(), probe);
}

// The element an entry stands for when it is compared with another: a label's element, else itself.
NcDbObjectId LabelledElement(NcDbObjectId id) {
  ads_name target{};
  NcDbObjectId elem;
  if (GetENameFromExtDic(id, L"KVE_WHAT", 330, target) && ncdbGetObjectId(elem, target) == Nc::eOk) return elem;
  return NcDbObjectId::kNull;
}

}  // namespace

bool IsSameLeaderEntry(NcDbObjectId found, NcDbObjectId kept) {
  if (found == kept) return true;
  NcDbObjectId elem;
  const int keptRole = GetLabelElem(kept, elem);
  if (keptRole == 1 && elem == found) return true;
  return keptRole == 0 && LabelledElement(found) == kept;
}

int CaptureLeaderObjectElems(const ZT_Leader* leader, int noZoom, NcDbObjectIdArray& captured) {
  captured.clear();
  if (!leader || leader->vertices.empty()) return 0;
  const bool zoom = noZoom == 0;
  ads_point saved[4];
  if (zoom) GetLayoutExtents(saved[0], saved[1], saved[2], saved[3]);

  const NcGePoint3d v0 = leader->vertices[0], q = leader->capturePointValue();
  const NcGePoint3d mirror = v0 + (v0 - q);
  const NcDbLine tick(q, mirror);
  Window window = WindowOf(q, mirror);
  if (zoom) Zoom(window);

  std::unique_ptr<NcDbPolyline> pline;
  {
    Selection first;
    if (Select(first, L"_C", window, leader->objectId())) {
      ElemFilterTexts capture;
      capture.group = L"Элемент захвата";
      for (NcDbObjectId id : IdsOf(GetElemList(nullptr, first.ss, false, 0, capture, true, {}))) {
        NcDbObjectPointer<NcDbPolyline> candidate(id, NcDb::kForRead);
        if (!candidate || !Meets(candidate.object(), &tick)) continue;
        pline.reset(static_cast<NcDbPolyline*>(candidate->clone()));
        NcDbExtents ext;
        if (candidate->getGeomExtents(ext) == Nc::eOk) {
          const NcGeVector3d half(leader->captureSize / 2, leader->captureSize / 2, 0);
          window = WindowOf(ext.minPoint() - half, ext.maxPoint() + half);
        }
        break;
      }
    }
  }
  if (zoom) Zoom(window);

  Selection second;
  if (Select(second, leader->captureMode == 0 ? L"_C" : L"_W", window, leader->objectId())) {
    ElemFilterTexts groups;
    groups.purpose = L"Схемный элемент,Обеспечивающий элемент";
    for (NcDbObjectId id : IdsOf(GetElemList(nullptr, second.ss, leader->showEmbedded != 0, 3, groups, true, {}))) {
      const bool tested = leader->captureMode == 0 && GetObjKind(id) == 1;
      if (tested && !IsHit(id, *leader, tick, pline.get())) continue;
      bool kept = false;
      for (const NcDbObjectId& k : captured) kept = kept || IsSameLeaderEntry(id, k);
      if (!kept) captured.push_back(id);
    }
  }
  if (zoom) ZoomToWindow(saved[0], saved[1], saved[2], saved[3]);
  return 0;
}
