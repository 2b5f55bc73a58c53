/*
 * Sorts candidate elements into a square grid so that a point is tested against a few boxes only.
 * The constructor makes one box per candidate, derives the cell size from the boxes and enters
 * each boxed candidate in every cell its box overlaps. Near looks up the cell of each point, tests
 * the boxes found there and adds the candidates without extents. Cells hold indices that serve
 * both m_items and m_boxes, so the two lists must grow together.
 */
#include "connections/editing/CaptureReach.h"

#include <algorithm>
#include <cmath>

#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"

namespace {
// Also the distance for an element that has none stored, so a box grows by at least 0.2 on each
// side.
constexpr double kLeastRadius = 0.1;
// A grid of more cells than this along one side would only cost memory.
constexpr double kMaxCellsPerSide = 4096;
}  // namespace

CCaptureReach::CCaptureReach(const resbuf* candidates) {
  double sizes = 0;
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const resbuf* rb = candidates; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const int index = static_cast<int>(m_items.size());
    m_items.push_back(rb);
    NcGePoint3d lo, hi;
    if (!GetEntExtents(rb->resval.rlname, lo, hi)) {
      m_everywhere.push_back(index);
      // An unused box keeps the indices of m_boxes in step with m_items.
      m_boxes.push_back({0, 0, 0, 0, false});
      continue;
    }
    NcDbObjectId id;
    ncdbGetObjectId(id, rb->resval.rlname);
    // A block's insertion point may lie outside its drawn extents, so the box is stretched to take
    // it in.
    if (NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead); ref) {
      const NcGePoint3d at = ref->position();
      lo.x = std::min(lo.x, at.x), lo.y = std::min(lo.y, at.y);
      hi.x = std::max(hi.x, at.x), hi.y = std::max(hi.y, at.y);
    }
    double r = 0;
    if (!GetElemReal(rb->resval.rlname, L"KVE_CONDITION", 40, r) || r < kLeastRadius) r = kLeastRadius;
    const Box b{lo.x - 2 * r, lo.y - 2 * r, hi.x + 2 * r, hi.y + 2 * r, true};
    m_boxes.push_back(b);
    sizes += std::max(b.x1 - b.x0, b.y1 - b.y0);
    if (!any) minX = b.x0, minY = b.y0, maxX = b.x1, maxY = b.y1, any = true;
    minX = std::min(minX, b.x0), minY = std::min(minY, b.y0);
    maxX = std::max(maxX, b.x1), maxY = std::max(maxY, b.y1);
  }
  const std::size_t boxed = m_items.size() - m_everywhere.size();
  // Without boxes the grid stays empty and Near returns just the candidates without extents; the
  // mean below would divide by zero.
  if (boxed == 0) return;
  m_x0 = minX, m_y0 = minY;
  // The mean of the longer box sides, raised where the grid would get too fine: boxes of side 2
  // over a span of 40960 give cells of 10, not 2. The last term keeps the divisor above zero.
  m_cell = std::max({sizes / static_cast<double>(boxed), (maxX - minX) / kMaxCellsPerSide,
                     (maxY - minY) / kMaxCellsPerSide, 1e-9});
  for (std::size_t k = 0; k < m_items.size(); ++k) {
    const Box& b = m_boxes[k];
    if (!b.boxed) continue;
    // With m_x0 = 0 and cells of 10, a box from 12 to 25 covers columns 1 and 2.
    const auto i0 = static_cast<long long>(std::floor((b.x0 - m_x0) / m_cell));
    const auto i1 = static_cast<long long>(std::floor((b.x1 - m_x0) / m_cell));
    const auto j0 = static_cast<long long>(std::floor((b.y0 - m_y0) / m_cell));
    const auto j1 = static_cast<long long>(std::floor((b.y1 - m_y0) / m_cell));
    for (long long i = i0; i <= i1; ++i)
      for (long long j = j0; j <= j1; ++j) m_cells[Key(i, j)].push_back(static_cast<int>(k));
  }
}

std::vector<const resbuf*> CCaptureReach::Near(const std::vector<NcGePoint3d>& points) const {
  std::vector<int> found = m_everywhere;
  for (const NcGePoint3d& p : points) {
    const auto i = static_cast<long long>(std::floor((p.x - m_x0) / m_cell));
    const auto j = static_cast<long long>(std::floor((p.y - m_y0) / m_cell));
    const auto cell = m_cells.find(Key(i, j));
    if (cell == m_cells.end()) continue;
    for (int k : cell->second) {
      const Box& b = m_boxes[k];
      // A cell reaches beyond its boxes, and far-apart cells can share a key, as (0, 2000003) and
      // (1, 0) do; this test drops such strangers.
      if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1) found.push_back(k);
    }
  }
  // Ascending indices restore the chain order and bring together the repeats that several points
  // cause.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<const resbuf*> out;
  out.reserve(found.size());
  for (int k : found) out.push_back(m_items[k]);
  return out;
}
