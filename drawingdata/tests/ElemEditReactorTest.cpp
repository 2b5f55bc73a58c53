#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemEditReactor.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

// One current document whose drawing holds an element with two labels and a bystander.
class ElemEditReactor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CElemEditByAcadPrReactor::rxInit();
    ncrxBuildClassHierarchy();
    ncedRegisterHostCommands();
  }
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    elem = add();
    label1 = add();
    label2 = add();
    other = add();
    // KVE_DRAW names the element itself (the default) and the first label; KVE_DRAW1 the second label.
    EXPECT_TRUE(AddExtDicRec(elem, L"KVE_DRAW", Chain{ncutBuildList(330, name(elem).n, 331, name(label1).n, 0)}));
    EXPECT_TRUE(AddExtDicRec(elem, L"KVE_DRAW1", Chain{ncutBuildList(330, name(label2).n, 331, name(elem).n, 0)}));
    EXPECT_TRUE(AttachElemEditReactor(elem));
  }
  void TearDown() override { ncDocManagerPtr()->closeDocument(m_doc); }

  NcDbObjectId add() {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_doc->database()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    NcDbLine* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    return id;
  }
  struct Name {
    ads_name n;
    operator const std::int64_t*() const { return n; }
  };
  static Name name(NcDbObjectId id) {
    Name out;
    ncdbGetAdsName(out.n, id);
    return out;
  }
  static int erase(std::initializer_list<NcDbObjectId> ids) {
    ads_name ss;
    ncedSSAdd(nullptr, nullptr, ss);
    for (NcDbObjectId id : ids) ncedSSAdd(name(id), ss, ss);
    const int rc = ncedCommandS(RTSTR, L"_ERASE", RTPICKS, ss, 0);
    ncedSSFree(ss);
    return rc;
  }

  NcApDocument* m_doc = nullptr;
  NcDbObjectId elem, label1, label2, other;
};

TEST_F(ElemEditReactor, ErasingAnElementErasesItsLabelsAndNothingElse) {
  ASSERT_EQ(erase({elem}), RTNORM);
  EXPECT_TRUE(elem.isErased());
  EXPECT_TRUE(label1.isErased());
  EXPECT_TRUE(label2.isErased());
  EXPECT_FALSE(other.isErased());

  // Bringing the element back restores nothing and erases nothing.
  NcDbObjectPointer<NcDbEntity>(elem, NcDb::kForWrite, true)->erase(false);
  EXPECT_FALSE(elem.isErased());
  EXPECT_TRUE(label1.isErased());
  EXPECT_FALSE(other.isErased());
}

TEST_F(ElemEditReactor, LabelsErasedInTheSameCommandStayErased) {
  ASSERT_EQ(erase({label1, elem}), RTNORM);
  EXPECT_TRUE(label1.isErased());
  EXPECT_TRUE(label2.isErased());
  EXPECT_FALSE(other.isErased());
}

TEST_F(ElemEditReactor, AnElementWithoutReactorOrOnlySelfReferencesErasesAlone) {
  EXPECT_EQ(RemoveAllPersReactors(elem), Nc::eOk);
  NcDbObjectId id;
  EXPECT_FALSE(IsPersReactorAttached(NcDbObjectPointer<NcDbObject>(elem, NcDb::kForRead).object(),
                                     kElemEditReactorEntry, kReactorsDictName, id));
  EXPECT_FALSE(id.isNull());
  ASSERT_EQ(erase({elem}), RTNORM);
  EXPECT_FALSE(label1.isErased());

  const NcDbObjectId self = add();
  EXPECT_TRUE(AddExtDicRec(self, L"KVE_DRAW2", Chain{ncutBuildList(330, name(self).n, 339, name(self).n, 0)}));
  EXPECT_TRUE(AttachElemEditReactor(self));
  EXPECT_TRUE(AttachElemEditReactor(self));
  EXPECT_EQ(NcDbObjectPointer<NcDbObject>(self, NcDb::kForRead)->reactors().size(), 1u) << "attached once";
  ASSERT_EQ(erase({self}), RTNORM);
  EXPECT_TRUE(self.isErased());
  for (NcDbObjectId id2 : {label1, label2, other}) EXPECT_FALSE(id2.isErased());
}

TEST_F(ElemEditReactor, ADrawingWithoutReactorsAnswersNullAndTheReactorSurvivesAFile) {
  NcDbDatabase bare;
  ncdbHostApplicationServices()->setWorkingDatabase(&bare);
  NcDbObjectId id;
  EXPECT_FALSE(IsPersReactorAttached(nullptr, kElemEditReactorEntry, kReactorsDictName, id));
  EXPECT_TRUE(id.isNull());
  ncdbHostApplicationServices()->setWorkingDatabase(m_doc->database());

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kv-reactor-" + std::to_string(getpid()) + ".dxf");
  ASSERT_EQ(m_doc->database()->saveAs(file.wstring().c_str()), Nc::eOk);
  NcDbDatabase back;
  ASSERT_EQ(back.readDxfFile(file.wstring().c_str()), Nc::eOk);
  std::filesystem::remove(file);
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  const NcDbObjectId reactor = GetElemEditReactorId(false);
  ASSERT_FALSE(reactor.isNull());
  EXPECT_NE(CElemEditByAcadPrReactor::cast(NcDbObjectPointer<NcDbObject>(reactor, NcDb::kForRead).object()), nullptr);
  ncdbHostApplicationServices()->setWorkingDatabase(m_doc->database());
}

}  // namespace
