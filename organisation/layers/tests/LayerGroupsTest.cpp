/*
 * Checks how the layer groups and element groups are read from the drawing's records and used to
 * choose a layer for a new element, to find an element's group, to test two layers for a common
 * group and to warn about hidden groups. The tests write a record as a resbuf chain, call the
 * query and compare the outcome, often rendered as text so that a whole list fits in one
 * comparison. Questions to the user are queued in the order they should come up, before the call
 * that asks them. Lists returned by the getters belong to the caller and are freed here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/tests/LayersFixture.h"

namespace {

class LayerGroups : public LayersFixture {
 protected:
  // A text as a script line quotes it.
  static std::wstring quoted(const std::wstring& text) {
    // Inner quotes are doubled, since the questions quote layer names themselves: a "b" becomes "a
    // ""b""".
    std::wstring out = L"\"";
    for (wchar_t c : text) out += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    return out + L"\"";
  }
  // Names of a layer chain with their marks: "L1:1 L2:0".
  static std::wstring layersOf(const LayerGroupNode* g) {
    std::wstring out;
    for (const resbuf* rb = g->layers; rb; rb = rb->rbnext) {
      if (rb->restype == 301) out += (out.empty() ? L"" : L" ") + std::wstring(rb->resval.rstring);
      if (rb->restype == 60) out += L":" + std::to_wstring(rb->resval.rint);
    }
    return out;
  }
  // The digits stand in the order 60, 61, 62, so "011" means that the first flag is clear and the
  // other two are set.
  static std::wstring flagsOf(const LayerGroupNode* g) {
    return std::wstring(g->hidden60 ? L"1" : L"0") + (g->hidden61 ? L"1" : L"0") + (g->hidden62 ? L"1" : L"0");
  }
  // "name[flags]{layers}" for each group of the drawing's list.
  std::vector<std::wstring> layerGroups() {
    std::vector<std::wstring> out;
    // The texts are built before the list is freed, because the names and layer chains live in its
    // nodes. Freeing also nulls the caller's pointer, which the check after it relies on.
    LayerGroupNode* list = GetLayerGroupList();
    for (const LayerGroupNode* g = list; g; g = g->next)
      out.push_back(std::wstring(g->name.GetString()) + L"[" + flagsOf(g) + L"]{" + layersOf(g) + L"}");
    FreeLayerGroupList(list);
    EXPECT_EQ(list, nullptr);
    return out;
  }
  void layerGroupsRecord(resbuf* chain) { settings(kLayerGroupsRec, chain); }
  // Code 173 switches the rule that CheckLayersInOneLayerGroup follows. The whole record is
  // rewritten, so codes 3 and 7 have to be given again.
  void contactRule(int value) {
    settings(L"KV_SCHEME_PREF", ncutBuildList(3, L"KVОбщее", 7, L"Общее", 173, value, 0));
  }
};

TEST_F(LayerGroups, ListsKeepGroupsInOrderWithFlagsAndMarks) {
  // Code 60 has two meanings, told apart by position: after a group name (300) it is the group's
  // first flag, after a layer name (301) it is that layer's mark.
  layerGroupsRecord(ncutBuildList(300, L"Силовые", 60, 0, 61, 0, 62, 0, 301, L"П1", 60, 1, 301, L"П2", 60, 0,
                                  300, L"Освещение", 60, 1, 61, 1, 62, 1, 301, L"О1", 60, 1, 0));
  EXPECT_EQ(layerGroups(), (std::vector<std::wstring>{L"Силовые[000]{П1:1 П2:0}", L"Освещение[111]{О1:1}"}));

  settings(kElemGroupLayersRec, ncutBuildList(300, L"Общее", 301, L"Элементы", 302, L"E1", 301, L"Ярлыки", 302,
                                              L"E2", 300, L"", 301, L"Лишнее", 302, L"X", 0));
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->name, L"Общее");
  // An unnamed group starts nothing: its pairs join the group before it.
  int pairs = 0;
  // Categories and layers are two chains walked in step, the n-th category belonging to the n-th
  // layer. The count of 3 is the two pairs of "Общее" plus the pair after the unnamed group.
  for (const resbuf *c = list->categories, *l = list->layers; c && l; c = c->rbnext, l = l->rbnext) ++pairs;
  EXPECT_EQ(pairs, 3);
  EXPECT_EQ(list->next, nullptr);
  FreeElemGroupLayerList(list);
  EXPECT_EQ(list, nullptr);
}

// A flag or mark that the record lacks reads as 1. In the third case the one 60 before the layer
// clears the first flag, 61 and 62 are absent, and the 60 after "L1" stays its mark, which gives
// G[011]{L1:0}. Layers that come before any group are dropped.
TEST_F(LayerGroups, DamagedRecordsAreReadWithinTheirEntries) {
  const std::wstring longName(300, L'Д');
  const struct {
    const char* what;
    resbuf* chain;
    std::vector<std::wstring> groups;
  } cases[] = {
      {"layers before any group", ncutBuildList(301, L"L0", 60, 1, 300, L"G", 60, 0, 61, 0, 62, 0, 0), {L"G[000]{}"}},
      {"a group at the end without flags", ncutBuildList(300, L"G", 0), {L"G[111]{}"}},
      {"a group short of flags before its layer", ncutBuildList(300, L"G", 60, 0, 301, L"L1", 60, 0, 0),
       {L"G[011]{L1:0}"}},
      {"a layer without its mark", ncutBuildList(300, L"G", 60, 0, 61, 0, 62, 0, 301, L"L1", 301, L"L2", 0),
       {L"G[000]{L1:1 L2:1}"}},
      {"a name past 254 characters", ncutBuildList(300, longName.c_str(), 60, 0, 61, 0, 62, 0, 0),
       {longName + L"[000]{}"}},
  };
  for (const auto& c : cases) {
    layerGroupsRecord(c.chain);
    EXPECT_EQ(layerGroups(), c.groups) << c.what;
  }
  // A pair with no group before it has nothing to join, so the list comes back null.
  settings(kElemGroupLayersRec, ncutBuildList(301, L"Элементы", 302, L"E0", 0));
  EXPECT_EQ(GetElemGroupLayerList(), nullptr);
}

TEST_F(LayerGroups, ListsOfAnotherDrawingFile) {
  layerGroupsRecord(ncutBuildList(300, L"Файловая", 60, 0, 61, 0, 62, 0, 301, L"Ф1", 60, 1, 0));
  const auto path = std::filesystem::temp_directory_path() / "kv-layer-groups.dxf";
  ASSERT_EQ(db.saveAs(path.wstring().c_str()), Nc::eOk);
  // The open drawing gets a different group after the save, so "Файловая" below can only have come
  // from the file.
  layerGroupsRecord(ncutBuildList(300, L"Рабочая", 0));

  LayerGroupNode* groups = GetLayerGroupListFromFile(path.wstring().c_str());
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->name, L"Файловая");
  EXPECT_EQ(layersOf(groups), L"Ф1:1");
  FreeLayerGroupList(groups);
  ElemGroupLayerNode* elems = GetElemGroupLayerListFromFile(path.wstring().c_str());
  ASSERT_NE(elems, nullptr);
  EXPECT_EQ(elems->name, L"Общее");
  FreeElemGroupLayerList(elems);
  // With the file gone, the same path serves for the access failure below: the user is told the
  // path and the result is null. An empty path gives null too, with no message queued for it.
  std::filesystem::remove(path);

  EXPECT_EQ(GetLayerGroupListFromFile(L""), nullptr);
  user.Expect(L":answer ok \"Невозможно получить доступ к файлу " + path.wstring() + L"\"");
  EXPECT_EQ(GetElemGroupLayerListFromFile(path.wstring().c_str()), nullptr);
}

// The layer is looked for in the chosen group, then in the current group, then the current layer
// is taken, with a question before each step down. If the layer found is off or frozen, one more
// question follows. A "no" at any of these points ends the call with false.
TEST_F(LayerGroups, NewElemLayerAsksWhereNoLayerIsFormedOrItIsHidden) {
  CreateLayer(L"Текущий", 1, false, false, false);
  CreateLayer(L"E-{Щит}-Элементы", 2, false, false, false);
  settings(kElemGroupLayersRec,
           ncutBuildList(300, L"Общее", 301, L"Элементы", 302, L"E-{Общее}-Элементы", 301, L"Маркировка", 302,
                         L"E-{Общее}-Маркировка", 300, L"Щит", 301, L"Элементы", 302, L"E-{Щит}-Элементы", 0));
  NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForRead);
  NcDbObjectId currentLayer;
  table->getAt(L"Текущий", currentLayer);
  table.close();
  db.setClayer(currentLayer);
  // The question asked when the chosen group has no layer for the category; agreeing falls back to
  // the current group.
  auto chosen = [](const wchar_t* category) {
    return L"Для выбранной группы не сформирован слой \"*" + std::wstring(category) +
           L"\". Будет выполнена установка в текущую группу. Продолжить?";
  };
  // The question asked when the current group has no such layer either; agreeing falls back to the
  // drawing's current layer.
  auto current = [](const wchar_t* category) {
    return L"Для текущей группы не сформирован слой \"*" + std::wstring(category) +
           L"\". Будет выполнена установка в текущий слой. Продолжить?";
  };
  const std::wstring hidden = L"Текущий слой отключен или заморожен. Продолжить?";
  // "Не изменять" asks nothing and leaves the caller's layer as it was, even with every layer off.
  // The last row goes all the way down: neither "Щит" nor "Нет группы" has "Габариты", both
  // fallbacks are accepted, then "Текущий" is found to be off and the refusal gives false.
  const struct {
    const wchar_t* group;
    const wchar_t* currentGroup;  // KV_SCHEME_PREF 7
    const wchar_t* category;
    bool off;  // every layer off
    std::vector<std::pair<std::wstring, bool>> questions;
    bool result;
    const wchar_t* layer;  // when true
  } cases[] = {
      {L"Не изменять", L"Общее", L"Маркировка", true, {}, true, L"прежний"},
      {L"Щит", L"Общее", L"Элементы", false, {}, true, L"E-{Щит}-Элементы"},
      {L"Щит", L"Общее", L"Элементы", true, {{hidden, true}}, true, L"E-{Щит}-Элементы"},
      {L"Щит", L"Общее", L"Элементы", true, {{hidden, false}}, false, nullptr},
      {L"Нет такой", L"Общее", L"Элементы", false, {{chosen(L"Элементы"), true}}, true, L"E-{Общее}-Элементы"},
      {L"Щит", L"Общее", L"Маркировка", false, {{chosen(L"Маркировка"), true}}, true, L"E-{Общее}-Маркировка"},
      {L"Щит", L"Общее", L"Маркировка", false, {{chosen(L"Маркировка"), false}}, false, nullptr},
      {L"Щит", L"Щит", L"Маркировка", false, {{chosen(L"Маркировка"), true}, {current(L"Маркировка"), true}}, true,
       L"Текущий"},
      {L"Щит", L"Щит", L"Маркировка", false, {{chosen(L"Маркировка"), true}, {current(L"Маркировка"), false}}, false,
       nullptr},
      {L"Щит", L"Нет группы", L"Габариты", true,
       {{chosen(L"Габариты"), true}, {current(L"Габариты"), true}, {hidden, false}}, false, nullptr},
  };
  for (const auto& c : cases) {
    const std::wstring what = std::wstring(c.group) + L"/" + c.currentGroup + L"/" + c.category;
    settings(L"KV_SCHEME_PREF", ncutBuildList(3, L"KVОбщее", 7, c.currentGroup, 173, 0, 0));
    // All four layers are set anew for each row, on or off, so that a row with hidden layers does
    // not affect the next one.
    for (const wchar_t* l : {L"Текущий", L"E-{Щит}-Элементы", L"E-{Общее}-Элементы", L"E-{Общее}-Маркировка"})
      SetLayerState(l, false, c.off, false);
    for (const auto& [text, yes] : c.questions)
      user.Expect(std::wstring(L":answer ") + (yes ? L"yes" : L"no") + L" " + quoted(text));
    // A known starting value shows whether the call wrote the layer at all; the "Не изменять" row
    // expects it back untouched.
    CString layer = L"прежний";
    EXPECT_EQ(GetNewElemLayer(c.group, c.category, layer), c.result) << what;
    if (c.result) {
      EXPECT_EQ(layer, c.layer) << what;
    }
    // Catches a queued question that was never asked, which the result alone would not reveal.
    EXPECT_TRUE(user.Verify()) << what;
  }
}

// Freezing in the viewport counts as hidden, like a layer that is off. The marking layer is not
// frozen there, so the second call has to succeed without a question.
TEST_F(LayerGroups, NewElemLayerFrozenInTheCurrentViewportIsAsked) {
  showLayoutFreezing({L"E-{Общее}-Элементы"});
  user.Expect(L":answer no \"Текущий слой отключен или заморожен. Продолжить?\"");
  CString layer;
  EXPECT_FALSE(GetNewElemLayer(L"Общее", L"Элементы", layer));
  CString marking;
  EXPECT_TRUE(GetNewElemLayer(L"Общее", L"Маркировка", marking));
  EXPECT_EQ(marking, L"E-{Общее}-Маркировка");
}

TEST_F(LayerGroups, ElemGroupFollowsTheBaseLayerThenTheNameTest) {
  CreateLayer(L"План Общее Щит", 1, false, false, false);
  CreateLayer(L"Чужой", 1, false, false, false);
  settings(kElemGroupLayersRec, ncutBuildList(300, L"Общее", 301, L"Элементы", 302, L"E-{Общее}-Элементы", 300,
                                              L"Щит", 301, L"Элементы", 302, L"E-{Щит}-Элементы", 0));
  // The element lies on the inactive layer, which belongs to no group; its group comes from the
  // base layer in KVE_DRAW.
  const NcDbObjectId inactive =
      element(kInactiveLayer, {{L"KVE_DRAW", ncutBuildList(3, L"E-{Общее}-Элементы", 0)}});
  const NcDbObjectId highlighted =
      element(kHighlightedLayer, {{L"KVE_DRAW", ncutBuildList(3, L"E-{Общее}-Элементы", 0)}});
  EXPECT_EQ(GetElemGroupName(inactive), L"Общее");
  // Only the inactive layer stands for the base layer.
  EXPECT_EQ(GetElemGroupName(highlighted), L"");
  // Both names occur in the layer name: the earlier group of the record wins.
  EXPECT_EQ(GetElemGroupName(element(L"План Общее Щит")), L"Общее");
  EXPECT_EQ(GetElemGroupName(element(L"Чужой")), L"");
  // The overload taking an ads_name must give the same answer as the one taking an object id.
  ads_name name;
  ncdbGetAdsName(name, inactive);
  EXPECT_EQ(GetElemGroupName(name), L"Общее");
}

TEST_F(LayerGroups, ElemLayerGroupAndCommonGroupOfTwoLayers) {
  for (const wchar_t* l : {L"A", L"B", L"C", L"D"}) CreateLayer(l, 1, false, false, false);
  EXPECT_EQ(GetElemLayerGroup(element(L"A")), L"");
  layerGroupsRecord(ncutBuildList(300, L"G1", 60, 0, 61, 0, 62, 0, 301, L"A", 60, 1, 301, L"B", 60, 1, 300, L"G2",
                                  60, 0, 61, 0, 62, 0, 301, L"C", 60, 1, 301, L"B", 60, 1, 0));
  // "B" is listed in both groups; the one that comes first in the record is returned.
  EXPECT_EQ(GetElemLayerGroup(element(L"B")), L"G1");
  EXPECT_EQ(GetElemLayerGroup(element(kInactiveLayer, {{L"KVE_DRAW", ncutBuildList(3, L"C", 0)}})), L"G2");
  // With the rule on, a pair is refused when both layers belong to groups but share none, as "A"
  // and "C" do. A layer outside all groups, such as "D", goes with any layer here. With the rule
  // off every pair passes.
  const struct {
    const wchar_t *first, *second;
    bool ruleOn, ruleOff;
  } cases[] = {
      {L"A", L"B", true, true},   // one group holds both
      {L"B", L"C", true, true},   // B is in both groups
      {L"A", L"C", false, true},  // each in a group of its own
      {L"A", L"D", true, true},   // D is in no group
      {L"D", L"A", true, true},
  };
  for (int rule : {1, 0}) {
    contactRule(rule);
    for (const auto& c : cases)
      EXPECT_EQ(CheckLayersInOneLayerGroup(c.first, c.second), rule ? c.ruleOn : c.ruleOff)
          << c.first << L"+" << c.second << L" rule " << rule;
  }
}

// Whether a group is shown is judged by the layer named after it with "Устройства" appended:
// freezing "KVОбщееУстройства" hides "KVОбщее". Before the layout is set up nothing is asked and
// the group counts as shown.
TEST_F(LayerGroups, HiddenGroupIsAskedAboutInALayoutOnly) {
  CreateLayer(L"KVОбщееУстройства", 1, false, false, false);
  CreateLayer(L"KVСвет", 1, false, false, false);
  layerGroupsRecord(ncutBuildList(300, L"KVСвет", 60, 0, 61, 0, 62, 0, 301, L"KVСвет", 60, 1, 0));
  EXPECT_TRUE(IsCurLayerGroupShown());
  EXPECT_TRUE(CheckCurLayerGroupShown());

  showLayoutFreezing({L"KVОбщееУстройства"});
  EXPECT_FALSE(IsLayerGroupShown(L"KVОбщее"));
  EXPECT_TRUE(IsLayerGroupShown(L"KVСвет"));  // no layer "KVСветУстройства": shown
  // Two replies are queued for two calls and used in order: "no" makes the first return false,
  // "yes" lets the second return true.
  user.Expect(L":answer no \"Текущая группа слоев не находится в составе отображаемых. Продолжить?\"\n"
              L":answer yes \"Текущая группа слоев не находится в составе отображаемых. Продолжить?\"");
  EXPECT_FALSE(CheckCurLayerGroupShown());
  EXPECT_TRUE(CheckCurLayerGroupShown());
  // The check that takes a group name words its question differently, "Установленная" in place of
  // "Текущая", even when the group named is the same.
  user.Expect(L":answer no \"Установленная группа слоев не находится в составе отображаемых. Продолжить?\"");
  EXPECT_FALSE(CheckLayerGroupShown(L"KVОбщее"));
  // The insert dialogs ask about the group holding the new layer: "KVСвет" shows.
  EXPECT_TRUE(CheckNewLayerGroupShown(L"KVСвет"));

  // In paper space the layout's own viewport freezes nothing.
  ncdbSetCurViewportNumber(&db, 1);
  EXPECT_TRUE(IsLayerGroupShown(L"KVОбщее"));
}

// Without the record the result is null. Otherwise the caller receives a chain of its own in
// record order and must release it with FreeRb.
TEST_F(LayerGroups, ProjectCodesAreACopyOfTheRecord) {
  EXPECT_EQ(GetProjectCodeList(), nullptr);
  settings(kProjectCodeRec, ncutBuildList(1, L"П-1", 1, L"П-2", 0));
  resbuf* codes = GetProjectCodeList();
  ASSERT_NE(codes, nullptr);
  EXPECT_STREQ(codes->resval.rstring, L"П-1");
  ASSERT_NE(codes->rbnext, nullptr);
  EXPECT_STREQ(codes->rbnext->resval.rstring, L"П-2");
  FreeRb(codes);
}

}  // namespace
