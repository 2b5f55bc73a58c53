/*
 * Removes vertices enclosed by user-drawn windows from the selected connections. The command picks
 * the elements once, then the window loop reopens each of them for every window, so a later window
 * works on what the earlier ones left. Each kind of entity has its own removal routine, and these
 * share one pattern: count what would remain, refuse before changing anything if fewer than two
 * vertices would be left, and report whether the removal went ahead. The loop uses those reports
 * to tell the user when a window had no effect.
 */
#include "connections/editing/VertexDeletion.h"

#include <algorithm>
#include <vector>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

void MoveWith(std::vector<NcGePoint3d>& points, const NcGePoint3d& from, const NcGePoint3d& to) {
  // Keeps each point's distance from its vertex: with the end going from (0,0) to (100,0), a lead
  // at (0,1) goes to (100,1).
  for (NcGePoint3d& p : points) p = to + (p - from);
}

// The window's corners, or false when the user ends the input.
bool GetDeletionWindow(NcGePoint3d& c1, NcGePoint3d& c2) {
  short osmode = 0;
  const bool saved = SaveOsmode(osmode) == RTNORM;
  ads_point first = {0, 0, 0}, second = {0, 0, 0};
  ncedInitGet(RSG_OTHER, nullptr);
  // Typed text has no corner: it ends the input like an empty answer.
  bool ok = GetPointInput(nullptr, L"\nОБЛАСТЬ ТОЧЕК УДАЛЕНИЯ: ПЕРВАЯ ТОЧКА-->", 0, first) == RTNORM &&
            GetCornerInput(first, L"\nОБЛАСТЬ ТОЧЕК УДАЛЕНИЯ: ВТОРАЯ ТОЧКА-->", 0, second) == RTNORM;
  // Done before the answer is evaluated, so a cancelled input restores osmode too, provided that
  // saving it succeeded.
  if (saved) RestoreOsmode(osmode);
  // The corners are filled in even when the input failed, so callers have to check the result
  // before using them.
  c1 = NcGePoint3d(first[0], first[1], first[2]);
  c2 = NcGePoint3d(second[0], second[1], second[2]);
  return ok;
}

}  // namespace

bool DelConnectVertsInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2) {
  // Vertices are handled as whole records, so a removed vertex takes its own data with it and the
  // remaining ones keep theirs without any index shifting.
  const std::vector<ConnectVertex> vertices = ReadConnectVertices(conn);
  std::vector<ConnectVertex> kept;
  for (const ConnectVertex& v : vertices)
    if (!IsInWindow(v.point, c1, c2)) kept.push_back(v);
  // A connection is never left with fewer than two vertices.
  if (kept.size() == vertices.size() || kept.size() < 2) return false;
  // The leads are moved from the old end to the first kept vertex; the check above guarantees that
  // one exists. Without this they would stay behind at a point the connection no longer reaches.
  if (IsInWindow(vertices.front().point, c1, c2)) {
    std::vector<NcGePoint3d> start;
    conn->GetStartFeelerPoints(start);
    MoveWith(start, vertices.front().point, kept.front().point);
    conn->SetStartFeelerPoints(start);
  }
  if (IsInWindow(vertices.back().point, c1, c2)) {
    std::vector<NcGePoint3d> end;
    conn->GetEndFeelerPoints(end);
    MoveWith(end, vertices.back().point, kept.back().point);
    conn->SetEndFeelerPoints(end);
  }
  WriteConnectVertices(conn, kept);
  return true;
}

bool DelPolylineVertsInWindow(NcDbPolyline* pl, const NcGePoint3d& c1, const NcGePoint3d& c2) {
  auto inside = [&](unsigned i) {
    NcGePoint2d p;
    return pl->getPointAt(i, p) == Nc::eOk && IsInWindow(NcGePoint3d(p.x, p.y, 0), c1, c2);
  };
  unsigned inCount = 0;
  for (unsigned i = 0; i < pl->numVerts(); ++i) inCount += inside(i);
  // inCount cannot exceed the vertex count, so the unsigned subtraction does not wrap.
  if (inCount == 0 || pl->numVerts() - inCount < 2) return false;
  // Removing a vertex shifts the indexes after it, so the scan restarts from 0 after each removal.
  // The loop ends with the first pass that removes nothing, which also covers vertices that refuse
  // to be removed.
  for (bool removed = true; removed;) {
    removed = false;
    for (unsigned i = 0; i < pl->numVerts() && !removed; ++i)
      if (inside(i)) removed = pl->removeVertexAt(i) == Nc::eOk;
  }
  return true;
}

bool DelRunVertsInWindow(NcDbVertexRun* pl, const NcGePoint3d& c1, const NcGePoint3d& c2) {
  const NcDbObjectIdArray ids = pl->vertexIds();
  const std::vector<NcGePoint3d> points = pl->vertexPoints();
  // The ids are collected first and erased afterwards, so the count can be checked while the
  // polyline is still whole and the erasing does not disturb the walk over its vertices.
  std::vector<NcDbObjectId> inside;
  for (std::size_t i = 0; i < points.size() && i < ids.size(); ++i)
    if (IsInWindow(points[i], c1, c2)) inside.push_back(ids[i]);
  if (inside.empty() || points.size() - inside.size() < 2) return false;
  for (const NcDbObjectId& id : inside) {
    NcDbObjectPointer<NcDbVertex> v(id, NcDb::kForWrite);
    if (v.openStatus() == Nc::eOk) v->erase();
  }
  return true;
}

void DelVertexFromConnection() {
  resbuf* elems = PickEditedElems(3);
  if (!elems) return;
  // The result is not needed here: a failed open has already raised its alert, and the list is
  // freed either way.
  DelLepVertsInWindow(elems);
  FreeRb(elems);
}

int DelLepVertsInWindow(const resbuf* names) {
  for (;;) {
    NcGePoint3d c1, c2;
    if (!GetDeletionWindow(c1, c2)) return RTNORM;
    // Gathered with |=, which does not short-circuit, so the remaining elements are still
    // processed after one has lost vertices.
    bool removed = false;
    for (const resbuf* rb = names; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      NcDbObjectId id;
      NcDbEntity* ent = nullptr;
      if (ncdbGetObjectId(id, rb->resval.rlname) != Nc::eOk ||
          ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk) {
        ncedAlert(L"Удаление точек: Невозможно открыть элемент");
        // Elements handled earlier in this window are already closed and keep their deletions; the
        // rest of the list is left untouched.
        return RTERROR;
      }
      if (ZT_Connect* conn = ZT_Connect::cast(ent))
        removed |= DelConnectVertsInWindow(conn, c1, c2);
      else if (NcDbPolyline* pl = NcDbPolyline::cast(ent))
        removed |= DelPolylineVertsInWindow(pl, c1, c2);
      else if (NcDb2dPolyline* p2 = NcDb2dPolyline::cast(ent))
        removed |= DelRunVertsInWindow(p2, c1, c2);
      else if (NcDb3dPolyline* p3 = NcDb3dPolyline::cast(ent))
        removed |= DelRunVertsInWindow(p3, c1, c2);
      // Closed after each window, because the next one opens the same entity for writing again.
      ent->close();
    }
    // A window that took every vertex, or none, leaves the elements as they were: the user is told why.
    if (!removed)
      ncutPrintf(L"\nТочки не удалены: в окне нет точек элементов или у элемента осталось бы менее двух точек");
  }
}
