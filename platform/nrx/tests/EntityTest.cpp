#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

void ExpectExtents(const NcDbEntity& ent, NcGePoint3d mn, NcGePoint3d mx, const char* what) {
  NcDbExtents e;
  ASSERT_EQ(ent.getGeomExtents(e), Nc::eOk) << what;
  EXPECT_NEAR(e.minPoint().x, mn.x, 1e-9) << what;
  EXPECT_NEAR(e.minPoint().y, mn.y, 1e-9) << what;
  EXPECT_NEAR(e.maxPoint().x, mx.x, 1e-9) << what;
  EXPECT_NEAR(e.maxPoint().y, mx.y, 1e-9) << what;
}

TEST(Entities, GeometricExtents) {
  struct Case {
    const char* what;
    std::function<NcDbEntity*()> make;
    NcGePoint3d mn, mx;
  } cases[] = {
      {"line", [] { return new NcDbLine({3, 1, 0}, {-1, 4, 0}); }, {-1, 1, 0}, {3, 4, 0}},
      {"circle", [] { return new NcDbCircle({1, 1, 0}, {0, 0, 1}, 2); }, {-1, -1, 0}, {3, 3, 0}},
      // A quarter arc from 0 to 90 degrees reaches only the first quadrant.
      {"arc", [] { return new NcDbArc({0, 0, 0}, 1, 0, std::numbers::pi / 2); }, {0, 0, 0}, {1, 1, 0}},
      // An arc through 180 degrees crosses the top of the circle.
      {"arc over the top", [] { return new NcDbArc({0, 0, 0}, 1, std::numbers::pi / 4, 3 * std::numbers::pi / 4); },
       {-std::sqrt(0.5), std::sqrt(0.5), 0}, {std::sqrt(0.5), 1, 0}},
      {"point", [] { return new NcDbPoint({2, 3, 0}); }, {2, 3, 0}, {2, 3, 0}},
      // A half-circle bulge (1.0) from (0,0) to (2,0) bulges to y = -1 (clockwise to the right).
      {"bulged polyline",
       [] {
         auto* pl = new NcDbPolyline();
         pl->addVertexAt(0, {0, 0}, 1.0);
         pl->addVertexAt(1, {2, 0});
         return pl;
       },
       {0, -1, 0}, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<NcDbEntity> ent(c.make());
    ExpectExtents(*ent, c.mn, c.mx, c.what);
  }
}

TEST(Entities, TransformByMovesRotatesAndScales) {
  NcGeMatrix3d rotate = NcGeMatrix3d::rotation(std::numbers::pi / 2, NcGeVector3d::kZAxis, {1, 0, 0});
  NcGeMatrix3d scale = NcGeMatrix3d::scaling(2, {0, 0, 0});

  NcDbLine line({1, 0, 0}, {2, 0, 0});
  ASSERT_EQ(line.transformBy(rotate), Nc::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo({1, 0, 0}, NcGeTol()));
  EXPECT_NEAR(line.endPoint().y, 1, 1e-12);

  NcDbArc arc({0, 0, 0}, 1, 0, std::numbers::pi / 2);
  ASSERT_EQ(arc.transformBy(scale * NcGeMatrix3d::rotation(std::numbers::pi / 2, NcGeVector3d::kZAxis)), Nc::eOk);
  EXPECT_NEAR(arc.radius(), 2, 1e-12);
  EXPECT_NEAR(arc.startAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), std::numbers::pi, 1e-12);
  // A mirror swaps the arc's ends so it still runs counter-clockwise.
  NcDbArc mirrored({0, 0, 0}, 1, 0, std::numbers::pi / 2);
  ASSERT_EQ(mirrored.transformBy(NcGeMatrix3d::mirroring({0, 0, 0}, {0, 1, 0})), Nc::eOk);
  EXPECT_NEAR(mirrored.startAngle(), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(mirrored.endAngle(), std::numbers::pi, 1e-12);

  NcDbCircle circle({1, 1, 0}, {0, 0, 1}, 1);
  EXPECT_EQ(circle.transformBy(NcGeMatrix3d::scaling(NcGeScale3d(2, 1, 1))), Nc::eCannotScaleNonUniformly);
  ASSERT_EQ(circle.transformBy(scale), Nc::eOk);
  EXPECT_EQ(circle.center(), NcGePoint3d(2, 2, 0));
  EXPECT_EQ(circle.radius(), 2);

  NcDbText text({0, 0, 0}, L"Текст", NcDbObjectId::kNull, 2.5, 0);
  ASSERT_EQ(text.transformBy(rotate), Nc::eOk);
  EXPECT_NEAR(text.rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_TRUE(text.position().isEqualTo({1, -1, 0}, NcGeTol()));

  NcDbPolyline pl;
  pl.addVertexAt(0, {0, 0}, 0.5, 1, 1);
  pl.addVertexAt(1, {1, 0});
  ASSERT_EQ(pl.transformBy(scale), Nc::eOk);
  NcGePoint2d p;
  double s, e, bulge;
  pl.getPointAt(1, p);
  pl.getWidthsAt(0, s, e);
  pl.getBulgeAt(0, bulge);
  EXPECT_EQ(p, NcGePoint2d(2, 0));
  EXPECT_EQ(s, 2);
  EXPECT_EQ(bulge, 0.5);
}

TEST(Entities, BlockReferenceExtentsAndTransformFollowTheBlock) {
  NcDbDatabase db;
  NcDbObjectId blockId, refId;
  {
    NcDbObjectPointer<NcDbBlockTable> bt(db.blockTableId(), NcDb::kForWrite);
    auto* block = new NcDbBlockTableRecord();
    block->setName(L"Box");
    block->setOrigin({1, 0, 0});
    bt->add(blockId, block);
    auto* line = new NcDbLine({1, 0, 0}, {3, 1, 0});
    block->appendNcDbEntity(line);
    line->close();
    block->close();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    auto* ref = new NcDbBlockReference({10, 10, 0}, blockId);
    ref->setScaleFactors(NcGeScale3d(2));
    ms->appendNcDbEntity(refId, ref);
    ref->close();
  }
  NcDbObjectPointer<NcDbBlockReference> ref(refId, NcDb::kForWrite);
  ExpectExtents(*ref.object(), {10, 10, 0}, {14, 12, 0}, "reference");
  ASSERT_EQ(ref->transformBy(NcGeMatrix3d::translation({-10, 0, 0})), Nc::eOk);
  ExpectExtents(*ref.object(), {0, 10, 0}, {4, 12, 0}, "moved reference");
}

}  // namespace

// The length along a curve is the distance at its end parameter; a bulged polyline segment counts its arc,
// a closed polyline its closing segment, and a parameter inside a segment its share of it.
TEST(Entities, DistanceAlongCurvesAtTheirParameters) {
  auto open = std::make_unique<NcDbPolyline>();
  open->addVertexAt(0, NcGePoint2d(0, 0));
  open->addVertexAt(1, NcGePoint2d(30, 40), 1.0);  // a half circle of diameter 20 to the next vertex
  open->addVertexAt(2, NcGePoint2d(30, 60));
  open->addVertexAt(3, NcGePoint2d(30, 80));
  auto closed = std::make_unique<NcDbPolyline>();
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}) closed->addVertexAt(closed->numVerts(), {x, y});
  closed->setClosed(true);
  NcDbLine line({0, 0, 0}, {3, 4, 0});
  NcDbCircle circle({0, 0, 0}, NcGeVector3d::kZAxis, 2);
  NcDbArc arc({0, 0, 0}, 2, 3 * std::numbers::pi / 2, std::numbers::pi / 2);  // through the angle 0: half a circle
  const struct {
    const NcDbCurve* curve;
    double length;
    const char* what;
  } cases[] = {{open.get(), 70 + 10 * std::numbers::pi, "open polyline"},
               {closed.get(), 20 + std::sqrt(200.0), "closed polyline"},
               {&line, 5, "line"},
               {&circle, 4 * std::numbers::pi, "circle"},
               {&arc, 2 * std::numbers::pi, "arc"}};
  for (const auto& c : cases) {
    double end = 0, dist = 0;
    ASSERT_EQ(c.curve->getEndParam(end), Nc::eOk) << c.what;
    ASSERT_EQ(c.curve->getDistAtParam(end, dist), Nc::eOk) << c.what;
    EXPECT_NEAR(dist, c.length, 1e-9) << c.what;
    EXPECT_EQ(c.curve->getDistAtParam(end + 1, dist), Nc::eInvalidInput) << c.what;
  }
  double dist = 0;
  ASSERT_EQ(open->getDistAtParam(1.5, dist), Nc::eOk);
  EXPECT_NEAR(dist, 50 + 5 * std::numbers::pi, 1e-9);
}
