/*
 * Draws lines and points into the fixture's working drawing, then reopens them from model space to
 * check what was stored. Failure shows in two ways: a zero or false result, and a text sent to the
 * alert sink, which the fixture collects in alerts. The drawing helpers close what they append,
 * while AddEntToDrawBase leaves that to its caller.
 */
#include <gtest/gtest.h>

#include "drawingdata/SimpleEntities.h"
#include "drawingdata/tests/RecordFixture.h"

namespace {

class SimpleEntities : public RecordFixture {
 protected:
  // The entities of model space, in order.
  NcDbObjectIdArray modelSpace() {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    return ms->entityIds();
  }
};

TEST_F(SimpleEntities, LinesGoToModelSpaceWithTheirColourAndLineWeightByLayer) {
  ads_point a = {1, 2, 3}, b = {4, 5, 6};
  EXPECT_TRUE(DrawLine(a, b, 3));
  EXPECT_TRUE(DrawLine(10, 20, 30, 40, 5));
  EXPECT_TRUE(DrawLine(a, b));
  NcDbObjectIdArray ids = modelSpace();
  ASSERT_EQ(ids.size(), 3u);
  // 256 is the colour index for "by layer", which a line gets when no colour is passed.
  const int colours[] = {3, 5, 256};
  for (int i = 0; i < 3; ++i) {
    NcDbObjectPointer<NcDbLine> line(ids[i], NcDb::kForRead);
    ASSERT_TRUE(line) << "closed after the append: " << i;
    EXPECT_EQ(line->colorIndex(), colours[i]);
    EXPECT_EQ(line->lineWeight(), NcDb::kLnWtByLayer);
  }
  NcDbObjectPointer<NcDbLine> second(ids[1], NcDb::kForRead);
  // The form with four numbers takes x and y of each end and puts both at z = 0.
  EXPECT_EQ(second->startPoint(), NcGePoint3d(10, 20, 0));
  EXPECT_EQ(second->endPoint(), NcGePoint3d(30, 40, 0));
}

TEST_F(SimpleEntities, PointIsRedAndItsPositionReadsBack) {
  ads_point p = {7, 8, 9};
  EXPECT_EQ(DrawPoint(p, 1), 1);
  NcDbObjectIdArray ids = modelSpace();
  ASSERT_EQ(ids.size(), 1u);
  {
    NcDbObjectPointer<NcDbPoint> point(ids[0], NcDb::kForRead);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->colorIndex(), 1);
  }
  ads_name name;
  nameOf(ids[0], name);
  ads_point back = {-1, -1, -1};
  GetPointEntPosition(name, back);
  EXPECT_EQ(NcGePoint3d(back[0], back[1], back[2]), NcGePoint3d(7, 8, 9));

  // Not a point, or no entity: the origin.
  ads_name lineName;
  nameOf(addEntity(), lineName);
  // Starting away from zero shows that the origin is written, not that the argument was left
  // alone.
  NcGePoint3d q(5, 5, 5);
  GetPointEntPosition(lineName, q);
  EXPECT_EQ(q, NcGePoint3d(0, 0, 0));
  ads_name none = {0, 0};
  q = NcGePoint3d(5, 5, 5);
  GetPointEntPosition(none, q);
  EXPECT_EQ(q, NcGePoint3d(0, 0, 0));
}

TEST_F(SimpleEntities, AddEntToDrawBaseLeavesTheEntityOpenForTheCaller) {
  auto* line = new NcDbLine({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(AddEntToDrawBase(line), 1);
  // The entity is in the drawing and still open for write, so it can be changed further before the
  // close below.
  EXPECT_TRUE(line->isWriteEnabled());
  EXPECT_FALSE(line->objectId().isNull());
  line->close();
  EXPECT_EQ(alerts, L"");
}

TEST_F(SimpleEntities, AFailedAppendIsAlertedAndReportedAsFailure) {
  // An entity already in the drawing cannot be appended again.
  NcDbObjectId id = addEntity();
  NcDbEntity* ent = nullptr;
  ASSERT_EQ(ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite), Nc::eOk);
  EXPECT_EQ(AddEntToDrawBase(ent), 0);
  EXPECT_EQ(alerts, L"AddEntToDrawBase: Ошибка при добавлении элемента в таблицу блоков");
  // A refused append leaves the entity open as well, so closing it is still the caller's part.
  ent->close();

  // Without a working drawing nothing can be appended; the new entities are not left behind.
  alerts.clear();
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  ads_point p = {0, 0, 0};
  EXPECT_EQ(DrawPoint(p, 1), 0);
  EXPECT_EQ(alerts, L"AddEntToDrawBase: Ошибка при открытии таблицы блоков");
  EXPECT_FALSE(DrawLine(p, p, 1));
  // modelSpace() reads the fixture's db directly, so it works without a working drawing; the one
  // entity is the one from addEntity.
  EXPECT_EQ(modelSpace().size(), 1u);
}

}  // namespace
