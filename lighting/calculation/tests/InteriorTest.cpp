// Interior objects: the three shapes of InsertInterior with their records, the height edit, Cancel, the test
// solid of ic and its DXF form, and vp's crossing and shading of a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InteriorList.h"
#include "elements/insertion/tests/InsertSession.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "lighting/calculation/InteriorObjects.h"
#include "lighting/calculation/LightRay.h"
#include "lighting/calculation/LightTestCommands.h"
#include "platform/nrx/NcDb3dSolid.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "lighting/photometry/nlight/LumBeamServices.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"
#include "platform/user/GTestUser.h"
#include "shell/KolvardApp.h"

namespace {

class Interior : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session = std::make_unique<InsertSession>(L"");
    m_module = KvCreateResourceModule(L"interior-test");
    AddLightingCalcResources(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    m_session.reset();
  }
  NcDbDatabase* Db() const { return m_session->db(); }
  NcDbObjectId Last() const {
    ads_name last;
    return ncdbEntLast(last) == RTNORM ? IdFromEName(last) : NcDbObjectId();
  }
  void ExpectInterior(NcDbObjectId id, double height) {
    CString word;
    ASSERT_TRUE(GetElemString(id, L"KVE_WHAT", 1, word));
    EXPECT_EQ(word, L"Вспомогательный элемент");
    for (int code : {2, 4, 6}) {
      ASSERT_TRUE(GetElemString(id, L"KVE_WHAT", code, word));
      EXPECT_EQ(word, L"Интерьер") << code;
    }
    double h = 0;
    ASSERT_TRUE(GetElemReal(id, L"KVE_CONSTRUCTION", 39, h));
    EXPECT_DOUBLE_EQ(h, height);
  }

  std::unique_ptr<InsertSession> m_session;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(Interior, ThreeShapesGetTheirRecords) {
  m_user.Expect(L":dialog 3007\nexpect 1288 \"15\"\nclick 1\n:end\n0,0\n2000,1000");
  InsertInterior();
  const NcDbObjectId rect = Last();
  ASSERT_TRUE(NcDbObjectPointer<NcDbPolyline>(rect, NcDb::kForRead));
  ExpectInterior(rect, 15.0);

  m_user.Expect(L":dialog 3007\ncheck 1287\nset 1288 \"0.8\"\nclick 1\n:end\n5000,5000\n500");
  InsertInterior();
  const NcDbObjectId circle = Last();
  ASSERT_NE(circle, rect);
  ASSERT_TRUE(NcDbObjectPointer<NcDbCircle>(circle, NcDb::kForRead));
  ExpectInterior(circle, 0.8);

  // An existing line keeps its geometry and gains the records.
  auto* line = new NcDbLine({0, 5000, 0}, {3000, 5000, 0});
  ASSERT_TRUE(AppendToModelSpace(line));
  const NcDbObjectId lineId = line->objectId();
  line->close();
  m_user.Expect(L":dialog 3007\ncheck 1267\nset 1288 \"2.5\"\nclick 1\n:end\n:pick last");
  InsertInterior();
  ExpectInterior(lineId, 2.5);
  ASSERT_TRUE(m_user.Verify());
  // The drawing's interior list holds the three, as the luminaire drawing and the point method read it.
  std::vector<NcDbObjectId> listed;
  for (const resbuf* rb = InteriorElemList; rb; rb = rb->rbnext) listed.push_back(IdFromEName(rb->resval.rlname));
  std::sort(listed.begin(), listed.end());
  std::vector<NcDbObjectId> made{rect, circle, lineId};
  std::sort(made.begin(), made.end());
  EXPECT_EQ(listed, made);
}

// The luminaire object's illuminance label, through the test the lighting calculation installs: a round table
// of the drawing's interior list between the luminaire and its beam end hides it; lowered below the beam, or
// left out of the list, it lets the label show.
TEST_F(Interior, LuminaireBeamShadedByTheDrawingsInterior) {
  static const bool registered = [] {
    N_Light::rxInit();
    ncrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
  LumBeamServices beams;
  beams.IsBeamFreeOfConstructions = IsBeamFreeOfInterior;
  SetLumBeamServices(beams);
  auto* light = new N_Light();
  light->SetInsertPoint({0, 0, 3000});
  light->SetBeamEnd({4000, 0, 0});
  light->UpdateImageCenter();
  ASSERT_TRUE(AppendToModelSpace(light));
  const NcDbObjectId lum = light->objectId();
  light->close();
  resbuf* lightChar = ncutBuildList(62, short(3), 63, short(4), 6, L"", 45, 100.0, 69, short(0), 65, short(0), 68,
                                    short(0), 66, short(0), 67, short(1), 64, short(0), 60, short(2), 43, 200.0, 44,
                                    1000.0, 41, 1.25, 0);
  resbuf* lampData = ncutBuildList(50, 1000.0, 0);
  const bool recorded = AddExtDicRec(lum, L"KVE_LIGHT_CHAR", lightChar) && AddExtDicRec(lum, L"KVE_LTU_LAMPDATA", lampData);
  ncutRelRb(lightChar);
  ncutRelRb(lampData);
  ASSERT_TRUE(recorded);
  auto* table = new NcDbCircle({2000, 0, 0}, {0, 0, 1}, 200);
  ASSERT_TRUE(AppendToModelSpace(table));
  const NcDbObjectId tableId = table->objectId();
  table->close();
  WriteInteriorRecords(tableId, 2.5);
  const auto labels = [&] {
    NcGiWorldDraw wd;
    NcDbObjectPointer<N_Light> l(lum, NcDb::kForRead);
    EXPECT_TRUE(l->worldDraw(&wd));
    std::vector<std::string> texts;
    for (const NcGiPrimitive& p : wd.primitives())
      if (p.kind == NcGiPrimitive::kText) texts.push_back(nrx::toUtf8(p.text));
    return texts;
  };
  FreeRb(InteriorElemList);
  EXPECT_EQ(labels(), std::vector<std::string>{"E=7.7"});  // not in the list yet
  RebuildInteriorElemList();
  EXPECT_TRUE(labels().empty());
  WriteInteriorRecords(tableId, 1.0);  // the beam crosses it 1.4 to 1.6 m high
  EXPECT_EQ(labels(), std::vector<std::string>{"E=7.7"});
  FreeRb(InteriorElemList);
  ResetLumBeamServices();
}

TEST_F(Interior, CancelRecordsNothingAndTheEditChangesTheHeight) {
  m_user.Expect(L":dialog 3007\nclick 2\n:end");
  InsertInterior();
  EXPECT_TRUE(Last().isNull());
  // Esc in the rectangle makes nothing.
  m_user.Expect(L":dialog 3007\nclick 1\n:end\n:esc");
  InsertInterior();
  EXPECT_TRUE(Last().isNull());

  m_user.Expect(L":dialog 3007\nclick 1\n:end\n0,0\n2000,1000");
  InsertInterior();
  const NcDbObjectId rect = Last();
  m_user.Expect(L":dialog 3007\nexpect 1288 \"15\"\nset 1288 \"1.2\"\nclick 1\n:end");
  RedactInterior({rect}, nullptr);
  ExpectInterior(rect, 1.2);
  m_user.Expect(L":dialog 3007\nset 1288 \"7\"\nclick 2\n:end");
  RedactInterior({rect}, nullptr);
  ExpectInterior(rect, 1.2);
  ASSERT_TRUE(m_user.Verify());
}

TEST_F(Interior, TestSolidIsACylinderAroundTheOrigin) {
  ic();
  NcDbObjectPointer<NcDb3dSolid> solid(Last(), NcDb::kForRead);
  ASSERT_TRUE(solid);
  EXPECT_TRUE(solid->isFrustum());
  NcDbExtents ext;
  ASSERT_EQ(solid->getGeomExtents(ext), Nc::eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo({-10000, -10000, -15000}));
  EXPECT_TRUE(ext.maxPoint().isEqualTo({10000, 10000, 15000}));
}

// A box of -10000..10000 in plan and -15000..15000 in height (the test solid), the luminaire a circle at
// (1000, 500) without a mounting height: outside the box the line crosses a side between the two; inside,
// the point shares every side with the luminaire; rising steeply it leaves the box over its top on one side;
// straight above the luminaire the line meets no side.
TEST_F(Interior, VpTellsCrossingAndShading) {
  ic();
  wchar_t solid[32];
  Last().handle().getIntoAsciiBuffer(solid, 32);
  auto* lum = new NcDbCircle({1000, 500, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(AppendToModelSpace(lum));
  lum->close();
  m_user.Expect(
      std::wstring(L":pick ") + solid + L"\n:pick 1100,500\n20000,500,0\n0,0,0\n20000,500,100000\n30000,30000,0\n1000,500,20000\n:esc");
  m_session->printed.clear();
  vp();
  ASSERT_TRUE(m_user.Verify());
  std::wstring p = m_session->printed;
  for (std::size_t at; (at = p.find(L"\nКОНТРОЛЬНАЯ ТОЧКА")) != std::wstring::npos;) p.erase(at, 19);
  EXPECT_EQ(p, L"\nCROSS SHADOW\nCROSS NOSHADOW\nCROSS NOSHADOW\nCROSS SHADOW\nNOCROSS NOSHADOW");
}

}  // namespace
