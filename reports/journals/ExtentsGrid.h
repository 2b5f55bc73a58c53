#pragma once
// Boxes in plan (entities' extents) indexed once by a grid of cells about as large as most of them, for the
// boxes near a point or a small square among many: a query looks into the one to four cells it covers and at
// the few boxes too large to be listed in every cell of theirs.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CExtentsGrid {
 public:
  struct Box {
    double x0, y0, x1, y1;
  };
  // The cells: twice the median box's side, or larger where that leaves many boxes over too many cells; no
  // larger than an even share of the whole area the boxes cover.
  explicit CExtentsGrid(const std::vector<Box>& boxes);
  // Into near, ascending and each once, the indices of the boxes that may meet the square from (x0, y0) to
  // (x1, y1): those listed in the cells it covers and the large ones.
  void Near(double x0, double y0, double x1, double y1, std::vector<std::size_t>& near) const;

 private:
  std::pair<std::int64_t, std::int64_t> Cell(double x, double y) const;
  void SetCell(double cell);
  // How many cells the box covers.
  double Cells(const Box& b) const;
  // The boxes listed in one cell, in their order.
  std::pair<const std::uint32_t*, const std::uint32_t*> Listed(std::int64_t x, std::int64_t y) const;

  double m_originX = 0, m_originY = 0;
  double m_perCell = 1;  // the inverse of a cell's side
  std::int64_t m_columns = 0, m_rows = 0;
  // The boxes of each cell one after another, cell by cell: for a grid of few enough cells, all of them by
  // row and column (m_first[cell] to m_first[cell + 1]); else only the cells listing any, by their keys.
  bool m_dense = true;
  std::vector<std::uint32_t> m_first;
  std::vector<std::uint64_t> m_keys;
  std::vector<std::uint32_t> m_listed;
  std::vector<std::size_t> m_wide;
};
