#include <gtest/gtest.h>

#include "drawingdata/EntityChecks.h"
#include "platform/user/GTestUser.h"
#include "scheme/ElemEditServices.h"
#include "scheme/LinkRepair.h"
#include "scheme/RestoreElemLinks.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

// An element E with a property text T (KVE_DRAW 330), two labels L1 and L2, a pole link to P, a partner X
// paired through KVE_CONDITION 334 and two elements R1, R2 designed by reference to it (333).
class RestoreElemLinksTest : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    e = addElem(L"E");
    p = addElem(L"P");
    x = addElem(L"X");
    r1 = addElem(L"R1");
    r2 = addElem(L"R2");
    t = addElem(L"T");
    l1 = addElem(L"L1");
    l2 = addElem(L"L2");
    fresh = plain();
    // Own slots name the element itself; the records a copy takes carry them.
    setRec(e, L"KVE_DRAW", ncutBuildList(2, L"E", 330, t.name, 331, e.name, 0));
    setRec(e, L"KVE_WHAT", ncutBuildList(3, kMiddle, 60, 0, 330, e.name, 331, e.name, 0));
    setRec(e, L"KVE_CONDITION", ncutBuildList(67, 0, 330, e.name, 333, e.name, 334, x.name, 335, e.name, 0));
    setRec(e, L"KVE_LABEL1", ncutBuildList(330, l1.name, 0));
    setRec(e, L"KVE_LABEL2", ncutBuildList(330, l2.name, 0));
    for (const Elem* dep : {&t, &l1, &l2}) setRec(*dep, L"KVE_WHAT", ncutBuildList(3, kMiddle, 60, 1, 330, e.name, 0));
    setRec(x, L"KVE_CONDITION", ncutBuildList(67, 0, 334, e.name, 0));
    for (const Elem* r : {&r1, &r2}) setRec(*r, L"KVE_CONDITION", ncutBuildList(67, 0, 333, e.name, 0));
    link(e, 1, p, 1, L"AN");
  }
  void TearDown() override {
    m_user.Verify();
    SchemeFixture::TearDown();
  }
  void setRec(const Elem& el, const wchar_t* rec, resbuf* chain) {
    RemoveExtDicRec(el.id, rec);
    EXPECT_TRUE(AddExtDicRec(el.id, rec, chain));
    ncutRelRb(chain);
  }
  Elem plain() {
    Elem n;
    n.id = addEntity();
    nameOf(n.id, n.name);
    return n;
  }
  // Hands `which` (E or one of its labels) over to `fresh`; elem and replaced as the call leaves them.
  bool restore(const Elem& which, ads_name elem, ads_name replaced) {
    ads_name_set(e.name, elem);
    ads_name_set(which.name, replaced);
    return RestoreElemLinks(elem, replaced, fresh.name);
  }
  static bool names(const Elem& el, const wchar_t* rec, int code, const Elem& target) {
    ads_name v;
    return GetENameFromExtDic(el.id, rec, code, v) && IsEqualEName(v, target.name);
  }

  Elem e, p, x, r1, r2, t, l1, l2, fresh;
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
};

NcDbObjectId g_chartOld, g_chartNew;

TEST_F(RestoreElemLinksTest, ElementHandedToANewEntityTakesEveryReference) {
  m_user.Expect(L":answer ok \"Связи восстановлены\"");
  auto charts = g_ElemEditServices.replaceChartElem;
  g_ElemEditServices.replaceChartElem = [](NcDbObjectId o, NcDbObjectId n) { g_chartOld = o, g_chartNew = n; };
  ads_name elem, replaced;
  ASSERT_TRUE(restore(e, elem, replaced));
  g_ElemEditServices.replaceChartElem = charts;
  EXPECT_EQ(g_chartOld, e.id);
  EXPECT_EQ(g_chartNew, fresh.id);
  EXPECT_TRUE(IsEqualEName(elem, fresh.name));
  EXPECT_TRUE(IsEqualEName(replaced, fresh.name));
  EXPECT_TRUE(e.id.isErased());
  EXPECT_FALSE(t.id.isErased() || l1.id.isErased() || l2.id.isErased());
  // Records came along; own slots name the new entity; dependents and labels belong to it.
  EXPECT_TRUE(HasExtDicRec(fresh.id, L"KVE_LABEL1"));
  EXPECT_TRUE(names(fresh, L"KVE_DRAW", 330, t));
  EXPECT_TRUE(names(fresh, L"KVE_DRAW", 331, fresh));
  EXPECT_TRUE(names(fresh, L"KVE_WHAT", 330, fresh));
  EXPECT_TRUE(names(fresh, L"KVE_CONDITION", 333, fresh));
  for (const Elem* dep : {&t, &l1, &l2}) EXPECT_TRUE(names(*dep, L"KVE_WHAT", 330, fresh));
  EXPECT_TRUE(names(fresh, L"KVE_LABEL2", 330, l2));
  // The pair and every element designed by reference to it.
  EXPECT_TRUE(names(fresh, L"KVE_CONDITION", 334, x));
  EXPECT_TRUE(names(x, L"KVE_CONDITION", 334, fresh));
  EXPECT_TRUE(names(r1, L"KVE_CONDITION", 333, fresh));
  EXPECT_TRUE(names(r2, L"KVE_CONDITION", 333, fresh));
  // The partner's back links are keyed to the new entity and name it.
  std::vector<std::wstring> back = recNames(p, L"KVE_NDER");
  ASSERT_EQ(back.size(), 2u);
  for (const std::wstring& name : back) {
    EXPECT_EQ(name.substr(name.find(L'_', 4) + 1), std::wstring(GetPartnerIdText(fresh.name).GetString()));
    ads_name v;
    GetENameFromExtDic(p.id, name.c_str(), 330, v);
    EXPECT_TRUE(IsEqualEName(v, fresh.name));
  }
  EXPECT_EQ(recNames(fresh, L"KVE_NDER").size(), 2u);
}

TEST_F(RestoreElemLinksTest, ALabelExchangedForANewEntity) {
  ads_name elem, replaced;
  ASSERT_TRUE(restore(l1, elem, replaced));
  EXPECT_TRUE(IsEqualEName(elem, e.name));
  EXPECT_TRUE(IsEqualEName(replaced, fresh.name));
  EXPECT_TRUE(l1.id.isErased());
  EXPECT_TRUE(names(e, L"KVE_LABEL1", 330, fresh));
  EXPECT_TRUE(names(e, L"KVE_LABEL2", 330, l2));
  EXPECT_TRUE(names(fresh, L"KVE_WHAT", 330, e));
  EXPECT_EQ(recNames(p, L"KVE_NDER").size(), 2u);
}

TEST_F(RestoreElemLinksTest, AnInvalidNewEntityChangesNothing) {
  EraseEnt(fresh.name);
  ads_name elem, replaced;
  EXPECT_FALSE(restore(e, elem, replaced));
  EXPECT_FALSE(e.id.isErased());
  EXPECT_TRUE(IsEqualEName(replaced, e.name));
  EXPECT_TRUE(names(r1, L"KVE_CONDITION", 333, e));
}

TEST_F(RestoreElemLinksTest, RekeyingTouchesOneBackLinkPerOwnLink) {
  // E and P linked on two poles: after E's id changes hands to `fresh`, each of fresh's links re-keys the
  // next back link of P still naming E, and a second run finds nothing left to do.
  CopyElemDic(e.name, fresh.name);
  std::vector<std::wstring> before = recNames(p, L"KVE_NDER");
  RekeyNderLinks(fresh.name, e.name);
  RekeyNderLinks(fresh.name, e.name);
  std::vector<std::wstring> expected;
  for (const std::wstring& name : before) expected.push_back(name.substr(0, 14) + GetPartnerIdText(fresh.name).GetString());
  EXPECT_EQ(recNames(p, L"KVE_NDER"), expected);
}

}  // namespace
