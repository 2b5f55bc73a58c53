#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

std::string HandleOf(NcDbObjectId id) {
  wchar_t text[17];
  GetHandleText(id, text);
  return nrx::toUtf8(text);
}

// The drawing kvhost works on: an element with two labels and a bystander line, and block "B" referenced
// twice in model space. In kvhost the module registers the reactor class and installs sbbc.
class HostScript : public RecordFixture {
 protected:
  static void SetUpTestSuite() {
    CElemEditByAcadPrReactor::rxInit();
    ncrxBuildClassHierarchy();
  }
  NcDbObjectId append(NcDbObjectId space, NcDbEntity* ent) {
    NcDbObjectId id;
    EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(space, NcDb::kForWrite)->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbObjectId find(NcDbDatabase& in, NcDbObjectId was) {
    NcDbObjectId id;
    in.getNcDbObjectId(id, false, was.handle());
    return id;
  }
};

TEST_F(HostScript, EraseTakesTheLabelsAndSbbcKeepsTheReferencesInPlace) {
  const NcDbObjectId elem = addEntity();
  const NcDbObjectId label1 = addEntity(), label2 = addEntity(), other = addEntity();
  ads_name e, l1, l2;
  nameOf(elem, e);
  nameOf(label1, l1);
  nameOf(label2, l2);
  EXPECT_TRUE(AddExtDicRec(elem, L"KVE_DRAW", Chain{ncutBuildList(330, e, 331, l1, 0)}));
  EXPECT_TRUE(AddExtDicRec(elem, L"KVE_DRAW2", Chain{ncutBuildList(335, l2, 0)}));
  EXPECT_TRUE(AttachElemEditReactor(elem));

  auto* def = new NcDbBlockTableRecord();
  def->setName(L"B");
  NcDbObjectId block;
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTable>(db.blockTableId(), NcDb::kForWrite)->add(block, def), Nc::eOk);
  def->appendNcDbEntity(new NcDbLine({0, 0, 0}, {2, 0, 0}));
  def->close();
  const NcDbObjectId ref1 = append(db.modelSpaceId(), new NcDbBlockReference({10, 10, 0}, block));
  const NcDbObjectId ref2 = append(db.modelSpaceId(), new NcDbBlockReference({30, 5, 0}, block));

  nrxtest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "in");
  ASSERT_EQ(db.saveAs(tmp.file("in/fixture.dxf").c_str()), Nc::eOk) << db.lastFileError();
  std::ofstream(tmp.path() / "in/script.kvs") << ":open \"@SRC@/fixture.dxf\"\n_ERASE\n:select " << HandleOf(elem)
                                              << "\nsbbc\n:pick " << HandleOf(ref1)
                                              << "\n12,13\n:save \"after.dxf\"\n";
  const std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                          "/host/kvhost' '" + (tmp.path() / "in/script.kvs").string() + "' '" +
                          (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");

  NcDbDatabase after(false);
  ASSERT_EQ(after.readDxfFile(tmp.file("out/after.dxf").c_str()), Nc::eOk) << after.lastFileError();
  for (NcDbObjectId gone : {elem, label1, label2}) EXPECT_TRUE(find(after, gone).isNull()) << HandleOf(gone);
  EXPECT_FALSE(find(after, other).isNull());
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockReference>(find(after, ref1), NcDb::kForRead)->position(), NcGePoint3d(12, 13, 0));
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockReference>(find(after, ref2), NcDb::kForRead)->position(), NcGePoint3d(32, 8, 0));
  EXPECT_EQ(NcDbObjectPointer<NcDbBlockTableRecord>(find(after, block), NcDb::kForRead)->origin(), NcGePoint3d(2, 3, 0));
}

}  // namespace
