#pragma once
// A working drawing with the scheme settings the layer queries read (current layer group "KVОбщее",
// element group "Общее", contact rule 173 off), the set-up element group with its six layers, the state
// layers, the command line and alerts collected, and a test user.

#include <gtest/gtest.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/GTestUser.h"

class LayersFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
    m_oldAlert = ncedSetAlertSink([this](const std::wstring& t) { alerts += t; });
    settings(L"KV_SCHEME_PREF", ncutBuildList(3, L"KVОбщее", 7, L"Общее", 173, 0, 0));
    settings(L"KV_ELEM_GROUP_LAYERS",
             ncutBuildList(300, L"Общее", 301, L"Элементы", 302, L"E-{Общее}-Элементы", 301, L"Маркировка", 302,
                           L"E-{Общее}-Маркировка", 0));
    for (const wchar_t* layer : {L"E-{Общее}-Элементы", L"E-{Общее}-Маркировка", kInactiveLayer, kHighlightedLayer})
      CreateLayer(layer, 7, false, false, false);
    printed.clear();
  }
  void TearDown() override {
    ncedSetCommandLineSink(m_oldLine);
    ncedSetAlertSink(m_oldAlert);
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  // A settings record of the named objects, replaced when present.
  void settings(const wchar_t* name, resbuf* chain) {
    if (!SetDicEntryChain(db.namedObjectsDictionaryId(), chain, name)) {
      EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), name, chain));
    }
    ncutRelRb(chain);
  }
  // A line on the layer with the element records given (each a name and its chain).
  NcDbObjectId element(const wchar_t* layer, std::initializer_list<std::pair<const wchar_t*, resbuf*>> records = {},
                       NcDbObjectId space = NcDbObjectId()) {
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    line->setLayer(layer, true);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(space.isNull() ? db.modelSpaceId() : space, NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    ms.close();
    for (auto [name, chain] : records) {
      EXPECT_TRUE(AddExtDicRec(id, name, chain));
      ncutRelRb(chain);
    }
    return id;
  }
  NcDbObjectId layerId(const wchar_t* name) {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
    NcDbObjectId id;
    table->getAt(name, id);
    return id;
  }
  // The layout shown with a floating viewport (the current one) that freezes the layers.
  void showLayoutFreezing(std::initializer_list<const wchar_t*> layers) {
    db.setTilemode(false);
    NcDbObjectIdArray ids;
    for (const wchar_t* l : layers) ids.push_back(layerId(l));
    NcDbObjectPointer<NcDbBlockTableRecord> paper(db.paperSpaceId(), NcDb::kForWrite);
    for (int number : {1, 2}) {
      auto* vp = new NcDbViewport();
      vp->setNumber(number);
      if (number == 2) vp->freezeLayersInViewport(ids);
      EXPECT_EQ(paper->appendNcDbEntity(vp), Nc::eOk);
      vp->close();
    }
    ncdbSetCurViewportNumber(&db, 2);
  }

  NcDbDatabase db;
  GTestUser user;
  KvScopedUser scope{user};
  std::wstring printed, alerts;

 private:
  NcEdTextSink m_oldLine, m_oldAlert;
};
