#include "scheme/ElemCopy.h"

#include <gtest/gtest.h>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "scheme/tests/ElemEditFixture.h"

namespace {

class ElemCopying : public ElemEditFixture {
 protected:
  // The copy among new entities whose designation is d.
  static Elem copyOf(const std::vector<Elem>& made, const wchar_t* d) {
    for (const Elem& e : made)
      if (designation(e) == d) return e;
    ADD_FAILURE() << "no copy";
    return {};
  }
  static std::wstring textOf(NcDbObjectId id) {
    NcDbObjectPointer<NcDbText> t(id, NcDb::kForRead);
    return t.openStatus() == Nc::eOk ? std::wstring(t->textString()) : L"<none>";
  }
  static NcGePoint3d positionOf(NcDbObjectId id) {
    NcDbObjectPointer<NcDbText> t(id, NcDb::kForRead);
    return t.openStatus() == Nc::eOk ? t->position() : NcGePoint3d(-1, -1, -1);
  }
  static NcDbObjectId ownerOf(NcDbObjectId id) {
    ads_name n;
    NcDbObjectId owner;
    if (GetENameFromExtDic(id, L"KVE_WHAT", 330, n)) ENameToId(n, owner);
    return owner;
  }
};

// The dialog shows the situation of a pair linked with each other, and the copies keep their link, keyed
// to each other; each copy gets its own marking text, moved with it, and all of it survives a save and a
// reload.
TEST_F(ElemCopying, LinkedPairKeepsItsLinkAndEachCopyGetsItsOwnTexts) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0}), y = line(L"Y", {20, 0, 0}, {30, 0, 0});
  link(x, 1, y, 1);
  Elem tx = refText(x, 330, L"X: 5 кВт", {0, 5, 0}, 7), ty = refText(y, 331, L"Y: 3 кВт", {20, 5, 0});
  const auto before = allEntities();
  const std::wstring onX = key(L"KVE_NDERA2111_", y), onY = key(L"KVE_NDERA1121_", x);
  user.Expect(select({&x, &y, &tx, &ty}) +
              L"\n:dialog 167\n"
              L"expect 1655 \"В наборе для копирования ярлыки отсутствуют\"\n"
              L"expect 1864 \"В наборе для копирования имеются элементы, у которых отсутствуют ярлыки\"\n"
              L"expect 2018 \"В наборе для копирования подключенные элементы попарно подключены\"\n"
              L"click 1\n:end\n0,0\n100,50\n:enter");
  ElemCopy();
  const auto made = newEntities(before);
  ASSERT_EQ(made.size(), 4u);  // two elements and their two texts
  const Elem cx = copyOf(made, L"X"), cy = copyOf(made, L"Y");
  const std::wstring onCx = key(L"KVE_NDERA2111_", cy), onCy = key(L"KVE_NDERA1121_", cx);
  EXPECT_EQ(recNames(cx, L"KVE_NDER"), std::vector<std::wstring>{onCx});
  EXPECT_EQ(recNames(cy, L"KVE_NDER"), std::vector<std::wstring>{onCy});
  EXPECT_EQ(partners(GetConnectList(cx.name, L"KVE_NDER", L"A", 2, 1, false)), std::vector<std::wstring>{L"Y"});
  EXPECT_EQ(refAt(cx, onCx.c_str(), 330), cy.id);
  EXPECT_EQ(refAt(cy, onCy.c_str(), 330), cx.id);
  EXPECT_EQ(refAt(x, onX.c_str(), 330), y.id);  // the sources keep theirs
  EXPECT_EQ(refAt(y, onY.c_str(), 330), x.id);

  const NcDbObjectId cxText = refAt(cx, L"KVE_DRAW", 330), cyText = refAt(cy, L"KVE_DRAW", 331);
  EXPECT_NE(cxText, tx.id);
  EXPECT_NE(cyText, ty.id);
  EXPECT_EQ(textOf(cxText), L"X: 5 кВт");
  EXPECT_EQ(textOf(cyText), L"Y: 3 кВт");
  EXPECT_EQ(positionOf(cxText), NcGePoint3d(100, 55, 0));
  EXPECT_EQ(ownerOf(cxText), cx.id);
  EXPECT_EQ(ownerOf(cyText), cy.id);
  EXPECT_EQ(ownerOf(tx.id), x.id);
  int kind = 0;
  EXPECT_TRUE(GetIntFromExtDic(cxText, L"KVE_WHAT", 61, kind));
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(refAt(x, L"KVE_DRAW", 330), tx.id);
  // The copy reactor is gone from sources and copies, and no pair is left over.
  for (const Elem* e : std::initializer_list<const Elem*>{&x, &y, &cx, &cy})
    EXPECT_TRUE(NcDbObjectPointer<NcDbObject>(e->id, NcDb::kForRead)->reactors().empty());
  EXPECT_TRUE(GetElemCopyPairs().sources.empty());
  EXPECT_FALSE(GetElemCopyPairs().recording);

  nrxtest::TempDir tmp;
  const std::wstring file = tmp.file("copies.dxf");
  ASSERT_EQ(db.saveAs(file.c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(file.c_str()), Nc::eOk) << back.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  Elem bx, by;
  ASSERT_EQ(back.getNcDbObjectId(bx.id, false, cx.id.handle()), Nc::eOk);
  ASSERT_EQ(back.getNcDbObjectId(by.id, false, cy.id.handle()), Nc::eOk);
  nameOf(bx.id, bx.name);
  nameOf(by.id, by.name);
  EXPECT_EQ(partners(GetConnectList(bx.name, L"KVE_NDER", L"A", 0, 0, false)), std::vector<std::wstring>{L"Y"});
  EXPECT_EQ(refAt(bx, onCx.c_str(), 330), by.id);
  EXPECT_EQ(refAt(by, onCy.c_str(), 330), bx.id);
  const NcDbObjectId backText = refAt(bx, L"KVE_DRAW", 330);
  EXPECT_EQ(textOf(backText), L"X: 5 кВт");
  EXPECT_EQ(ownerOf(backText), bx.id);
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// The copies of a linked pair name each other in their link keys too: a later link from one copy to the
// other's source at the same ends gets a key of its own and leaves the copies' link standing.
TEST_F(ElemCopying, CopiedPairIsKeyedToItsNewPartners) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0}), y = line(L"Y", {20, 0, 0}, {30, 0, 0});
  link(x, 1, y, 1);
  const auto before = allEntities();
  user.Expect(select({&x, &y}) + L"\n:dialog 167\nclick 1\n:end\n0,0\n100,50\n:enter");
  ElemCopy();
  const auto made = newEntities(before);
  ASSERT_EQ(made.size(), 2u);
  const Elem cx = copyOf(made, L"X"), cy = copyOf(made, L"Y");
  const std::wstring onCx = key(L"KVE_NDERA2111_", cy), onCy = key(L"KVE_NDERA1121_", cx);
  EXPECT_EQ(recNames(cx, L"KVE_NDER"), std::vector<std::wstring>{onCx});
  EXPECT_EQ(recNames(cy, L"KVE_NDER"), std::vector<std::wstring>{onCy});

  link(cx, 1, y, 1);
  EXPECT_EQ(refAt(cx, onCx.c_str(), 330), cy.id);
  EXPECT_EQ(refAt(cy, onCy.c_str(), 330), cx.id);
  const std::wstring toY = key(L"KVE_NDERA2111_", y);
  EXPECT_EQ(refAt(cx, toY.c_str(), 330), y.id);
  EXPECT_EQ(partners(GetConnectList(cx.name, L"KVE_NDER", L"A", 2, 1, false)),
            (std::vector<std::wstring>{L"Y", L"Y"}));
}

// Two second points make two copies, and each is repaired.
TEST_F(ElemCopying, EveryCopyOfSeveralSecondPointsGetsItsOwnText) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0});
  refText(x, 330, L"X", {0, 5, 0});
  const auto before = allEntities();
  user.Expect(select({&x}) + L"\n:dialog 167\nclick 1\n:end\n0,0\n0,100\n0,200\n:enter");
  ElemCopy();
  const auto made = newEntities(before);
  ASSERT_EQ(made.size(), 4u);
  std::vector<NcGePoint3d> positions;
  for (const Elem& e : made)
    if (designation(e) == L"X") {
      const NcDbObjectId text = refAt(e, L"KVE_DRAW", 330);
      EXPECT_EQ(ownerOf(text), e.id);
      positions.push_back(positionOf(text));
    }
  EXPECT_EQ(positions, (std::vector<NcGePoint3d>{{0, 105, 0}, {0, 205, 0}}));
}

// A copy linked to an element outside the set: choice 0 cuts the copy's link; choice 1 gives the outside
// element a link to the copy, named whole (both ends and the copy's id) so that readers find its ends.
TEST_F(ElemCopying, LinksToOutsideElementsAreCutOrSetByChoice) {
  for (int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    Elem x = line(L"X", {0, 0, 0}, {10, 0, 0}), y = line(L"Y", {20, 0, 0}, {30, 0, 0});
    link(x, 1, y, 1);
    const auto before = allEntities();
    user.Expect(select({&x}) + L"\n:dialog 167\n" + (choice ? L"check 884" : L"check 883") +
                L"\nclick 1\n:end\n0,0\n0,40\n:enter");
    ElemCopy();
    const auto made = newEntities(before);
    ASSERT_EQ(made.size(), 1u);
    const Elem c = made.front();
    if (choice == 0) {
      EXPECT_TRUE(recNames(c, L"KVE_NDER").empty());
      EXPECT_EQ(recNames(y, L"KVE_NDER"), std::vector<std::wstring>{key(L"KVE_NDERA1121_", x)});
      continue;
    }
    EXPECT_EQ(recNames(c, L"KVE_NDER"), std::vector<std::wstring>{key(L"KVE_NDERA2111_", y)});
    const std::wstring toCopy = key(L"KVE_NDERA1121_", c);
    EXPECT_EQ(recNames(y, L"KVE_NDER"), (std::vector<std::wstring>{key(L"KVE_NDERA1121_", x), toCopy}));
    EXPECT_EQ(refAt(y, toCopy.c_str(), 330), c.id);
    ConnectRec* list = GetConnectList(y.name, L"KVE_NDER", L"A", 1, 1, false);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->next, nullptr);
    EXPECT_EQ(list->next->PartnerSide, 2);
    EXPECT_EQ(list->next->PartnerNumber, 1);
    FreeConnectList(list);
  }
}

// No base point: nothing is copied and the elements carry no copy reactor.
TEST_F(ElemCopying, CancelledBasePointCopiesNothing) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0});
  const auto before = allEntities();
  user.Expect(select({&x}) + L"\n:dialog 167\nclick 1\n:end\n:esc");
  ElemCopy();
  EXPECT_TRUE(newEntities(before).empty());
  EXPECT_TRUE(NcDbObjectPointer<NcDbObject>(x.id, NcDb::kForRead)->reactors().empty());
  EXPECT_FALSE(GetElemCopyPairs().recording);
}

TEST_F(ElemCopying, CancelledDialogCopiesNothing) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0});
  const auto before = allEntities();
  user.Expect(select({&x}) + L"\n:dialog 167\nclick 2\n:end");
  ElemCopy();
  EXPECT_TRUE(newEntities(before).empty());
}

// A label whose element stays behind: not copied, copied as a plain entity, or copied as a further label.
TEST_F(ElemCopying, LabelWithoutItsElementFollowsTheLabelsChoice) {
  for (int choice : {0, 1, 2}) {
    SCOPED_TRACE(choice);
    Elem owner = line(L"W", {0, 0, 0}, {10, 0, 0});
    Elem label = labelOf(owner);
    const auto before = allEntities();
    const wchar_t* radio[] = {L"check 835", L"check 836", L"check 837"};
    user.Expect(select({&label}) + L"\n:dialog 167\n" + radio[choice] + L"\nclick 1\n:end" +
                (choice ? L"\n0,0\n50,0\n:enter" : L""));
    ElemCopy();
    const auto made = newEntities(before);
    if (choice == 0) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    const Elem c = made.front();
    if (choice == 1) {
      EXPECT_FALSE(HasExtDicRec(c.id, L"KVE_WHAT"));
      continue;
    }
    std::vector<NcDbObjectId> labels = GetElemLabelIds(owner.id);
    EXPECT_EQ(labels, (std::vector<NcDbObjectId>{label.id, c.id}));
    EXPECT_EQ(GetLabelState(c.id), 1);
  }
}

// An element copied without its label keeps no record of a label that does not name the copy.
TEST_F(ElemCopying, ElementCopiedWithoutItsLabelLosesTheLabelRecord) {
  Elem x = line(L"X", {0, 0, 0}, {10, 0, 0});
  Elem label = line(L"", {0, 10, 0}, {10, 10, 0});
  SetElemInt(label.id, L"KVE_WHAT", 60, 1);
  ASSERT_TRUE(AddExtDicRec(x.id, L"KVE_LABEL1", Chain{ncutBuildList(330, label.name, 0)}));
  const auto before = allEntities();
  user.Expect(select({&x}) + L"\n:dialog 167\nclick 1\n:end\n0,0\n50,0\n:enter");
  ElemCopy();
  const auto made = newEntities(before);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(recNames(made.front(), L"KVE_LABEL").empty());
  EXPECT_EQ(recNames(x, L"KVE_LABEL"), std::vector<std::wstring>{L"KVE_LABEL1"});
}

// Design by reference: kept with choice 0, pointing to the copy itself with choice 1, not copied with 2.
TEST_F(ElemCopying, DesignByReferenceFollowsItsChoice) {
  for (int choice : {0, 1, 2}) {
    SCOPED_TRACE(choice);
    Elem model = line(L"M", {0, 0, 0}, {10, 0, 0}), x = line(L"X", {0, 10, 0}, {10, 10, 0});
    ModENameInExtDic(x.name, L"KVE_CONDITION", 333, model.name);
    const auto before = allEntities();
    const wchar_t* radio[] = {L"check 1818", L"check 1819", L"check 1865"};
    user.Expect(select({&x}) + L"\n:dialog 167\n" + radio[choice] + L"\nclick 1\n:end" +
                (choice < 2 ? L"\n0,0\n50,0\n:enter" : L""));
    ElemCopy();
    const auto made = newEntities(before);
    if (choice == 2) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(refAt(made.front(), L"KVE_CONDITION", 333), choice == 0 ? model.id : made.front().id);
  }
}

// A separate protective conductor copied without its connection refers to itself with mode 0; the
// connection copied without its conductor refers to itself with mode -1.
TEST_F(ElemCopying, SeparateConductorAndItsConnectionCopiedApart) {
  Elem lineElem = line(L"L", {0, 0, 0}, {10, 0, 0}), pe = line(L"PE", {0, 10, 0}, {10, 10, 0});
  CreatePolusRec(pe.name, 0, 1, kPolusG);
  CreatePolusRec(lineElem.name, 0, 1, kPolusA);
  resbuf* cond = ncutBuildList(67, 0, 171, 40, 333, lineElem.name, 334, pe.name, 0);
  ASSERT_TRUE(SetExtDicRecChain(lineElem.id, cond, L"KVE_CONDITION"));
  FreeRb(cond);
  cond = ncutBuildList(67, 0, 171, 0, 333, pe.name, 334, lineElem.name, 335, lineElem.name, 0);
  ASSERT_TRUE(SetExtDicRecChain(pe.id, cond, L"KVE_CONDITION"));
  FreeRb(cond);
  for (const Elem* one : {&pe, &lineElem}) {
    const auto before = allEntities();
    user.Expect(select({one}) + L"\n:dialog 167\nclick 1\n:end\n0,0\n50,0\n:enter");
    ElemCopy();
    const auto made = newEntities(before);
    ASSERT_EQ(made.size(), 1u);
    const Elem c = made.front();
    EXPECT_EQ(refAt(c, L"KVE_CONDITION", 334), c.id);
    int mode = 7;
    GetIntFromExtDic(c.id, L"KVE_CONDITION", 171, mode);
    EXPECT_EQ(mode, one == &pe ? 0 : -1);
  }
}

// Box 1879 adds the plain entities of the selection to the copy.
TEST_F(ElemCopying, PlainEntitiesAreCopiedOnlyWithTheBox) {
  for (bool box : {false, true}) {
    Elem x = line(L"X", {0, 0, 0}, {10, 0, 0});
    Elem plain;
    plain.id = addEntity(new NcDbLine({0, 20, 0}, {5, 20, 0}));
    const auto before = allEntities();
    user.Expect(select({&x, &plain}) + L"\n:dialog 167\n" + (box ? L"check 1879\n" : L"") +
                L"click 1\n:end\n0,0\n50,0\n:enter");
    ElemCopy();
    EXPECT_EQ(newEntities(before).size(), box ? 2u : 1u);
  }
}

TEST_F(ElemCopying, NothingSelectedSaysSo) {
  user.Expect(L":esc\n:answer ok \"Не выбраны примитивы\"");
  ElemCopy();
}

}  // namespace

namespace {

// The situation texts: each group one text, the two "otherwise" rows joined, and no elements named so.
TEST(ElemCopyConditions, TextsAndHiddenGroupsFollowTheLists) {
  const NcDbObjectId some;  // any entry makes a list non-empty
  ElemCopyLists l;
  CElemCopyConditionDialog dlg;
  SetElemCopyConditions(l, dlg);
  EXPECT_EQ(dlg.m_strLabels, CString(L"В наборе для копирования ярлыки отсутствуют"));
  EXPECT_EQ(dlg.m_strElemLabels, CString(L"В наборе для копирования элементы отсутствуют"));
  EXPECT_EQ(dlg.m_strLinks, CString(L"В наборе для копирования элементы отсутствуют"));
  EXPECT_TRUE(dlg.m_bHideLabels && dlg.m_bHideElemLabels && dlg.m_bHideLinks && dlg.m_bHideByRef &&
              dlg.m_bHideConductors && dlg.m_bHideUsers);

  l.elements = l.elemsWithoutLabels = l.elemsWithLabelsInside = l.notConnected = l.connectedPairwise = {some};
  l.labels = l.labelsInside = l.conductors = l.conductorUsers = {some};
  SetElemCopyConditions(l, dlg);
  EXPECT_EQ(dlg.m_strLabels,
            CString(L"В наборе для копирования имеются ярлыки, которые ссылаются на элементы, входящие в состав набора"));
  EXPECT_EQ(dlg.m_strElemLabels,
            CString(L"В наборе для копирования имеются элементы, у которых отсутствуют ярлыки\nВ наборе для копирования "
                    L"имеются элементы, которые ссылаются на ярлыки, входящие в состав набора"));
  EXPECT_EQ(dlg.m_strLinks, CString(L"В наборе для копирования элементы не подключенны\nВ наборе для копирования "
                                    L"подключенные элементы попарно подключены"));
  EXPECT_EQ(dlg.m_strConductors, CString(L"В наборе для копирования имеются отдельные защитные проводники, которые "
                                         L"ссылаются на элементы, входящие в состав набора для копирования"));
  EXPECT_EQ(dlg.m_strUsers, CString(L"В наборе для копирования имеются элементы со ссылками на отдельные защитные "
                                    L"проводники, которые в свою очередь ссылаются на элементы, входящие в состав "
                                    L"набора для копирования"));

  l.labelsOutside = l.elemsWithLabelsOutside = l.groupA = l.byReference = {some};
  l.conductorsOutside = l.conductorUsersOutside = {some};
  SetElemCopyConditions(l, dlg);
  EXPECT_EQ(dlg.m_strLinks,
            CString(L"В наборе для копирования имеются элементы (группа А), подключенные к элементам, не входящим в "
                    L"набор для копирования(группа Б) \nНеобходимо указать, что делать с копиями элементов группы А"));
  EXPECT_EQ(dlg.m_strLabels, CString(L"В наборе для копирования имеются ярлыки, которые ссылаются на элементы, не "
                                     L"входящие в состав набора для копирования\nНеобходимо указать, что делать с "
                                     L"этими ярлыками"));
  EXPECT_EQ(dlg.m_strByRef, CString(L"В наборе для копирования имеются элементы, проектируемые по ссылке"));
  EXPECT_FALSE(dlg.m_bHideLabels || dlg.m_bHideElemLabels || dlg.m_bHideLinks || dlg.m_bHideByRef ||
               dlg.m_bHideConductors || dlg.m_bHideUsers);
}

}  // namespace
