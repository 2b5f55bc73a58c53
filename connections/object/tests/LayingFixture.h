#pragma once
// A current document with the connection class, the host's commands and a test user, and connection
// elements drawn as a line or as a connection object.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/GTestUser.h"

class LayingFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
    ncedRegisterHostCommands();
  }
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
    m_user.Verify();
  }
  NcDbDatabase* db() const { return m_doc->database(); }

  NcDbObjectId add(NcDbEntity* ent) {
    ent->setDatabaseDefaults(db());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // Makes the entity a connection element with a designation and the KVE_DRAW lead settings given.
  static void makeConnection(NcDbObjectId id, const wchar_t* designation, resbuf* drawExtra = nullptr) {
    ads_name n;
    ncdbGetAdsName(n, id);
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Соединение", 3, L"Промежуточный элемент", 4,
                                 L"Кабельное изделие", 60, 0, 330, n, 0);
    AddExtDicRec(id, L"KVE_WHAT", what);
    ncutRelRb(what);
    resbuf* draw = ncutBuildList(2, designation, 330, n, 0);
    draw->rbnext->rbnext = drawExtra;
    AddExtDicRec(id, L"KVE_DRAW", draw);
    ncutRelRb(draw);
    resbuf* cond = ncutBuildList(67, 0, 330, n, 333, n, 0);
    AddExtDicRec(id, L"KVE_CONDITION", cond);
    ncutRelRb(cond);
  }
  // A connection object through the vertices, every list filled, as an element.
  NcDbObjectId connection(const std::vector<NcGePoint3d>& v, const wchar_t* designation) {
    auto* c = new ZT_Connect();
    std::size_t n = v.size();
    c->SetColorCount(1);
    c->SetColorList({256});
    c->SetFlag(1);
    c->SetVertexCount(static_cast<std::int16_t>(n));
    c->SetVertices(v);
    c->SetSegmentKinds(std::vector<std::int16_t>(n, 1));
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, v.front()));
    c->SetEndFeelerPoints(std::vector<NcGePoint3d>(6, v.back()));
    c->Heights.assign(n, 2.5);
    for (auto* list : {&c->LayingIndividual, &c->LayingGroup, &c->LayingPlacement, &c->RiseLayingIndividual,
                       &c->RiseLayingGroup, &c->RiseLayingPlacement})
      list->assign(n, L"лоток");
    c->SegmentColors.assign(n, 3);
    c->HeightTextPoints = v;
    c->SegmentLinetypes.assign(n, L"DASHED");
    NcDbObjectId id = add(c);
    makeConnection(id, designation);
    return id;
  }
  static NcDbObjectId lastEntity() {
    ads_name last;
    NcDbObjectId id;
    if (ncdbEntLast(last) == RTNORM) ncdbGetObjectId(id, last);
    return id;
  }
  static std::vector<NcGePoint3d> verticesOf(NcDbObjectId id) {
    std::vector<NcGePoint3d> v;
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    if (c) c->GetVertices(v);
    return v;
  }
  static std::wstring handleOf(NcDbObjectId id) {
    wchar_t buf[32];
    GetHandleText(id, buf);
    return buf;
  }

  NcApDocument* m_doc = nullptr;
  std::wstring printed;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  NcEdTextSink m_oldLine;
};

inline ::testing::AssertionResult SamePoints(const std::vector<NcGePoint3d>& got, const std::vector<NcGePoint3d>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << got.size() << " points, want " << want.size();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (got[i].distanceTo(want[i]) > 1e-9)
      return ::testing::AssertionFailure() << "point " << i << " is " << got[i].x << "," << got[i].y << "," << got[i].z;
  return ::testing::AssertionSuccess();
}
