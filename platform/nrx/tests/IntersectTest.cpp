/*
 * Checks the points that intersectWith returns for lines, circles, arcs, polylines, construction
 * lines and rays. Most cases stand in tables that give the geometry and the expected points, and a
 * loop builds the operands and compares within 1e-9. The first table is compared in the order of
 * the results, while the later ones go through ExpectCrossings, which accepts another order. Error
 * codes for operands and modes that are not handled are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbXline.h"

namespace {

// Builds a polyline that the caller owns. Bulge i belongs to the segment that starts at vertex i,
// so the vertices are added first. Segments without a given bulge stay straight.
NcDbPolyline* Polyline(std::initializer_list<NcGePoint2d> pts, std::initializer_list<double> bulges = {},
                       bool closed = false) {
  auto* pl = new NcDbPolyline;
  unsigned i = 0;
  for (const NcGePoint2d& p : pts) pl->addVertexAt(i++, p);
  i = 0;
  for (double b : bulges) pl->setBulgeAt(i++, b);
  pl->setClosed(closed);
  return pl;
}

TEST(Intersect, CrossingsOnBothOperands) {
  // make returns a new entity at each call, which the loop below owns. The points in want stand in
  // the order in which they are expected.
  struct Case {
    const char* what;
    std::function<NcDbEntity*()> make;
    NcGePoint3d from, to;  // the crossing line
    std::vector<NcGePoint2d> want;
  } cases[] = {
      {"two lines", [] { return new NcDbLine({0, 0, 0}, {10, 0, 0}); }, {5, -5, 0}, {5, 5, 0}, {{5, 0}}},
      {"short of the line", [] { return new NcDbLine({0, 0, 0}, {10, 0, 0}); }, {5, 1, 0}, {5, 5, 0}, {}},
      {"touching an end", [] { return new NcDbLine({0, 0, 0}, {10, 0, 0}); }, {10, 0, 0}, {10, 5, 0}, {{10, 0}}},
      {"parallel", [] { return new NcDbLine({0, 0, 0}, {10, 0, 0}); }, {0, 1, 0}, {10, 1, 0}, {}},
      {"circle twice", [] { return new NcDbCircle({0, 0, 0}, {0, 0, 1}, 2); }, {-5, 0, 0}, {5, 0, 0},
       {{-2, 0}, {2, 0}}},
      {"upper half arc", [] { return new NcDbArc({0, 0, 0}, 2, 0, std::numbers::pi); }, {0, -5, 0}, {0, 5, 0}, {{0, 2}}},
      // Through the shared vertex of two segments: one point, not two.
      {"polyline vertex", [] { return Polyline({{0, 0}, {10, 0}, {10, 10}}); }, {5, -5, 0}, {15, 5, 0},
       {{10, 0}}},
      {"closing segment", [] { return Polyline({{0, 0}, {10, 0}, {10, 10}}, {}, true); }, {-1, 5, 0}, {7, 5, 0},
       {{5, 5}}},
      // A half-circle bulge from (0,0) to (2,0) passes through (1,-1).
      {"bulged segment", [] { return Polyline({{0, 0}, {2, 0}}, {1.0}); }, {1, 0.5, 0}, {1, -5, 0}, {{1, -1}}},
      {"bulge misses above", [] { return Polyline({{0, 0}, {2, 0}}, {1.0}); }, {1, 0.5, 0}, {1, 5, 0}, {}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<NcDbEntity> e(c.make());
    NcDbLine line(c.from, c.to);
    std::vector<NcGePoint3d> got;
    ASSERT_EQ(e->intersectWith(&line, NcDb::kOnBothOperands, got), Nc::eOk) << c.what;
    // The sizes are compared first, and a mismatch ends the test, because the loop below indexes
    // want by the position in got.
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    // Compared position by position, so the order counts: the circle cut by a line from x = -5 to
    // x = 5 must give (-2,0) before (2,0).
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-9) << c.what;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-9) << c.what;
    }
  }
}

TEST(Intersect, AppendsAndRefusesWhatItCannotCross) {
  // The two lines cross at (5,0), the very point already in the list, so its size goes from 1 to
  // 2.
  NcDbLine a({0, 0, 0}, {10, 0, 0}), b({5, -1, 0}, {5, 1, 0});
  std::vector<NcGePoint3d> got{NcGePoint3d(5, 0, 0)};
  ASSERT_EQ(a.intersectWith(&b, NcDb::kOnBothOperands, got), Nc::eOk);
  EXPECT_EQ(got.size(), 2u);  // appended, even where it equals a point already there
  NcDbText text;
  // A text is refused as an operand, while the extending mode is refused even for two lines that
  // do cross.
  EXPECT_EQ(a.intersectWith(&text, NcDb::kOnBothOperands, got), Nc::eNotApplicable);
  EXPECT_EQ(a.intersectWith(&b, NcDb::kExtendBoth, got), Nc::eNotImplementedYet);
}

// The crossings of other with line are exactly the wanted points (in any order).
void ExpectCrossings(const NcDbEntity& other, const NcDbEntity& line, const std::vector<NcGePoint2d>& want,
                     const char* what) {
  std::vector<NcGePoint3d> got;
  // A failed ASSERT leaves only this function, so the calling loop goes on with its next case. The
  // label in what tells which one failed.
  ASSERT_EQ(other.intersectWith(&line, NcDb::kOnBothOperands, got), Nc::eOk) << what;
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const bool seen = std::any_of(want.begin(), want.end(), [&](const NcGePoint2d& w) {
      return std::hypot(w.x - got[i].x, w.y - got[i].y) < 1e-9;
    });
    EXPECT_TRUE(seen) << what << " point " << i;
  }
}

}  // namespace

// A construction line has no ends: it crosses what lies beyond any two of its points, and only once a
// segment that it runs along gives nothing.
TEST(Intersect, ConstructionLineCrossesAlongItsWholeLength) {
  std::unique_ptr<NcDbPolyline> pl(Polyline({{0, 0}, {10, 10}, {20, 0}}));
  std::unique_ptr<NcDbCircle> circle(new NcDbCircle({100, 0, 0}, {0, 0, 1}, 5));
  // The polyline rises to (10,10) and falls to (20,0), so the height y = 5 meets it at x = 5 and
  // 15, and y = 2 at x = 2 and 18. With the base at x = 1000 and the direction +x, both points lie
  // behind the base and still count.
  const struct {
    const char* what;
    NcGePoint3d base;
    NcGeVector3d dir;
    const NcDbEntity* other;
    std::vector<NcGePoint2d> want;
  } cases[] = {
      {"far from its base", {0, 5, 0}, {1, 0, 0}, pl.get(), {{5, 5}, {15, 5}}},
      {"behind its base", {1000, 2, 0}, {1, 0, 0}, pl.get(), {{2, 2}, {18, 2}}},
      {"vertical through a circle", {100, -1000, 0}, {0, 3, 0}, circle.get(), {{100, -5}, {100, 5}}},
      {"above the polyline", {0, 20, 0}, {1, 0, 0}, pl.get(), {}},
  };
  for (const auto& c : cases) {
    NcDbXline x;
    x.setBasePoint(c.base);
    // The direction need not have unit length: (0,3,0) is accepted. A zero vector has no direction
    // and is refused, as checked after the loop.
    ASSERT_EQ(x.setUnitDir(c.dir), Nc::eOk);
    ExpectCrossings(*c.other, x, c.want, c.what);
  }
  NcDbXline x;
  EXPECT_EQ(x.setUnitDir({0, 0, 0}), Nc::eInvalidInput);
}

// A ray crosses from its base point on only: a circle around its base once, one behind it never.
TEST(Intersect, RayCrossesFromItsBasePointOn) {
  std::unique_ptr<NcDbCircle> circle(new NcDbCircle({100, 0, 0}, {0, 0, 1}, 5));
  // The circle reaches from y = -5 to y = 5 at x = 100. From its centre upwards only (100,5) lies
  // ahead, and from (100,10) upwards the whole circle is behind the ray.
  const struct {
    const char* what;
    NcGePoint3d base;
    NcGeVector3d dir;
    std::vector<NcGePoint2d> want;
  } cases[] = {
      {"from far below", {100, -1000, 0}, {0, 3, 0}, {{100, -5}, {100, 5}}},
      {"from the centre", {100, 0, 0}, {0, 1, 0}, {{100, 5}}},
      {"pointing away", {100, 10, 0}, {0, 1, 0}, {}},
  };
  for (const auto& c : cases) {
    NcDbRay r;
    r.setBasePoint(c.base);
    ASSERT_EQ(r.setUnitDir(c.dir), Nc::eOk);
    ExpectCrossings(*circle, r, c.want, c.what);
  }
  NcDbRay ray;
  // A ray is no kind of construction line here: the cast gives null, so code that looks for
  // NcDbXline does not pick up rays.
  EXPECT_EQ(NcDbXline::cast(&ray), nullptr);
}
