#include "reports/journals/ExtentsGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A box over more cells than this is kept apart and looked at by every query.
constexpr std::int64_t kMostCells = 64;

}  // namespace

CExtentsGrid::CExtentsGrid(const std::vector<Box>& boxes) {
  if (boxes.empty()) return;
  std::vector<double> sizes;
  Box all = boxes.front();
  for (const Box& b : boxes) {
    sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
    all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
  }
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  // No larger than an even share of the area either, where long boxes are the most.
  const double share = std::sqrt((all.x1 - all.x0) * (all.y1 - all.y0) / static_cast<double>(boxes.size()));
  m_originX = all.x0, m_originY = all.y0;
  m_cell = std::max(std::min(2 * sizes[sizes.size() / 2], std::isfinite(share) && share > 0 ? share : 1e300), 1e-3);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const auto [x0, y0] = Cell(b.x0, b.y0);
    const auto [x1, y1] = Cell(b.x1, b.y1);
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMostCells) {
      m_wide.push_back(i);
      continue;
    }
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y) m_cells[Key(x, y)].push_back(i);
  }
}

void CExtentsGrid::Near(double x0, double y0, double x1, double y1, std::vector<std::size_t>& near) const {
  near = m_wide;
  const auto [cx0, cy0] = Cell(x0, y0);
  const auto [cx1, cy1] = Cell(x1, y1);
  for (std::int64_t x = cx0; x <= cx1; ++x)
    for (std::int64_t y = cy0; y <= cy1; ++y)
      if (auto it = m_cells.find(Key(x, y)); it != m_cells.end()) near.insert(near.end(), it->second.begin(), it->second.end());
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
}

std::pair<std::int64_t, std::int64_t> CExtentsGrid::Cell(double x, double y) const {
  auto at = [&](double v, double o) {
    const double c = std::floor((v - o) / m_cell);
    return static_cast<std::int64_t>(std::isfinite(c) ? std::clamp(c, -1e9, 1e9) : 0.0);
  };
  return {at(x, m_originX), at(y, m_originY)};
}

std::uint64_t CExtentsGrid::Key(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}
