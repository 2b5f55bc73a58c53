// The insert dialogs' primitive-type change reaches the connection objects' conversions: an element drawn as a
// line becomes a connection object and then a polyline, its records going along with the entity each time.
#include <gtest/gtest.h>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/InsertionServices.h"
#include "module/PrimitiveWiring.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/user/GTestUser.h"

namespace {

class PrimitiveWiring : public RecordFixture {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
    ncedRegisterHostCommands();
  }
  void TearDown() override {
    ResetInsertionServices();
    m_user.Verify();
    RecordFixture::TearDown();
  }
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(PrimitiveWiring, AnElementChangesItsPrimitiveBothWays) {
  WirePrimitiveConversions();
  const NcDbObjectId line = addEntity(new NcDbLine({0, 0, 0}, {100, 0, 0}));
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW"}) ASSERT_TRUE(CreateDefaultElemRec(line, rec)) << rec;
  SetElemString(line, L"KVE_DRAW", 2, L"W1");
  ads_name elem, primitive;
  ncdbGetAdsName(elem, line);
  ncdbGetAdsName(primitive, line);

  m_user.Expect(L":answer ok");
  ASSERT_TRUE(GetInsertionServices().ConvertToConnectPrimitive(elem, primitive));
  NcDbObjectId connect;
  ASSERT_EQ(ncdbGetObjectId(connect, primitive), Nc::eOk);
  EXPECT_TRUE(line.isErased());
  EXPECT_EQ(NcDbObjectPointer<ZT_Connect>(connect, NcDb::kForRead).openStatus(), Nc::eOk);
  NcDbObjectId owner;
  ASSERT_EQ(ncdbGetObjectId(owner, elem), Nc::eOk);
  EXPECT_EQ(owner, connect);
  CString designation;
  EXPECT_TRUE(GetElemString(connect, L"KVE_DRAW", 2, designation));
  EXPECT_EQ(designation, L"W1");

  m_user.Expect(L":answer ok");
  ASSERT_TRUE(GetInsertionServices().ConvertToPolylinePrimitive(elem, primitive));
  NcDbObjectId polyline;
  ASSERT_EQ(ncdbGetObjectId(polyline, primitive), Nc::eOk);
  EXPECT_TRUE(connect.isErased());
  NcDbObjectPointer<NcDbPolyline> pl(polyline, NcDb::kForRead);
  ASSERT_EQ(pl.openStatus(), Nc::eOk);
  EXPECT_EQ(pl->numVerts(), 2u);
  pl.close();
  EXPECT_TRUE(GetElemString(polyline, L"KVE_DRAW", 2, designation));
  EXPECT_EQ(designation, L"W1");
}

// A primitive with no route (a circle) is drawn by the user; Esc at once leaves the element as it was.
TEST_F(PrimitiveWiring, APrimitiveWithoutARouteIsDrawnByTheUser) {
  WirePrimitiveConversions();
  const NcDbObjectId circle = addEntity(new NcDbCircle({0, 0, 0}, NcGeVector3d::kZAxis, 5));
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW"}) ASSERT_TRUE(CreateDefaultElemRec(circle, rec)) << rec;
  ads_name elem, primitive;
  ncdbGetAdsName(elem, circle);
  ncdbGetAdsName(primitive, circle);
  m_user.Expect(L":esc");
  EXPECT_FALSE(GetInsertionServices().ConvertToConnectPrimitive(elem, primitive));
  EXPECT_FALSE(circle.isErased());

  m_user.Expect(L"0,0\n50,0\n50,20\n:enter\n:answer ok\n:answer ok");
  ASSERT_TRUE(GetInsertionServices().ConvertToConnectPrimitive(elem, primitive));
  NcDbObjectId connect;
  ASSERT_EQ(ncdbGetObjectId(connect, elem), Nc::eOk);
  NcDbObjectPointer<ZT_Connect> c(connect, NcDb::kForRead);
  ASSERT_EQ(c.openStatus(), Nc::eOk);
  std::vector<NcGePoint3d> vertices;
  c->GetVertices(vertices);
  c.close();
  EXPECT_EQ(vertices.size(), 3u);
  EXPECT_TRUE(circle.isErased());
  EXPECT_TRUE(HasExtDicRec(connect, L"KVE_DRAW"));
}

}  // namespace
