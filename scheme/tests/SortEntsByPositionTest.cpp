/*
 * Checks the ordering of a chain of entity names by position, and the conversion of metres to
 * drawing units. Entities are built around known centres and chained in input order; after
 * sorting, the chain is translated back into input indexes, so that an expected order is a plain
 * list of numbers. The ids vector links the two steps and has to match the chain under test.
 */
#include "scheme/SortEntsByPosition.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

class SortByPosition : public RecordFixture {
 protected:
  // Small squares centred at the given points; the chain lists them in that order.
  resbuf* squares(const std::vector<std::pair<double, double>>& centres) {
    resbuf* head = nullptr;
    // Pointing at the link to fill, not at the last node, lets the first entity go through the
    // same code as the rest.
    resbuf** tail = &head;
    for (auto [x, y] : centres) {
      // The diagonal's extents are the unit square round (x, y): for x = 3 it runs from 2.5 to
      // 3.5, so the middle is the given point.
      NcDbObjectId id = addEntity(new NcDbLine({x - 0.5, y - 0.5, 0}, {x + 0.5, y + 0.5, 0}));
      ids.push_back(id);
      *tail = ncutNewRb(RTENAME);
      nameOf(id, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
    return head;
  }
  // Input positions of the chain's entities, in chain order; the chain is released.
  std::vector<int> positions(resbuf*& list) {
    std::vector<int> out;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) out.push_back(static_cast<int>(i));
    }
    FreeRb(list);
    return out;
  }
  std::vector<NcDbObjectId> ids;
};

// The expected list holds input indexes in output order: for x = 3, 1, 2 ascending it is {1, 2,
// 0}, the entity at x = 1 coming first.
struct Case {
  int horizontal, vertical;
  std::vector<std::pair<double, double>> centres;
  std::vector<int> expected;
};

TEST_F(SortByPosition, OrdersByDirectionOrCorner) {
  // In the top-left case the distances from (0, 10) are about 14.1, 0 and 7.1, which gives {1, 2,
  // 0}.
  const Case cases[] = {
      {1, 0, {{3, 0}, {1, 0}, {2, 0}}, {1, 2, 0}},
      {2, 0, {{3, 0}, {1, 0}, {2, 0}}, {0, 2, 1}},
      {0, 1, {{0, 1}, {0, 5}, {0, 3}}, {1, 2, 0}},
      {0, 2, {{0, 1}, {0, 5}, {0, 3}}, {0, 2, 1}},
      // Top-left corner is (0, 10): nearest first.
      {1, 1, {{10, 0}, {0, 10}, {5, 5}}, {1, 2, 0}},
      // Bottom-right corner is (10, 0).
      {2, 2, {{0, 10}, {10, 0}, {5, 5}}, {1, 2, 0}},
      // Equal keys keep the input order.
      {1, 0, {{2, 0}, {1, 5}, {1, 0}, {2, 3}}, {1, 2, 0, 3}},
      // Neither direction: unchanged.
      {0, 0, {{3, 0}, {1, 0}}, {0, 1}},
  };
  for (const Case& c : cases) {
    // Indexes are counted within one case, so ids of the previous case would shift them.
    ids.clear();
    resbuf* list = squares(c.centres);
    SortEntsByPosition(list, c.horizontal, c.vertical);
    EXPECT_EQ(positions(list), c.expected) << c.horizontal << "," << c.vertical;
  }
}

TEST_F(SortByPosition, EmptyListStaysEmpty) {
  resbuf* list = nullptr;
  SortEntsByPosition(list, 1, 1);
  EXPECT_EQ(list, nullptr);
}

TEST_F(SortByPosition, MetresBecomeMillimetresOnlyInMillimetreDrawings) {
  double v = 2.5;
  // 2.5 m times 1000 gives 2500; in a drawing in metres the value stays 2.5.
  db.setInsunits(NcDb::kUnitsMillimeters);
  MetersToDrawUnits(v);
  EXPECT_DOUBLE_EQ(v, 2500.0);
  v = 2.5;
  db.setInsunits(NcDb::kUnitsMeters);
  MetersToDrawUnits(v);
  EXPECT_DOUBLE_EQ(v, 2.5);
}

}  // namespace
