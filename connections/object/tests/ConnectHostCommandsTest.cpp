/*
 * Runs the host's MOVE and EXPLODE on a connection in a real document, to show that the class
 * works through the host's general entity calls. SetUp opens a document and appends one closed
 * connection; the test then passes its entity name to the commands and reads the result back from
 * the drawing. The object must not be open while a command runs, so reads sit in scopes of their
 * own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "connections/object/ZT_Connect.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/GTestUser.h"

namespace {

// The host's own editing commands on a connection in the current document.
class ConnectHostCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
    ncedRegisterHostCommands();
  }
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    auto* c = new ZT_Connect();
    c->setDatabaseDefaults(m_doc->database());
    c->SetColorCount(1);
    c->SetColorList({256});
    c->SetVertexCount(3);
    c->SetVertices({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    c->SetSegmentKinds({1, 1, 1});
    // Leads collapsed onto the end vertices still count as lines when exploded, but have no
    // length.
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(0, 0, 0)));
    c->SetEndFeelerPoints(std::vector<NcGePoint3d>(6, NcGePoint3d(10, 10, 0)));
    c->Heights = {0, 0, 0};
    c->HeightTextPoints = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    c->SegmentLinetypes.assign(3, kConnectOwnLinetype);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_doc->database()->modelSpaceId(), NcDb::kForWrite);
    ms->appendNcDbEntity(m_id, c);
    // The drawing owns the object after the append; closing it lets the commands open it for
    // writing.
    c->close();
  }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  NcApDocument* m_doc = nullptr;
  NcDbObjectId m_id;
  GTestUser m_user;
  // Declared after m_user because it is built from it and has to be destroyed before it.
  KvScopedUser m_scope{m_user};
};

TEST_F(ConnectHostCommands, MoveCarriesTheWholeConnectionAndExplodeReplacesIt) {
  ads_name name;
  ncdbGetAdsName(name, m_id);
  // The empty string ends the object selection; the two points after it give the displacement (5,
  // 5).
  ASSERT_EQ(ncedCommandS(RTSTR, L"_MOVE", RTENAME, name, RTSTR, L"", RTSTR, L"0,0", RTSTR, L"5,5", 0), RTNORM);
  {
    NcDbObjectPointer<ZT_Connect> c(m_id, NcDb::kForRead);
    std::vector<NcGePoint3d> v, end;
    c->GetVertices(v);
    c->GetEndFeelerPoints(end);
    EXPECT_EQ(v.back(), NcGePoint3d(15, 15, 0));
    EXPECT_EQ(end[5], NcGePoint3d(15, 15, 0));
    EXPECT_EQ(c->HeightTextPoints[1], NcGePoint3d(15, 5, 0));
  }
  ASSERT_EQ(ncedCommandS(RTSTR, L"_EXPLODE", RTENAME, name, RTSTR, L"", 0), RTNORM);
  EXPECT_TRUE(NcDbObjectPointer<ZT_Connect>(m_id, NcDb::kForRead).openStatus() != Nc::eOk);  // erased
  ads_name all;
  ASSERT_EQ(ncedSSGet(L"X", nullptr, nullptr, nullptr, all), RTNORM);
  // The ids are copied out first, because the selection set is gone after ncedSSFree.
  const NcDbObjectIdArray ids = *nced::selectionSet(all);
  ncedSSFree(all);
  int lines = 0;
  for (NcDbObjectId id : ids) lines += NcDbObjectPointer<NcDbLine>(id, NcDb::kForRead).openStatus() == Nc::eOk;
  EXPECT_EQ(lines, 2 + 12);  // two runs and the collapsed leads
}

}  // namespace
