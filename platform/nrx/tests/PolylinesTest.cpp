// 2D and 3D polylines with their vertex entities: the run as it is edited, crossed, measured and filed.
#include <gtest/gtest.h>

#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Builds polylines in a fresh database through one templated helper, then checks them by reopening
// objects from their ids. Make appends the polyline to model space first, gives it its vertices
// while it is still open, and closes each object, so a test can open it again for read or write.
// Points reads the run back and yields an empty list when the polyline cannot be opened. The tests
// edit a run, cross it with a line, and send it through two saves with a read between them.
class Polylines : public ::testing::Test {
 protected:
  // A polyline in model space, its vertices appended while it is open; it is closed again.
  template <class P, class V>
  NcDbObjectId Make(NcDbDatabase& db, const std::vector<NcGePoint3d>& points, bool closed) {
    auto* pl = new P();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, pl), Nc::eOk);
    for (const NcGePoint3d& p : points) {
      NcDbObjectId vid;
      auto* v = new V(p);
      EXPECT_EQ(pl->appendVertex(vid, v), Nc::eOk);
      v->close();
    }
    if (closed) pl->makeClosed();
    pl->close();
    return id;
  }
  template <class P>
  static std::vector<NcGePoint3d> Points(NcDbObjectId id) {
    NcDbObjectPointer<P> pl(id, NcDb::kForRead);
    return pl ? pl->vertexPoints() : std::vector<NcGePoint3d>{};
  }
  nrxtest::TempDir tmp;
};

TEST_F(Polylines, VerticesInsertedAfterOthersAndErasedDropOut) {
  NcDbDatabase db;
  const NcDbObjectId id = Make<NcDb3dPolyline, NcDb3dPolylineVertex>(db, {{0, 0, 0}, {10, 0, 5}, {10, 10, 5}}, false);
  {
    NcDbObjectPointer<NcDb3dPolyline> pl(id, NcDb::kForWrite);
    const NcDbObjectIdArray ids = pl->vertexIds();
    NcDbObjectId added;
    auto* v = new NcDb3dPolylineVertex({5, 0, 2.5});
    // The new vertex goes after the one named, so (5, 0, 2.5) lands between (0, 0, 0) and (10, 0,
    // 5).
    ASSERT_EQ(pl->insertVertexAt(added, ids[0], v), Nc::eOk);
    v->close();
    // The ids were taken before the insertion, so index 2 is still (10, 10, 5); a list fetched now
    // would have (10, 0, 5) there.
    NcDbObjectPointer<NcDb3dPolylineVertex> last(ids[2], NcDb::kForWrite);
    ASSERT_EQ(last->erase(), Nc::eOk);
  }
  EXPECT_EQ(Points<NcDb3dPolyline>(id), (std::vector<NcGePoint3d>{{0, 0, 0}, {5, 0, 2.5}, {10, 0, 5}}));
  NcDbObjectPointer<NcDb3dPolyline> pl(id, NcDb::kForRead);
  NcDbExtents ext;
  ASSERT_EQ(pl->getGeomExtents(ext), Nc::eOk);
  // The largest y is 0, not 10, because the erased vertex no longer counts towards the extents.
  EXPECT_EQ(ext.maxPoint(), NcGePoint3d(10, 0, 5));
}

TEST_F(Polylines, CrossingsOfTheRunIncludingTheClosingSegment) {
  NcDbDatabase db;
  const NcDbObjectId open = Make<NcDb3dPolyline, NcDb3dPolylineVertex>(db, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false);
  const NcDbObjectId closed = Make<NcDb2dPolyline, NcDb2dVertex>(db, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
  NcDbLine across({5, -5, 0}, {5, 20, 0});
  // The line x = 5 meets the first segment at (5, 0). Only the closed run also has the segment
  // from (10, 10) back to (0, 0), which it meets at (5, 5).
  for (auto [id, count] : {std::pair{open, 1u}, std::pair{closed, 2u}}) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    std::vector<NcGePoint3d> points;
    ASSERT_EQ(across.intersectWith(ent.object(), NcDb::kOnBothOperands, points), Nc::eOk);
    EXPECT_EQ(points.size(), count);
  }
}

TEST_F(Polylines, FiledAsPolylineVertexAndSequenceEndAndReadBack) {
  NcDbDatabase db;
  const NcDbObjectId flat = Make<NcDb2dPolyline, NcDb2dVertex>(db, {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, true);
  Make<NcDb3dPolyline, NcDb3dPolylineVertex>(db, {{0, 0, 0}, {10, 0, 2500}}, false);
  {
    NcDbObjectPointer<NcDb2dPolyline> pl(flat, NcDb::kForWrite);
    pl->setElevation(7.5);
    NcDbObjectPointer<NcDb2dVertex> v(pl->vertexIds()[1], NcDb::kForWrite);
    v->setBulge(0.5);
  }
  const std::wstring first = tmp.file("first.dxf"), second = tmp.file("second.dxf");
  ASSERT_EQ(db.saveAs(first.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(first.c_str()), Nc::eOk) << back.lastFileError();
  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 2u);  // the vertices belong to their polylines
  NcDbObjectPointer<NcDb2dPolyline> p2(ms->entityIds()[0], NcDb::kForRead);
  ASSERT_EQ(p2.openStatus(), Nc::eOk);
  EXPECT_TRUE(p2->isClosed());
  EXPECT_EQ(p2->elevation(), 7.5);
  // The vertices were made at z 0; the 7.5 comes from the polyline's elevation, and the bulge adds
  // no points here.
  EXPECT_EQ(p2->vertexPoints(), (std::vector<NcGePoint3d>{{0, 0, 7.5}, {100, 0, 7.5}, {100, 50, 7.5}}));
  NcDbObjectPointer<NcDb2dVertex> v(p2->vertexIds()[1], NcDb::kForRead);
  EXPECT_EQ(v->bulge(), 0.5);
  EXPECT_EQ(v->ownerId(), p2->objectId());
  NcDbObjectPointer<NcDb3dPolyline> p3(ms->entityIds()[1], NcDb::kForRead);
  ASSERT_EQ(p3.openStatus(), Nc::eOk);
  EXPECT_FALSE(p3->isClosed());
  EXPECT_EQ(p3->vertexPoints(), (std::vector<NcGePoint3d>{{0, 0, 0}, {10, 0, 2500}}));
  ASSERT_EQ(back.saveAs(second.c_str()), Nc::eOk);
  // Saving what was read must give the same text, so a value lost or altered in reading shows up
  // even if no check above names it.
  EXPECT_EQ(nrxtest::readText(first), nrxtest::readText(second));
  // The skip comes last, so the checks above run even without the Python module.
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  const std::string audit = nrxtest::ezdxfAudit(tmp.path() / "first.dxf");
  EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
}

}  // namespace
