/*
 * Checks the layer commands on a drawing prepared by the fixture: bringing elements back from the
 * state layers to the base layer kept in their KVE_DRAW record, moving a picked set to the current
 * layer, translating colour names, and renaming a layer in the drawing and in the layer groups
 * record. The tests place entities, run the command and read the layers back by object id. Where a
 * command asks the user, the reply has to be queued with user.Expect before the call.
 */
#include <gtest/gtest.h>

#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerCommands.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/tests/LayersFixture.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

class LayerCommands : public LayersFixture {
 protected:
  CString layerOf(NcDbObjectId id) {
    CString name;
    GetEntLayerName(name, id);
    return name;
  }
  // ads_name is an array type and cannot be returned, so the result leaves through the parameter;
  // ads_name_set takes the source first and the destination second.
  static void nameOf(NcDbObjectId id, ads_name out) {
    ads_name n;
    ncdbGetAdsName(n, id);
    ads_name_set(n, out);
  }
  static std::wstring handleOf(NcDbObjectId id) {
    wchar_t buf[32];
    id.handle().getIntoAsciiBuffer(buf, 32);
    return buf;
  }
  // A scheme element (KVE_WHAT purpose, group, kind, class) on the layer with the base layer.
  NcDbObjectId schemeElem(const wchar_t* layer, const wchar_t* base) {
    // The four KVE_WHAT texts, in code order, are what the message about a missing base layer
    // lists. An empty base still writes the KVE_DRAW entry, with an empty name in it.
    return element(layer, {{L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Аппарат", 4, L"Автомат", 6,
                                                       L"Выключатель", 0)},
                           {L"KVE_DRAW", ncutBuildList(3, base, 0)}});
  }
};

TEST_F(LayerCommands, ElemLeavesOnlyStateLayersAndOnlyForItsBaseLayer) {
  for (const wchar_t* l : {L"Сети", L"Недействующие", L"ПланНедействующие"}) CreateLayer(l, 1, false, false, false);
  // Expected when an element on the inactive layer has an empty base name. A base naming a layer
  // that the drawing lacks leaves the element where it is and prints nothing.
  const wchar_t* const missing = L"\nДля Схемный элемент,Аппарат,Автомат,Выключатель не установлен базовый слой";
  const struct {
    const wchar_t* layer;
    const wchar_t* base;
    const wchar_t* after;
    const wchar_t* said;
  } cases[] = {
      {L"Сети", L"E-{Общее}-Элементы", L"Сети", L""},
      {L"Сети", L"", L"Сети", L""},
      {kHighlightedLayer, L"E-{Общее}-Элементы", L"E-{Общее}-Элементы", L""},
      {kInactiveLayer, L"E-{Общее}-Элементы", L"E-{Общее}-Элементы", L""},
      {kInactiveLayer, L"", kInactiveLayer, missing},
      {L"Недействующие", L"Сети", L"Недействующие", L""},
      {L"ПланНедействующие", L"Сети", L"Сети", L""},
      {kHighlightedLayer, L"Нет такого слоя", kHighlightedLayer, L""},
  };
  for (const auto& c : cases) {
    // The whole printed text is compared, so the message from the fifth row must not be left over
    // for the sixth, which expects none.
    printed.clear();
    const NcDbObjectId id = schemeElem(c.layer, c.base);
    ads_name name;
    nameOf(id, name);
    MoveElemToBaseLayer(name);
    EXPECT_EQ(layerOf(id), c.after) << c.layer << L" -> " << c.base;
    EXPECT_EQ(printed, c.said) << c.layer << L" -> " << c.base;
  }
}

TEST_F(LayerCommands, SetBaseLayerBringsBackSchemeElementsOfBothStateLayers) {
  const NcDbObjectId inactive = schemeElem(kInactiveLayer, L"E-{Общее}-Элементы");
  const NcDbObjectId highlighted = schemeElem(kHighlightedLayer, L"E-{Общее}-Маркировка");
  // It lies on the inactive layer and has a valid base layer, but its purpose is not "Схемный
  // элемент", so SetBaseLayer must leave it there.
  const NcDbObjectId other = element(kInactiveLayer, {{L"KVE_WHAT", ncutBuildList(1, L"Обеспечивающий", 0)},
                                                      {L"KVE_DRAW", ncutBuildList(3, L"E-{Общее}-Элементы", 0)}});
  SetBaseLayer();
  EXPECT_EQ(layerOf(inactive), L"E-{Общее}-Элементы");
  EXPECT_EQ(layerOf(highlighted), L"E-{Общее}-Маркировка");
  EXPECT_EQ(layerOf(other), kInactiveLayer);
}

TEST_F(LayerCommands, MoveToCurLayerMovesThePickedSet) {
  CreateLayer(L"Текущий", 1, false, false, false);
  // The third entity stays out of the scripted selection: finding it still on "0" shows that the
  // pick is moved and not the whole drawing.
  const NcDbObjectId a = element(L"E-{Общее}-Элементы"), b = element(kInactiveLayer), c = element(L"0");
  db.setClayer(layerId(L"Текущий"));
  user.Expect(L":select " + handleOf(a) + L" " + handleOf(b));
  MoveToCurLayer();
  EXPECT_NE(printed.find(L"Укажите примитивы-->"), std::wstring::npos);
  EXPECT_EQ(layerOf(a), L"Текущий");
  EXPECT_EQ(layerOf(b), L"Текущий");
  EXPECT_EQ(layerOf(c), L"0");

  user.Expect(L":esc");
  MoveToCurLayer();
  EXPECT_EQ(alerts, L"Не выбраны примитивы");
}

TEST_F(LayerCommands, ColourNamesBothWays) {
  const struct {
    int index;
    const wchar_t* name;
  } names[] = {{1, L"красный"}, {2, L"жёлтый"}, {3, L"зелёный"}, {4, L"голубой"}, {5, L"синий"},
               {6, L"фиолет."}, {7, L"чёрн/бел"}, {8, L"8"},      {256, L"256"},   {0, L"0"}};
  for (const auto& n : names) {
    EXPECT_EQ(ColorNameFromIndex(n.index), n.name);
    EXPECT_EQ(ColorIndexFromName(n.name), n.index) << n.name;
  }
  // A leading number is read as far as it goes, with blanks and a sign allowed: "  -3x" gives -3.
  // Names must match exactly, so a capital letter or a trailing blank gives 0, the same result as
  // for empty text or "0".
  const struct {
    const wchar_t* text;
    int index;
  } texts[] = {{L"12", 12}, {L"  -3x", -3}, {L"+40 красный", 40}, {L"", 0}, {L"Красный", 0}, {L"синий ", 0}};
  for (const auto& t : texts) EXPECT_EQ(ColorIndexFromName(t.text), t.index) << t.text;

  CreateLayer(L"Зелёный слой", 3, false, false, false);
  EXPECT_EQ(GetLayerColorName(L"Зелёный слой"), L"зелёный");
}

TEST_F(LayerCommands, RenamesOfALayerAndOfItsLayerGroupEntries) {
  CreateLayer(L"Старый", 1, false, false, false);
  CreateLayer(L"Занятый", 1, false, false, false);
  const NcDbObjectId on = element(L"Старый");
  EXPECT_FALSE(RenameLayer(L"Старый", L"Старый"));
  EXPECT_FALSE(RenameLayer(L"Старый", L""));
  EXPECT_FALSE(RenameLayer(L"Нет такого", L"Новый"));
  EXPECT_FALSE(RenameLayer(L"старый", L"Новый"));  // names are matched exactly
  EXPECT_FALSE(RenameLayer(L"Старый", L"Занятый"));
  EXPECT_TRUE(RenameLayer(L"Старый", L"Новый"));
  EXPECT_EQ(layerOf(on), L"Новый");

  EXPECT_FALSE(RenameLayerInLayerGroups(L"Старый", L"Новый"));  // no entries yet
  // Both groups list "Старый", with marks 1 and 0, so a rename that stopped at the first group or
  // reset the marks would show. The layer itself was renamed above: the entries are matched by the
  // names in the record, without a layer "Старый" in the drawing.
  settings(kLayerGroupsRec, ncutBuildList(300, L"G1", 60, 0, 61, 0, 62, 0, 301, L"Старый", 60, 1, 300, L"G2", 60, 0,
                                          61, 0, 62, 0, 301, L"Старый", 60, 0, 301, L"Другой", 60, 1, 0));
  EXPECT_FALSE(RenameLayerInLayerGroups(L"Старый", L"Старый"));
  EXPECT_FALSE(RenameLayerInLayerGroups(L"Нет такого", L"Новый"));
  EXPECT_TRUE(RenameLayerInLayerGroups(L"Старый", L"Новый"));
  LayerGroupNode* list = GetLayerGroupList();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->next, nullptr);
  EXPECT_TRUE(LayerGroupHasLayer(list, L"Новый"));
  EXPECT_TRUE(LayerGroupHasLayer(list->next, L"Новый"));
  EXPECT_FALSE(LayerGroupHasLayer(list->next, L"Старый"));
  // The marks stay as they were.
  EXPECT_EQ(list->next->layers->rbnext->resval.rint, 0);
  FreeLayerGroupList(list);
}

}  // namespace
