#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/tests/RecordFixture.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/win/WinUser.h"

namespace {

using Texts = std::vector<std::wstring>;

Texts Compositions(bool a, bool b, bool c, int kind) {
  Texts out;
  resbuf* list = GetPhaseCompositionList(a, b, c, kind);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    EXPECT_EQ(rb->restype, RTSTR);
    out.emplace_back(rb->resval.rstring);
  }
  if (list) ncutRelRb(list);
  return out;
}

TEST(PhaseCompositions, FollowTheNetworkKindAndThePhasePoles) {
  struct Case {
    bool a, b, c;
    int kind;
    Texts expected;
  } cases[] = {
      {true, true, true, 0, {L"L1,L2,L3", L"L1 и L2", L"L2 и L3", L"L3 и L1", L"L1", L"L2", L"L3"}},
      {true, false, true, 0, {L"L3 и L1", L"L1", L"L3"}},
      {false, true, true, 0, {L"L2 и L3", L"L2", L"L3"}},
      {false, true, false, 0, {L"L2"}},
      {false, false, false, 0, {}},
      {true, true, true, 1, {L"L1,L2,L3", L"L1 и L2", L"L2 и L3", L"L3 и L1"}},
      {false, true, true, 1, {L"L2 и L3"}},
      {true, false, false, 1, {}},
      {true, true, true, 11, {L"L1 и L2"}},  // C is not looked at
      {true, false, false, 12, {L"L1"}},
      {true, true, false, 13, {L"L1 и L2", L"L1", L"L2"}},
      {true, true, false, 21, {L"L+ и L-"}},
      {true, false, false, 22, {L"L+"}},
      {true, true, true, 23, {L"L+ и L-", L"L+", L"L-"}},
      {false, true, false, 23, {}},
      {true, true, true, 5, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compositions(c.a, c.b, c.c, c.kind), c.expected) << c.a << c.b << c.c << " kind " << c.kind;
}

class ListColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 200), &parent, 9));
    for (int i = 0; i < 4; ++i) list.InsertColumn(i, L"", LVCFMT_LEFT, 50);
    list.InsertItem(0, L"");
  }
  CWnd parent;
  CListCtrl list;
};

TEST_F(ListColumns, EntityNamesGoBothWaysWithNegativeWords) {
  const ads_name written = {-9223372036854775807LL - 1, 4611686018427387905LL};
  SetENameToListCtrl(&list, 0, 2, written);
  EXPECT_EQ(list.GetItemText(0, 2), L"-9223372036854775808");
  EXPECT_EQ(list.GetItemText(0, 3), L"4611686018427387905");
  ads_name read = {0, 0};
  GetENameFromListCtrl(&list, 0, 2, read);
  EXPECT_EQ(read[0], written[0]);
  EXPECT_EQ(read[1], written[1]);
}

class CurrentPoles : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    elem = addElement(L"KVE_CONDITION", ncutBuildList(65, 2, 66, 1, 0));
    nameOf(elem, name);
    for (auto [end, n] : {std::pair{0, 1}, {0, 2}, {1, 1}})
      for (wchar_t l : {L'A', L'N'}) EXPECT_TRUE(CreatePolusRec(name, end, n, l));
  }
  NcDbObjectId elem;
  ads_name name;
};

TEST_F(CurrentPoles, AccessorsReachTheCurrentInputAndOutput) {
  ModRealInEndPolusRec(elem, L'A', 0, 40, 1.5);
  ModIntInCurPolusRecs(elem, L'N', 61, 3);
  double real = 0;
  EXPECT_TRUE(GetRealFromEndPolusRec(elem, L'A', 0, 40, real));
  EXPECT_EQ(real, 1.5);
  EXPECT_TRUE(GetRealFromExtDic(elem, L"KVE_POLUSA12", 40, real));
  EXPECT_EQ(real, 1.5);
  EXPECT_TRUE(GetRealFromExtDic(elem, L"KVE_POLUSA11", 40, real));
  EXPECT_EQ(real, 0.0);  // input 1 is not the current one
  int value = 0;
  for (const wchar_t* rec : {L"KVE_POLUSN12", L"KVE_POLUSN21"}) {
    EXPECT_TRUE(GetIntFromExtDic(elem, rec, 61, value));
    EXPECT_EQ(value, 3) << rec;
  }
  EXPECT_TRUE(GetIntFromEndPolusRec(elem, L'N', 1, 61, value));
  EXPECT_FALSE(GetIntFromEndPolusRec(elem, L'G', 1, 61, value));  // no such record
  ModIntInEndPolusRec(elem, L'G', 1, 61, 5);
  EXPECT_FALSE(HasExtDicRec(elem, L"KVE_POLUSG21"));
}

class NeutralChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create(L"Test", L"", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
    UINT id = 10;
    for (CButton* b : {&pen, &n, &pe})
      ASSERT_TRUE(b->Create(L"", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 10, 10), &parent, id++));
  }
  CWnd parent;
  CButton pen, n, pe;
};

TEST_F(NeutralChecks, PenExcludesNAndPeAndTheKindDecidesN) {
  n.SetCheck(BST_CHECKED);
  pe.SetCheck(BST_CHECKED);
  pen.SetCheck(BST_CHECKED);
  UpdateNeutralChecks(0, &pen, &n, &pe);
  EXPECT_EQ(n.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(pe.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(n.IsWindowEnabled());
  EXPECT_FALSE(pe.IsWindowEnabled());

  pen.SetCheck(BST_UNCHECKED);
  for (auto [kind, nEnabled] : {std::pair{0, true}, {1, false}, {11, false}, {12, true}, {21, false}, {23, true}}) {
    UpdateNeutralChecks(kind, &pen, &n, &pe);
    EXPECT_EQ(n.IsWindowEnabled() != FALSE, nEnabled) << kind;
    EXPECT_TRUE(pe.IsWindowEnabled()) << kind;
  }
  UpdateNeutralChecks(0, &pen, nullptr, &pe);  // a missing box is skipped
  UpdateNeutralChecks(0, nullptr, &n, &pe);
}

TEST_F(NeutralChecks, APoleCheckSetsItsUseAndInteger) {
  bool use = false;
  int state = 7;
  pe.SetCheck(BST_CHECKED);
  ApplyPolusCheck(&pe, use, state);
  EXPECT_TRUE(use);
  EXPECT_EQ(state, 1);
  state = 4;
  ApplyPolusCheck(&pe, use, state);  // already used: the integer stays
  EXPECT_EQ(state, 4);
  unsigned char flag = 1;
  pe.SetCheck(BST_UNCHECKED);
  ApplyPolusCheck(&pe, flag, state);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(state, 0);
}

}  // namespace
