#include "marking/LabelEntities.h"

#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "marking/tests/LabelFixture.h"

namespace {

class MarkingEntities : public RecordFixture {};

// The texts named by the element go; the codes then name the element, and an unrelated entity stays.
TEST_F(MarkingEntities, EraseTakesTheTextsAndClearsTheirCodes) {
  ads_name elem, first, second, other;
  nameOf(addEntity(), elem);
  nameOf(addEntity(), first);
  nameOf(addEntity(), second);
  nameOf(addEntity(), other);
  ASSERT_TRUE(AddExtDicRec(elem, L"KVE_DRAW", Chain{ncutBuildList(330, first, 331, elem, 0)}));
  ASSERT_TRUE(AddExtDicRec(elem, L"KVE_DRAW2", Chain{ncutBuildList(339, second, 0)}));
  EraseElemMarkingEntities(elem);
  EXPECT_FALSE(IsValidEName(first));
  EXPECT_FALSE(IsValidEName(second));
  EXPECT_TRUE(IsValidEName(other));
  EXPECT_TRUE(IsValidEName(elem));
  for (auto [rec, code] : {std::pair{L"KVE_DRAW", 330}, {L"KVE_DRAW", 331}, {L"KVE_DRAW2", 339}}) {
    ads_name named;
    ASSERT_TRUE(GetENameFromExtDic(elem, rec, code, named)) << code;
    EXPECT_TRUE(IsEqualEName(named, elem)) << code;
  }
}

class Labels : public LabelFixture {
 protected:
  void refresh(NcDbObjectId id, const CString& group = kKeepLayers) { UpdateElemMarking(id, group); }
  void addLayer(const wchar_t* name) {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForWrite);
    auto* rec = new NcDbLayerTableRecord();
    rec->setName(name);
    NcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Nc::eOk);
    rec->close();
  }
};

// A refresh with "Не изменять" leaves a label on the layer the user gave it while its text changes; with a
// group that has no marking layer the text goes to its element's layer.
TEST_F(Labels, KeepLayersMovesNoText) {
  addLayer(L"Схема");
  addLayer(L"Пользователя");
  NcDbObjectId e = addElem(L"Электроприемник", L"M1");
  MoveEntToLayer(e, L"Схема");
  show(e, 60, 0, 1);
  refresh(e);
  const NcDbObjectId t = slot(e, 0);
  ASSERT_FALSE(t.isNull());
  MoveEntToLayer(t, L"Пользователя");
  SetElemString(e, L"KVE_DRAW", 2, L"M2");
  refresh(e);
  CString layer;
  GetEntLayerName(layer, t);
  EXPECT_EQ(layer, L"Пользователя");
  EXPECT_EQ(label(t).text, L"M2");
  refresh(e, L"Группа без слоёв");
  GetEntLayerName(layer, t);
  EXPECT_EQ(layer, L"Схема");
  EXPECT_EQ(slot(e, 0), t);
}

// Three blocks at positions 0, 1 and 2 stack downwards from the bottom left corner by the step times the
// text height; each text points back at its element, is named in its block's slot and takes the element's
// class (as the element's editors give it) without a word on the command line.
TEST_F(Labels, BlocksStackBelowTheElementAndPointBack) {
  NcDbObjectId e = addElem(L"Электроприемник", L"M1", {2, 3, 0}, {12, 8, 0});
  SetElemString(e, L"KVE_DRAW", 1, L"7");
  SetElemString(e, L"KVE_WHAT", 4, L"Двигатель");
  show(e, 60, 0, 1);
  show(e, 61, 1, 11);
  show(e, 62, 2, 1);
  refresh(e);
  const struct {
    int block;
    const wchar_t* text;
    double y;
  } expected[] = {{0, L"M1", 3 - 0.75}, {1, L"Поз.7", 3 - 4.0}, {2, L"Двигатель", 3 - 7.25}};
  for (const auto& x : expected) {
    NcDbObjectId t = slot(e, x.block);
    const Label l = label(t);
    ASSERT_TRUE(l.ok) << x.block;
    EXPECT_EQ(l.text, x.text);
    EXPECT_NEAR(l.at.x, 2.0, 1e-9);
    EXPECT_NEAR(l.at.y, x.y, 1e-9) << x.block;
    EXPECT_DOUBLE_EQ(l.height, 2.5);
    NcDbObjectId owner;
    ASSERT_TRUE(GetElemObjectId(t, L"KVE_WHAT", 330, owner));
    EXPECT_EQ(owner, e);
    SetElemString(t, L"KVE_WHAT", 6, L"Двигатель асинхронный");
    CString cls;
    EXPECT_TRUE(GetElemString(t, L"KVE_WHAT", 6, cls));
    EXPECT_EQ(cls, L"Двигатель асинхронный");
  }
  EXPECT_EQ(mtextCount(), 3);
  EXPECT_EQ(printed, L"");
}

// A second refresh rewrites the texts in place; a block that became empty loses exactly its text; 277 at 0
// erases the owner's texts and at 1 brings them back.
TEST_F(Labels, RefreshErasesEmptyBlocksAndFollowsTheShownFlag) {
  NcDbObjectId e = addElem(L"Электроприемник", L"M1");
  SetElemString(e, L"KVE_DRAW", 1, L"7");
  show(e, 60, 0, 1);
  show(e, 61, 1, 1);
  refresh(e);
  const NcDbObjectId first = slot(e, 0), second = slot(e, 1);
  SetElemString(e, L"KVE_DRAW", 2, L"M2");
  refresh(e);
  EXPECT_EQ(slot(e, 0), first);
  EXPECT_EQ(label(first).text, L"M2");
  SetElemString(e, L"KVE_DRAW", 1, L"");
  refresh(e);
  EXPECT_TRUE(slot(e, 1).isNull());
  EXPECT_TRUE(second.isErased());
  EXPECT_FALSE(first.isErased());
  SetElemInt(e, L"KVE_DRAW1", 277, 0);
  refresh(e);
  EXPECT_TRUE(slot(e, 0).isNull());
  EXPECT_EQ(mtextCount(), 0);
  SetElemInt(e, L"KVE_DRAW1", 277, 1);
  refresh(e);
  EXPECT_EQ(label(slot(e, 0)).text, L"M2");
  EXPECT_EQ(mtextCount(), 1);
}

// A text the user moved stays where it is with keep positions set, while its contents change; a height
// the user gave a text is taken by the owner's new texts.
TEST_F(Labels, KeptPositionsAndUserHeights) {
  NcDbObjectId e = addElem(L"Электроприемник", L"M1");
  SetElemString(e, L"KVE_DRAW", 1, L"7");
  show(e, 60, 0, 1);
  refresh(e);
  {
    NcDbObjectPointer<NcDbMText> m(slot(e, 0), NcDb::kForWrite);
    m->setLocation({50, 60, 0});
    m->setTextHeight(4.0);
  }
  SetElemInt(e, L"KVE_DRAW1", 175, 1);
  SetElemString(e, L"KVE_DRAW", 2, L"M9");
  show(e, 61, 1, 1);
  refresh(e);
  const Label moved = label(slot(e, 0));
  EXPECT_EQ(moved.text, L"M9");
  EXPECT_DOUBLE_EQ(moved.at.x, 50);
  EXPECT_DOUBLE_EQ(moved.at.y, 60);
  EXPECT_DOUBLE_EQ(label(slot(e, 1)).height, 4.0);
}

// Lines joined into one text; two values of one block with the block separator; height variants.
TEST_F(Labels, LineTextsOfTheBuilders) {
  const struct {
    int heightVariant;
    int join;
    const wchar_t* expected;
  } cases[] = {{32, 0, L"M1; H=2500мм"}, {31, 0, L"M1; H=2.5м"}, {31, 1, L"M1; H=2.5м\nКол=3шт"}};
  for (const auto& c : cases) {
    NcDbObjectId e = addElem(L"Электроприемник", L"M1");
    SetElemString(e, L"KVE_DRAW1", 2, L"; ");
    SetElemReal(e, L"KVE_CONDITION", 39, 2.5);
    SetElemInt(e, L"KVE_CONSTRUCTION", 66, 3);
    show(e, 60, 0, 1);
    show(e, 179, 0, c.heightVariant);
    show(e, 69, 1, 31);
    SetElemInt(e, L"KVE_DRAW1", 289, c.join);
    refresh(e);
    EXPECT_EQ(label(slot(e, 0)).text, c.expected) << c.heightVariant << " " << c.join;
    EXPECT_EQ(slot(e, 1).isNull(), c.join == 1);
  }
}

// An element of no listed class gets no label and prints an empty line; a refresh through a label text
// or an extended record changes nothing.
TEST_F(Labels, UnknownKindsAndRecordsGetNoLabel) {
  NcDbObjectId e = addElem(L"Нечто", L"M1");
  show(e, 60, 0, 1);
  refresh(e);
  EXPECT_EQ(mtextCount(), 0);
  EXPECT_EQ(printed, L"\n");
  NcDbObjectId what;
  ASSERT_TRUE(GetExtDicRecId(e, L"KVE_WHAT", what));
  refresh(what);
  EXPECT_EQ(mtextCount(), 0);
}

// A separate label entity of the element (KVE_LABEL record) carries its own placement: refreshing it
// refreshes the element's own label too.
TEST_F(Labels, ALabelEntityRefreshesItsElement) {
  NcDbObjectId e = addElem(L"Электроприемник", L"M1");
  NcDbObjectId l = addElem(L"Электроприемник", L"", {30, 30, 0}, {40, 35, 0});
  show(e, 60, 0, 1);
  show(l, 60, 0, 1);
  SetElemInt(l, L"KVE_WHAT", 60, 1);
  ads_name en, ln;
  nameOf(e, en);
  nameOf(l, ln);
  SetElemEName(l, L"KVE_WHAT", 330, en);
  ASSERT_TRUE(AddExtDicRec(e, L"KVE_LABEL1", Chain{ncutBuildList(330, ln, 0)}));
  refresh(l);
  EXPECT_EQ(label(slot(e, 0)).text, L"M1");
  const Label own = label(slot(l, 0));
  EXPECT_EQ(own.text, L"M1");
  EXPECT_NEAR(own.at.x, 30, 1e-9);
}

}  // namespace

#include "drawingdata/PolusRecords.h"
#include "elements/insertion/ElemMakeRecList.h"

namespace {

// The pole composition by network kind; variant 2 adds the protective poles whose flag is set.
TEST_F(Labels, PolesText) {
  const struct {
    int kind;
    const wchar_t* poles;
    int variant;
    const wchar_t* text;
  } cases[] = {{13, L"ABC", 1, L"L1,L2,L3"}, {13, L"ABCP", 2, L"L1,L2,L3,PEN"}, {13, L"ABCP", 1, L"L1,L2,L3"},
               {21, L"AB", 1, L"L+,L-"},     {20, L"ABC", 1, L"L3"},          {0, L"ANG", 2, L"L1,N,PE"}};
  for (const auto& c : cases) {
    NcDbObjectId e = addElem(L"Электроприемник", L"M1");
    SetElemInt(e, L"KVE_CONDITION", 65, 1);
    ASSERT_TRUE(AddExtDicRec(e, NetRecName(0, 1).GetString(), Chain{ncutBuildList(60, c.kind, 0)}));
    for (const wchar_t* p = c.poles; *p; ++p)
      ASSERT_TRUE(AddExtDicRec(e, PolusRecName(*p, 0, 1).GetString(), Chain{ncutBuildList(60, 1, 0)}));
    EXPECT_EQ(GetPolesText(e, c.variant), c.text) << c.kind << " " << c.variant;
  }
}

}  // namespace
