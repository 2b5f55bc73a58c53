#include <gtest/gtest.h>

#include <memory>

#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbUndo.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdLayerCommands.h"
#include "platform/nrx/NrxApp.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/user/GTestUser.h"

namespace {

class ViewportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    ncedRegisterHostCommands();
    for (const wchar_t* name : {L"Сети", L"Свет"}) {
      auto* rec = new NcDbLayerTableRecord();
      rec->setName(name);
      NcDbObjectPointer<NcDbLayerTable> table(db()->layerTableId(), NcDb::kForWrite);
      EXPECT_EQ(table->add(rec), Nc::eOk);
      rec->close();
    }
  }
  void TearDown() override {
    ncDocManagerPtr()->closeDocument(m_doc);
    EXPECT_TRUE(m_user.Verify());
  }
  NcDbDatabase* db() const { return m_doc->database(); }
  NcDbObjectId layer(const wchar_t* name) {
    NcDbObjectPointer<NcDbLayerTable> table(db()->layerTableId(), NcDb::kForRead);
    NcDbObjectId id;
    table->getAt(name, id);
    return id;
  }
  void run(const wchar_t* command) { ncedEditor()->runCommand(*ncedRegCmds()->lookupCmd(command)); }
  // The numbers and frozen layers of the layout's viewports: "1: 2:Сети".
  std::wstring viewports(NcDbDatabase* d) {
    std::wstring out;
    for (NcDbObjectId id : ncdbLayoutViewports(d)) {
      NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
      out += (out.empty() ? L"" : L" ") + std::to_wstring(vp->number()) + L":";
      NcDbObjectIdArray frozen;
      vp->getFrozenLayerList(frozen);
      for (NcDbObjectId l : frozen) {
        NcDbObjectPointer<NcDbLayerTableRecord> rec(l, NcDb::kForRead);
        const wchar_t* name = nullptr;
        rec->getName(name);
        out += name;
      }
    }
    return out;
  }

  NcApDocument* m_doc = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(ViewportTest, LayoutCommandsMakeViewportsAndFreezeLayersInTheCurrentOne) {
  run(L"MVIEW");  // model space: refused, nothing asked
  EXPECT_EQ(ncedGetCurViewportObjectId().isNull(), false);  // the model view
  m_user.Expect(L"_Set\nLayout1");
  run(L"-LAYOUT");
  EXPECT_FALSE(db()->tilemode());
  EXPECT_TRUE(ncedGetCurViewportObjectId().isNull());  // no viewport in the layout yet
  m_user.Expect(L"10,10\n200,150\n220,10\n300,100");
  run(L"MVIEW");
  run(L"MVIEW");
  EXPECT_EQ(viewports(db()), L"1: 2: 3:");
  run(L"MSPACE");
  EXPECT_EQ(ncdbCurViewportNumber(db()), 2);
  m_user.Expect(L"_Freeze\n\"Сети,Свет,Нет\"\n:enter");
  run(L"-VPLAYER");
  EXPECT_EQ(viewports(db()), L"1: 2:СетиСвет 3:");
  m_user.Expect(L"_Thaw\nСвет\n:enter");
  run(L"-VPLAYER");
  m_user.Expect(L"_Freeze\nСвет\n_All");
  run(L"-VPLAYER");
  EXPECT_EQ(viewports(db()), L"1: 2:СетиСвет 3:Свет");
  {
    NcDbObjectPointer<NcDbViewport> current(ncedGetCurViewportObjectId(), NcDb::kForRead);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->isLayerFrozenInViewport(layer(L"Сети")));
  }
  run(L"PSPACE");
  EXPECT_EQ(ncdbCurViewportNumber(db()), 1);
  m_user.Expect(L"_Set\nModel");
  run(L"-LAYOUT");
  EXPECT_TRUE(db()->tilemode());
}

// A viewport made in a layout shows the whole of model space, centred, whatever the paper's coordinates.
TEST_F(ViewportTest, NewViewportShowsTheWholeOfModelSpace) {
  {
    NcDbObjectPointer<NcDbBlockTableRecord> model(db()->modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({1000, 1000, 0}, {3000, 2000, 0});
    ASSERT_EQ(model->appendNcDbEntity(line), Nc::eOk);
    line->close();
  }
  m_user.Expect(L"_Set\nLayout1");
  run(L"-LAYOUT");
  m_user.Expect(L"10,10\n210,110");
  run(L"MVIEW");
  for (NcDbObjectId id : ncdbLayoutViewports(db())) {
    NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
    ASSERT_TRUE(vp);
    if (vp->number() < 2) continue;
    EXPECT_EQ(vp->viewCenter(), NcGePoint2d(2000, 1500));
    // 2000 across in a viewport twice as wide as high: 1000 high, and a margin.
    EXPECT_NEAR(vp->viewHeight(), 1100, 1e-6);
  }
  EXPECT_EQ(viewports(db()), L"1: 2:");
}

TEST_F(ViewportTest, FrozenLayersSurviveTheDrawingFile) {
  db()->setTilemode(false);
  {
    NcDbObjectPointer<NcDbBlockTableRecord> paper(db()->paperSpaceId(), NcDb::kForWrite);
    for (int number : {1, 2}) {
      auto* vp = new NcDbViewport();
      vp->setNumber(number);
      vp->setCenterPoint({100, 80, 0});
      vp->setWidth(150);
      vp->setHeight(100);
      if (number == 2) vp->freezeLayersInViewport({layer(L"Свет"), layer(L"Сети"), layer(L"Свет")});
      ASSERT_EQ(paper->appendNcDbEntity(vp), Nc::eOk);
      vp->close();
    }
  }
  nrxtest::TempDir dir;
  const std::wstring file = dir.file("viewports.dxf");
  ASSERT_EQ(db()->saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase read(false, true);
  ASSERT_EQ(read.readDxfFile(file.c_str()), Nc::eOk);
  EXPECT_EQ(viewports(&read), L"1: 2:СветСети");
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "ezdxf missing";
  EXPECT_NE(nrxtest::ezdxfAudit(dir.path() / "viewports.dxf").find("ERRORS 0"), std::string::npos);
  const std::string frozen = nrxtest::runCommand(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "print(sorted((v.dxf.id, list(v.frozen_layers)) for v in doc.layout('Layout1').query('VIEWPORT')))\" " +
      (dir.path() / "viewports.dxf").string());
  EXPECT_EQ(frozen, "[(1, []), (2, ['Свет', 'Сети'])]\n");
}

// -LAYER on the same drawing: the layers "0", Сети and Свет, the command run as a person answers it.
class LayerCommandTest : public ViewportTest {
 protected:
  void run(const wchar_t* command, const wchar_t* answers) {
    m_user.Expect(answers);
    ViewportTest::run(command);
  }
  // Each layer as "name:flags" with the colour: "Свет:off,7"; the current layer marked "*".
  std::wstring layers() {
    std::wstring out;
    for (NcDbObjectId id : nced::allLayers(db())) {
      NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForRead);
      const wchar_t* name = nullptr;
      rec->getName(name);
      out += (out.empty() ? L"" : L" ") + std::wstring(id == db()->clayer() ? L"*" : L"") + name + L":" +
             (rec->isOff() ? L"off," : L"") + (rec->isFrozen() ? L"frozen," : L"") +
             (rec->isLocked() ? L"locked," : L"") + std::to_wstring(rec->colorIndex());
    }
    return out;
  }
};

TEST_F(LayerCommandTest, OneRunChangesLayersAndTheCurrentLayerAsOneUndoStep) {
  const std::wstring before = layers();
  EXPECT_EQ(before, L"*0:7 Сети:7 Свет:7");
  run(L"-LAYER",
      L"_OFF\nСвет\n_LOck\nСети\n_Color\n3\n\"Сети,Свет\"\n_Freeze\nСвет\n_Set\nСети\n"
      L"_Freeze\nСети\n:enter");
  // The current layer stays thawed.
  EXPECT_EQ(layers(), L"0:7 *Сети:locked,3 Свет:off,frozen,3");
  run(L"-LAYER", L"_ON\nСвет\n_Thaw\nСвет\n_Unlock\nСети\n:enter");
  EXPECT_EQ(layers(), L"0:7 *Сети:3 Свет:3");
  run(L"U", L"");
  EXPECT_EQ(layers(), L"0:7 *Сети:locked,3 Свет:off,frozen,3");
  run(L"U", L"");
  EXPECT_EQ(layers(), before);
  run(L"REDO", L"");
  EXPECT_EQ(layers(), L"0:7 *Сети:locked,3 Свет:off,frozen,3");
}

TEST_F(LayerCommandTest, UnknownLayersAndAWrongColourChangeNothing) {
  run(L"-LAYER", L"_OFF\nНет\n_Set\nНет\n_Set\n\"Сети,Свет\"\n_Color\n256\n:enter");
  EXPECT_EQ(layers(), L"*0:7 Сети:7 Свет:7");
  EXPECT_FALSE(db()->undoLog().canUndo());
}

}  // namespace
