/*
 * Checks the chain that keeps a multileader's text current. A persistent reactor on the
 * multileader notices, when it closes, that the first vertex has moved and puts its id into the
 * pending list of the editor reactor, which then attaches to the editor. When one of the listed
 * commands ends or is cancelled, the editor reactor sends UpdateLeader2 to the document, and that
 * function rebuilds the queued multileaders, empties the list and detaches. The fixture makes a
 * new document and both reactors for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "annotation/LeaderReactors.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/KolvardApp.h"

namespace {

class LeaderReactorsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registers the class only if that has not happened yet in this process; building the
    // hierarchy has to follow the registration.
    if (!ZT_MLeaderPersistentReactor::desc()) ZT_MLeaderPersistentReactor::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    g_pMLeaderEdReactor = new ZT_MLeaderEdReactor(false);
    auto* reactor = new ZT_MLeaderPersistentReactor();
    NcDbObjectPointer<NcDbDictionary> root(doc->database()->namedObjectsDictionaryId(), NcDb::kForWrite);
    // The dictionary takes the reactor over and gives its id, which the multileaders are then
    // linked to.
    root->setAt(L"MLeaderReactorTest", reactor, reactorId);
    reactor->close();
  }
  void TearDown() override {
    delete g_pMLeaderEdReactor;
    g_pMLeaderEdReactor = nullptr;
    ncDocManagerPtr()->closeDocument(doc);
  }
  ZT_MLeaderEdReactor& ed() { return *MLeaderEdReactor(); }
  // A multileader of one line from (0,0) to (10,10) carrying the reactor.
  NcDbObjectId MLeader() {
    auto* m = new NcDbMLeader();
    int line = 0;
    m->addLeaderLine(NcGePoint3d(0, 0, 0), line);
    m->addLastVertex(line, {10, 10, 0});
    m->addPersistentReactor(reactorId);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(doc->database()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, m), Nc::eOk);
    // Its first close finds no recorded pointer and queues it, as a new leader is; the tests start afresh.
    m->close();
    ed().pendingLeaders.clear();
    ed().Detach();
    return id;
  }
  void MoveFirstVertex(NcDbObjectId id, const NcGeVector3d& by) {
    NcDbObjectPointer<NcDbMLeader> m(id, NcDb::kForWrite);
    NcGePoint3d p;
    m->getFirstVertex(0, p);
    // The pointer is compared when m closes at the end of this scope, so the queue is up to date
    // once the function returns.
    m->setFirstVertex(0, p + by);
  }
  std::size_t Sent() const { return doc->pendingStrings().size(); }

  NcApDocument* doc = nullptr;
  NcDbObjectId reactorId;
};

TEST_F(LeaderReactorsTest, AMovedPointerQueuesItsMultileaderOnceAndAttaches) {
  const NcDbObjectId a = MLeader(), b = MLeader();
  MoveFirstVertex(a, {1, 0, 0});
  MoveFirstVertex(a, {1, 0, 0});
  EXPECT_EQ(ed().pendingLeaders, NcDbObjectIdArray{a});
  EXPECT_TRUE(ed().attached);
  EXPECT_TRUE(ncedEditor()->hasReactor(&ed()));
  {
    // A change that leaves the pointer where it was queues nothing.
    NcDbObjectPointer<NcDbMLeader> m(b, NcDb::kForWrite);
    m->setColorIndex(3);
    m->setLastVertex(0, {20, 20, 0});
  }
  EXPECT_EQ(ed().pendingLeaders, NcDbObjectIdArray{a});
  MoveFirstVertex(b, {0, 1, 0});
  EXPECT_EQ(ed().pendingLeaders, (NcDbObjectIdArray{a, b}));
}

TEST_F(LeaderReactorsTest, TheUpdateIsSentAfterTheListedCommands) {
  // Names must match to the letter, and ended and cancelled commands are told apart: MOVE counts
  // when ended, COPY when cancelled.
  const struct {
    const char* name;
    bool ended;  // ended, else cancelled
    const wchar_t* command;
    std::size_t sent;
  } cases[] = {
      {"MOVE ended", true, L"MOVE", 1},        {"grip_stretch ended", true, L"grip_stretch", 1},
      {"ROTATE ended", true, L"ROTATE", 0},    {"Move ended: not as the host spells it", true, L"Move", 0},
      {"COPY cancelled", false, L"COPY", 1},   {"copy cancelled", false, L"copy", 0},
      {"MOVE cancelled", false, L"MOVE", 0},
  };
  const NcDbObjectId a = MLeader(), b = MLeader();
  for (const auto& c : cases) {
    doc->pendingStrings().clear();
    ed().commandEnded(L"MOVE");
    EXPECT_EQ(Sent(), 0u) << "nothing queued: nothing sent";
    MoveFirstVertex(a, {1, 0, 0});
    MoveFirstVertex(b, {1, 0, 0});
    if (c.ended) {
      ed().commandEnded(c.command);
    } else {
      ed().commandCancelled(c.command);
    }
    ASSERT_EQ(Sent(), c.sent) << c.name;
    if (c.sent) {
      EXPECT_EQ(doc->pendingStrings().front(), L"UpdateLeader2") << "one command, its line break ending it";
    }
    // UpdateLeader2 is only sent here, not run, so the queue has to be emptied by hand or the next
    // round's first check would find it filled.
    ed().pendingLeaders.clear();
  }
}

TEST_F(LeaderReactorsTest, UpdateLeader2RebuildsTheQueueAndDetaches) {
  const NcDbObjectId a = MLeader();
  MoveFirstVertex(a, {1, 0, 0});
  ASSERT_TRUE(ed().attached);
  UpdateLeader2();
  EXPECT_TRUE(ed().pendingLeaders.empty()) << "the rebuild does not queue it again";
  EXPECT_FALSE(ed().attached);
  EXPECT_FALSE(ncedEditor()->hasReactor(&ed()));
  NcDbObjectPointer<NcDbMLeader> m(a, NcDb::kForRead);
  std::unique_ptr<NcDbMText> text(m->mtext());
  ASSERT_TRUE(text);
  EXPECT_STREQ(text->contents(), L"\\W0.00;") << "rebuilt: nothing under it, no settings record";
}

TEST_F(LeaderReactorsTest, TheReactorObjectFilesItsMarkerOnly) {
  // A drawing saved and read keeps the reactor object and the multileader's link to it.
  const NcDbObjectId a = MLeader();
  // mkdtemp writes the final name into this array, so it cannot be a literal.
  char tmpl[] = "/tmp/kvreactor-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::wstring file(dir.begin(), dir.end());
  ASSERT_EQ(doc->database()->saveAs((file + L"/r.dxf").c_str()), Nc::eOk);
  // Created without default contents, because readDxfFile is to fill it.
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile((file + L"/r.dxf").c_str()), Nc::eOk);
  NcDbObjectId again, reactorAgain;
  // Object ids hold only within one database, so both objects are found again by their handles,
  // which the file keeps.
  ASSERT_EQ(back.getNcDbObjectId(again, false, a.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(reactorAgain, false, reactorId.handle()), Nc::eOk);
  // A status of eOk means that the object came back as this class and not as something else under
  // the same handle.
  EXPECT_EQ(NcDbObjectPointer<ZT_MLeaderPersistentReactor>(reactorAgain, NcDb::kForRead).openStatus(), Nc::eOk);
  EXPECT_TRUE(NcDbObjectPointer<NcDbMLeader>(again, NcDb::kForRead)->hasPersistentReactor(reactorAgain));
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
