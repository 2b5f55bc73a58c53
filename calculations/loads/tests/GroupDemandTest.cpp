// The calculated-load coefficient tables and the choice of the most loaded of three values.
#include <gtest/gtest.h>

#include "calculations/loads/GroupDemand.h"

namespace {

struct FactorCase {
  double x, k;
  int selector;
  double factor;
};

TEST(GroupDemand, DesignLoadFactorIsTheTableCellAndLinearBetweenCells) {
  const FactorCase cases[] = {
      // Cells of the 10-minute table, and its edges.
      {1, 0.1, 2, 8.0}, {5, 0.3, 2, 1.35}, {2, 0.8, 2, 1.0}, {25, 0.1, 2, 1.6}, {100, 0.1, 2, 1.1},
      {0.5, 0.05, 2, 8.0}, {400, 0.1, 2, 1.1}, {1, 0.95, 2, 1.0}, {20, 0.15, 2, 1.35},
      // Between the rows 2 and 3 at 0.2, between the columns 0.2 and 0.3 in row 3, and both at once.
      {2.5, 0.2, 2, (3.39 + 2.31) / 2}, {3, 0.25, 2, 2.025}, {2.5, 0.25, 2, ((3.39 + 2.31) / 2 + (2.45 + 1.74) / 2) / 2},
      {27.5, 0.1, 2, (1.6 + 1.51) / 2},
      // The 2.5-hour table: its cells, its ranges and its last row beyond 50.
      {1, 0.1, 3, 8.0}, {2, 0.6, 4, 1.11}, {7, 0.1, 3, 1.2}, {8.5, 0.1, 3, (1.2 + 1.1) / 2}, {18, 0.3, 4, 0.85},
      {51, 0.1, 3, 0.65}, {200, 0.7, 4, 0.8}, {5, 0.9, 3, 0.93},
      // No table.
      {3, 0.25, 1, 1.0}, {3, 0.25, 0, 1.0}, {3, 0.25, 5, 1.0}};
  for (const FactorCase& c : cases)
    EXPECT_NEAR(GetDesignLoadFactor(c.x, c.k, c.selector), c.factor, 1e-12)
        << c.x << " " << c.k << " " << c.selector;
}

TEST(GroupDemand, LargestOfThreeByAbsoluteValueFirstOnATie) {
  const struct {
    double a, b, c;
    int largest;
  } cases[] = {{1, 2, 3, 3}, {3, 3, 1, 1}, {1, 3, 3, 2}, {-5, 2, 3, 1}, {2, 2, 2, 0}, {1, 1 + 1e-7, 1, 0},
               {0, 0, 1e-3, 3}};
  for (const auto& c : cases) EXPECT_EQ(GetLargestOfThree(c.a, c.b, c.c), c.largest) << c.a << c.b << c.c;
}

}  // namespace
