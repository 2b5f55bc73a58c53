#include "connections/data/ConnectionReverse.h"

#include <algorithm>
#include <vector>

#include "connections/object/ZT_Connect.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

// Segment i of n vertices becomes old segment n - 2 - i; entries from n - 1 on (the one after the last
// segment) stay where they are.
template <class T>
void ReverseSegments(std::vector<T>& list, std::size_t n) {
  if (n < 2 || list.size() < n - 1) return;
  std::reverse(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n - 1));
}

template <class T>
void ReverseVertices(std::vector<T>& list, std::size_t n) {
  if (list.size() < n) return;
  std::reverse(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

void ReverseConnectObject(ZT_Connect& conn) {
  std::vector<NcGePoint3d> vertices;
  conn.GetVertices(vertices);
  const std::size_t n = vertices.size();
  std::reverse(vertices.begin(), vertices.end());
  conn.SetVertices(vertices);
  // Heights are one per fragment (entry i is fragment i's), the height text points one per vertex.
  ReverseSegments(conn.Heights, n);
  ReverseVertices(conn.HeightTextPoints, n);
  for (auto* list : {&conn.LayingIndividual, &conn.LayingGroup, &conn.LayingPlacement, &conn.RiseLayingIndividual,
                     &conn.RiseLayingGroup, &conn.RiseLayingPlacement, &conn.SegmentLinetypes})
    ReverseSegments(*list, n);
  ReverseSegments(conn.SegmentColors, n);
  std::vector<std::int16_t> kinds;
  conn.GetSegmentKinds(kinds);
  ReverseSegments(kinds, n);
  conn.SetSegmentKinds(kinds);
  std::vector<NcGePoint3d> in, out;
  conn.GetStartFeelerPoints(in);
  conn.GetEndFeelerPoints(out);
  conn.SetStartFeelerPoints(out);
  conn.SetEndFeelerPoints(in);
}

void ReversePolyline(NcDbPolyline& pline) {
  const unsigned n = pline.numVerts();
  if (n < 2) return;
  struct Vertex {
    NcGePoint2d point;
    double bulge = 0, startWidth = 0, endWidth = 0;
  };
  std::vector<Vertex> old(n);
  for (unsigned i = 0; i < n; ++i) {
    pline.getPointAt(i, old[i].point);
    pline.getBulgeAt(i, old[i].bulge);
    pline.getWidthsAt(i, old[i].startWidth, old[i].endWidth);
  }
  // Open: new segment i runs over old segment n - 2 - i; closed: the closing segment stays the closing one,
  // so new segment i is old segment n - 2 - i taken mod n.
  for (unsigned i = 0; i < n; ++i) {
    pline.setPointAt(i, old[n - 1 - i].point);
    const unsigned segments = pline.isClosed() ? n : n - 1;
    if (i >= segments) {
      pline.setBulgeAt(i, 0);
      pline.setWidthsAt(i, old[i].startWidth, old[i].endWidth);
      continue;
    }
    const Vertex& s = old[(n - 2 - i + n) % n];
    pline.setBulgeAt(i, -s.bulge);
    pline.setWidthsAt(i, s.endWidth, s.startWidth);
  }
}

bool IsPointInsideWindow(const NcGePoint3d& p, const NcGePoint3d& c1, const NcGePoint3d& c2) {
  return p.x > std::min(c1.x, c2.x) && p.x < std::max(c1.x, c2.x) && p.y > std::min(c1.y, c2.y) &&
         p.y < std::max(c1.y, c2.y);
}
