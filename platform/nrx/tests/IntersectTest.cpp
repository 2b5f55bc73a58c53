#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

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
      {"upper half arc", [] { return new NcDbArc({0, 0, 0}, 2, 0, kPi); }, {0, -5, 0}, {0, 5, 0}, {{0, 2}}},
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
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.want[i].x, 1e-9) << c.what;
      EXPECT_NEAR(got[i].y, c.want[i].y, 1e-9) << c.what;
    }
  }
}

TEST(Intersect, AppendsAndRefusesWhatItCannotCross) {
  NcDbLine a({0, 0, 0}, {10, 0, 0}), b({5, -1, 0}, {5, 1, 0});
  std::vector<NcGePoint3d> got{NcGePoint3d(5, 0, 0)};
  ASSERT_EQ(a.intersectWith(&b, NcDb::kOnBothOperands, got), Nc::eOk);
  EXPECT_EQ(got.size(), 2u);  // appended, even where it equals a point already there
  NcDbText text;
  EXPECT_EQ(a.intersectWith(&text, NcDb::kOnBothOperands, got), Nc::eNotApplicable);
  EXPECT_EQ(a.intersectWith(&b, NcDb::kExtendBoth, got), Nc::eNotImplementedYet);
}

}  // namespace
