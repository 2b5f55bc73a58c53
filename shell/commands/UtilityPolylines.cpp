// The utility commands that edit lightweight polylines and connections where a line crosses them or inside
// windows.

#include <algorithm>
#include <memory>

#include "drawingdata/EntityChecks.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/commands/UtilityCommands.h"

NcDbLine* (*g_pfnGetLepSecantLine)() = nullptr;
int (*g_pfnDelLepVertsInWindow)(const resbuf* names) = nullptr;

namespace {

// The picked entities, or false after the message when nothing was picked.
bool PickEntities(ads_name ss) {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) return true;
  AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
  return false;
}

// Each coordinate between the two ends' values, ends included.
bool InBox(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) {
  auto between = [](double v, double e1, double e2) { return std::min(e1, e2) <= v && v <= std::max(e1, e2); };
  return between(p.x, a.x, b.x) && between(p.y, a.y, b.y) && between(p.z, a.z, b.z);
}

// A vertex at the first crossing with the line, in the first segment whose box holds it. The closing
// segment of a closed polyline is tried only when no other segment took the point, so that one crossing
// never gives two vertices.
void AddVertexAtCrossing(NcDbPolyline* pl, const NcDbLine* line) {
  std::vector<NcGePoint3d> crossings;
  if (pl->intersectWith(line, NcDb::kOnBothOperands, crossings) != Nc::eOk || crossings.empty()) return;
  const NcGePoint3d p = crossings.front();
  const unsigned n = pl->numVerts();
  for (unsigned i = 0; i + 1 < n; ++i) {
    NcGePoint3d a, b;
    pl->getPointAt(i, a);
    pl->getPointAt(i + 1, b);
    if (InBox(p, a, b)) {
      pl->addVertexAt(i + 1, NcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
      return;
    }
  }
  NcGePoint3d last, first;
  if (pl->isClosed() && n > 1 && pl->getPointAt(n - 1, last) == Nc::eOk && pl->getPointAt(0, first) == Nc::eOk &&
      InBox(p, last, first))
    pl->addVertexAt(n, NcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
}

// The first segment the line crosses gets the bulge: its start vertex is put in again with it.
void SetCrossedSegmentBulge(NcDbPolyline* pl, const NcDbLine* line, double bulge) {
  const unsigned n = pl->numVerts();
  const unsigned segments = pl->isClosed() ? n : (n ? n - 1 : 0);
  for (unsigned i = 0; i < segments && n > 1; ++i) {
    NcGePoint3d a, b;
    pl->getPointAt(i, a);
    pl->getPointAt((i + 1) % n, b);
    NcDbLine segment(a, b);
    std::vector<NcGePoint3d> crossings;
    if (segment.intersectWith(line, NcDb::kOnBothOperands, crossings) != Nc::eOk || crossings.empty()) continue;
    NcGePoint2d start;
    pl->getPointAt(i, start);
    pl->removeVertexAt(i);
    pl->addVertexAt(i, start, bulge, -1.0, -1.0);
    return;
  }
}

// Line after line until the user ends the input, each picked lightweight polyline edited by the pass.
void ForEachCrossingLine(void (*pass)(NcDbPolyline*, const NcDbLine*, double), double bulge) {
  ads_name ss = {0, 0};
  if (!PickEntities(ss)) return;
  const std::vector<NcDbObjectId> ids = SelectionIds(ss);
  while (g_pfnGetLepSecantLine) {
    std::unique_ptr<NcDbLine> line(g_pfnGetLepSecantLine());
    if (!line) break;
    for (NcDbObjectId id : ids) {
      NcDbObjectPointer<NcDbPolyline> pl(id, NcDb::kForWrite);
      if (pl.openStatus() == Nc::eOk) pass(pl.object(), line.get(), bulge);
    }
  }
  ncedSSFree(ss);
}

}  // namespace

void AddVertPointCommand() {
  ForEachCrossingLine([](NcDbPolyline* pl, const NcDbLine* line, double) { AddVertexAtCrossing(pl, line); }, 0.0);
}

void SetArcFragmentCommand() { ForEachCrossingLine(SetCrossedSegmentBulge, 1.0); }

void SetLineFragmentCommand() { ForEachCrossingLine(SetCrossedSegmentBulge, 0.0); }

void DelVertPointCommand() {
  ads_name ss = {0, 0};
  if (!PickEntities(ss)) return;
  resbuf* list = nullptr;
  resbuf* tail = nullptr;
  std::int32_t count = 0;
  ncedSSLength(ss, &count);
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent = {0, 0};
    if (ncedSSName(ss, i, ent) != RTNORM) continue;
    resbuf* rb = ncutNewRb(RTENAME);
    CopyEName(rb->resval.rlname, ent);
    (tail ? tail->rbnext : list) = rb;
    tail = rb;
  }
  ncedSSFree(ss);
  if (list && g_pfnDelLepVertsInWindow) g_pfnDelLepVertsInWindow(list);
  if (list) ncutRelRb(list);
}
