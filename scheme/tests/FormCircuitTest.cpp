#include "scheme/FormCircuit.h"

#include <memory>

#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "scheme/tests/SchemeFixture.h"

namespace {

class FormCircuitTest : public SchemeFixture {
 protected:
  void SetUp() override {
    SchemeFixture::SetUp();
    CreateLayer(kInactiveLayer, 8, false, false, false);
    CreateLayer(kHighlightedLayer, 1, false, false, false);
  }
  // A scheme element with the whole set of records the former reads and pole A (and N) on input and output 1.
  Elem schemeElem(const wchar_t* designation, const wchar_t* role = kMiddle, bool neutral = false) {
    Elem e;
    e.id = addEntity();
    nameOf(e.id, e.name);
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_DRAW", Chain{ncutBuildList(2, designation, 3, L"", 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_WHAT",
                             Chain{ncutBuildList(1, L"Схемный элемент", 2, L"", 3, role, 60, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_CONDITION",
                             Chain{ncutBuildList(1, L"", 2, L"", 63, 0, 65, 1, 66, 1, 67, 0, 75, 0, 0)}));
    for (int side = 0; side < 2; ++side) {
      CreatePolusRec(e.name, side, 1, kPolusA);
      if (neutral) CreatePolusRec(e.name, side, 1, kPolusN);
    }
    return e;
  }
  struct Line3 {
    Elem source, device, receiver;
  };
  Line3 sourceDeviceReceiver() {
    Line3 l{schemeElem(L"S", kSource), schemeElem(L"QF1"), schemeElem(L"R1", kReceiver)};
    link(l.source, 1, l.device, 1);
    link(l.device, 1, l.receiver, 1);
    return l;
  }
  // The direction tag of a's pole-A link towards b.
  static CString tag(const Elem& a, const Elem& b, wchar_t pole = L'A') {
    for (const std::wstring& rec : recNames(a, L"KVE_NDER"))
      if (rec[8] == pole && rec.ends_with(L"_" + std::wstring(GetPartnerIdText(b.name).GetString())))
        return tagOf(a, rec);
    return L"<none>";
  }
  static short inactive(const Elem& e) {
    short v = -1;
    GetElemShort(e.name, L"KVE_CONDITION", 67, v);
    return v;
  }
  static CString layerOf(const Elem& e) {
    CString layer;
    GetEntLayerName(layer, e.id);
    return layer;
  }
  // The entities of model space, and the contents of its last MText.
  int CountEntities(CString* mtext = nullptr) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(ms->newIterator(raw), Nc::eOk);
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    int count = 0;
    for (; !it->done(); it->step(), ++count) {
      NcDbEntity* ent = nullptr;
      if (!mtext || it->getEntity(ent, NcDb::kForRead) != Nc::eOk) continue;
      if (auto* text = NcDbMText::cast(ent)) *mtext = text->contents();
      ent->close();
    }
    return count;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

// source → cable → board → breaker → receiver, and a second receiver off the board.
TEST_F(FormCircuitTest, TagsEveryLinkAndLeavesTheUnreachedInactive) {
  Elem s = schemeElem(L"S", kSource), k = schemeElem(L"K"), q = schemeElem(L"Q"), b = schemeElem(L"QF1"),
       r = schemeElem(L"R1", kReceiver), k2 = schemeElem(L"K2"), r2 = schemeElem(L"R2", kReceiver),
       u = schemeElem(L"U", kReceiver);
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

  // Mode 0 leaves the unreached element where it is; a second run tags the same way.
  MoveEntToLayer(u.id, L"0");
  ASSERT_TRUE(FormCircuit(s.name, L"A", true, 0));
  EXPECT_EQ(layerOf(u), CString(L"0"));
  EXPECT_EQ(tag(q, b), CString(L"KVE_NEXT"));
  EXPECT_EQ(tag(b, q), CString(L"KVE_PREV"));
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
