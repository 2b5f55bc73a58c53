#include "scheme/SpravRecCopy.h"

#include <gtest/gtest.h>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

std::vector<std::wstring> g_marked;

class LayoutCopy : public ElemEditFixture {
 protected:
  void SetUp() override {
    ElemEditFixture::SetUp();
    g_marked.clear();
    g_SchemeEditServices.updateElemMarking = [](const ads_name elem, const CString& mode) {
      CString d;
      GetElemString(elem, L"KVE_DRAW", 2, d);
      g_marked.push_back(std::wstring(d.GetString()) + L":" + mode.GetString());
    };
  }
  void TearDown() override {
    g_SchemeEditServices = {};
    ElemEditFixture::TearDown();
  }
  // An element with the layout records; its texts, sizes and flags carry the seed, its positions count n.
  Elem laidOut(const wchar_t* designation, const wchar_t* seed, int positions) {
    Elem e = line(designation, {0, 0, 0}, {1, 0, 0});
    for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
      EXPECT_TRUE(CreateDefaultElemRec(e.id, rec));
    for (int code : {1, 300, 303, 305}) ModStringInExtDic(e.id, L"KVE_DRAW1", code, seed);
    ModRealInExtDic(e.id, L"KVE_DRAW1", 40, seed[0]);
    SetElemInt(e.id, L"KVE_DRAW1", 275, seed[0]);
    SetElemInt(e.id, L"KVE_DRAW2", 61, seed[0]);
    resbuf* nums = nullptr;
    for (int i = positions; i > 0; --i) {
      resbuf* rb = ncutBuildList(60, seed[0] * 100 + i, 0);
      rb->rbnext = nums;
      nums = rb;
    }
    if (nums) {
      EXPECT_TRUE(AddExtDicRec(e.id, L"KVE_BLOCK_POSITION_NUMS", Chain{nums}));
    }
    return e;
  }
  static CString text(const Elem& e, int code) {
    CString t;
    GetStringFromExtDic(e.id, L"KVE_DRAW1", code, t);
    return t;
  }
  static std::vector<int> positions(const Elem& e) {
    std::vector<int> out;
    resbuf* chain = GetExtDicRecChain(e.id, L"KVE_BLOCK_POSITION_NUMS");
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) out.push_back(rb->resval.rint);
    FreeRb(chain);
    return out;
  }
};

// The template's empty 305 leaves the targets' as they were; 300 to 303, sizes and flags are given always;
// a label gets the layout itself and its element's marking is rebuilt.
TEST_F(LayoutCopy, SpravRecCopyGivesTheFirstElementsLayout) {
  Elem tmpl = laidOut(L"T", L"a", 20), target = laidOut(L"B", L"b", 25), owner = laidOut(L"O", L"c", 0);
  Elem label = labelOf(owner);
  for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2"}) EXPECT_TRUE(CreateDefaultElemRec(label.id, rec));
  ModStringInExtDic(tmpl.id, L"KVE_DRAW1", 305, L"");
  SetElemInt(tmpl.id, L"KVE_MARKING_ORDER", 60, 7);
  user.Expect(select({&tmpl, &target, &label}));
  SpravRecCopy();
  for (const Elem* e : {&target, &label}) {
    EXPECT_EQ(text(*e, 300), CString(L"a"));
    EXPECT_EQ(text(*e, 303), CString(L"a"));
    double size = 0;
    GetRealFromExtDic(e->id, L"KVE_DRAW1", 40, size);
    EXPECT_EQ(size, 'a');
    int flag = 0;
    GetIntFromExtDic(e->id, L"KVE_DRAW2", 61, flag);
    EXPECT_EQ(flag, 'a');
  }
  EXPECT_EQ(text(target, 305), CString(L"b"));
  int order = 0;
  GetIntFromExtDic(target.id, L"KVE_MARKING_ORDER", 60, order);
  EXPECT_EQ(order, 7);
  // The first twenty positions come from the template, the last five stay.
  std::vector<int> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back('a' * 100 + i);
  for (int i = 21; i <= 25; ++i) expected.push_back('b' * 100 + i);
  EXPECT_EQ(positions(target), expected);
  EXPECT_EQ(g_marked, (std::vector<std::wstring>{L"T:Не изменять", L"B:Не изменять", L"O:Не изменять"}));
}

TEST_F(LayoutCopy, SpravRecCopyWithNothingChosen) {
  user.Expect(L":esc\n:answer ok \"Не выбраны примитивы\"\n:answer ok \"Не выбраны целевые элементы\"");
  SpravRecCopy();
}

// The marking texts go and the element names itself at their codes; a receiver's marking is rebuilt.
TEST_F(LayoutCopy, ReplaceAndChangeSprawRecRemovesTheTexts) {
  Elem r = line(L"R", {0, 0, 0}, {1, 0, 0});
  resbuf* what = GetExtDicRecChain(r.id, L"KVE_WHAT");
  // The receiver's role joins its identity record after the purpose.
  resbuf* role = ncutBuildList(3, L"Электроприемник", 0);
  role->rbnext = what->rbnext;
  what->rbnext = role;
  EXPECT_TRUE(SetExtDicRecChain(r.id, what, L"KVE_WHAT"));
  FreeRb(what);
  Elem other = line(L"Q", {5, 0, 0}, {6, 0, 0});
  Elem t1 = refText(r, 331, L"R", {0, 2, 0}), t2 = refText(other, 335, L"Q", {5, 2, 0});
  user.Expect(L":pick " + handle(r.id) + L"\n:pick 100,100\n:pick " + handle(other.id) + L"\n:enter");
  ReplaceAndChangeSprawRec();
  EXPECT_TRUE(t1.id.isErased());
  EXPECT_TRUE(t2.id.isErased());
  EXPECT_EQ(refAt(r, L"KVE_DRAW", 331), r.id);
  EXPECT_EQ(refAt(other, L"KVE_DRAW", 335), other.id);
  EXPECT_EQ(g_marked, (std::vector<std::wstring>{L"R:Не изменять"}));
}

TEST_F(LayoutCopy, MtRebuildsTheMarkingAHundredTimes) {
  Elem r = line(L"R", {0, 0, 0}, {1, 0, 0});
  user.Expect(select({&r}));
  mt();
  EXPECT_EQ(g_marked.size(), 100u);
}

// cep walks the template's records and gives every target an extension dictionary; nothing is copied.
TEST_F(LayoutCopy, CepGivesTargetsADictionaryAndCopiesNothing) {
  Elem tmpl = laidOut(L"T", L"a", 3);
  Elem bare;
  bare.id = addEntity();
  nameOf(bare.id, bare.name);
  user.Expect(select({&tmpl}) + L"\n:select " + handle(bare.id));
  cep();
  NcDbObjectPointer<NcDbEntity> ent(bare.id, NcDb::kForRead);
  EXPECT_FALSE(ent->extensionDictionary().isNull());
  EXPECT_FALSE(HasExtDicRec(bare.id, L"KVE_DRAW1"));
}

}  // namespace
