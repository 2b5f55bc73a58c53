// The leader's geometry as the host edits it: grips, stretching, transformation, snapping, extents, plane.

#include <algorithm>
#include <cmath>

#include "annotation/LeaderLayout.h"
#include "annotation/LeaderText.h"
#include "annotation/ZT_Leader.h"
#include "drawingdata/SegmentGeometry.h"

namespace {

NcGeVector3d Flat(const NcGeVector3d& v) { return {v.x, v.y, 0}; }

// Lets the move methods return before they change anything, when no index is given or the offset
// is within the tolerance for equal vectors.
bool NothingToMove(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return indices.empty() || offset.length() <= ncgeTol().equalVector();
}

}  // namespace

// Limits the count to vertices that exist: a vertexCount of 3 with two vertices gives 2, a
// negative one 0. Grip indices build on this number n: 0 to n - 1 are the vertices, n the shelf
// end, n + 1 the capture point.
std::size_t ZT_Leader::GripVertexCount() const {
  return std::min(vertices.size(), static_cast<std::size_t>(std::max<std::int16_t>(vertexCount, 0)));
}

// The shelf's length is held as a number of characters, its side as the sign. sign must be 1 or
// -1; without text there is nothing to measure by, and the limit stays.
void ZT_Leader::SetCharLimitForShelf(int sign, double length) {
  if (m_textLines.empty()) return;
  std::vector<TextColumn*> columns;
  SplitTextColumns(m_textLines, columnCount, columns);
  MeasureTextColumns(shelfCharLimit, textHeight, widthFactor, columns);
  const double chars = columns.empty() ? 0 : columns.front()->maxChars;
  const double width = columns.empty() ? 0 : columns.front()->width;
  // The two measures are copied out above because this frees the columns they come from.
  DeleteTextColumns(columns);
  // A column of empty lines has no width to measure the shelf by: the limit stays.
  if (!(width > 0)) return;
  // If the first column has 20 characters over a width of 40, a shelf of 60 to the left gives -30.
  const double limit = std::trunc(sign * (chars / width) * length);
  const double bounded = std::clamp(limit, -32767.0, 32767.0);
  // A shelf shorter than one character truncates to 0, which would lose its side, so the limit
  // becomes 1 or -1 instead.
  shelfCharLimit = static_cast<std::int16_t>(bounded == 0 ? sign : bounded);
}

Nc::ErrorStatus ZT_Leader::getGripPoints(std::vector<NcGePoint3d>& grips) const {
  assertReadEnabled();
  const std::size_t n = GripVertexCount();
  // The order of these points is the meaning of the indices in moveGripPointsAt; change both
  // together.
  grips.insert(grips.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n));
  grips.push_back(m_shelfEndPoint);
  grips.push_back(m_capturePoint);
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  assertWriteEnabled();
  if (NothingToMove(indices, offset)) return Nc::eOk;
  const std::size_t n = GripVertexCount();
  if (n == 0) return Nc::eOk;
  // Taken before the loop, since an index handled earlier may move the last vertex.
  const NcGePoint3d lastAtStart = vertices[n - 1];
  const NcGeVector3d flat = Flat(offset);
  for (int index : indices) {
    if (index < 0) continue;
    const std::size_t i = static_cast<std::size_t>(index);
    // The first grip carries the whole leader along.
    if (i == 0) {
      for (std::size_t k = 0; k < n; ++k) vertices[k] = vertices[k] + flat;
      m_shelfEndPoint = m_shelfEndPoint + flat;
      m_capturePoint = m_capturePoint + offset;
    } else if (i + 1 < n) {
      vertices[i] = vertices[i] + offset;
    } else if (i + 1 == n) {
      vertices[i] = vertices[i] + offset;
      m_shelfEndPoint = m_shelfEndPoint + flat;
    } else if (i == n) {
      // The shelf end is not moved itself. The dragged point is projected on the shelf's
      // direction, the X axis turned back by the viewport twist; the sign of the projection picks
      // the side and its size the character limit.
      const double twist = LeaderViewportTwist(*this);
      const NcGeVector3d along = NcGeMatrix3d::rotation(-twist, NcGeVector3d::kZAxis) * m_xAxis;
      const double p = Flat((m_shelfEndPoint + flat) - lastAtStart).dotProduct(along);
      SetCharLimitForShelf(p >= 0 ? 1 : -1, std::fabs(p));
    } else if (i == n + 1) {
      // The length is measured before the move. With the vertex at (0, 0) and the tick at (3, 4),
      // dragging it to (6, 0) keeps the length 5 and gives (5, 0).
      const double r = vertices[0].distanceTo(m_capturePoint);
      m_capturePoint = m_capturePoint + offset;
      const NcGeVector3d towards = m_capturePoint - vertices[0];
      // A tick turns about the first vertex and keeps its length; a frame's corner follows the cursor.
      if (captureMode == 0 && towards.length() > 0) m_capturePoint = vertices[0] + towards.normal() * r;
    }
  }
  std::vector<std::wstring> lines;
  // The text is built into a separate list because the builder gets this leader, whose current
  // lines have to stay intact until it is done.
  MakeLeaderObjectText(this, lines);
  m_textLines = lines;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  assertReadEnabled();
  const std::size_t n = GripVertexCount();
  points.insert(points.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n));
  // The capture point is not offered for stretching; it follows the first vertex, index 0.
  points.push_back(m_shelfEndPoint);
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  assertWriteEnabled();
  if (NothingToMove(indices, offset)) return Nc::eOk;
  const std::size_t n = GripVertexCount();
  if (n == 0) return Nc::eOk;
  for (int index : indices) {
    if (index < 0) continue;
    const std::size_t i = static_cast<std::size_t>(index);
    // Unlike the first grip, this moves only the first vertex and its capture point, so the first
    // segment stretches.
    if (i == 0) {
      vertices[0] = vertices[0] + offset;
      m_capturePoint = m_capturePoint + offset;
    } else if (i + 1 < n) {
      vertices[i] = vertices[i] + offset;
    } else if (i + 1 == n) {
      vertices[i] = vertices[i] + offset;
      m_shelfEndPoint = m_shelfEndPoint + Flat(offset);
    } else if (i == n) {
      // Only the X part of the offset counts. With the last vertex at (10, 0) and the shelf end at
      // (30, 0), an offset of -50 in X gives (-20, 0): left side, length 30.
      const NcGePoint3d moved = m_shelfEndPoint + NcGeVector3d(offset.x, 0, 0);
      const NcGePoint3d& last = vertices[n - 1];
      SetCharLimitForShelf(last.x > moved.x ? -1 : 1, moved.distanceTo(last));
    }
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::transformBy(const NcGeMatrix3d& xform) {
  assertWriteEnabled();
  const double scale = TransformAxes(xform, m_xAxis, m_yAxis, m_normal);
  // The height is a plain number that no point transformation reaches, so it takes the scale
  // factor here.
  textHeight *= scale;
  for (NcGePoint3d& p : vertices) p = xform * p;
  m_shelfEndPoint = xform * m_shelfEndPoint;
  m_capturePoint = xform * m_capturePoint;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::getOsnapPoints(int mode, long, const NcGePoint3d& pick, const NcGePoint3d&,
                                          const NcGeMatrix3d& view, std::vector<NcGePoint3d>& out) const {
  assertReadEnabled();
  const std::size_t n = GripVertexCount();
  if (n == 0) return Nc::eOk;
  const NcGePoint3d& v0 = vertices[0];
  auto mid = [](const NcGePoint3d& a, const NcGePoint3d& b) { return a + (b - a) * 0.5; };
  switch (mode) {
    case 1:  // end points
      out.insert(out.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n));
      out.push_back(m_shelfEndPoint);
      out.push_back(m_capturePoint);
      break;
    case 2:  // midpoints
      for (std::size_t i = 0; i + 1 < n; ++i) out.push_back(mid(vertices[i], vertices[i + 1]));
      // The line from the first vertex to the capture point counts as one more segment, here and
      // for the nearest point.
      out.push_back(mid(v0, m_capturePoint));
      break;
    case 10:  // nearest, seen along the view direction
      for (std::size_t i = 0; i + 1 < n; ++i) out.push_back(ClosestPointSeenAlongView(vertices[i], vertices[i + 1], pick, view));
      out.push_back(ClosestPointSeenAlongView(v0, m_capturePoint, pick, view));
      break;
    case 7:  // insertion
      out.push_back(v0);
      break;
    default:
      break;
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::getGeomExtents(NcDbExtents& extents) const {
  assertReadEnabled();
  if (vertices.empty()) return Nc::eDegenerateGeometry;
  const NcGePoint3d& v0 = vertices[0];
  extents.set(v0, v0);
  extents.addPoint(m_capturePoint);
  // The capture point mirrored through the first vertex, so the box is centred on that vertex:
  // (10, 10) with capture point (13, 14) adds (7, 6) and spans 7 to 13 by 6 to 14.
  extents.addPoint(v0 + (v0 - m_capturePoint));
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis,
                                    int& planarity) const {
  assertReadEnabled();
  origin = vertices.empty() ? NcGePoint3d() : vertices[0];
  xAxis = m_xAxis;
  yAxis = m_yAxis;
  planarity = 0;
  return Nc::eOk;
}
