// Which elements a leader object points at: those its capture tick (or an additional capture polyline the
// tick touches) meets, found by the host's window selections about the tick.

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "annotation/LeaderCapture.h"
#include "annotation/ZT_Leader.h"
#include "connections/object/ConnectSegmentLines.h"
#include "connections/editing/LepEndPoints.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcEdHostCommands.h"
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

// The capture element of one search: the leader's own (its tick or a circle about a multileader's arrow
// point), the additional capture polyline that took over (or null), and how a block reference is tested
// without one.
struct Probe {
  const NcDbEntity* own = nullptr;
  const NcDbPolyline* pline = nullptr;
  std::function<void(const NcDbBlockReference*, std::vector<NcGePoint3d>&)> blockTest;
};

// The points where the capture element meets a candidate; empty when it does not.
std::vector<NcGePoint3d> HitPoints(NcDbObjectId id, const Probe& probe) {
  std::vector<NcGePoint3d> points;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) return points;
  const NcDbEntity* with = probe.pline ? static_cast<const NcDbEntity*>(probe.pline) : probe.own;
  if (const ZT_Connect* conn = ZT_Connect::cast(ent.object())) {
    GetConnectSegmentLines(conn, with, points);
  } else if (const NcDbBlockReference* ref = NcDbBlockReference::cast(ent.object())) {
    if (!probe.pline) {
      probe.blockTest(ref, points);
    } else {
      for (const auto& [a, b] : SegmentsOf(*probe.pline)) {
        IntersectBlockWithSegment(ref, a, b, points);
        if (!points.empty()) break;
      }
    }
  } else {
    ent->intersectWith(with, NcDb::kOnBothOperands, points);
  }
  return points;
}

// The first additional capture element of the selection that the leader's own capture element meets, as a
// copy; the window becomes its extents widened by half the capture size.
std::unique_ptr<NcDbPolyline> FindCapturePolyline(const ads_name ss, const NcDbEntity* own, double size,
                                                  Window& window) {
  ElemFilterTexts capture;
  capture.group = L"Элемент захвата";
  for (NcDbObjectId id : IdsOf(GetElemList(nullptr, ss, false, 0, capture, true, {}))) {
    NcDbObjectPointer<NcDbPolyline> candidate(id, NcDb::kForRead);
    if (!candidate || !Meets(candidate.object(), own)) continue;
    NcDbExtents ext;
    if (candidate->getGeomExtents(ext) == Nc::eOk) {
      const NcGeVector3d half(size / 2, size / 2, 0);
      window = WindowOf(ext.minPoint() - half, ext.maxPoint() + half);
    }
    return std::unique_ptr<NcDbPolyline>(static_cast<NcDbPolyline*>(candidate->clone()));
  }
  return nullptr;
}

}  // namespace

NcDbObjectId WhatElement(NcDbObjectId id) {
  ads_name target{};
  NcDbObjectId elem;
  if (GetENameFromExtDic(id, L"KVE_WHAT", 330, target) && ncdbGetObjectId(elem, target) == Nc::eOk) return elem;
  return NcDbObjectId::kNull;
}

bool IsSameLeaderEntry(NcDbObjectId found, NcDbObjectId kept) {
  if (found == kept) return true;
  NcDbObjectId elem;
  const int keptRole = GetLabelElem(kept, elem);
  if (keptRole == 1 && elem == found) return true;
  return keptRole == 0 && WhatElement(found) == kept;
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
    if (Select(first, L"_C", window, leader->objectId()))
      pline = FindCapturePolyline(first.ss, &tick, leader->captureSize, window);
  }
  if (zoom) Zoom(window);

  // Without a capture polyline a block reference is tested against the leader's first segment.
  Probe probe{&tick, pline.get(), [leader](const NcDbBlockReference* ref, std::vector<NcGePoint3d>& points) {
                if (leader->vertices.size() >= 2)
                  IntersectBlockWithSegment(ref, leader->vertices[0], leader->vertices[1], points);
              }};
  Selection second;
  if (Select(second, leader->captureMode == 0 ? L"_C" : L"_W", window, leader->objectId())) {
    ElemFilterTexts groups;
    groups.purpose = L"Схемный элемент,Обеспечивающий элемент";
    for (NcDbObjectId id : IdsOf(GetElemList(nullptr, second.ss, leader->showEmbedded != 0, 3, groups, true, {}))) {
      const bool tested = leader->captureMode == 0 && GetObjKind(id) == 1;
      if (tested && HitPoints(id, probe).empty()) continue;
      bool kept = false;
      for (const NcDbObjectId& k : captured) kept = kept || IsSameLeaderEntry(id, k);
      if (!kept) captured.push_back(id);
    }
  }
  if (zoom) ZoomToWindow(saved[0], saved[1], saved[2], saved[3]);
  return 0;
}

namespace {

// The view a multileader's capture zooms by: 0 the host's zoom command, 2 the view records set directly,
// 1 as the caller left it.
void ZoomBy(int zoomMode, const Window& w) {
  if (zoomMode == 0) {
    Zoom(w);
  } else if (zoomMode == 2) {
    ads_point lower = {w.lower[0], w.lower[1], w.lower[2]}, upper = {w.upper[0], w.upper[1], w.upper[2]};
    SetViewWindow(lower, upper, lower, upper, 1);
  }
}

// A selection over the window; in paper space it runs in model space and the multileader, which is not
// there, stays in it.
bool SelectFor(Selection& sel, const wchar_t* mode, const Window& w, NcDbObjectId mleader, bool paper) {
  if (paper) ncedCommandS(RTSTR, L"_MSPACE", RTNONE);
  const bool ok = Select(sel, mode, w, paper ? NcDbObjectId::kNull : mleader);
  if (paper) ncedCommandS(RTSTR, L"_PSPACE", RTNONE);
  return ok;
}

}  // namespace

std::vector<LeaderEntry> CaptureMLeaderElems(const NcDbMLeader* mleader, double captureSize, int captureMode,
                                             int zoomMode) {
  std::vector<LeaderEntry> kept;
  if (!mleader) return kept;
  const bool paper = GetActiveViewportNumber() == 1;
  const bool restore = zoomMode == 0 || zoomMode == 2;
  ads_point saved[4];
  if (restore) GetLayoutExtents(saved[0], saved[1], saved[2], saved[3]);
  const double r = captureSize / 2;
  ElemFilterTexts groups;
  groups.purpose = L"Схемный элемент,Обеспечивающий элемент";
  std::vector<int> lines;
  mleader->getLeaderLineIndexes(lines);
  for (int index : lines) {
    NcGePoint3d a;
    if (mleader->getFirstVertex(index, a) != Nc::eOk) continue;
    if (paper) {
      ads_point p = {a.x, a.y, a.z};
      TransPoint(p, 3, p, 2);
      a = NcGePoint3d(p[0], p[1], p[2]);
    }
    const NcDbCircle circle(a, NcGeVector3d::kZAxis, r);
    Window window = WindowOf(a - NcGeVector3d(r, r, 0), a + NcGeVector3d(r, r, 0));
    ZoomBy(zoomMode, window);
    std::unique_ptr<NcDbPolyline> pline;
    {
      Selection first;
      if (SelectFor(first, L"_C", window, mleader->objectId(), paper))
        pline = FindCapturePolyline(first.ss, &circle, captureSize, window);
    }
    ZoomBy(zoomMode, window);
    const Probe probe{&circle, pline.get(), [&a, r](const NcDbBlockReference* ref, std::vector<NcGePoint3d>& points) {
                        IntersectBlockWithCircle(ref, a, r, points);
                      }};
    std::vector<LeaderEntry> found;
    Selection second;
    if (SelectFor(second, captureMode == 0 ? L"_C" : L"_W", window, mleader->objectId(), paper)) {
      for (NcDbObjectId id : IdsOf(GetElemList(nullptr, second.ss, false, 3, groups, true, {}))) {
        // An entry taken without a test (window mode) is stored with the arrow point of its line.
        NcGePoint3d at = a;
        if (captureMode == 0 && GetObjKind(id) == 1) {
          const std::vector<NcGePoint3d> points = HitPoints(id, probe);
          if (points.empty()) continue;
          at = points.front();
        }
        found.push_back({id, at});
      }
    }
    for (const LeaderEntry& f : found) {
      bool same = false;
      for (const LeaderEntry& k : kept) same = same || IsSameLeaderEntry(f.id, k.id);
      if (!same) kept.push_back(f);
    }
  }
  if (zoomMode == 0) ZoomToWindow(saved[0], saved[1], saved[2], saved[3]);
  if (zoomMode == 2) SetViewWindow(saved[0], saved[1], saved[2], saved[3], 0);
  return kept;
}
