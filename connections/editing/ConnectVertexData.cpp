/*
 * Turns the parallel per-vertex lists of a connection object into one record per vertex and back,
 * and adds the plane tests that the geometry commands share. A command reads the records, inserts,
 * moves or splits them as whole units and writes them back. Because writing rebuilds every list
 * from the same records, all of them end up with one entry per vertex.
 */
#include "connections/editing/ConnectVertexData.h"

#include <algorithm>
#include <cmath>

#include "connections/object/ZT_Connect.h"

namespace {

// Leaves the value alone when the list is too short, so the caller must set the default
// beforehand.
template <typename T>
void Take(const std::vector<T>& list, std::size_t i, T& value) {
  if (i < list.size()) value = list[i];
}

bool Between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

}  // namespace

std::vector<ConnectVertex> ReadConnectVertices(const ZT_Connect* conn) {
  std::vector<NcGePoint3d> points;
  std::vector<std::int16_t> kinds;
  conn->GetVertices(points);
  conn->GetSegmentKinds(kinds);
  std::vector<ConnectVertex> out(points.size());
  // The order of the three containers must be the same here and in WriteConnectVertices, or the
  // laying data would change places on a round trip.
  const std::vector<std::wstring>* laying[3] = {&conn->LayingIndividual, &conn->LayingGroup, &conn->LayingPlacement};
  const std::vector<std::wstring>* rise[3] = {&conn->RiseLayingIndividual, &conn->RiseLayingGroup,
                                              &conn->RiseLayingPlacement};
  for (std::size_t i = 0; i < points.size(); ++i) {
    ConnectVertex& v = out[i];
    // These defaults must come before the Take calls, which overwrite them only where the lists
    // have an entry.
    v.point = v.drawPoint = points[i];
    v.linetype = kConnectOwnLinetype;
    Take(conn->HeightTextPoints, i, v.drawPoint);
    for (int k = 0; k < 3; ++k) Take(*laying[k], i, v.laying[k]), Take(*rise[k], i, v.rise[k]);
    Take(conn->Heights, i, v.height);
    Take(conn->SegmentColors, i, v.color);
    Take(kinds, i, v.kind);
    Take(conn->SegmentLinetypes, i, v.linetype);
  }
  return out;
}

void WriteConnectVertices(ZT_Connect* conn, const std::vector<ConnectVertex>& vertices) {
  std::vector<NcGePoint3d> points;
  std::vector<std::int16_t> kinds;
  std::vector<std::wstring>* laying[3] = {&conn->LayingIndividual, &conn->LayingGroup, &conn->LayingPlacement};
  std::vector<std::wstring>* rise[3] = {&conn->RiseLayingIndividual, &conn->RiseLayingGroup, &conn->RiseLayingPlacement};
  // Entries are appended below, so whatever stayed in a list would shift the data against the
  // vertices.
  for (int k = 0; k < 3; ++k) laying[k]->clear(), rise[k]->clear();
  conn->HeightTextPoints.clear();
  conn->Heights.clear();
  conn->SegmentColors.clear();
  conn->SegmentLinetypes.clear();
  for (const ConnectVertex& v : vertices) {
    points.push_back(v.point);
    kinds.push_back(v.kind);
    conn->HeightTextPoints.push_back(v.drawPoint);
    for (int k = 0; k < 3; ++k) laying[k]->push_back(v.laying[k]), rise[k]->push_back(v.rise[k]);
    conn->Heights.push_back(v.height);
    conn->SegmentColors.push_back(v.color);
    conn->SegmentLinetypes.push_back(v.linetype);
  }
  conn->SetVertices(points);
  // The count is stored apart from the vertices and has to be set with them.
  conn->SetVertexCount(static_cast<std::int16_t>(points.size()));
  conn->SetSegmentKinds(kinds);
}

bool IsInWindow(const NcGePoint3d& p, const NcGePoint3d& c1, const NcGePoint3d& c2) {
  return std::min(c1.x, c2.x) < p.x && p.x < std::max(c1.x, c2.x) && std::min(c1.y, c2.y) < p.y &&
         p.y < std::max(c1.y, c2.y);
}

bool IsInBox(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b, bool withZ) {
  return Between(p.x, a.x, b.x) && Between(p.y, a.y, b.y) && (!withZ || Between(p.z, a.z, b.z));
}

// Passes the box test first, then measures the distance from the line. For a = (0,0), b = (10,10)
// and p = (5,3) the box holds p, but the distance is |5*10 - 3*10| / 14.14 = 1.41, far above the
// tolerance.
bool LiesOnSegment(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) {
  if (!IsInBox(p, a, b, false)) return false;
  // The tolerance follows the size of the coordinates, as their rounding does: about 0.001 at
  // 1,000,000.
  const double scale = 1.0 + std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  // A segment of no length has no direction to divide by, so the distance to its one point is
  // used.
  const double off = len > 0 ? std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len : std::hypot(p.x - a.x, p.y - a.y);
  return off <= 1e-9 * scale;
}
