#include "scheme/FormCircuit.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/FormingLinks.h"
#include "scheme/tests/CircuitFixture.h"

namespace {

using FormCircuitTest = CircuitFixture;

// source → cable → board → breaker → receiver, and a second receiver off the board.
TEST_F(FormCircuitTest, TagsEveryLinkAndLeavesTheUnreachedInactive) {
  Elem s = schemeElem(L"S", kSource), k = schemeElem(L"K"), q = schemeElem(L"Q"), b = schemeElem(L"QF1"),
       r = schemeElem(L"R1", kReceiver), k2 = schemeElem(L"K2"), r2 = schemeElem(L"R2", kReceiver),
       u = schemeElem(L"U", kReceiver);
  const Elem labelOfU = label(u), labelOfR = label(r);
  link(s, 1, k, 1);
  link(k, 1, q, 1);
  link(q, 1, b, 1);
  link(b, 1, r, 1);
  link(q, 1, k2, 1);
  link(k2, 1, r2, 1);
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  const struct {
    const Elem &from, &to;
    const wchar_t* forward;
  } pairs[] = {{s, k, L"KVE_NEXT"}, {k, q, L"KVE_NEXT"}, {q, b, L"KVE_NEXT"},
               {b, r, L"KVE_NEXT"}, {q, k2, L"KVE_NEXT"}, {k2, r2, L"KVE_NEXT"}};
  for (const auto& p : pairs) {
    EXPECT_EQ(tag(p.from, p.to), CString(p.forward));
    EXPECT_EQ(tag(p.to, p.from), CString(L"KVE_PREV"));
  }
  for (const Elem* e : {&s, &k, &q, &b, &r, &k2, &r2}) {
    EXPECT_EQ(inactive(*e), 0);
    EXPECT_EQ(layerOf(*e), CString(L"0"));
  }
  EXPECT_EQ(inactive(u), 1);
  EXPECT_EQ(layerOf(u), CString(kInactiveLayer));
  EXPECT_EQ(layerOf(labelOfU), CString(kInactiveLayer));
  EXPECT_EQ(layerOf(labelOfR), CString(L"0"));

  // Mode 0 leaves the unreached element where it is; a second run tags the same way.
  MoveEntToLayer(u.id, L"0");
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 0));
  EXPECT_EQ(layerOf(u), CString(L"0"));
  EXPECT_EQ(tag(q, b), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(b, q), CString(L"KVE_PREV"));
}

// A comb of 100 nodes, each feeding a receiver and the next node: the hundredth open node is more than the walk
// holds, and the user is told why the chain was not formed.
TEST_F(FormCircuitTest, MoreOpenNodesThanTheWalkHoldsAreTold) {
  Elem s = schemeElem(L"S", kSource), node = schemeElem(L"Q1");
  link(s, 1, node, 1);
  for (int i = 2; i <= 100; ++i) {
    const std::wstring n = std::to_wstring(i);
    Elem next = schemeElem((L"Q" + n).c_str()), leaf = schemeElem((L"R" + n).c_str(), kReceiver);
    link(node, 1, leaf, 1);
    link(node, 1, next, 1);
    node = next;
  }
  link(node, 1, schemeElem(L"R101", kReceiver), 1);
  link(node, 1, schemeElem(L"R102", kReceiver), 1);
  user.Expect(L":answer ok \"открыто более 99 узлов ветвления, цепь не сформирована\"");
  EXPECT_FALSE(FormCircuit(s.name, L"A", true, 1));
}

TEST_F(FormCircuitTest, SwitchedOffDeviceEndsItsBranchOnlyWithTheStopFlag) {
  auto [s, b, r] = sourceDeviceReceiver();
  SetElemInt(b.id, L"KVE_CONDITION", 63, 1);
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  EXPECT_EQ(inactive(r), 1);
  EXPECT_EQ(tag(b, r), CString(L""));
  ASSERT_TRUE(FormCircuit(s.name, L"A", false, 1));
  EXPECT_EQ(inactive(r), 0);
  EXPECT_EQ(inactive(b), 1);  // walked through, yet it stays off
  EXPECT_EQ(tag(b, r), CString(L"KVE_NEXT"));
}

TEST_F(FormCircuitTest, EntryThroughAnInputThatIsNotCurrentGoesNowhere) {
  auto [s, b, r] = sourceDeviceReceiver();
  SetElemInt(b.id, L"KVE_CONDITION", 65, 2);
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  EXPECT_EQ(inactive(r), 1);
}

TEST_F(FormCircuitTest, PoleNFollowsPenLinksAndPolePDoesNothing) {
  Elem s = schemeElem(L"S", kSource, true), r = schemeElem(L"R1", kReceiver, true);
  link(s, 1, r, 1, L"P");
  EXPECT_TRUE(FormCircuit(s.name, L"P", true, 1));
  EXPECT_EQ(tag(s, r, L'P'), CString(L""));
  ASSERT_TRUE(FormCircuit(s.name, L"N", true, 1));
  EXPECT_EQ(tag(s, r, L'P'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(r, s, L'P'), CString(L"KVE_PREV"));
  EXPECT_EQ(inactive(r), 0);
}

// Two paths from the board to the same element: the walk reaches the board again and stops.
TEST_F(FormCircuitTest, RingIsReportedAndHighlighted) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), x = schemeElem(L"X"), y = schemeElem(L"Y"),
       z = schemeElem(L"Z");
  link(s, 1, q, 1);
  link(q, 1, x, 1);
  link(q, 1, y, 1);
  link(x, 1, z, 1);
  link(y, 1, z, 1);
  user.Expect(L":answer no");
  EXPECT_FALSE(FormCircuit(s.name, L"A", true, 1));
  int highlighted = 0;
  for (const Elem* e : {&s, &q, &x, &y, &z}) highlighted += layerOf(*e) == CString(kHighlightedLayer);
  EXPECT_EQ(highlighted, 2);
  EXPECT_EQ(CountEntities(), 5);  // answering no places no listing
}

// The forming of any phase lists one link to each partner, yet the partner's link of another phase that was
// passed once towards the element counts as a passage back; the tags it leaves are those of the last step.
TEST_F(FormCircuitTest, AnyPhaseCountsThePassagesOfEveryPhaseLink) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r = schemeElem(L"R", kReceiver);
  for (const Elem* e : {&s, &q, &r})
    for (int side = 0; side < 2; ++side) CreatePolusRec(e->name, side, 1, kPolusB);
  link(s, 1, q, 1, L"AB");
  link(q, 1, r, 1, L"AB");
  ASSERT_TRUE(FormCircuit(s.name, L"F", true, 1));
  EXPECT_EQ(tag(s, q), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(q, s), CString(L"KVE_PREV"));
  EXPECT_EQ(tag(q, r), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(q, r, L'B'), CString(L""));  // not the listed link

  std::wstring back;
  for (const std::wstring& rec : recNames(q, L"KVE_NDERB"))
    if (rec.ends_with(L"_" + std::wstring(GetPartnerIdText(s.name).GetString()))) back = rec;
  ASSERT_FALSE(back.empty());
  ModIntInExtDic(q.id, back.c_str(), 60, 1);
  user.Expect(L":answer no");
  EXPECT_FALSE(FormCircuit(s.name, L"F", true, 1));
  EXPECT_EQ(layerOf(q), CString(kHighlightedLayer));
  // The walk stopped at its first step, which it had tagged; beyond it the preparation's tags stay.
  EXPECT_EQ(tag(s, q), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(q, s), CString(L""));
  EXPECT_EQ(tag(q, r), CString(L""));
}

// Formings that share what they read of the elements leave every link as formings of their own leave it: the
// phases' formings after the forming of any phase find the tags and pass counts it wrote, and each element
// ends on the layer and with the inactive flag the last forming leaves it with; so do formings that hold what
// they set until after the last.
TEST_F(FormCircuitTest, SharedFormingsLeaveTheLinksAsSeparateFormings) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r1 = schemeElem(L"R1", kReceiver),
       r2 = schemeElem(L"R2", kReceiver), off = schemeElem(L"X");
  // X is reached by no link: the formings leave it inactive.
  const Elem* elems[] = {&s, &q, &r1, &r2, &off};
  for (const Elem* e : elems)
    for (int side = 0; side < 2; ++side) CreatePolusRec(e->name, side, 1, kPolusB), CreatePolusRec(e->name, side, 1, kPolusC);
  link(s, 1, q, 1, L"ABC");
  link(q, 1, r1, 1, L"AB");
  link(q, 1, r2, 1, L"C");
  // Each element's link records (by the element's place) with their tags and pass counts, and its layer.
  auto state = [&] {
    std::map<std::pair<int, std::wstring>, std::pair<CString, short>> links;
    std::map<int, std::pair<CString, short>> layers;
    for (int i = 0; i < 5; ++i) {
      short inactive = -1;
      GetElemShort(elems[i]->id, L"KVE_CONDITION", 67, inactive);
      layers[i] = {layerOf(*elems[i]), inactive};
      for (const std::wstring& rec : recNames(*elems[i], L"KVE_NDER")) {
        short passes = -1;
        GetShortFromExtDic(elems[i]->id, rec.c_str(), 60, passes);
        links[{i, rec.substr(0, 12)}] = {tagOf(*elems[i], rec), passes};
      }
    }
    return std::make_pair(links, layers);
  };
  const auto formShared = [&](bool held) {
    CCircuitFormings formings;
    if (held) formings.HoldWrites();
    for (const wchar_t* pole : {L"F", L"A", L"B", L"C", L"N"}) ASSERT_TRUE(formings.Form(s.name, pole, true, 1)) << pole;
    if (held) formings.Write();
  };
  formShared(true);
  const auto shared = state();
  for (const wchar_t* pole : {L"F", L"A", L"B", L"C", L"N"}) ASSERT_TRUE(FormCircuit(s.name, pole, true, 1)) << pole;
  EXPECT_EQ(state(), shared);
  formShared(false);
  EXPECT_EQ(state(), shared);
  EXPECT_EQ(tag(s, q, L'C'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(q, r2, L'C'), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(r1, q, L'B'), CString(L"KVE_PREV"));
  EXPECT_EQ(shared.second.at(4), std::make_pair(CString(kInactiveLayer), short{1}));
  EXPECT_EQ(shared.second.at(1).second, 0);
}

// Held formings move each entity once, onto the layer separate formings leave it on, and leave code 3 of its
// KVE_DRAW as they do: elements and labels that start on their own layer, on a state layer with a base to go
// back to, with a stale base, with a base layer the drawing lacks, and one no link reaches.
TEST_F(FormCircuitTest, HeldFormingsLeaveTheLayersOfSeparateFormings) {
  CreateLayer(L"Схема", 7, false, false, false);
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r1 = schemeElem(L"R1", kReceiver),
       r2 = schemeElem(L"R2", kReceiver), off = schemeElem(L"X");
  const Elem l1 = label(r1), l2 = label(r2), lq = label(q), lOff = label(off);
  for (const Elem* e : {&s, &q, &r1, &r2, &off})
    for (int side = 0; side < 2; ++side) CreatePolusRec(e->name, side, 1, kPolusB);
  link(s, 1, q, 1, L"AB");
  link(q, 1, r1, 1, L"A");
  link(q, 1, r2, 1, L"B");
  const Elem* all[] = {&s, &q, &r1, &r2, &off, &l1, &l2, &lq, &lOff};
  // Each entity's layer and base as the test sets them: put there directly, so that nothing else is written.
  const struct {
    const wchar_t* layer;
    const wchar_t* base;
  } start[] = {{L"Схема", L"Схема"}, {kInactiveLayer, L"Схема"}, {kHighlightedLayer, L"0"},
               {L"0", L"Схема"},     {L"0", L"0"},               {kInactiveLayer, L"Нет такого"},
               {L"Схема", L"0"},     {kInactiveLayer, L""},      {L"Схема", L"Старый"}};
  const auto reset = [&] {
    for (std::size_t i = 0; i < std::size(all); ++i) {
      NcDbObjectPointer<NcDbEntity> ent(all[i]->id, NcDb::kForWrite);
      ASSERT_EQ(ent->setLayer(start[i].layer), Nc::eOk);
      ent.close();
      ModStringInExtDic(all[i]->id, L"KVE_DRAW", 3, start[i].base);
    }
  };
  const auto state = [&] {
    std::vector<std::pair<CString, CString>> out;
    for (const Elem* e : all) {
      CString base;
      GetStringFromExtDic(e->id, L"KVE_DRAW", 3, base);
      out.emplace_back(layerOf(*e), base);
    }
    return out;
  };
  const wchar_t* poles[] = {L"F", L"A", L"B", L"N", L"G"};
  reset();
  for (const wchar_t* pole : poles) ASSERT_TRUE(FormCircuit(s.name, pole, true, 1)) << pole;
  const auto separate = state();
  reset();
  {
    CCircuitFormings formings;
    formings.HoldWrites();
    for (const wchar_t* pole : poles) ASSERT_TRUE(formings.Form(s.name, pole, true, 1)) << pole;
    formings.Write();
  }
  EXPECT_EQ(state(), separate);
  EXPECT_EQ(separate[4].first, CString(kInactiveLayer));  // X, which no link reaches
  EXPECT_EQ(separate[1].first, CString(L"Схема"));        // Q back on its base
}

// A walk between formings gets each element's links of a pole from the formings as the drawing's own lists give
// them: every tag or one, any phase once to each partner, the PEN's apart, and a tag the walk wrote itself.
TEST_F(FormCircuitTest, AWalksListsFromTheFormingsAreTheDrawingsLists) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r = schemeElem(L"R1", kReceiver),
       n = schemeElem(L"N1", kReceiver);
  for (const Elem* e : {&s, &q, &r, &n})
    for (int side = 0; side < 2; ++side)
      for (int pole : {kPolusB, kPolusC, kPolusN, kPolusP}) CreatePolusRec(e->name, side, 1, pole);
  link(s, 1, q, 1, L"ABCN");
  link(q, 1, r, 1, L"ABP");
  link(q, 1, n, 1, L"NC");
  CCircuitFormings formings;
  formings.HoldWrites();
  for (const wchar_t* pole : {L"A", L"B", L"C"}) ASSERT_TRUE(formings.Form(s.name, pole, true, 1)) << pole;
  formings.Write();
  const auto same = [&](const char* when) {
    CConnectRecStore store;
    for (const Elem* e : {&s, &q, &r, &n})
      for (const wchar_t* direction : {L"KVE_NDER", L"KVE_PREV", L"KVE_NEXT"})
        for (const wchar_t* pole : {L"A", L"C", L"N", L"P", L"F"}) {
          ConnectRec* drawing = GetConnectList(e->name, direction, pole, 0, 0, false, store);
          ConnectRec* held = formings.ConnectList(e->name, direction, pole, store);
          std::vector<std::wstring> a, b;
          for (const ConnectRec* l = drawing; l; l = l->next)
            a.push_back(std::wstring(l->RecName) + L"|" + l->Direction + L"|" + std::to_wstring(l->PartnerSide) +
                        std::to_wstring(l->PartnerNumber) + std::to_wstring(l->Partner[0]));
          for (const ConnectRec* l = held; l; l = l->next)
            b.push_back(std::wstring(l->RecName) + L"|" + l->Direction + L"|" + std::to_wstring(l->PartnerSide) +
                        std::to_wstring(l->PartnerNumber) + std::to_wstring(l->Partner[0]));
          EXPECT_EQ(a, b) << when << " " << direction << " " << pole;
          store.Release(drawing);
          store.Release(held);
        }
  };
  same("formed");
  // q's pole-A link to the receiver turned back by a walk: a list of KVE_PREV names it now.
  for (const std::wstring& rec : recNames(q, L"KVE_NDERA"))
    if (rec.ends_with(GetPartnerIdText(r.name).GetString())) formings.WriteLinkTag(q.name, rec.c_str(), L"KVE_PREV");
  EXPECT_EQ(tag(q, r), CString(L"KVE_PREV"));
  same("tagged");
}

// A walk's tags and activations kept with the formings' writes: the walk's lists see them at once, the drawing at
// the next Write; the next links a walk takes from the formings are those it would take from the drawing.
TEST_F(FormCircuitTest, HeldTagsAndActivationsReachTheDrawingAtTheWriteAndTheWalksListsAtOnce) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r = schemeElem(L"R1", kReceiver),
       u = schemeElem(L"U", kReceiver), v = schemeElem(L"V", kReceiver);
  link(s, 1, q, 1);
  link(q, 1, r, 1);
  link(q, 1, u, 1);
  SetElemInt(u.id, L"KVE_CONDITION", 63, 1);  // switched off: stays inactive
  // v is reached by nothing: left inactive by the forming.
  CCircuitFormings formings;
  formings.HoldWrites();
  ASSERT_TRUE(formings.Form(s.name, L"A", true, 1));
  formings.Write();
  const auto listed = [&](const Elem& e, const wchar_t* direction, bool fromFormings) {
    CConnectRecStore store;
    ConnectRec* list = fromFormings ? formings.ConnectList(e.name, direction, L"A", store)
                                    : GetConnectList(e.name, direction, L"A", 0, 0, false, store);
    std::vector<std::wstring> names;
    for (const ConnectRec* l = list; l; l = l->next) names.push_back(l->RecName);
    store.Release(list);
    return names;
  };
  const auto next = [&](const Elem& e, bool fromFormings) {
    CConnectRecStore store;
    ConnectRec* list = nullptr;
    if (fromFormings) GetNextElem(e.name, L"A", 2, 1, list, store, formings);
    else GetNextElem(e.name, L"A", 2, 1, list, store);
    std::vector<std::wstring> names;
    for (const ConnectRec* l = list; l; l = l->next) names.push_back(std::wstring(l->RecName) + L"|" + l->Direction);
    store.Release(list);
    return names;
  };
  for (const Elem* e : {&s, &q, &r}) EXPECT_EQ(next(*e, true), next(*e, false));
  const std::size_t forward = next(q, true).size();
  ASSERT_EQ(inactive(v), 1);
  ASSERT_EQ(layerOf(v), CString(kInactiveLayer));

  std::wstring toR;
  for (const std::wstring& rec : recNames(q, L"KVE_NDERA"))
    if (rec.ends_with(GetPartnerIdText(r.name).GetString())) toR = rec;
  ASSERT_FALSE(toR.empty());
  formings.HoldLinkTag(q.name, toR.c_str(), L"KVE_PREV");
  formings.Activate(v.name);
  formings.Activate(u.name);
  EXPECT_EQ(tag(q, r), CString(L"KVE_NEXT"));
  EXPECT_EQ(inactive(v), 1);
  EXPECT_EQ(layerOf(v), CString(L"0"));  // the layer moves at once
  EXPECT_NE(listed(q, L"KVE_PREV", true), listed(q, L"KVE_PREV", false));
  EXPECT_EQ(next(q, true).size() + 1, forward);
  formings.Write();
  EXPECT_EQ(tag(q, r), CString(L"KVE_PREV"));
  EXPECT_EQ(inactive(v), 0);
  EXPECT_EQ(inactive(u), 1);
  for (const wchar_t* direction : {L"KVE_NDER", L"KVE_PREV", L"KVE_NEXT"})
    EXPECT_EQ(listed(q, direction, true), listed(q, direction, false)) << direction;
  EXPECT_EQ(next(q, true), next(q, false));
}

// An element the links knew before they read any record of it keeps what is set in its records after many
// elements came after it.
TEST_F(FormCircuitTest, WhatIsSetInAnElementKnownEarlyStaysAfterMoreElementsAreKnown) {
  Elem a = schemeElem(L"A1"), b = schemeElem(L"B1");
  link(a, 1, b, 1);
  const std::wstring rec = recNames(a, L"KVE_NDERA").at(0);
  CFormingLinks links(L"A");
  links.ElemNumber(a.name);
  std::vector<Elem> more;
  for (int i = 0; i < 20; ++i) {
    more.push_back(schemeElem((L"M" + std::to_wstring(i)).c_str()));
    links.ElemNumber(more.back().name);
  }
  links.SetPasses(a.name, rec.c_str(), 1);
  EXPECT_EQ(links.Passes(a.name, rec.c_str()), 1);
  links.Flush();
  short passes = -1;
  EXPECT_TRUE(GetShortFromExtDic(a.id, rec.c_str(), 60, passes));
  EXPECT_EQ(passes, 1);
}

// A link record without a pass count is passed as one never passed, and tagged.
TEST_F(FormCircuitTest, LinkWithoutPassCountIsTagged) {
  Elem s = schemeElem(L"S", kSource), r = schemeElem(L"R", kReceiver);
  link(s, 1, r, 1);
  for (const std::wstring& rec : recNames(s, L"KVE_NDERA")) {
    ASSERT_TRUE(RemoveExtDicRec(s.id, rec.c_str()));
    ASSERT_TRUE(AddExtDicRec(s.id, rec.c_str(), Chain{ncutBuildList(1, L"", 330, r.name, 0)}));
  }
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  EXPECT_EQ(tag(s, r), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(r, s), CString(L"KVE_PREV"));
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 1));
  EXPECT_EQ(tag(s, r), CString(L"KVE_NEXT"));
}

TEST_F(FormCircuitTest, DoublePassListsTheChainWhereTheUserPoints) {
  Elem s = schemeElem(L"S", kSource), q = schemeElem(L"Q"), r = schemeElem(L"R", kReceiver);
  link(s, 1, q, 1);
  link(q, 1, r, 1);
  ads_name qName;
  ads_name_set(q.name, qName);
  ConnectRec* links = GetConnectList(s.name, L"KVE_NDER", L"A", 0, 0, false);
  ASSERT_NE(links, nullptr);
  ModIntInExtDic(s.id, links->RecName, 60, 1);
  ChainNode* chain = NewChainNode(s.name);
  short count = 0;
  user.Expect(L":answer yes\n5,5");
  EXPECT_FALSE(CheckDoublePass(L"A", L"L1", s.name, links, chain, count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(layerOf(q), CString(kHighlightedLayer));
  CString listing;
  EXPECT_EQ(CountEntities(&listing), 4);
  EXPECT_EQ(listing, CString(L"Двойное прямое прохождение от S к Q по полюсу L1: S; Q-повторно"));
  FreeChainList(chain);
  FreeConnectList(links);
}

}  // namespace
