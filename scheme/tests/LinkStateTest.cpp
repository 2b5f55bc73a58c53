#include <gtest/gtest.h>

#include <deque>

#include "scheme/LinkState.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

using Names = std::vector<std::wstring>;

class LinkStates : public SchemeFixture {
 protected:
  // A new partner linked to e on the pole, e's record then tagged.
  void linkTagged(const Elem& e, wchar_t pole, const wchar_t* tag) {
    Elem partner = addElem(L"P");
    WritePolusBind(e.name, 1, 1, partner.name, 2, ++m_count, L"KVE_NDER", pole);
    ModStringInExtDic(e.id, GetBindRecName(L"KVE_NDER", pole, 1, 1, 2, m_count, partner.name).GetString(), 1, tag);
  }
  static std::wstring Flags(const char state[kLinkStateCount]) {
    std::wstring out;
    for (int i = 0; i < kLinkStateCount; ++i)
      if (state[i]) out += L"ABCPNG"[i];
    return out;
  }

 private:
  int m_count = 0;
};

TEST_F(LinkStates, FlagsFollowTheRoleRules) {
  struct Case {
    const wchar_t* role;
    std::vector<std::pair<wchar_t, const wchar_t*>> links;
    std::wstring tagged, counted;
  } cases[] = {
      {kReceiver, {{L'A', L"KVE_PREV"}}, L"A", L"A"},
      {kReceiver, {{L'A', L""}}, L"", L"A"},
      {kMiddle, {{L'B', L"KVE_PREV"}}, L"", L""},
      {kMiddle, {{L'B', L"KVE_PREV"}, {L'B', L"KVE_NEXT"}}, L"B", L"B"},
      {kReceiver, {{L'P', L"KVE_PREV"}}, L"P", L"P"},
      {kMiddle, {{L'N', L"KVE_PREV"}, {L'P', L"KVE_NEXT"}}, L"P", L""},
      {kMiddle, {{L'N', L"KVE_PREV"}, {L'N', L"KVE_NEXT"}}, L"N", L"N"},
      {kSource,
       {{L'A', L"KVE_PREV"}, {L'B', L"KVE_PREV"}, {L'C', L"KVE_PREV"}, {L'P', L"KVE_PREV"}, {L'N', L"KVE_PREV"},
        {L'G', L"KVE_PREV"}},
       L"",
       L"ABCP"},
      {L"Прочее", {{L'A', L"KVE_NEXT"}}, L"", L""},
  };
  for (const Case& c : cases) {
    Elem e = addElem(L"E", c.role);
    for (auto [pole, tag] : c.links) linkTagged(e, pole, tag);
    char state[kLinkStateCount];
    GetElemLinkState(e.name, state);
    EXPECT_EQ(Flags(state), c.tagged) << c.role << ' ' << c.links.size();
    GetElemNderLinkState(e.name, state);
    EXPECT_EQ(Flags(state), c.counted) << c.role << ' ' << c.links.size();
  }
}

using ChainWalk = SchemeFixture;

TEST_F(ChainWalk, CandidatesAreTaggedAndOnlyTheForwardOnesHandedOn) {
  Elem x = addElem(L"X"), e = addElem(L"E"), y = addElem(L"Y"), z = addElem(L"Z");
  link(x, 1, e, 1);
  link(e, 1, y, 1);
  link(e, 2, z, 1);
  ConnectRec* candidates = GetConnectList(e.name, L"KVE_NDER", L"A", 0, 0, false);
  for (ConnectRec* c = candidates; c; c = c->next) ads_name_set(x.name, c->FromElem);
  ConnectRec* next = nullptr;
  EXPECT_TRUE(MarkLinkDirections(next, candidates, e.name));
  FreeConnectList(candidates);
  EXPECT_EQ(tagOf(e, key(L"KVE_NDERA1121_", x)), L"KVE_PREV");
  EXPECT_EQ(tagOf(e, key(L"KVE_NDERA2111_", y)), L"KVE_NEXT");
  EXPECT_EQ(tagOf(e, key(L"KVE_NDERA2211_", z)), L"KVE_NEXT");
  for (const ConnectRec* n = next; n; n = n->next) EXPECT_TRUE(ads_name_equal(n->FromElem, e.name));
  EXPECT_EQ(partners(next), (Names{L"Y", L"Z"}));
}

TEST_F(ChainWalk, DirectedLinksAlreadyInTheNextListAreTaggedOnBothEnds) {
  Elem e = addElem(L"E"), w = addElem(L"W");
  link(e, 1, w, 2, L"A", L"KVE_NEXT");
  ConnectRec* next = GetHardConnectList(e.name, L"KVE_NEXT", L"A", 0, false);
  ASSERT_NE(next, nullptr);
  next->PartnerNumber = 2;  // W's end, as the caller knows it
  EXPECT_TRUE(MarkLinkDirections(next, nullptr, e.name));
  EXPECT_EQ(tagOf(e, key(L"KVE_NEXTA12_", w)), L"KVE_NEXT");
  EXPECT_EQ(tagOf(w, key(L"KVE_PREVA21_", e)), L"KVE_PREV");
  EXPECT_TRUE(ads_name_equal(next->FromElem, e.name));
  EXPECT_EQ(partners(next), Names{L"W"});
}

TEST_F(ChainWalk, AWalkRoundARingEnds) {
  // S feeds A and B, and A feeds B as well: the walk reaches B twice and must stop there.
  Elem s = addElem(L"S", kSource), a = addElem(L"A"), b = addElem(L"B");
  link(s, 1, a, 1);
  link(s, 2, b, 1);
  link(a, 1, b, 2);
  std::vector<std::wstring> order;
  std::set<NcDbObjectId> seen;
  ConnectRec* wave = nullptr;
  ConnectRec* start = GetConnectList(s.name, L"KVE_NDER", L"A", 0, 0, false);
  MarkLinkDirections(wave, start, s.name);
  FreeConnectList(start);
  seen.insert(s.id);
  int steps = 0;
  while (wave && ++steps < 20) {
    ConnectRec* following = nullptr;
    for (const ConnectRec* n = wave; n; n = n->next) {
      NcDbObjectId id;
      ASSERT_TRUE(ENameToId(n->Partner, id));
      if (!seen.insert(id).second) continue;
      CString d;
      GetElemString(id, L"KVE_DRAW", 2, d);
      order.emplace_back(d.GetString());
      ConnectRec* cands = GetConnectList(n->Partner, L"KVE_NDER", L"A", 0, 0, false);
      for (ConnectRec* c = cands; c; c = c->next) ads_name_set(n->FromElem, c->FromElem);
      MarkLinkDirections(following, cands, n->Partner);
      FreeConnectList(cands);
    }
    FreeConnectList(wave);
    wave = following;
  }
  FreeConnectList(wave);
  EXPECT_LT(steps, 20);
  EXPECT_EQ(order, (Names{L"A", L"B"}));
  EXPECT_EQ(tagOf(s, key(L"KVE_NDERA2111_", a)), L"KVE_NEXT");
  EXPECT_EQ(tagOf(a, key(L"KVE_NDERA1121_", s)), L"KVE_PREV");
  EXPECT_EQ(tagOf(a, key(L"KVE_NDERA2112_", b)), L"KVE_NEXT");
  EXPECT_EQ(tagOf(b, key(L"KVE_NDERA1122_", s)), L"KVE_PREV");
}

}  // namespace
