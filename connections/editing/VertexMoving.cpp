/*
 * Moves the vertices that the user encloses in windows, either onto one point or onto a target
 * line. The command takes the mode from a dialog, then the selection, then the target, and after
 * that repeats over windows until the input ends. Both kinds of move run through MoveVerts, which
 * asks a target function where each enclosed vertex should go; that function may answer with
 * nothing, and the vertex then keeps its place in plan. A target line drawn just for the command
 * exists only while the windows are being handled and is erased afterwards.
 */
#include "connections/editing/VertexMoving.h"

#include <cmath>
#include <vector>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/editing/EditingDialogs.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/object/ContinueConnection.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

NcGePoint3d Flat(const NcGePoint3d& p) { return {p.x, p.y, 0}; }

void ShiftAll(std::vector<NcGePoint3d>& points, const NcGeVector3d& d) {
  // Besides shifting, this sets the height of each point to 0.
  for (NcGePoint3d& p : points) p = Flat(p + d);
}

// The displacement of every vertex of the entity, by index; a vertex outside the window gets none.
template <class Target>
void MoveVerts(NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2, Target target, bool toLine) {
  // target maps a vertex to its new place or to nothing; toLine separates the two modes, since
  // only a move onto a line takes the leads along. An entity that is neither a connection object
  // nor a lightweight polyline passes through unchanged.
  if (ZT_Connect* conn = ZT_Connect::cast(ent)) {
    std::vector<ConnectVertex> v = ReadConnectVertices(conn);
    NcGeVector3d first, last;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Stays zero for a vertex outside the window or without a target, so the draw point and the
      // end checks below need no separate case.
      NcGeVector3d d;
      const bool inside = IsInWindow(v[i].point, c1, c2);
      if (inside) {
        const std::optional<NcGePoint3d> to = target(v[i].point);
        // The displacement is taken in plan only, so the draw point shifts sideways with its
        // vertex and keeps its own height.
        if (to) d = NcGeVector3d(to->x - v[i].point.x, to->y - v[i].point.y, 0);
        if (to && !toLine) v[i].point = *to;
      }
      if (toLine) v[i].point = inside ? v[i].point + d : Flat(v[i].point);
      v[i].drawPoint = v[i].drawPoint + d;
      // The displacements of the two ends are remembered for the leads; a single vertex would set
      // both.
      if (i == 0) first = d;
      if (i + 1 == v.size()) last = d;
    }
    // Only positions change and the number of vertices stays the same, so the other per-vertex
    // data is not written back.
    conn->SetVertices([&] {
      std::vector<NcGePoint3d> points;
      for (const ConnectVertex& x : v) points.push_back(x.point);
      return points;
    }());
    // Limited by both lengths, since the object may hold fewer draw points than vertices.
    for (std::size_t i = 0; i < v.size() && i < conn->HeightTextPoints.size(); ++i)
      conn->HeightTextPoints[i] = v[i].drawPoint;
    // On a line the ends take their leads along; onto a point the leads stay.
    if (toLine && first.length() > 0) {
      std::vector<NcGePoint3d> leads;
      conn->GetStartFeelerPoints(leads);
      ShiftAll(leads, first);
      conn->SetStartFeelerPoints(leads);
    }
    if (toLine && last.length() > 0) {
      std::vector<NcGePoint3d> leads;
      conn->GetEndFeelerPoints(leads);
      ShiftAll(leads, last);
      conn->SetEndFeelerPoints(leads);
    }
  } else if (NcDbPolyline* pl = NcDbPolyline::cast(ent)) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      NcGePoint3d p;
      pl->getPointAt(i, p);
      if (!IsInWindow(p, c1, c2)) continue;
      // Only x and y are passed on, so the height of the target plays no part for a lightweight
      // polyline.
      if (const std::optional<NcGePoint3d> to = target(p)) pl->setPointAt(i, NcGePoint2d(to->x, to->y));
    }
  }
}

template <class Fn>
void ForEachWindow(const resbuf* elems, Fn fn) {
  // The entities are opened anew for each window and closed after it, so a later window sees the
  // vertices where the earlier one put them. Entries that are not entity names or do not open are
  // skipped without a message.
  NcGePoint3d c1, c2;
  while (GetPointsWindow(c1, c2)) {
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      NcDbEntity* ent = nullptr;
      if (rb->restype != RTENAME || !ENameToId(rb->resval.rlname, id) ||
          ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk)
        continue;
      fn(ent, c1, c2);
      ent->close();
    }
  }
}

// The target line: a picked line, or one drawn between two points and erased when the command ends.
bool GetTargetLine(int kind, NcGePoint3d& a, NcGePoint3d& b, NcDbObjectId& drawn) {
  if (kind == 0) {
    ads_name picked = {0, 0};
    ads_point at = {0, 0, 0};
    if (ncedEntSel(L"\nЦЕЛЕВАЯ ЛИНИЯ ПЕРЕМЕЩЕНИЯ-->", picked, at) != RTNORM) {
      AfxMessageBox(L"Не указана линия", MB_OK);
      return false;
    }
    NcDbObjectPointer<NcDbLine> line(IdFromEName(picked), NcDb::kForRead);
    // Opening the pick as a line doubles as the type check: any other entity ends the command with
    // the message.
    if (line.openStatus() != Nc::eOk) {
      AfxMessageBox(L"Невозможно открыть указанную линию", MB_OK);
      return false;
    }
    a = line->startPoint();
    b = line->endPoint();
    return true;
  }
  if (GetPointInputFrom(nullptr, L"\nЦЕЛЕВАЯ ЛИНИЯ ПЕРЕМЕЩЕНИЯ: СТАРТОВАЯ ТОЧКА-->", 0, a) != RTNORM ||
      GetPointInputFrom(&a, L"\nЦЕЛЕВАЯ ЛИНИЯ ПЕРЕМЕЩЕНИЯ: КОНЕЧНАЯ ТОЧКА-->", 0, b) != RTNORM || !DrawLine(a, b, 256))
    return false;
  ads_name last = {0, 0};
  // The line is found again as the last entity in the drawing, so nothing may be added between
  // DrawLine and this call.
  ncdbEntLast(last);
  NcDbObjectPointer<NcDbLine> line(IdFromEName(last), NcDb::kForRead);
  if (line.openStatus() != Nc::eOk) {
    AfxMessageBox(L"Невозможно открыть построенную линию", MB_OK);
    return false;
  }
  // Set only for a line drawn here, so the id stays null for a picked line, and that is how the
  // caller knows not to erase the user's own line.
  drawn = line->objectId();
  return true;
}

void MoveOntoLine(const resbuf* elems, const CMoveVertexRegimeDialog& mode) {
  NcGeVector3d d;
  // Only direction 0 needs a vector from the user; in the other modes d stays unused.
  if (mode.m_nDirection == 0) {
    NcGePoint3d from, to;
    if (GetPointInputFrom(nullptr, L"\nНАПРАВЛЕНИЕ ПЕРЕМЕЩЕНИЯ: НАЧАЛЬНАЯ ТОЧКА-->", 0, from) != RTNORM ||
        GetPointInputFrom(&from, L"\nНАПРАВЛЕНИЕ ПЕРЕМЕЩЕНИЯ: КОНЕЧНАЯ ТОЧКА-->", 0, to) != RTNORM)
      return;
    d = to - from;
  }
  NcGePoint3d a, b;
  NcDbObjectId drawn;
  if (!GetTargetLine(mode.m_nLine, a, b, drawn)) return;
  ForEachWindow(elems, [&](NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2) {
    MoveVertsToLine(ent, c1, c2, mode.m_nDirection, d, a, b);
  });
  // Erased only after the window loop is over, so the user can see the target while choosing
  // vertices.
  if (!drawn.isNull()) {
    ads_name name = {0, 0};
    if (ncdbGetAdsName(name, drawn) == Nc::eOk) ncdbEntDel(name);
  }
}

}  // namespace

std::optional<NcGePoint3d> VertexTargetOnLine(const NcGePoint3d& v, int direction, const NcGeVector3d& d,
                                              const NcGePoint3d& a, const NcGePoint3d& b) {
  // All the work is done at height 0, so a difference in heights cannot keep lines that cross in
  // plan from meeting.
  const NcGePoint3d fa = Flat(a), fb = Flat(b), fv = Flat(v);
  if (direction == 3) {
    const NcGeVector3d ab = fb - fa;
    const double len2 = ab.dotProduct(ab);
    if (len2 <= 0) return std::nullopt;
    // t is the place of the foot along a-b as a share of its length. For a (0,0), b (10,0) and v
    // (4,3) it is 40 / 100 = 0.4, giving (4,0); for v (12,3) it is 1.2 and there is no target.
    const double t = (fv - fa).dotProduct(ab) / len2;
    // Dividing by the length turns the point tolerance, a distance, into the same share as t, so
    // the slack at the ends is equally wide on short and long lines.
    const double tol = ncgeTol().equalPoint() / std::sqrt(len2);
    if (t < -tol || t > 1 + tol) return std::nullopt;
    return fa + ab * t;
  }
  // The vertex slides along this direction until it meets the target line. With the line
  // (0,0)-(10,10), a vertex at (4,3) goes to (3,3) horizontally and to (4,4) vertically.
  const NcGeVector3d along = direction == 1 ? NcGeVector3d(1, 0, 0) : direction == 2 ? NcGeVector3d(0, 1, 0)
                                                                                    : NcGeVector3d(d.x, d.y, 0);
  return CrossLines(fv, fv + along, fa, fb);
}

void MoveVertsToPoint(NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2, const NcGePoint3d& t) {
  // The target function ignores the vertex, so all enclosed vertices coincide at t afterwards.
  MoveVerts(ent, c1, c2, [&t](const NcGePoint3d&) { return std::optional<NcGePoint3d>(t); }, false);
}

void MoveVertsToLine(NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2, int direction,
                     const NcGeVector3d& d, const NcGePoint3d& a, const NcGePoint3d& b) {
  MoveVerts(ent, c1, c2, [&](const NcGePoint3d& v) { return VertexTargetOnLine(v, direction, d, a, b); }, true);
}

void MoveVertex() {
  // The resources have to be in place before the dialog is shown, because its template is looked
  // up there.
  CTemporaryResourceOverride resources(ShellResourceModule());
  AddConnectionEditingResources(ShellResourceModule());
  CMoveVertexRegimeDialog mode;
  if (mode.DoModal() != IDOK) return;
  resbuf* elems = PickEditedElems(3, nullptr, L"Не выбраны элементы");
  if (!elems) return;
  if (mode.m_nTarget == 0) {
    NcGePoint3d t;
    // A cancelled target point skips the windows but still reaches the release of the selection
    // below, as do the early returns inside MoveOntoLine.
    if (GetPointInputFrom(nullptr, L"\nЦЕЛЕВАЯ ТОЧКА-->", 0, t) == RTNORM)
      ForEachWindow(elems, [&t](NcDbEntity* ent, const NcGePoint3d& c1, const NcGePoint3d& c2) {
        MoveVertsToPoint(ent, c1, c2, t);
      });
  } else {
    MoveOntoLine(elems, mode);
  }
  FreeRb(elems);
}
