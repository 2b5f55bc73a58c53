// The grid of boxes the reports look for entities in: every box that meets a query square is among the near
// ones, ascending and each once, whether the cells are few enough to be held all (a dense drawing) or only
// those listing boxes (boxes far apart), and with a few boxes much larger than the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "reports/journals/ExtentsGrid.h"

namespace {

using Box = CExtentsGrid::Box;

bool Meets(const Box& b, const Box& q) { return !(b.x1 < q.x0 || b.y1 < q.y0 || b.x0 > q.x1 || b.y0 > q.y1); }

// Random squares over the boxes' area: the near boxes hold every box meeting them, ascending and once each.
void ExpectNoneMissed(const std::vector<Box>& boxes, double size, std::mt19937& random, double lo, double hi) {
  const CExtentsGrid grid(boxes);
  std::uniform_real_distribution<double> at(lo, hi);
  std::vector<std::size_t> near;
  for (int q = 0; q < 500; ++q) {
    const double x = at(random), y = at(random);
    const Box square{x, y, x + size, y + size};
    grid.Near(square.x0, square.y0, square.x1, square.y1, near);
    ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
    ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!Meets(boxes[i], square)) continue;
      ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i)) << i << " at " << q;
    }
  }
}

TEST(ExtentsGrid, NoBoxMeetingASquareIsMissed) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> at(0, 1000), small(0, 2);
  // As many points as long lines, the lines across the whole width: most sizes tell nothing of the others.
  std::vector<Box> mixed;
  for (int i = 0; i < 2000; ++i) {
    const double y = 0.5 * i;
    mixed.push_back({0, y, 1000, y});
    const double x = at(random);
    mixed.push_back({x, y, x + 0.001, y + 0.001});
  }
  ExpectNoneMissed(mixed, 0.002, random, 0, 1000);
  // Small boxes with a few covering nearly everything.
  std::vector<Box> some;
  for (int i = 0; i < 3000; ++i) {
    const double x = at(random), y = at(random);
    some.push_back({x, y, x + small(random), y + small(random)});
  }
  for (int i = 0; i < 5; ++i) some.push_back({-10.0 * i, -10.0 * i, 1000.0 + i, 1000.0 + i});
  ExpectNoneMissed(some, 3, random, -20, 1020);
  // Two clusters very far apart: the cells between them are never held.
  std::vector<Box> far;
  for (int i = 0; i < 1000; ++i) {
    const double x = at(random), y = at(random), off = i % 2 ? 1e9 : 0;
    far.push_back({x + off, y + off, x + off + 1, y + off + 1});
  }
  ExpectNoneMissed(far, 5, random, 0, 1000);
  ExpectNoneMissed(far, 5, random, 1e9, 1e9 + 1000);
}

TEST(ExtentsGrid, NoBoxesAndBoxesWithoutAFiniteCorner) {
  std::vector<std::size_t> near = {7};
  CExtentsGrid({}).Near(0, 0, 1, 1, near);
  EXPECT_TRUE(near.empty());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each with the unit box at index 1 or 0 and a box at (5, 5) last; one box without a finite corner.
  const struct {
    std::vector<Box> boxes;
    std::size_t unit;
  } cases[] = {{{{nan, 0, 1, 1}, {0, 0, 1, 1}, {5, 5, 6, 6}}, 1}, {{{0, 0, 1, 1}, {nan, nan, nan, nan}, {5, 5, 6, 6}}, 0}};
  for (const auto& c : cases) {
    const CExtentsGrid grid(c.boxes);
    grid.Near(5.5, 5.5, 5.6, 5.6, near);
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), std::size_t{2}));
    grid.Near(0.5, 0.5, 0.6, 0.6, near);
    EXPECT_TRUE(std::binary_search(near.begin(), near.end(), c.unit));
  }
}

}  // namespace
