// Grips, stretch, transform, snap and extents of a connection, and the grip-edit modes.

#include <algorithm>
#include <cmath>

#include "drawingdata/SegmentGeometry.h"
#include "connections/object/ZT_Connect.h"
#include "elements/insertion/LeadGeometry.h"

// Which vertices follow a dragged one: 0 none, 1 the next, 11 all after it, 2 the previous, 21 all
// before it. The commands below set it and moveGripPointsAt reads it; a mode stays in force until
// another command changes it.
int LepVertMoveMode = 0;
// Which lead points follow an end vertex: 0 all six, 1 only points 3 to 5, 2 none.
int EdgePointFeelerMode = 0;

void MoveOneLepVertPoint() { LepVertMoveMode = 0; }
void AddMoveNextLepVertPoint() { LepVertMoveMode = 1; }
void AddMoveNextLepVertPoints() { LepVertMoveMode = 11; }
void AddMovePrevLepVertPoint() { LepVertMoveMode = 2; }
void AddMovePrevLepVertPoints() { LepVertMoveMode = 21; }
void MoveEdgePointWithAllFeelers() { EdgePointFeelerMode = 0; }
void MoveEdgePointWithMiddleFeelers() { EdgePointFeelerMode = 1; }
void MoveEdgePointWithoutFeelers() { EdgePointFeelerMode = 2; }

namespace {

NcGePoint3d Mid(const NcGePoint3d& a, const NcGePoint3d& b) { return a + (b - a) * 0.5; }

// Applies the lead mode to one end. The list must hold six points.
void MoveEndLeads(std::vector<NcGePoint3d>& p, const NcGeVector3d& o) {
  if (EdgePointFeelerMode == 2) return;
  for (int k = EdgePointFeelerMode == 1 ? 3 : 0; k < 6; ++k) p[k] = p[k] + o;
}

}  // namespace

// The order of the points is a contract with moveGripPointsAt, which decodes the indices. For each
// end come six lead points and three midpoints (0 to 8 start, 9 to 17 end), then n vertices from
// 18, n - 1 segment midpoints from 18 + n, and the height texts from 2n + 17. With n = 3 the
// vertices are 18 to 20, the midpoints 21 and 22, and the texts start at 23.
Nc::ErrorStatus ZT_Connect::getGripPoints(std::vector<NcGePoint3d>& out) const {
  assertReadEnabled();
  for (const auto* p : {&m_startFeelerPoints, &m_endFeelerPoints}) {
    for (const NcGePoint3d& pt : *p) out.push_back(pt);
    for (int k = 0; k < 3; ++k) out.push_back(Mid((*p)[k], (*p)[k + 3]));
  }
  for (const NcGePoint3d& v : m_vertices) out.push_back(v);
  for (std::size_t s = 0; s + 1 < m_vertices.size(); ++s) out.push_back(Mid(m_vertices[s], m_vertices[s + 1]));
  for (const NcGePoint3d& h : HeightTextPoints) out.push_back(h);
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Connect::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& o) {
  assertWriteEnabled();
  if (indices.empty() || o.length() <= ncgeTol().equalVector()) return Nc::eOk;
  const int n = static_cast<int>(m_vertices.size());
  // Vertices and leads are changed in copies and stored through the setters at the end, while
  // HeightTextPoints is changed directly.
  std::vector<NcGePoint3d> v = m_vertices, start = m_startFeelerPoints, end = m_endFeelerPoints;
  bool endVertexGrip = false;
  // Looks through all indices first, because a lead grip may come before the end vertex grip in
  // the list. One end vertex among them makes the lead grips of both ends be ignored.
  for (int i : indices) endVertexGrip = endVertexGrip || i == 18 || i == n + 17;
  auto moveVertex = [&](int j) {
    v[j] = v[j] + o;
    // Indexed by vertex, so HeightTextPoints must have an entry for each vertex that moves.
    HeightTextPoints[j] = HeightTextPoints[j] + o;
  };
  for (int index : indices) {
    if (index < 18) {
      if (endVertexGrip) continue;  // the end vertex carries its leads
      std::vector<NcGePoint3d>& p = index < 9 ? start : end;
      int local = index < 9 ? index : index - 9;
      if (local < 6) {
        p[local] = p[local] + o;
      } else {
        // A midpoint grip carries both points it lies between: grip 7 moves lead points 1 and 4.
        p[local - 6] = p[local - 6] + o;
        p[local - 3] = p[local - 3] + o;
      }
    } else if (index < 18 + n) {
      int j = index - 18;
      bool firstMoved = j == 0, lastMoved = j == n - 1;
      v[j] = v[j] + o;
      // With n = 4, vertex 1 dragged and mode 11, vertices 2 and 3 go along. The last vertex has
      // then moved, so the end leads follow although their vertex was not the one dragged.
      if ((LepVertMoveMode == 1 || LepVertMoveMode == 11) && j < n - 1) {
        int to = LepVertMoveMode == 1 ? j + 1 : n - 1;
        for (int k = j + 1; k <= to; ++k) moveVertex(k);
        lastMoved = lastMoved || to == n - 1;
      }
      if ((LepVertMoveMode == 2 || LepVertMoveMode == 21) && j > 0) {
        int to = LepVertMoveMode == 2 ? j - 1 : 0;
        // The same towards the start; reaching vertex 0 brings the start leads along.
        for (int k = j - 1; k >= to; --k) moveVertex(k);
        firstMoved = firstMoved || to == 0;
      }
      if (firstMoved) MoveEndLeads(start, o);
      if (lastMoved) MoveEndLeads(end, o);
      HeightTextPoints[j] = HeightTextPoints[j] + o;
    } else if (index < 2 * n + 17) {
      // With n = 3, index 22 gives segment 1, so vertices 1 and 2 move, and the end leads with
      // them.
      int s = index - (18 + n);
      moveVertex(s);
      moveVertex(s + 1);
      // Dragging an end segment moves all six leads of that end whatever EdgePointFeelerMode says.
      // In a connection of one segment both conditions hold and both ends follow.
      if (s == 0)
        for (NcGePoint3d& p : start) p = p + o;
      if (s == n - 2)
        for (NcGePoint3d& p : end) p = p + o;
    }
    // Height-text grips move nothing.
  }
  SetVertices(std::move(v));
  SetStartFeelerPoints(std::move(start));
  SetEndFeelerPoints(std::move(end));
  return Nc::eOk;
}

// Fixes the indices for moveStretchPointsAt: 0 to 5 start leads, 6 to 11 end leads, vertices from
// 12.
Nc::ErrorStatus ZT_Connect::getStretchPoints(std::vector<NcGePoint3d>& out) const {
  assertReadEnabled();
  out.insert(out.end(), m_startFeelerPoints.begin(), m_startFeelerPoints.end());
  out.insert(out.end(), m_endFeelerPoints.begin(), m_endFeelerPoints.end());
  out.insert(out.end(), m_vertices.begin(), m_vertices.end());
  return Nc::eOk;
}

// Each index moves just its own point, a vertex together with its height text; the grip modes play
// no part here.
Nc::ErrorStatus ZT_Connect::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& o) {
  assertWriteEnabled();
  std::vector<NcGePoint3d> v = m_vertices, start = m_startFeelerPoints, end = m_endFeelerPoints;
  for (int index : indices) {
    if (index >= 12) {
      v[index - 12] = v[index - 12] + o;
      HeightTextPoints[index - 12] = HeightTextPoints[index - 12] + o;
    } else if (index >= 6) {
      end[index - 6] = end[index - 6] + o;
    } else {
      start[index] = start[index] + o;
    }
  }
  SetVertices(std::move(v));
  SetStartFeelerPoints(std::move(start));
  SetEndFeelerPoints(std::move(end));
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Connect::transformBy(const NcGeMatrix3d& m) {
  assertWriteEnabled();
  // The factor returned for the axes also scales both lead sizes, so they keep their proportion to
  // the transformed points.
  const double r = TransformAxes(m, m_xAxis, m_yAxis, m_zAxis);
  m_startFeelerSize *= r;
  m_endFeelerSize *= r;
  for (auto* list : {&m_vertices, &m_startFeelerPoints, &m_endFeelerPoints, &HeightTextPoints})
    for (NcGePoint3d& p : *list) p = m * p;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Connect::getOsnapPoints(int mode, long, const NcGePoint3d& pick, const NcGePoint3d& last,
                                           const NcGeMatrix3d& view, std::vector<NcGePoint3d>& out) const {
  assertReadEnabled();
  const std::size_t n = m_vertices.size();
  switch (mode) {
    case 1:  // end points
      for (std::size_t i = 0; i < n; ++i) {
        out.push_back(m_vertices[i]);
        if (i < HeightTextPoints.size()) out.push_back(HeightTextPoints[i]);
      }
      out.insert(out.end(), m_startFeelerPoints.begin(), m_startFeelerPoints.end());
      out.insert(out.end(), m_endFeelerPoints.begin(), m_endFeelerPoints.end());
      break;
    case 2:  // midpoints
      for (std::size_t i = 0; i + 1 < n; ++i) out.push_back(Mid(m_vertices[i], m_vertices[i + 1]));
      // The end vertices are needed below, and front() and back() are not valid on an empty list.
      if (n == 0) break;
      for (bool first : {true, false}) {
        const std::vector<NcGePoint3d>& p = first ? m_startFeelerPoints : m_endFeelerPoints;
        const NcGePoint3d& e = first ? m_vertices.front() : m_vertices.back();
        for (int k = 0; k < 3; ++k) out.push_back(Mid(p[k], p[k + 3]));
        // Besides the middles of the lead pairs, the middles between points 3 to 5 and the end
        // vertex can be snapped to.
        for (int k = 3; k < 6; ++k) out.push_back(Mid(p[k], e));
      }
      break;
    case 10:  // nearest, seen along the view direction
      for (std::size_t i = 0; i + 1 < n; ++i)
        out.push_back(ClosestPointSeenAlongView(m_vertices[i], m_vertices[i + 1], pick, view));
      break;
    case 8:  // perpendicular from the last point, where the foot falls on the run
      for (std::size_t i = 0; i + 1 < n; ++i) {
        NcGeVector3d d = m_vertices[i + 1] - m_vertices[i];
        double len2 = d.dotProduct(d);
        // Coinciding neighbour vertices have no direction and would divide by zero below.
        if (len2 == 0) continue;
        // For a run from (0,0) to (10,0) and a last point (3,4), t = 30/100 = 0.3 and the foot is
        // (3,0). A t outside 0 to 1 gives no point for that run.
        double t = (last - m_vertices[i]).dotProduct(d) / len2;
        if (t >= 0 && t <= 1) out.push_back(m_vertices[i] + d * t);
      }
      break;
    default: break;  // insertion and the other modes: none
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Connect::getGeomExtents(NcDbExtents& extents) const {
  assertReadEnabled();
  if (m_vertices.empty()) return Nc::eDegenerateGeometry;
  // Starts from a real vertex, so the box does not take in the origin by accident. Height text
  // points are not counted in.
  extents.set(m_vertices.front(), m_vertices.front());
  for (const auto* list : {&m_vertices, &m_startFeelerPoints, &m_endFeelerPoints})
    for (const NcGePoint3d& p : *list) extents.addPoint(p);
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Connect::getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis,
                                     int& planarity) const {
  assertReadEnabled();
  planarity = 0;
  origin = m_vertices.empty() ? NcGePoint3d() : m_vertices.front();
  xAxis = m_xAxis;
  yAxis = m_yAxis;
  return Nc::eOk;
}

int GetConnectLineVertices(const ZT_Connect* conn, std::vector<NcGePoint3d>& startOffsets,
                           std::vector<NcGePoint3d>& endOffsets) {
  std::vector<NcGePoint3d> v, start, end;
  conn->GetVertices(v);
  conn->GetStartFeelerPoints(start);
  conn->GetEndFeelerPoints(end);
  // With no vertices there is nothing to measure from, so both output lists stay as the caller
  // passed them; the result is 1 in this case too.
  if (v.empty()) return 1;
  LeadOffsets(start, v.front(), startOffsets);
  LeadOffsets(end, v.back(), endOffsets);
  return 1;
}
