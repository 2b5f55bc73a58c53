// The device's specification flags chosen through the user.
#include "elements/commut/CommutSpecMarkingDialog.h"

#include <gtest/gtest.h>

#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/user/GTestUser.h"

namespace {

class CommutSpecMarking : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"commut-spec-marking-test");
    AddCommutDialogsResources(m_module);
    AfxSetResourceHandle(m_module);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AfxSetResourceHandle(nullptr);
  }
  INT_PTR Run(const std::wstring& acts) {
    CCommutSpecMarkingDialog dlg;
    dlg.m_pDataOwner = &data;
    dlg.m_pSchemeSpecData = &scheme;
    dlg.m_pSpecData = &element;
    m_user.Expect(L":dialog \"Формирование спецификации для коммутаторов\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  NcDbDatabase db;
  HINSTANCE m_module = nullptr;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  CCommutElemData data;
  CSchemeElemSpecMarkingData scheme;
  CElemSpecMarkingData element;
};

TEST_F(CommutSpecMarking, TheDifferentialCurrentIsTheThirdFirstFlag) {
  for (int& f : data.SecondFlags) f = 1;
  data.FirstFlags[5] = 1;
  EXPECT_EQ(Run(L"check 44047\nuncheck 44046\nclick 1\n"), IDOK);
  EXPECT_EQ(data.FirstFlags[2], 1);
  EXPECT_EQ(data.FirstFlags[5], 0);
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(data.FirstFlags[i], 0) << i;
  for (int f : data.SecondFlags) EXPECT_EQ(f, 1);
}

// The electrical properties of the scheme dialog it derives from: 44034 the rated voltage, 1895 the name of
// the pole count; the device's own flags stay.
TEST_F(CommutSpecMarking, TheSchemeBoxesReachTheElectricalFlags) {
  EXPECT_EQ(Run(L"check 44034\ncheck 1895\nclick 1\n"), IDOK);
  EXPECT_EQ(scheme.m_nSchemeSpecShow[0], 1);
  EXPECT_EQ(scheme.m_nSchemeSpecName[3], 1);
  for (int i = 1; i < CSchemeElemSpecMarkingData::kCount; ++i) EXPECT_EQ(scheme.m_nSchemeSpecShow[i], 0) << i;
  for (int f : data.FirstFlags) EXPECT_EQ(f, 0);
}

// The catalogue properties of the element dialogs as well: a designer names a breaker by its catalogue
// description alone, without its kind and class. 44047 stays the differential current, the strength having
// no box here.
TEST_F(CommutSpecMarking, TheCatalogueBoxesReachTheElementFlags) {
  EXPECT_EQ(element.m_nSpecShow[3], 1);
  EXPECT_EQ(Run(L"uncheck 44000\nuncheck 44001\ncheck 44004\ncheck 44047\nclick 1\n"), IDOK);
  EXPECT_EQ(element.m_nSpecShow[3], 0);
  EXPECT_EQ(element.m_nSpecShow[4], 0);
  EXPECT_EQ(element.m_nSpecShow[7], 1);
  EXPECT_EQ(element.m_nSpecName[7], 0);
  EXPECT_EQ(element.m_nSpecShow[6], 1);
  EXPECT_EQ(element.m_nSpecShow[38], 0);
  EXPECT_EQ(data.FirstFlags[2], 1);
}

TEST_F(CommutSpecMarking, CancelLeavesTheFlags) {
  data.FirstFlags[0] = 1;
  EXPECT_EQ(Run(L"uncheck 44042\ncheck 44044\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(data.FirstFlags[0], 1);
  EXPECT_EQ(data.FirstFlags[3], 0);
}

}  // namespace
