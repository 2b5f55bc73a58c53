/*
 * Leads connections round an obstacle, either between two lines drawn by the user or along lines
 * built round the extents of a picked element. Both ways first insert doubled vertices where the
 * lines cross the connection; RouteLepRoundBarrier then pulls the inner vertex of each pair to the
 * start point of its line. The insertion must therefore come before the routing, and the direction
 * of a line matters: its start decides on which side the connection passes.
 */
#include "connections/editing/Detour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/editing/VertexInsertion.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "scheme/PickElemOrLabel.h"
#include "shell/ShellResources.h"
#include "shell/SmallDialogs.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The question box with two answers; true for the first.
bool AskTwoWays(const wchar_t* question, const wchar_t* first, const wchar_t* second) {
  CMessage2Dialog ask;
  ask.m_strMessage = question;
  ask.m_strButton1 = first;
  ask.m_strButton2 = second;
  ask.m_nHideButton3 = 1;
  // Every result other than IDOK counts as the second answer.
  return ask.DoModal() == IDOK;
}

// On the segment within the point tolerance.
bool OnLine(const NcGePoint3d& p, const NcDbLine* line) {
  const NcGePoint3d a = line->startPoint(), b = line->endPoint();
  const NcGeVector3d ab = b - a;
  const double len2 = ab.dotProduct(ab);
  // The foot of the perpendicular, held between the ends; a line of no length is reduced to its
  // start. For (0,0)-(10,0) and p = (4,0), t is 40/100 = 0.4. Heights count too: a point above the
  // line is not on it.
  const double t = len2 > 0 ? std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0) : 0.0;
  return p.isEqualTo(a + ab * t);
}

// Moves the inner vertex of each doubled pair onto the start of the line it lies on; true when one moved.
bool RouteVertices(std::vector<NcGePoint3d>& v, const NcDbLine* k0, const NcDbLine* k1) {
  bool moved = false;
  // Looks for P P Q Q, with i at the second P. In A P P Q Q B this is i = 2: the second P goes to
  // the start of one line, the first Q to the start of the other, and A P S0 S1 Q B leads round
  // the barrier. The outer P and Q stay on the old course.
  for (std::size_t i = 1; i + 2 < v.size(); ++i) {
    if (!v[i].isEqualTo(v[i - 1]) || !v[i + 2].isEqualTo(v[i + 1])) continue;
    for (const NcDbLine* k : {k0, k1}) {
      // Either vertex is tried on either line, so it does not matter which line the connection
      // meets first.
      if (OnLine(v[i], k)) v[i] = k->startPoint(), moved = true;
      if (OnLine(v[i + 1], k)) v[i + 1] = k->startPoint(), moved = true;
    }
  }
  return moved;
}

template <class Run>
void RouteRun(Run* pl, const NcDbLine* k0, const NcDbLine* k1) {
  // For polylines whose vertices are objects of their own: the ids and the points are read as
  // parallel lists, entry i of both being the same vertex.
  const NcDbObjectIdArray ids = pl->vertexIds();
  std::vector<NcGePoint3d> v = pl->vertexPoints();
  const std::vector<NcGePoint3d> before = v;
  if (!RouteVertices(v, k0, k1)) return;
  for (std::size_t i = 0; i < v.size() && i < ids.size(); ++i) {
    // Only the vertices that moved are opened for writing.
    if (v[i].isEqualTo(before[i])) continue;
    NcDbObjectPointer<NcDbVertex> vertex(ids[i], NcDb::kForWrite);
    if (vertex.openStatus() == Nc::eOk) vertex->setPosition(v[i]);
  }
}

// Returns the drawn line still open for write, so the caller has to close it; null when any step
// fails. The new line is found as the last entity of the drawing, so nothing may be added between
// drawing it and asking for it.
NcDbLine* DrawnCopy(const NcDbLine* line) {
  if (!DrawLine(line->startPoint(), line->endPoint(), 256)) return nullptr;
  ads_name last = {0, 0};
  ncdbEntLast(last);
  NcDbLine* copy = nullptr;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, last) != Nc::eOk || ncdbOpenObject(copy, id, NcDb::kForWrite) != Nc::eOk) return nullptr;
  return copy;
}

// The four gauge lines round the extents at 0.3 times their size, from the side of the pick: left, right,
// bottom, top.
std::vector<std::unique_ptr<NcDbLine>> GaugeLines(const NcGePoint3d& lo, const NcGePoint3d& hi, const NcGePoint3d& pick) {
  const double m = 0.3 * std::max(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
  const NcGePoint3d c((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
  const bool right = pick.x >= c.x, above = pick.y >= c.y;
  // Near is the picked side, and each line starts there, because routing moves vertices to the
  // starts. For extents (0,0)-(10,4) and a pick at (9,3), m is 3 and the left and right lines
  // start at (-3,7) and (13,7): a connection crossing both passes above. The bottom and top lines
  // start at (13,-3) and (13,7), which leads it past on the right.
  const double nearY = above ? hi.y + m : lo.y - m, farY = above ? lo.y - m : hi.y + m;
  const double nearX = right ? hi.x + m : lo.x - m, farX = right ? lo.x - m : hi.x + m;
  std::vector<std::unique_ptr<NcDbLine>> lines;
  lines.push_back(std::make_unique<NcDbLine>(NcGePoint3d(lo.x - m, nearY, 0), NcGePoint3d(lo.x - m, farY, 0)));
  lines.push_back(std::make_unique<NcDbLine>(NcGePoint3d(hi.x + m, nearY, 0), NcGePoint3d(hi.x + m, farY, 0)));
  lines.push_back(std::make_unique<NcDbLine>(NcGePoint3d(nearX, lo.y - m, 0), NcGePoint3d(farX, lo.y - m, 0)));
  lines.push_back(std::make_unique<NcDbLine>(NcGePoint3d(nearX, hi.y + m, 0), NcGePoint3d(farX, hi.y + m, 0)));
  return lines;
}

// Detours one connection round the gauge: the pair of opposite lines it crosses (a question when it crosses
// all four), two doubled vertices, then the route.
void DetourByGauge(const ads_name conn, const std::vector<std::unique_ptr<NcDbLine>>& gauge) {
  bool crossed[4] = {};
  NcGePoint3d at[4];
  int count = 0;
  // Only a result of exactly 1 marks the side as crossed, while the command by hand accepts
  // anything above 0. The inner assignment keeps the mark and adds it to the count.
  for (int k = 0; k < 4; ++k) count += crossed[k] = LineCrossLep(conn, gauge[k].get(), at[k]) == 1;
  CString designation, text;
  GetElemString(conn, L"KVE_DRAW", 2, designation);
  if (count < 2) {
    text.Format(count == 0 ? L"Для ЛЭП %s нет пересечений линиями габарита"
                           : L"Для ЛЭП %s только одно пересечение линиями габарита",
                designation.GetString());
    AfxMessageBox(text, MB_OK);
    return;
  }
  // Index of the first line of the chosen pair, 0 for left and right or 2 for bottom and top; the
  // opposite line is the next one. With three lines crossed one pair is always complete, with two
  // they may be neighbours.
  int first = -1;
  if (count == 4)
    first = AskTwoWays(L"Выполнить обход по горизонтали или вертикали", L"По горизонтали", L"По вертикали") ? 2 : 0;
  else if (crossed[0] && crossed[1])
    first = 0;
  else if (crossed[2] && crossed[3])
    first = 2;
  if (first < 0) return;  // two adjacent sides: the connection passes a corner
  // Routing needs both doubled pairs, so it runs only when both insertions report success.
  if (AddLepVertexAtPoint(2, conn, at[first]) > 0 && AddLepVertexAtPoint(2, conn, at[first + 1]) > 0)
    RouteLepRoundBarrier(conn, gauge[first].get(), gauge[first + 1].get());
}

}  // namespace

void RouteLepRoundBarrier(const ads_name elem, const NcDbLine* k0, const NcDbLine* k1) {
  NcDbObjectId id;
  NcDbEntity* ent = nullptr;
  // The entity is opened last, so none of these exits leaves it open and the single close at the
  // end is enough.
  if (!k0 || !k1 || !ENameToId(elem, id) || ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk) return;
  if (ZT_Connect* conn = ZT_Connect::cast(ent)) {
    // Goes through the vertex records so that heights, colours and laying data stay with their
    // vertices.
    std::vector<ConnectVertex> v = ReadConnectVertices(conn);
    std::vector<NcGePoint3d> points;
    for (const ConnectVertex& x : v) points.push_back(x.point);
    if (RouteVertices(points, k0, k1)) {
      // A vertex inserted at a crossing has its draw point on it: the draw point goes with it.
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].drawPoint.isEqualTo(v[i].point)) v[i].drawPoint = points[i];
        // The old point is overwritten last, since the comparison above still needs it.
        v[i].point = points[i];
      }
      WriteConnectVertices(conn, v);
    }
  } else if (NcDbPolyline* pl = NcDbPolyline::cast(ent)) {
    // Only x and y are written back to a lightweight polyline; its elevation belongs to the
    // polyline as a whole.
    std::vector<NcGePoint3d> points(pl->numVerts());
    for (unsigned i = 0; i < pl->numVerts(); ++i) pl->getPointAt(i, points[i]);
    if (RouteVertices(points, k0, k1))
      for (unsigned i = 0; i < pl->numVerts(); ++i) pl->setPointAt(i, NcGePoint2d(points[i].x, points[i].y));
  } else if (NcDb2dPolyline* p2 = NcDb2dPolyline::cast(ent)) {
    RouteRun(p2, k0, k1);
  } else if (NcDb3dPolyline* p3 = NcDb3dPolyline::cast(ent)) {
    RouteRun(p3, k0, k1);
  }
  ent->close();
}

void RoundBarrier() {
  bool byHand = false;
  {
    // The block ends the override before the chosen command starts; the automatic one sets up its
    // own.
    CTemporaryResourceOverride resources(ShellResourceModule());
    byHand = AskTwoWays(L"Выполнить операцию вручную или автоматически", L"Вручную", L"Автоматически");
  }
  if (byHand)
    RoundBarrierByHand();
  else
    RoundBarrierByAvtom();
}

void RoundBarrierByHand() {
  // The connections are picked once; each round of the loop then takes two new lines for all of
  // them, until a line is not given.
  resbuf* elems = PickEditedElems(0, L"Соединение");
  if (!elems) return;
  for (;;) {
    std::unique_ptr<NcDbLine> l1(GetLepSecantLine());
    if (!l1) break;
    // The first line stays visible while the second is drawn.
    NcDbLine* shown = DrawnCopy(l1.get());
    if (shown) shown->close();
    std::unique_ptr<NcDbLine> l2(GetLepSecantLine());
    // The visible copy is deleted before the second line is tested, so giving up at that point
    // leaves no stray line in the drawing.
    if (shown) {
      ads_name copy = {0, 0};
      if (ncdbGetAdsName(copy, shown->objectId()) == Nc::eOk) ncdbEntDel(copy);
    }
    if (!l2) break;
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      NcGePoint3d x;
      // The second crossing is sought after the first insertion, on the connection as it then
      // stands. A connection that neither line crosses gets no new vertices.
      if (LineCrossLep(rb->resval.rlname, l1.get(), x) > 0) AddLepVertexAtPoint(2, rb->resval.rlname, x);
      if (LineCrossLep(rb->resval.rlname, l2.get(), x) > 0) AddLepVertexAtPoint(2, rb->resval.rlname, x);
      RouteLepRoundBarrier(rb->resval.rlname, l1.get(), l2.get());
    }
  }
  FreeRb(elems);
}

void RoundBarrierByAvtom() {
  CTemporaryResourceOverride resources(ShellResourceModule());
  // The connections stay the same for the whole command; each round picks another element for them
  // to avoid.
  resbuf* elems = PickEditedElems(0);
  if (!elems) return;
  for (;;) {
    ads_name element = {0, 0}, picked = {0, 0};
    double at[3] = {0, 0, 0};
    if (PickElemOrLabel(L"СХЕМНЫЙ ЭЛЕМЕНТ-->", element, at, picked) != 1) break;
    NcGePoint3d lo, hi;
    // Without extents there is nothing to build the gauge lines from, and the command ends.
    if (!GetEntExtents(element, lo, hi)) break;
    // The point of the pick is passed on because it chooses the side of the detour.
    const auto gauge = GaugeLines(lo, hi, NcGePoint3d(at[0], at[1], at[2]));
    for (const resbuf* rb = elems; rb; rb = rb->rbnext)
      if (rb->restype == RTENAME) DetourByGauge(rb->resval.rlname, gauge);
  }
  FreeRb(elems);
}
