#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawingdata/ElemLists.h"
#include "drawingdata/ElemSpaceWalk.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

// A drawing of mixed elements: what, group, role, kind, class per element.
struct Elem {
  const wchar_t* purpose;
  const wchar_t* group;
  const wchar_t* role;
  const wchar_t* kind;
  const wchar_t* cls;
};
const Elem kMixed[] = {
    {L"Схема", L"Соединение", L"", L"Кабель", L"ВВГ"},
    {L"Схема", L"Аппарат", L"Электроприемник", L"Двигатель", L"АИР"},
    {L"Схема", L"Аппарат", L"Источник питания", L"Трансформатор", L"ТМ"},
    {L"План", L"Аппарат", L"Распределитель", L"Щит", L"ЩРН"},
};

class ElemSelection : public RecordFixture {
 protected:
  NcDbObjectId addElem(const Elem& e, NcDbDatabase* where = nullptr) {
    NcDbDatabase* target = where ? where : &db;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(target->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    NcDbLine* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(ms->appendNcDbEntity(id, line), Nc::eOk);
    line->close();
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT",
                             Chain{ncutBuildList(1, e.purpose, 2, e.group, 3, e.role, 4, e.kind, 6, e.cls, 7, L"",
                                                 60, 0, 0)}));
    return id;
  }
  std::vector<NcDbObjectId> addMixed(NcDbDatabase* where = nullptr) {
    std::vector<NcDbObjectId> ids;
    for (const Elem& e : kMixed) ids.push_back(addElem(e, where));
    return ids;
  }
  // An intact label of elem.
  NcDbObjectId addLabel(NcDbObjectId elem, const wchar_t* recName) {
    NcDbObjectId label = addEntity();
    ads_name elemName, labelName;
    nameOf(elem, elemName);
    nameOf(label, labelName);
    EXPECT_TRUE(AddExtDicRec(label, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 60, 1, 330, elemName, 0)}));
    EXPECT_TRUE(AddExtDicRec(elem, recName, Chain{ncutBuildList(330, labelName, 0)}));
    return label;
  }
  static std::vector<NcDbObjectId> Ids(resbuf* chain) {
    std::vector<NcDbObjectId> ids;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
      EXPECT_EQ(rb->restype, RTENAME);
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      ids.push_back(id);
    }
    ncutRelRb(chain);
    return ids;
  }
};

TEST(MatchFilterValue, FollowsTheCellSyntax) {
  struct Case {
    const wchar_t* cell;
    const wchar_t* value;
    bool matches;
  } cases[] = {
      {L"", L"Что угодно", true},
      {L"", L"", true},
      {L"Кабель", L"Кабель", true},
      {L"Кабель", L"кабель", false},
      {L"Кабель", L"", false},
      {L"Соединение,Электроприемник", L"Электроприемник", true},
      {L"Соединение,Электроприемник", L"Распределитель", false},
      {L"-Соединение,Электроприемник", L"Соединение", false},
      {L"-Соединение,Электроприемник", L"Аппарат", true},
      {L"-Соединение,Электроприемник", L"", true},
      {L"-", L"Соединение", true},
      {L"-", L"", true},
      // Items lose their blanks around them and line ends after them; the value is compared as it is.
      {L"  Кабель \r\n, Провод", L"Кабель", true},
      {L" Кабель ", L"Кабель ", false},
      // Empty stretches are dropped: never the empty value.
      {L"Соединение,,Электроприемник", L"Электроприемник", true},
      {L"Соединение,,Электроприемник", L"", false},
      {L",Соединение,", L"", false},
      {L", ,", L"", false},
      {L"Кабель-Провод", L"Кабель-Провод", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchFilterValue(c.value, c.cell), c.matches) << c.cell << "|" << c.value;
}

TEST_F(ElemSelection, SelectsByKindAndClassFromAMixedDrawing) {
  const std::vector<NcDbObjectId> e = addMixed();
  struct Case {
    ElemFilterTexts texts;
    std::vector<NcDbObjectId> want;
  } cases[] = {
      {{}, e},
      {{.group = L"-Соединение"}, {e[1], e[2], e[3]}},
      {{.role = L"Электроприемник,Источник питания"}, {e[1], e[2]}},
      {{.purpose = L"Схема", .kind = L"Двигатель"}, {e[1]}},
      {{.cls = L"ЩРН"}, {e[3]}},
      {{.kind = L"Щит", .cls = L"ВВГ"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(GetElemList(&db, false, 0, c.texts, false)), c.want);
}

TEST_F(ElemSelection, ModesTreatLabelsAsTheirElements) {
  const std::vector<NcDbObjectId> e = addMixed();
  const NcDbObjectId l1 = addLabel(e[1], L"KVE_LABEL1");
  const NcDbObjectId l2 = addLabel(e[1], L"KVE_LABEL2");
  const ElemFilterTexts all{.purpose = L"Схема"};
  EXPECT_EQ(Ids(GetElemList(&db, false, 0, all, false)), (std::vector{e[0], e[1], e[2]}));
  EXPECT_EQ(Ids(GetElemList(&db, false, 2, all, false)), (std::vector{l1, l2}));
  EXPECT_EQ(Ids(GetElemList(&db, false, 3, all, false)), (std::vector{e[0], e[1], e[2], l1, l2}));
  EXPECT_EQ(Ids(GetElemList(&db, {l1, e[1], l2}, false, 1, all, false, {})), (std::vector{e[1]}));
  // Each label of mode 4 brings its element after it, whether the list holds it already or not.
  EXPECT_EQ(Ids(GetElemList(&db, {l1, l2, e[1]}, false, 4, all, false, {})), (std::vector{l1, e[1], l2, e[1]}));

  // A label its element no longer lists is passed over in every mode.
  RemoveExtDicRec(e[1], L"KVE_LABEL2");
  for (int mode = 1; mode <= 4; ++mode)
    for (NcDbObjectId id : Ids(GetElemList(&db, std::vector{l2}, false, mode, all, false, {}))) EXPECT_NE(id, l2);
}

TEST_F(ElemSelection, EachLabelModeOverIntactAndBrokenLabels) {
  const std::vector<NcDbObjectId> e = addMixed();
  const NcDbObjectId a = e[1], b = e[2];
  const NcDbObjectId la1 = addLabel(a, L"KVE_LABEL1"), la2 = addLabel(a, L"KVE_LABEL2");
  const NcDbObjectId lb = addLabel(b, L"KVE_LABEL1");
  RemoveExtDicRec(b, L"KVE_LABEL1");  // lb is broken
  const ElemFilterTexts motorsAndSources{.role = L"Электроприемник,Источник питания"};
  const struct {
    int mode;
    std::vector<NcDbObjectId> want;
  } cases[] = {
      {0, {a, b}},
      {1, {a, b}},
      {2, {la1, la2}},
      {3, {a, b, la1, la2}},
      {4, {a, b, la1, a, la2, a}},
  };
  // Labels carry no role: they pass a row that leaves the role free, as their elements do here.
  const ElemFilterTexts any{.purpose = L"Схема"};
  for (const auto& c : cases) {
    const std::vector<NcDbObjectId> got = Ids(GetElemList(&db, {a, b, la1, la2, lb}, false, c.mode, any, false, {}));
    EXPECT_EQ(got, c.want) << "mode " << c.mode;
    for (NcDbObjectId id : got) EXPECT_NE(id, lb) << "mode " << c.mode;
  }
  // Mode 1 tests the element a label stands for, not the label.
  EXPECT_EQ(Ids(GetElemList(&db, {la1, lb}, false, 1, motorsAndSources, false, {})), (std::vector{a}));
}

TEST_F(ElemSelection, TheEmbeddedElementsOfATestedElement) {
  const std::vector<NcDbObjectId> e = addMixed();
  const NcDbObjectId host = e[0];  // a connection
  NcDbObjectId breaker, bare;
  ASSERT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT0", breaker));
  EXPECT_TRUE(AddExtDicRec(breaker, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 2, L"Аппарат", 4, L"Автомат", 0)}));
  ASSERT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT1", bare));  // no records of its own
  const ElemFilterTexts devices{.group = L"Аппарат"};
  EXPECT_EQ(Ids(GetElemList(&db, false, 0, devices, false)), (std::vector{e[1], e[2], e[3]}));
  // The host fails the row; its embedded element passes it and follows it.
  EXPECT_EQ(Ids(GetElemList(&db, true, 0, devices, false)), (std::vector{breaker, e[1], e[2], e[3]}));
  // One without records is compared with empty codes.
  EXPECT_EQ(Ids(GetElemList(&db, std::vector{host}, true, 0, ElemFilterTexts{}, false, {})),
            (std::vector{host, breaker, bare}));

  // The document and layer tests of the host decide for its embedded elements too.
  EXPECT_TRUE(AddExtDicRec(host, L"KVE_DOCUMENT", Chain{ncutBuildList(1, L"Лист 1", 0)}));
  EXPECT_TRUE(AddExtDicRec(breaker, L"KVE_DOCUMENT", Chain{ncutBuildList(1, L"Лист 2", 0)}));
  EXPECT_EQ(Ids(GetElemList(&db, std::vector{host}, true, 0, devices, false, {CString(L"Лист 2")})),
            std::vector<NcDbObjectId>{});
  EXPECT_EQ(Ids(GetElemList(&db, std::vector{host}, true, 0, devices, false, {CString(L"Лист 1")})),
            (std::vector{breaker}));
  CreateLayer(L"Скрытый", 1, false, true, false);
  NcDbObjectPointer<NcDbEntity>(host, NcDb::kForWrite)->setLayer(L"Скрытый");
  EXPECT_EQ(Ids(GetElemList(&db, std::vector{host}, true, 0, devices, true, {})), std::vector<NcDbObjectId>{});

  // The per-entity test goes on from the list it is given.
  resbuf* list = nullptr;
  const ElemFilterTable table = MakeElemFilterTable({});
  FilterElemList(e[1], table, 1, false, false, {}, list);
  FilterElemList(e[1], table, 1, false, false, {}, list);
  FilterElemList(e[2], table, 0, false, false, {}, list);
  EXPECT_EQ(Ids(list), (std::vector{e[1], e[2]}));
}

TEST_F(ElemSelection, ASelectionLimitsTheSearchAndAnEmptyOneFindsNothing) {
  const std::vector<NcDbObjectId> e = addMixed();
  ads_name ss, n0, n2;
  nameOf(e[0], n0);
  nameOf(e[2], n2);
  ASSERT_EQ(ncedSSAdd(n0, nullptr, ss), RTNORM);
  ASSERT_EQ(ncedSSAdd(n2, ss, ss), RTNORM);
  EXPECT_EQ(Ids(GetElemList(&db, ss, false, 0, {}, false, {})), (std::vector{e[0], e[2]}));
  EXPECT_EQ(Ids(GetElemList(&db, ss, false, 0, {.group = L"Аппарат"}, false, {})), (std::vector{e[2]}));
  ncedSSFree(ss);

  // A set whose only entity is gone must not stand for the whole drawing.
  ASSERT_EQ(ncedSSAdd(n0, nullptr, ss), RTNORM);
  NcDbObjectPointer<NcDbEntity>(e[0], NcDb::kForWrite)->erase();
  EXPECT_EQ(GetElemList(&db, ss, false, 0, {}, false, {}), nullptr);
  ncedSSFree(ss);
  ASSERT_EQ(ncedSSAdd(nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(GetElemList(&db, ss, false, 0, {}, false, {}), nullptr);
  ncedSSFree(ss);
}

TEST_F(ElemSelection, SearchesSeveralDrawingsInTheOrderGiven) {
  NcDbDatabase other;
  const std::vector<NcDbObjectId> here = addMixed();
  const std::vector<NcDbObjectId> there = addMixed(&other);
  const ElemFilterTexts motors{.kind = L"Двигатель", .cls = L"АИР"};
  EXPECT_EQ(Ids(GetElemList({&other, &db}, false, 0, motors, false)), (std::vector{there[1], here[1]}));
  EXPECT_EQ(Ids(GetElemList(std::vector<NcDbDatabase*>{}, false, 0, motors, false)), (std::vector{here[1]}))
      << "no drawing given: the working one";
}

TEST_F(ElemSelection, SpaceDocumentsVisibilityAndEmbeddedElements) {
  const std::vector<NcDbObjectId> e = addMixed();
  EXPECT_TRUE(AddExtDicRec(e[2], L"KVE_DOCUMENT", Chain{ncutBuildList(1, L"Лист 1", 0)}));
  EXPECT_TRUE(AddExtDicRec(e[3], L"KVE_DOCUMENT", Chain{ncutBuildList(1, L"Лист 2", 0)}));
  EXPECT_EQ(Ids(GetElemList(&db, nullptr, false, 0, {}, false, {CString(L"Лист 1")})), (std::vector{e[2]}));

  CreateLayer(L"Скрытый", 1, false, true, false);
  NcDbObjectPointer<NcDbEntity>(e[0], NcDb::kForWrite)->setLayer(L"Скрытый");
  EXPECT_EQ(Ids(GetElemList(&db, false, 0, {}, true)), (std::vector{e[1], e[2], e[3]}));

  // An embedded element is a KVE_ELEMENT record with records of its own.
  NcDbObjectId inner;
  EXPECT_TRUE(AddExtDicRec(e[3], L"KVE_ELEMENT", Chain{ncutBuildList(1, L"x", 0)}, &inner));
  EXPECT_TRUE(AddExtDicRec(inner, L"KVE_WHAT", Chain{ncutBuildList(1, L"План", 4, L"Автомат", 0)}));
  EXPECT_EQ(Ids(GetElemList(&db, true, 0, {.kind = L"Автомат"}, false)), (std::vector{inner}));

  db.setTilemode(false);
  EXPECT_EQ(GetElemList(&db, false, 0, {}, false), nullptr) << "paper space holds no element";
}

TEST_F(ElemSelection, AnOldWhatRecordIsComparedWhileKveWhatTellsTheRole) {
  // WHAT of an early version names the kind; KVE_WHAT beside it still says whether the entity is a label.
  auto addOld = [this](const wchar_t* oldKind, resbuf* what) {
    NcDbObjectId id = addEntity();
    EXPECT_TRUE(AddExtDicRec(id, L"WHAT", Chain{ncutBuildList(1, L"Схема", 4, oldKind, 0)}));
    if (what) {
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{what}));
    }
    return id;
  };
  const std::vector<NcDbObjectId> e = addMixed();
  const NcDbObjectId onlyOld = addOld(L"Щит", nullptr);
  const NcDbObjectId both = addOld(L"Щит", ncutBuildList(4, L"Двигатель", 60, 0, 0));
  ads_name elsewhere;
  nameOf(e[0], elsewhere);
  // A label whose element does not list it: skipped although its WHAT matches.
  addOld(L"Щит", ncutBuildList(4, L"Щит", 60, 1, 330, elsewhere, 0));
  EXPECT_EQ(Ids(GetElemList(&db, false, 0, {.kind = L"Щит"}, false)), (std::vector{e[3], onlyOld, both}));
  EXPECT_EQ(Ids(GetElemList(&db, false, 0, {.kind = L"Двигатель"}, false)), (std::vector{e[1]}));
}

TEST_F(ElemSelection, ABatchGivesTheListsOfTheMomentTheyAreAskedFor) {
  const std::vector<NcDbObjectId> e = addMixed();
  const ElemFilterTexts shield{.kind = L"Щит"}, motor{.kind = L"Двигатель"}, plan{.purpose = L"План"};
  CElemListBatch batch(&db, {{false, shield}, {false, motor}, {true, plan}});
  EXPECT_EQ(Ids(batch.List(false, shield)), (std::vector{e[3]}));
  EXPECT_EQ(Ids(batch.List(false, shield)), (std::vector{e[3]})) << "asked again, nothing changed";
  // A change between the asks is seen by the lists asked after it.
  SetElemString(e[1], L"KVE_WHAT", 4, L"Щит");
  EXPECT_EQ(Ids(batch.List(false, motor)), (std::vector<NcDbObjectId>{}));
  EXPECT_EQ(Ids(batch.List(false, shield)), (std::vector{e[1], e[3]}));
  NcDbObjectPointer<NcDbEntity>(e[3], NcDb::kForWrite)->erase();
  EXPECT_EQ(Ids(batch.List(false, shield)), (std::vector{e[1]}));
  // A filter the batch does not hold, and one it holds with other embedding, are walked on their own.
  EXPECT_EQ(Ids(batch.List(false, plan)), Ids(GetElemList(&db, false, 0, plan, false)));
  EXPECT_EQ(Ids(batch.List(false, {.purpose = L"Схема"})), (std::vector{e[0], e[1], e[2]}));
  db.setTilemode(false);
  EXPECT_EQ(batch.List(false, shield), nullptr) << "paper space holds no element";
  db.setTilemode(true);
  EXPECT_EQ(Ids(GetElemList(&batch, &db, false, shield)), (std::vector{e[1]}));
}

// The picked entities' list from the walk is GetElemList's of the selection (its order, embedded elements after
// their host); a picked entity the walk did not meet sends the list to a walk of its own. A reader sees each
// entity the filter lists, in order, with its records open, at every walk.
TEST_F(ElemSelection, ABatchListsPickedEntitiesAndReadsWhatItLists) {
  const std::vector<NcDbObjectId> e = addMixed();
  NcDbObjectId inner;
  EXPECT_TRUE(AddExtDicRec(e[1], L"KVE_ELEMENT", Chain{ncutBuildList(1, L"x", 0)}, &inner));
  EXPECT_TRUE(AddExtDicRec(inner, L"KVE_WHAT", Chain{ncutBuildList(1, L"План", 4, L"Автомат", 0)}));
  struct Kinds final : CElemListBatch::Reader {
    std::vector<std::pair<NcDbObjectId, CString>> read;
    int walks = 0;
    void Begin() override {
      read.clear();
      ++walks;
    }
    void Read(NcDbObjectId id, const CExtDicRecs&, const CRecordRead& what) override {
      CString kind;
      what.GetString(4, kind);
      read.emplace_back(id, kind);
    }
  } kinds;
  const ElemFilterTexts plan{.purpose = L"План"}, any{};
  CElemListBatch batch(&db, {{true, plan, nullptr, true}, {false, any, &kinds}});
  ads_name ss, name;
  bool first = true;
  for (int k : {3, 0, 1}) {
    nameOf(e[k], name);
    ASSERT_EQ(ncedSSAdd(name, first ? nullptr : ss, ss), RTNORM);
    first = false;
  }
  EXPECT_EQ(Ids(batch.List(ss, true, plan)), (std::vector{e[3], inner}));
  EXPECT_EQ(Ids(batch.List(ss, true, plan)), Ids(GetElemList(&db, ss, true, 0, plan, false, {})));
  EXPECT_EQ(kinds.walks, 1);
  EXPECT_EQ(kinds.read, (std::vector<std::pair<NcDbObjectId, CString>>{
                            {e[0], L"Кабель"}, {e[1], L"Двигатель"}, {e[2], L"Трансформатор"}, {e[3], L"Щит"}}));
  // A change walks again for the next list.
  SetElemString(e[0], L"KVE_WHAT", 1, L"План");
  EXPECT_EQ(Ids(batch.List(ss, true, plan)), (std::vector{e[3], e[0], inner}));
  EXPECT_EQ(kinds.walks, 2);
  // An entity of paper space is not met by the walk of model space.
  NcDbObjectId paper;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ps(db.paperSpaceId(), NcDb::kForWrite);
    NcDbLine* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    ASSERT_EQ(ps->appendNcDbEntity(paper, line), Nc::eOk);
    line->close();
  }
  EXPECT_TRUE(AddExtDicRec(paper, L"KVE_WHAT", Chain{ncutBuildList(1, L"План", 4, L"Щит", 0)}));
  nameOf(paper, name);
  ASSERT_EQ(ncedSSAdd(name, ss, ss), RTNORM);
  EXPECT_EQ(Ids(batch.List(ss, true, plan)), (std::vector{e[3], e[0], inner, paper}));
  ncedSSFree(ss);
}

// The lists of one walk are those GetElemList gives each filter: labels before their elements in mode 1,
// embedded elements, a selection, a selection of nothing usable.
TEST_F(ElemSelection, SeveralListsOfOneWalkAreEachFiltersOwn) {
  const NcDbObjectId early = addEntity();  // becomes the motor's label, ahead of it in the space
  const std::vector<NcDbObjectId> e = addMixed();
  ads_name motorName, earlyName;
  nameOf(e[1], motorName);
  nameOf(early, earlyName);
  EXPECT_TRUE(AddExtDicRec(early, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 60, 1, 330, motorName, 0)}));
  EXPECT_TRUE(AddExtDicRec(e[1], L"KVE_LABEL0", Chain{ncutBuildList(330, earlyName, 0)}));
  addLabel(e[2], L"KVE_LABEL0");
  NcDbObjectId breaker;
  ASSERT_TRUE(GetEmbedElemRec(e[0], L"KVE_ELEMENT0", breaker));
  EXPECT_TRUE(AddExtDicRec(breaker, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 2, L"Аппарат", 4, L"Автомат", 0)}));
  const std::vector<ElemListFilter> filters = {{false, {.group = L"Аппарат"}},
                                               {true, {.group = L"Аппарат"}},
                                               {false, {.kind = L"Двигатель"}},
                                               {true, {.purpose = L"Схема"}},
                                               {false, {.kind = L"Нет такого"}}};
  ads_name ss, n0, n1;
  nameOf(e[0], n0);
  nameOf(early, n1);
  ASSERT_EQ(ncedSSAdd(n1, nullptr, ss), RTNORM);
  ASSERT_EQ(ncedSSAdd(n0, ss, ss), RTNORM);
  for (int mode : {0, 1, 3}) {
    for (bool picked : {false, true}) {
      const std::int64_t* set = picked ? ss : nullptr;
      std::vector<resbuf*> lists = GetElemLists({&db}, set, mode, filters, false, {});
      ASSERT_EQ(lists.size(), filters.size());
      // The visits of the same walk are the lists' entries in their order, each with its own name.
      std::vector<std::vector<NcDbObjectId>> visited(filters.size());
      EXPECT_TRUE(VisitElemLists({&db}, set, mode, filters, false, {},
                                 [&](std::size_t list, NcDbObjectId id, const ads_name name) {
                                   NcDbObjectId named;
                                   ncdbGetObjectId(named, name);
                                   EXPECT_EQ(named, id);
                                   visited[list].push_back(id);
                                 }));
      for (std::size_t i = 0; i < filters.size(); ++i) {
        const std::vector<NcDbObjectId> listed = Ids(lists[i]);
        EXPECT_EQ(listed, Ids(GetElemList({&db}, set, filters[i].embedded, mode, filters[i].texts, false, {})))
            << "mode " << mode << ", filter " << i << (picked ? ", picked" : "");
        EXPECT_EQ(visited[i], listed) << "mode " << mode << ", filter " << i << (picked ? ", picked" : "");
      }
    }
  }
  ncedSSFree(ss);
  ASSERT_EQ(ncedSSAdd(nullptr, nullptr, ss), RTNORM);
  for (resbuf* list : GetElemLists({&db}, ss, 1, filters, false, {})) EXPECT_EQ(list, nullptr);
  EXPECT_FALSE(VisitElemLists({&db}, ss, 1, filters, false, {}, [](std::size_t, NcDbObjectId, const ads_name) {
    ADD_FAILURE() << "a pick of nothing usable visits nothing";
  }));
  ncedSSFree(ss);
}

TEST_F(ElemSelection, AWalkGivesEachEntityTheFiltersInTurnAsItStandsAfterTheWorkOfTheEarlierOnes) {
  const std::vector<NcDbObjectId> e = addMixed();
  addLabel(e[1], L"KVE_LABEL0");
  CElemSpaceWalk walk(&db, {{false, 0, {.kind = L"Двигатель"}}, {false, 0, {.kind = L"Щит"}}, {false, 1, {.purpose = L"Схема"}}});
  std::vector<std::pair<std::size_t, NcDbObjectId>> given;
  ASSERT_TRUE(walk.Run([&](std::size_t filter, const ads_name entry) {
    NcDbObjectId id;
    ncdbGetObjectId(id, entry);
    given.emplace_back(filter, id);
    // The motor becomes a board: the next filter finds it so.
    if (filter == 0) SetElemString(id, L"KVE_WHAT", 4, L"Щит");
  }));
  // The label's element (mode 1) is given once, at its own place.
  const std::vector<std::pair<std::size_t, NcDbObjectId>> expected = {{2, e[0]}, {0, e[1]}, {1, e[1]},
                                                                      {2, e[1]}, {2, e[2]}, {1, e[3]}};
  EXPECT_EQ(given, expected);
}

// What the first filter's work does to the motor decides what the later filters find of it: a record beside
// its identity written changes nothing, its identity record removed or replaced is read again.
TEST_F(ElemSelection, AWalkReadsAnEntityAgainOnlyWhereItsIdentityChanged) {
  const std::function<void(NcDbObjectId)> other = [](NcDbObjectId id) {
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_CONDITION", Chain{ncutBuildList(60, 1, 0)}));
    SetElemInt(id, L"KVE_CONDITION", 60, 2);
  };
  const std::function<void(NcDbObjectId)> removed = [](NcDbObjectId id) { RemoveExtDicRec(id, L"KVE_WHAT"); };
  const std::function<void(NcDbObjectId)> replaced = [](NcDbObjectId id) {
    RemoveExtDicRec(id, L"KVE_WHAT");
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 4, L"Щит", 0)}));
  };
  const std::function<void(NcDbObjectId)> otherAndWritten = [&](NcDbObjectId id) {
    other(id);
    SetElemString(id, L"KVE_WHAT", 4, L"Щит");
  };
  const struct {
    const char* what;
    const std::function<void(NcDbObjectId)>& work;
    std::vector<std::pair<std::size_t, std::size_t>> expected;  // (filter, entity of addMixed)
  } cases[] = {
      {"another record written", other, {{2, 0}, {0, 1}, {2, 1}, {2, 2}, {1, 3}}},
      {"its identity removed", removed, {{2, 0}, {0, 1}, {2, 2}, {1, 3}}},
      {"its identity replaced", replaced, {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 3}}},
      {"another record added and its identity written", otherAndWritten,
       {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 3}}},
  };
  for (const auto& c : cases) {
    NcDbDatabase drawing;
    const std::vector<NcDbObjectId> e = addMixed(&drawing);
    CElemSpaceWalk walk(&drawing, {{false, 0, {.kind = L"Двигатель"}}, {false, 0, {.kind = L"Щит"}},
                                   {false, 1, {.purpose = L"Схема"}}});
    std::vector<std::pair<std::size_t, NcDbObjectId>> given, expected;
    ASSERT_TRUE(walk.Run([&](std::size_t filter, const ads_name entry) {
      NcDbObjectId id;
      ncdbGetObjectId(id, entry);
      given.emplace_back(filter, id);
      if (filter == 0) c.work(id);
    }));
    for (const auto& [filter, k] : c.expected) expected.emplace_back(filter, e[k]);
    EXPECT_EQ(given, expected) << c.what;
  }
}

// The work of the first filter on an embedded element decides what the next filter finds of it: a record
// beside its identity written changes nothing, its identity written or removed, or another element embedded
// in its host, is read again.
TEST_F(ElemSelection, AWalkReadsAnEmbeddedElementAgainWhereItChanged) {
  const auto relay = [](NcDbObjectId host) {
    NcDbObjectId id;
    EXPECT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT1", id));
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 2, L"Аппарат", 4, L"Реле", 0)}));
    return id;
  };
  const struct {
    const char* what;
    std::function<void(NcDbObjectId host, NcDbObjectId breaker)> work;
    bool breakerAgain;  // the second filter gives the breaker
    bool relayAdded;    // and then the relay
  } cases[] = {
      {"another record written", [](NcDbObjectId, NcDbObjectId b) {
         EXPECT_TRUE(AddExtDicRec(b, L"KVE_CONDITION", Chain{ncutBuildList(60, 1, 0)}));
       }, true, false},
      {"its identity written", [](NcDbObjectId, NcDbObjectId b) { SetElemString(b, L"KVE_WHAT", 2, L"Соединение"); },
       false, false},
      {"its identity removed", [](NcDbObjectId, NcDbObjectId b) { RemoveExtDicRec(b, L"KVE_WHAT"); }, false, false},
      {"another element embedded", [&](NcDbObjectId host, NcDbObjectId) { relay(host); }, true, true},
  };
  for (const auto& c : cases) {
    NcDbDatabase drawing;
    ncdbHostApplicationServices()->setWorkingDatabase(&drawing);
    const NcDbObjectId host = addElem(kMixed[0], &drawing);  // a connection
    NcDbObjectId breaker;
    ASSERT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT0", breaker));
    EXPECT_TRUE(AddExtDicRec(breaker, L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 2, L"Аппарат", 4, L"Автомат", 0)}));
    CElemSpaceWalk walk(&drawing, {{true, 0, {.kind = L"Автомат"}}, {true, 0, {.group = L"Аппарат"}}});
    std::vector<std::pair<std::size_t, NcDbObjectId>> given;
    ASSERT_TRUE(walk.Run([&](std::size_t filter, const ads_name entry) {
      NcDbObjectId id;
      ncdbGetObjectId(id, entry);
      given.emplace_back(filter, id);
      if (filter == 0) c.work(host, id);
    }));
    ASSERT_FALSE(given.empty()) << c.what;
    std::vector<std::pair<std::size_t, NcDbObjectId>> expected = {{0, breaker}};
    if (c.breakerAgain) expected.emplace_back(1, breaker);
    if (c.relayAdded) {
      NcDbObjectId added;
      ASSERT_TRUE(GetEmbedElemRec(host, L"KVE_ELEMENT1", added));
      expected.emplace_back(1, added);
    }
    EXPECT_EQ(given, expected) << c.what;
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// Walks that share a memo give each what a walk of its own gives, whatever changed between them: an identity
// written or replaced, an element erased (the later ones found at other places), an element added.
TEST_F(ElemSelection, WalksSharingAMemoFindWhatChangedBetweenThem) {
  std::vector<NcDbObjectId> e = addMixed();
  CElemSpaceWalk::Memo memo;
  const ElemFilterTexts devices{.group = L"Аппарат"};
  const auto walk = [&](CElemSpaceWalk::Memo* with) {
    std::vector<NcDbObjectId> given;
    CElemSpaceWalk w(&db, {{false, 0, devices}, {false, 0, {}}}, with);
    EXPECT_TRUE(w.Run([&](std::size_t filter, const ads_name entry) {
      NcDbObjectId id;
      ncdbGetObjectId(id, entry);
      if (filter == 0) given.push_back(id);
    }));
    return given;
  };
  const std::function<void()> changes[] = {
      [] {},
      [&] { SetElemString(e[1], L"KVE_WHAT", 2, L"Соединение"); },
      [&] {
        RemoveExtDicRec(e[0], L"KVE_WHAT");
        EXPECT_TRUE(AddExtDicRec(e[0], L"KVE_WHAT", Chain{ncutBuildList(1, L"Схема", 2, L"Аппарат", 4, L"Щит", 0)}));
      },
      [&] {
        NcDbObjectPointer<NcDbEntity> ent(e[2], NcDb::kForWrite);
        ASSERT_EQ(ent.openStatus(), Nc::eOk);
        EXPECT_EQ(ent->erase(), Nc::eOk);
      },
      [&] { e.push_back(addElem(kMixed[1])); },
  };
  for (std::size_t k = 0; k < std::size(changes); ++k) {
    changes[k]();
    EXPECT_EQ(walk(&memo), walk(nullptr)) << "after change " << k;
    EXPECT_EQ(walk(&memo), Ids(GetElemList(&db, false, 0, devices, false))) << "after change " << k;
  }
}

}  // namespace
