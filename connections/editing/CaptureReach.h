#pragma once
// Where each of many candidate elements can be touched: the box that holds every point of its capture zone
// (its extents and insertion point grown by twice its capture distance), kept in a grid so that the
// candidates a point may touch are found without testing all of them.

#include <unordered_map>
#include <vector>

#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

class CCaptureReach {
 public:
  // The candidates of the entity-name chain, in its order; the chain must outlive the object.
  explicit CCaptureReach(const resbuf* candidates);
  // The candidates whose zones may hold one of the points, in chain order, each once.
  std::vector<const resbuf*> Near(const std::vector<NcGePoint3d>& points) const;

 private:
  struct Box {
    double x0, y0, x1, y1;
    bool boxed;
  };
  long long Key(long long i, long long j) const { return i * 2000003LL + j; }
  std::vector<const resbuf*> m_items;
  std::vector<Box> m_boxes;
  std::vector<int> m_everywhere;  // candidates without extents: always tested
  std::unordered_map<long long, std::vector<int>> m_cells;
  double m_cell = 1.0, m_x0 = 0, m_y0 = 0;
};
