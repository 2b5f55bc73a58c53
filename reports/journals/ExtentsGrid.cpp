#include "reports/journals/ExtentsGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A box over more cells than this is kept apart and looked at by every query.
constexpr double kMostCells = 64;
// How many boxes judge a cell size at the most.
constexpr std::size_t kSampled = 2048;

std::uint64_t Key(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

}  // namespace

CExtentsGrid::CExtentsGrid(const std::vector<Box>& boxes) {
  if (boxes.empty()) return;
  std::vector<double> sizes;
  sizes.reserve(boxes.size());
  Box all = boxes.front();
  for (const Box& b : boxes) {
    sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    all.x0 = std::min(all.x0, b.x0), all.y0 = std::min(all.y0, b.y0);
    all.x1 = std::max(all.x1, b.x1), all.y1 = std::max(all.y1, b.y1);
  }
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  m_originX = all.x0, m_originY = all.y0;
  // From twice the median box's side up, doubling, the first size that leaves few boxes too large for their
  // cells and lists each box in a few cells on the whole; an even share of the whole area at the most.
  const double n = static_cast<double>(boxes.size());
  const double share = std::sqrt((all.x1 - all.x0) * (all.y1 - all.y0) / n);
  const double largest = std::isfinite(share) && share > 0 ? share : 1e300;
  const double first = std::max(std::min(2 * sizes[sizes.size() / 2], largest), 1e-3);
  // A size is judged on an even sample of the boxes: the size only sets how fast queries are, never what
  // they find.
  const std::size_t step = std::max<std::size_t>(1, boxes.size() / kSampled);
  const double sampled = static_cast<double>((boxes.size() + step - 1) / step);
  auto fits = [&](double cell) {
    SetCell(cell);
    double listed = 0, wide = 0;
    for (std::size_t i = 0; i < boxes.size(); i += step) {
      const double cells = Cells(boxes[i]);
      if (cells > kMostCells) ++wide;
      else listed += cells;
    }
    return wide * n / sampled <= std::max(16.0, n / 100) && listed * n / sampled <= 8 * n;
  };
  // Larger cells fit better: the fewest doublings that fit, searched by halves.
  int low = 0, high = 0;
  while (first * std::ldexp(1.0, high) < largest && high < 1100) ++high;
  if (!fits(first)) {
    while (high - low > 1) {
      const int mid = (low + high) / 2;
      if (fits(first * std::ldexp(1.0, mid))) high = mid;
      else low = mid;
    }
    low = high;
  }
  SetCell(std::min(first * std::ldexp(1.0, low), std::max(first, largest)));

  // Each listed box in its cells, counted first and then placed, cell by cell in the order of the boxes.
  const auto [lastColumn, lastRow] = Cell(all.x1, all.y1);
  m_columns = lastColumn + 1, m_rows = lastRow + 1;
  const bool finite = std::isfinite(all.x0) && std::isfinite(all.y0) && std::isfinite(all.x1) && std::isfinite(all.y1);
  m_dense = finite && static_cast<double>(m_columns) * static_cast<double>(m_rows) <= 4 * n + 1024;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> pairs;
  if (m_dense) m_first.assign(static_cast<std::size_t>(m_columns * m_rows) + 1, 0);
  // The cells of each box, worked out once for both passes.
  struct Range {
    std::int64_t x0, y0, x1, y1;
  };
  std::vector<Range> ranges(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    const auto [x0, y0] = Cell(b.x0, b.y0);
    const auto [x1, y1] = Cell(b.x1, b.y1);
    ranges[i] = {x0, y0, x1, y1};
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto [x0, y0, x1, y1] = ranges[i];
    if (static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1) > kMostCells) {
      m_wide.push_back(i);
      continue;
    }
    for (std::int64_t y = y0; y <= y1; ++y) {
      if (m_dense) {
        std::uint32_t* row = m_first.data() + static_cast<std::size_t>(y * m_columns) + 1;
        for (std::int64_t x = x0; x <= x1; ++x) ++row[x];
      } else {
        for (std::int64_t x = x0; x <= x1; ++x) pairs.emplace_back(Key(x, y), static_cast<std::uint32_t>(i));
      }
    }
  }
  if (m_dense) {
    for (std::size_t c = 1; c < m_first.size(); ++c) m_first[c] += m_first[c - 1];
    m_listed.resize(m_first.back());
    std::vector<std::uint32_t> next(m_first.begin(), m_first.end() - 1);
    for (std::size_t i = 0, w = 0; i < boxes.size(); ++i) {
      if (w < m_wide.size() && m_wide[w] == i) {
        ++w;
        continue;
      }
      const auto [x0, y0, x1, y1] = ranges[i];
      for (std::int64_t y = y0; y <= y1; ++y) {
        std::uint32_t* row = next.data() + static_cast<std::size_t>(y * m_columns);
        for (std::int64_t x = x0; x <= x1; ++x) m_listed[row[x]++] = static_cast<std::uint32_t>(i);
      }
    }
    return;
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    if (p == 0 || pairs[p].first != pairs[p - 1].first) {
      m_keys.push_back(pairs[p].first);
      m_first.push_back(static_cast<std::uint32_t>(p));
    }
    m_listed.push_back(pairs[p].second);
  }
  m_first.push_back(static_cast<std::uint32_t>(pairs.size()));
}

std::pair<const std::uint32_t*, const std::uint32_t*> CExtentsGrid::Listed(std::int64_t x, std::int64_t y) const {
  std::size_t cell = 0;
  if (m_dense) {
    if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return {nullptr, nullptr};
    cell = static_cast<std::size_t>(y * m_columns + x);
  } else {
    const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), Key(x, y));
    if (at == m_keys.end() || *at != Key(x, y)) return {nullptr, nullptr};
    cell = static_cast<std::size_t>(at - m_keys.begin());
  }
  return {m_listed.data() + m_first[cell], m_listed.data() + m_first[cell + 1]};
}

void CExtentsGrid::Near(double x0, double y0, double x1, double y1, std::vector<std::size_t>& near) const {
  near = m_wide;
  const auto [cx0, cy0] = Cell(x0, y0);
  // A point's cell is worked out once.
  const auto [cx1, cy1] = x1 == x0 && y1 == y0 ? std::pair(cx0, cy0) : Cell(x1, y1);
  // Each list is in order: only more than one of them need sorting.
  int lists = m_wide.empty() ? 0 : 1;
  for (std::int64_t x = cx0; x <= cx1; ++x)
    for (std::int64_t y = cy0; y <= cy1; ++y) {
      const auto [from, to] = Listed(x, y);
      if (from == to) continue;
      near.insert(near.end(), from, to);
      ++lists;
    }
  if (lists < 2) return;
  std::sort(near.begin(), near.end());
  near.erase(std::unique(near.begin(), near.end()), near.end());
}

std::pair<std::int64_t, std::int64_t> CExtentsGrid::Cell(double x, double y) const {
  // Scaled by the cell's inverse and rounded down by a truncation: a larger value never falls in a lower cell,
  // so a box and a square that meet have cells in common.
  auto at = [&](double v, double o) -> std::int64_t {
    const double q = (v - o) * m_perCell;
    if (!(q >= -1e9 && q <= 1e9)) return std::isfinite(q) ? (q < 0 ? -1000000000 : 1000000000) : 0;
    const auto c = static_cast<std::int64_t>(q);
    return static_cast<double>(c) > q ? c - 1 : c;
  };
  return {at(x, m_originX), at(y, m_originY)};
}

void CExtentsGrid::SetCell(double cell) { m_perCell = 1 / cell; }

double CExtentsGrid::Cells(const Box& b) const {
  const auto [x0, y0] = Cell(b.x0, b.y0);
  const auto [x1, y1] = Cell(b.x1, b.y1);
  return static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
}
