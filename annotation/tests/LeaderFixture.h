#pragma once
// A working drawing with the leader class registered, and leaders built the way the builder leaves them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation/ZT_Leader.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbSymbolTable.h"

// A marking builder whose block 0 of every element is its KVE_WHAT 3.
inline RecTextNode* LeaderNameBuilder(NcDbObjectId data, NcDbObjectId) {
  CString a;
  GetElemString(data, L"KVE_WHAT", 3, a);
  return NewRecTextNode(a, 0, 0);
}

// Makes the entity a receiver named by its KVE_WHAT 3 (what LeaderNameBuilder shows).
inline NcDbObjectId MarkLeaderTestElement(NcDbObjectId id, const wchar_t* name) {
  EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_WHAT"));
  SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
  SetElemString(id, L"KVE_WHAT", 2, L"Электроприемник");
  SetElemString(id, L"KVE_WHAT", 3, name);
  return id;
}

class LeaderFixture : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    if (!ZT_Leader::desc()) ZT_Leader::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_pfnCurViewportTwist = nullptr;
  }

  // Makes the entity a label of the element, listed back by it.
  static void LinkLabel(NcDbObjectId elem, NcDbObjectId label) {
    SetElemInt(label, L"KVE_WHAT", 60, 1);
    ads_name target{}, self{};
    ncdbGetAdsName(target, elem);
    ncdbGetAdsName(self, label);
    ModENameInExtDic(label, L"KVE_WHAT", 330, target);
    resbuf* chain = ncutBuildList(330, self, 0);
    EXPECT_TRUE(AddExtDicRec(elem, L"KVE_LABEL1", chain));
    ncutRelRb(chain);
  }

  // A new leader of the vertices with its capture point captureSize / 2 down-left of the first one.
  static ZT_Leader* MakeLeader(std::vector<NcGePoint3d> v, std::vector<std::wstring> lines = {}) {
    auto* l = new ZT_Leader();
    l->vertices = std::move(v);
    l->vertexCount = static_cast<std::int16_t>(l->vertices.size());
    l->SetCapturePoint(l->vertices[0] + NcGeVector3d(-1, -1, 0));
    l->SetShelfEndPoint(l->vertices.back());
    l->SetTextLines(lines);
    return l;
  }

 protected:
  NcDbObjectId AddToModelSpace(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.currentSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }

  NcDbDatabase db;
};
