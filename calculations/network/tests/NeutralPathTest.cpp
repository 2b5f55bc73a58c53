// The walk up the neutral links between a knot and its parent, ended at the parent, at one of its boards,
// at a missing link and at a loop of links; the climb over neutral knots that are not there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculations/network/NeutralPath.h"
#include "calculations/network/tests/NetworkFixture.h"

namespace {

class NeutralPath : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    parent = NewPowerCalcKnot();
    current = NewPowerCalcKnot();
  }
  void TearDown() override {
    FreePowerCalcKnotList(parent);
    FreePowerCalcKnotList(current);
    NetworkFixture::TearDown();
  }
  // Tags a's neutral link towards b as leading up to the supply.
  static void up(const NetElem& a, const NetElem& b) {
    ConnectRec* links = GetConnectList(a.name, L"KVE_NDER", L"N", 0, 0, false);
    for (const ConnectRec* l = links; l; l = l->next)
      if (IsEqualEName(l->Partner, b.name)) ModStringInExtDic(a.id, l->RecName, 1, L"KVE_PREV");
    FreeConnectList(links);
  }
  NeutralBranch trace(const NetElem& from, const std::vector<NetEName>& containers, std::FILE* log) {
    NeutralEnv env{&result, nullptr, log};
    NeutralBranch out;
    TraceNeutralLinks(env, from.name, *parent, *current, containers, lastPath, lastChain, out);
    return out;
  }
  static NetEName nameOf(const NetElem& e) {
    NetEName n;
    ads_name_set(e.name, n.name);
    return n;
  }

  PowerCalcKnot *parent = nullptr, *current = nullptr;
  const Complex lastPath{3, 1}, lastChain{0.5, 0.2};
};

// The walk sums the neutral cores on its way and ends at the parent element or at an element inside one of
// the parent's boards; either way the return takes the phase path, as the path was found.
TEST_F(NeutralPath, LinkWalkEndsAtTheParentOrItsBoard) {
  NetElem p = elem(L"QS1"), n1 = elem(L"N1", kMiddleRole, L"N"), w = cable(L"W1", 40, 0.5, 0.08, L"N"),
          k = elem(L"QF2");
  ads_name_set(p.name, parent->elem);
  ads_name_set(k.name, current->elem);
  link(n1, w, L"N");
  link(w, k, L"N");
  up(k, w);
  up(w, n1);
  NetElem b = board(L"ЩР1", 5, 5, 20, 20);
  place(n1, 10, 10, 11, 11);
  // Ending inside the board of the parent.
  NeutralBranch out = trace(k, {nameOf(b)}, nullptr);
  EXPECT_TRUE(Near(out.parntFidZN, lastPath));
  EXPECT_TRUE(Near(out.chainZN, kTinyZ + kTinyZ + cableZ(40)));
  EXPECT_EQ(out.chain, nullptr);
  // Ending at the parent itself.
  link(p, n1, L"N");
  up(n1, p);
  place(n1, 100, 100, 101, 101);
  out = trace(k, {nameOf(b)}, nullptr);
  EXPECT_TRUE(Near(out.parntFidZN, lastPath));
  EXPECT_TRUE(Near(out.chainZN, kTinyZ + kTinyZ + cableZ(40) + kTinyZ));
}

// A missing upstream link and a loop of links both break the path: one log line, the phase values stand in.
TEST_F(NeutralPath, BrokenAndLoopedLinksBreakThePath) {
  NetElem p = elem(L"QS1"), k = elem(L"QF2"), e1 = elem(L"Е1", kMiddleRole, L"N"), e2 = elem(L"Е2", kMiddleRole, L"N"),
          e3 = elem(L"Е3", kMiddleRole, L"N");
  ads_name_set(p.name, parent->elem);
  ads_name_set(k.name, current->elem);
  link(e2, e1, L"N");
  up(e1, e2);
  {
    NetLogFile log;
    const NeutralBranch out = trace(e1, {}, log.file);
    EXPECT_TRUE(Near(out.parntFidZN, lastPath));
    EXPECT_TRUE(Near(out.chainZN, lastChain));
    EXPECT_EQ(log.lines(), (std::vector<std::wstring>{
                               L"Обрыв на Е2 при определении цепи питания по N между питающим QS1 и текущим QF2 узлами"}));
  }
  link(e3, e2, L"N");
  link(e1, e3, L"N");
  up(e2, e3);
  up(e3, e1);
  NetLogFile log;
  const NeutralBranch out = trace(e1, {}, log.file);
  EXPECT_TRUE(Near(out.chainZN, lastChain));
  EXPECT_EQ(log.lines(), (std::vector<std::wstring>{
                             L"Обрыв на Е3 при определении цепи питания по N между питающим QS1 и текущим QF2 узлами"}));
}

// A candidate that is no neutral knot, or whose neutral knot hangs from none, fails the climb and leaves the
// branch as it was.
TEST_F(NeutralPath, ClimbOverMissingKnotsFails) {
  NetElem s = source(L"ИП1"), w = cable(L"W1", 10), q = elem(L"QS1"), w1 = cable(L"W2", 10), w2 = cable(L"W3", 10),
          m1 = receiver(L"М1", 5), m2 = receiver(L"М2", 5);
  link(s, w);
  link(w, q);
  link(q, w1);
  link(q, w2);
  link(w1, m1);
  link(w2, m2);
  ASSERT_TRUE(walk(s));
  ASSERT_NE(knot(q, true), nullptr);
  const NeutralEnv env{&result, nullptr, nullptr};
  NeutralBranch out;
  out.parntFidZN = lastPath;
  EXPECT_FALSE(ClimbNeutralKnots(env, m1.name, {nameOf(q)}, out));  // М1 is no neutral knot
  EXPECT_FALSE(ClimbNeutralKnots(env, q.name, {nameOf(q)}, out));   // QS1 hangs from the source, no knot
  EXPECT_TRUE(Near(out.parntFidZN, lastPath));
  EXPECT_EQ(out.chain, nullptr);
}

}  // namespace
