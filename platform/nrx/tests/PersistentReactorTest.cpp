#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

// A persistent reactor that writes down what it hears, with the state of the object at that moment.
class Recorder : public NcDbObject {
 public:
  std::vector<std::string>* log = nullptr;
  void openedForModify(const NcDbObject* o) override { note("open", o); }
  void modified(const NcDbObject* o) override { note("modified", o); }
  void objectClosed(NcDbObjectId) override { log->push_back("closed"); }
  void erased(const NcDbObject* o, bool) override { note("erased", o); }
  void copied(const NcDbObject* o, const NcDbObject* c) override { note(c != o ? "copied" : "?", o); }

 private:
  void note(const char* what, const NcDbObject* o) {
    log->push_back(std::string(what) + (o->isWriteEnabled() ? "+w" : ""));
  }
};

class PersistentReactors : public ::testing::Test {
 protected:
  void SetUp() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* r = new Recorder();
    r->log = &log;
    db.addNcDbObject(reactor, r);
    r->close();
    line = add(new NcDbLine({0, 0, 0}, {10, 0, 0}));
    NcDbObjectPointer<NcDbLine> l(line, NcDb::kForWrite);
    l->addPersistentReactor(reactor);
    l.close();
    log.clear();
  }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  NcDbObjectId add(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbDatabase db;
  NcDbObjectId reactor, line;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PersistentReactors, WriterHearsOpenModifiedWhileOpenAndClosedAfter) {
  { NcDbObjectPointer<NcDbLine> l(line, NcDb::kForRead); }
  EXPECT_EQ(log, Log{});  // a reader changes nothing
  {
    NcDbObjectPointer<NcDbLine> l(line, NcDb::kForWrite);
    l->erase();
  }
  EXPECT_EQ(log, (Log{"open+w", "erased+w", "modified+w", "closed"}));
}

// The host's copy tells the source's reactors of each copy; MOVE and ROTATE change the objects through opens
// for write, so the reactors hear of those too.
TEST_F(PersistentReactors, HostCommandsReachTheReactors) {
  ncedRegisterHostCommands();
  ads_name ss, name;
  ncdbGetAdsName(name, line);
  nced::newSelectionSet({line}, ss);
  ads_point from = {0, 0, 0}, to = {0, 50, 0};
  EXPECT_EQ(ncedCommandS(RTSTR, L"_COPY", RTPICKS, ss, RTSTR, L"", RTPOINT, from, RTPOINT, to, RTSTR, L"", 0), RTNORM);
  ncedSSFree(ss);
  // The copy carries the reactor, so its move into place is heard as well.
  EXPECT_EQ(log, (Log{"copied", "open+w", "modified+w", "closed"}));
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 2u);
  const NcDbObjectId copy = ms->entityIds().back();
  ms.close();
  {
    NcDbObjectPointer<NcDbLine> c(copy, NcDb::kForRead);
    EXPECT_EQ(c->startPoint(), NcGePoint3d(0, 50, 0));
    EXPECT_EQ(c->reactors(), NcDbObjectIdArray{reactor});  // the copy carries the reactor list
  }
  log.clear();
  EXPECT_EQ(ncedCommandS(RTSTR, L"_ROTATE", RTENAME, name, RTSTR, L"", RTPOINT, from, RTREAL, 90.0, 0), RTNORM);
  EXPECT_EQ(log, (Log{"open+w", "modified+w", "closed"}));
  NcDbObjectPointer<NcDbLine> l(line, NcDb::kForRead);
  EXPECT_NEAR(l->endPoint().y, 10, 1e-9);
}

// Each built-in entity's stretch points; moving all of them moves the whole entity.
TEST(StretchPoints, BuiltInEntitiesMoveWholeByAllTheirPoints) {
  NcDbDatabase db;
  auto* pl = new NcDbPolyline();
  pl->addVertexAt(0, {0, 0});
  pl->addVertexAt(1, {4, 0});
  std::vector<std::unique_ptr<NcDbEntity>> ents;
  ents.emplace_back(new NcDbCircle({1, 2, 0}, {0, 0, 1}, 3));
  ents.emplace_back(new NcDbPoint({1, 2, 0}));
  ents.emplace_back(new NcDbText({1, 2, 0}, L"т"));
  ents.emplace_back(pl);
  const std::vector<std::vector<NcGePoint3d>> expected = {{{1, 2, 0}}, {{1, 2, 0}}, {{1, 2, 0}}, {{0, 0, 0}, {4, 0, 0}}};
  for (std::size_t i = 0; i < ents.size(); ++i) {
    std::vector<NcGePoint3d> points;
    ASSERT_EQ(ents[i]->getStretchPoints(points), Nc::eOk) << i;
    EXPECT_EQ(points, expected[i]) << i;
    NcDbExtents before, after;
    ents[i]->getGeomExtents(before);
    std::vector<int> all(points.size());
    for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
    ASSERT_EQ(ents[i]->moveStretchPointsAt(all, {5, -1, 0}), Nc::eOk) << i;
    ents[i]->getGeomExtents(after);
    EXPECT_EQ(after.minPoint(), before.minPoint() + NcGeVector3d(5, -1, 0)) << i;
  }
  // One vertex of a polyline alone.
  ASSERT_EQ(pl->moveStretchPointsAt({1}, {0, 3, 0}), Nc::eOk);
  NcGePoint3d v;
  pl->getPointAt(1, v);
  EXPECT_EQ(v, NcGePoint3d(9, 2, 0));
}

}  // namespace
