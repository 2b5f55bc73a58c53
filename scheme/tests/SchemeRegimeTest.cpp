#include "scheme/SchemeRegime.h"

#include "scheme/FormCircuit.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

class SchemeModes : public CircuitFixture {
 protected:
  Elem device(const wchar_t* designation, int role) {
    Elem d = schemeElem(designation);
    SetElemString(d.id, L"KVE_WHAT", 2, L"Аппарат защиты и управления");
    // The role joins the element's state record.
    resbuf* chain = GetExtDicRecChain(d.id, L"KVE_CONDITION");
    resbuf* tail = chain;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = ncutBuildList(171, role, 0);
    EXPECT_TRUE(SetExtDicRecChain(d.id, chain, L"KVE_CONDITION"));
    FreeRb(chain);
    return d;
  }
  static short off(const Elem& e) {
    short v = -1;
    GetElemShort(e.name, L"KVE_CONDITION", 63, v);
    return v;
  }
};

TEST_F(SchemeModes, TableOfRolesAndModes) {
  const int expected[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  for (int role = 1; role <= 3; ++role)
    for (int regime = 0; regime <= 2; ++regime)
      EXPECT_EQ(SwitchedOffInRegime(role, regime), expected[role - 1][regime]) << role << " " << regime;
  EXPECT_EQ(SwitchedOffInRegime(0, 1), -1);
  EXPECT_EQ(SwitchedOffInRegime(4, 0), -1);
}

// The first emergency mode: the section switch and the first input on, the second input off; the chains
// are formed again from the active source, so what lies behind the second input is left unsupplied.
TEST_F(SchemeModes, SchemeRegimeSetsTheDevicesAndFormsTheChains) {
  Elem s = schemeElem(L"S", kSource), section = device(L"QS", 1), first = device(L"Q1", 2),
       second = device(L"Q2", 3), other = device(L"Q0", 0), r1 = schemeElem(L"R1", kReceiver),
       r2 = schemeElem(L"R2", kReceiver);
  link(s, 1, first, 1);
  link(first, 1, r1, 1);
  link(s, 1, second, 1);
  link(second, 1, r2, 1);
  SetElemInt(section.id, L"KVE_CONDITION", 63, 1);
  SetElemInt(other.id, L"KVE_CONDITION", 63, 1);
  SetActiveSource(s.id, true);
  user.Expect(L":dialog 279\ncheck 726\nclick 1\n:end");
  SchemeRegime();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(off(section), 0);
  EXPECT_EQ(off(first), 0);
  EXPECT_EQ(off(second), 1);
  EXPECT_EQ(off(other), 1);  // no role: untouched
  EXPECT_EQ(inactive(r1), 0);
  EXPECT_EQ(inactive(r2), 1);
  EXPECT_EQ(tag(first, r1, L'A'), CString(L"KVE_NEXT"));
}

TEST_F(SchemeModes, CancelledRegimeChangesNothing) {
  Elem q = device(L"QS", 1);
  user.Expect(L":dialog 279\nclick 2\n:end");
  SchemeRegime();
  EXPECT_EQ(off(q), 0);
}

// L1 and N ticked: the first run (pole A) marks every element inactive, the second (N) only those with N.
TEST_F(SchemeModes, SetTrueDerectFormsTheTickedPoles) {
  Elem s = schemeElem(L"S", kSource, true), r = schemeElem(L"R", kReceiver, true), lone = schemeElem(L"U");
  link(s, 1, r, 1, L"AN");
  CreatePolusRec(lone.name, 0, 1, kPolusG);
  SetActiveSource(s.id, true);
  user.Expect(L":dialog 270\nuncheck 598\ncheck 1879\nuncheck 421\nclick 1\n:end");
  SetTrueDerect();
  EXPECT_TRUE(user.Verify());
  EXPECT_EQ(tag(s, r, L'A'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(r, s, L'N'), CString(L"KVE_PREV"));
  EXPECT_EQ(inactive(r), 0);
  EXPECT_EQ(inactive(lone), 1);
}

}  // namespace
