/*
 * Runs PickElemOrLabel against scripted picks and checks the return value and the two names it
 * fills. The fixture gives entities a KVE_WHAT record, queues the handle of one as the user's
 * pick, then run() makes the call on the fixture's own element and picked. A pick must be queued
 * before run(), which consumes it.
 */
#include "scheme/PickElemOrLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/user/GTestUser.h"

namespace {

class PickElem : public RecordFixture {
 protected:
  void TearDown() override {
    m_user.Verify();
    RecordFixture::TearDown();
  }
  NcDbObjectId elem(const wchar_t* kind) {
    NcDbObjectId id = addEntity();
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, kind, 60, 0, 0)}));
    return id;
  }
  NcDbObjectId label(NcDbObjectId owner) {
    NcDbObjectId id = addEntity();
    ads_name o;
    nameOf(owner, o);
    // What makes this a label is 60 set to 1 and the 330 reference to its owner; elem() writes 60
    // as 0 and no reference.
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схемный элемент", 60, 1, 330, o, 0)}));
    return id;
  }
  void pick(NcDbObjectId id) {
    wchar_t handle[20];
    GetHandleText(id, handle);
    m_user.Expect(L":pick " + std::wstring(handle));
  }
  static bool same(const ads_name n, NcDbObjectId id) {
    NcDbObjectId got;
    // The conversion comes first, so a name that yields no id counts as different and got is not
    // compared.
    return ENameToId(n, got) && got == id;
  }
  int run() {
    double pt[3];
    return PickElemOrLabel(L"Укажите элемент", element, pt, picked);
  }
  // Both names start as zeros, which lets a test tell an untouched output from a filled one.
  ads_name element = {0, 0};
  ads_name picked = {0, 0};
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

TEST_F(PickElem, ElementIsBothElementAndPicked) {
  NcDbObjectId e = elem(L"Схемный элемент");
  pick(e);
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(same(element, e));
  EXPECT_TRUE(same(picked, e));
}

TEST_F(PickElem, LabelGivesItsElement) {
  NcDbObjectId e = elem(L"Обеспечивающий элемент");
  NcDbObjectId l = label(e);
  pick(l);
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(same(element, e));
  EXPECT_TRUE(same(picked, l));
  EXPECT_TRUE(alerts.empty());
}

TEST_F(PickElem, LabelOfErasedElementFailsWithAlert) {
  NcDbObjectId e = elem(L"Схемный элемент");
  NcDbObjectId l = label(e);
  {
    NcDbObjectPointer<NcDbEntity> ent(e, NcDb::kForWrite);
    ent->erase();
  }
  pick(l);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(alerts, L"Был указан ярлык, однако элемент, на который он ссылается не существует");
  EXPECT_NE(printed.find(L"Был указан ярлык"), std::wstring::npos);
}

TEST_F(PickElem, OtherKindsAcceptedAsTheyAre) {
  NcDbObjectId e = elem(L"Персональный элемент отображения свойств");
  pick(e);
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(same(element, e));
  EXPECT_TRUE(picked[0] == 0 && picked[1] == 0);  // untouched
}

TEST_F(PickElem, PlainEntityIsRefused) {
  NcDbObjectId e = addEntity();
  pick(e);
  EXPECT_EQ(run(), 0);
}

}  // namespace
