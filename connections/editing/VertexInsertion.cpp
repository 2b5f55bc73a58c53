/*
 * Adds vertices to the selected connections where a line drawn by the user crosses them. The
 * secant loop asks for one line after another, finds its crossing with each element and passes
 * that point to AddLepVertexAtPoint, which opens the entity and chooses the insertion by its type.
 * Connection objects are rebuilt as a whole list of vertex records, while polylines are changed in
 * place. Both commands run the same loop and differ only in how many coincident vertices they
 * insert.
 */
#include "connections/editing/VertexInsertion.h"

#include <memory>
#include <vector>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"

namespace {

int AddToConnect(ZT_Connect* conn, int count, const NcGePoint3d& x) {
  const std::vector<ConnectVertex> v = ReadConnectVertices(conn);
  if (v.empty()) return -4;
  // The result starts with the first vertex, and each pass adds the new vertices, if any, ahead of
  // the fragment's end, so the original order is kept.
  std::vector<ConnectVertex> out{v.front()};
  for (std::size_t i = 1; i < v.size(); ++i) {
    // The point goes only into fragments it lies on: a fragment whose box merely holds it (a zigzag) keeps
    // its run.
    if (IsInBox(x, v[i - 1].point, v[i].point, false) && LiesOnSegment(x, v[i - 1].point, v[i].point)) {
      // A fragment's data sits on its starting vertex, so copying v[i - 1] gives both pieces the
      // data of the fragment that was split. With count 2 at (40,0), the fragment (0,0)-(100,0)
      // becomes (0,0), (40,0), (40,0), (100,0).
      ConnectVertex added = v[i - 1];
      added.point = added.drawPoint = x;
      for (int k = 0; k < count; ++k) out.push_back(added);
    }
    out.push_back(v[i]);
  }
  // An unchanged size means no fragment held the point; the object is then left unwritten.
  if (out.size() == v.size()) {
    AfxMessageBox(L"Невозможно добавить точки", MB_OK);
    return -4;
  }
  WriteConnectVertices(conn, out);
  return 1;
}

void AddToPolyline(NcDbPolyline* pl, int count, const NcGePoint3d& x) {
  const unsigned n = pl->numVerts();
  if (n == 0) return;
  NcGePoint3d previous, p;
  pl->getPointAt(0, previous);
  const NcGePoint2d at(x.x, x.y);
  for (unsigned i = 1; i < n; ++i) {
    pl->getPointAt(i, p);
    if (IsInBox(x, previous, p, false) && LiesOnSegment(x, previous, p)) {
      // Repeating the same index pushes the earlier copy back by one; the copies coincide, so
      // their order makes no difference.
      for (int k = 0; k < count; ++k) pl->addVertexAt(i, at, 0., -1., -1.);
      // Stopping here keeps the insertion to one segment, and n, read before the loop, is not
      // relied on after the count has changed.
      break;
    }
    previous = p;
  }
  // The closing segment has no index pair of its own in the loop above, so it is tested
  // separately, with the vertex count read afresh. New vertices go at the end, which places them
  // between the last vertex and the first.
  NcGePoint3d last, first;
  pl->getPointAt(pl->numVerts() - 1, last);
  pl->getPointAt(0, first);
  const NcGePoint3d flat(x.x, x.y, pl->elevation());
  if (pl->isClosed() && IsInBox(flat, last, first, true) && LiesOnSegment(flat, last, first))
    for (int k = 0; k < count; ++k) pl->addVertexAt(pl->numVerts(), at, 0., -1., -1.);
}

// The vertex entities in order, the first compared with itself; the new vertices go after the previous one.
template <class Polyline, class Vertex>
void AddToVertexRun(Polyline* pl, int count, NcGePoint3d x, double z) {
  if (NcDb2dPolyline::cast(pl)) x.z = z;  // a 2D polyline's crossing lies in its plane
  const NcDbObjectIdArray ids = pl->vertexIds();
  const std::vector<NcGePoint3d> points = pl->vertexPoints();
  if (points.empty()) return;
  auto insertAfter = [&](NcDbObjectId after) {
    // Each new vertex becomes the anchor for the next, so they follow one another along the run.
    for (int k = 0; k < count; ++k) {
      NcDbObjectId added;
      auto* v = new Vertex(x);
      if (pl->insertVertexAt(added, after, v) != Nc::eOk) {
        // A vertex the polyline did not accept still belongs to this code and has to be deleted;
        // an accepted one belongs to the drawing and is only closed.
        delete v;
        return;
      }
      v->close();
      after = added;
    }
  };
  // Starting with previous equal to i makes the first test a comparison with a segment of no
  // length, which catches a point lying on the first vertex.
  std::size_t previous = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (IsInBox(x, points[previous], points[i], true) && LiesOnSegment(x, points[previous], points[i])) {
      insertAfter(ids[previous]);
      break;
    }
    previous = i;
  }
  if (pl->isClosed() && IsInBox(x, points.back(), points.front(), true) &&
      LiesOnSegment(x, points.back(), points.front()))
    insertAfter(pl->vertexIds().back());
}

}  // namespace

int AddLepVertexAtPoint(int count, const ads_name elem, const NcGePoint3d& x) {
  NcDbObjectId id;
  NcDbEntity* ent = nullptr;
  if (!ENameToId(elem, id) || ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk) return -1;
  // Only a connection object can change this result; the other branches leave it at 1 whether or
  // not a vertex was added.
  int result = 1;
  if (ZT_Connect* conn = ZT_Connect::cast(ent))
    result = AddToConnect(conn, count, x);
  else if (NcDbPolyline* pl = NcDbPolyline::cast(ent))
    AddToPolyline(pl, count, x);
  else if (NcDb2dPolyline* p2 = NcDb2dPolyline::cast(ent))
    AddToVertexRun<NcDb2dPolyline, NcDb2dVertex>(p2, count, x, p2->elevation());
  else if (NcDb3dPolyline* p3 = NcDb3dPolyline::cast(ent))
    AddToVertexRun<NcDb3dPolyline, NcDb3dPolylineVertex>(p3, count, x, 0.0);
  ent->close();
  return result;
}

void AddVertexBySecant(int count) {
  resbuf* elems = PickEditedElems(3);
  if (!elems) return;
  for (;;) {
    // The secant is owned by this pass and deleted at its end; a null line is what ends the loop.
    std::unique_ptr<NcDbLine> line(GetLepSecantLine());
    if (!line) break;
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      NcGePoint3d x;
      // The result is ignored, so an element that cannot be opened or changed does not keep the
      // others from getting their vertices.
      if (rb->restype == RTENAME && LineCrossLep(rb->resval.rlname, line.get(), x) > 0)
        AddLepVertexAtPoint(count, rb->resval.rlname, x);
    }
  }
  FreeRb(elems);
}

void AddVertexToConnection() { AddVertexBySecant(1); }

void Add2VertexToConnection() { AddVertexBySecant(2); }
