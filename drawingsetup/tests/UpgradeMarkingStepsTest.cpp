// The marking steps of UpdateDrawing2 (data versions 78 to 101): label orders re-indexed, reset and compacted,
// text-block places moved to the current codes, the flag string widened; on a version-77 fixture with elements of every
// group in their old layouts.
#include <algorithm>
#include <map>
#include <vector>

#include "drawingdata/MarkingOrder.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/tests/SetupFixture.h"

namespace {

using Positions = std::map<int, int>;  // id → position, the shown ids only

Positions Shown(const int order[50]) {
  Positions p;
  for (int id = 0; id < 50; ++id)
    if (order[id] != 0) p[id] = order[id];
  return p;
}

Positions Reindex(const int old[50], std::initializer_list<MarkingOrderRow> rows, std::initializer_list<int> add) {
  int result[50];
  ReindexMarkingOrder(old, std::span(rows.begin(), rows.size()), std::span(add.begin(), add.size()), result);
  return Shown(result);
}

Positions Compact(const Positions& shown, int add) {
  int old[50] = {}, result[50];
  for (auto [id, pos] : shown) old[id] = pos;
  CompactMarkingOrder(old, add, result);
  return Shown(result);
}

TEST(MarkingOrderRules, ReindexKeepsRelativeOrderAndAppends) {
  int identity[50];
  for (int i = 0; i < 50; ++i) identity[i] = i;
  const std::initializer_list<MarkingOrderRow> connection = {{0, 0},   {2, 5},   {4, 8},   {6, 22},  {8, 15},
                                                             {10, 23}, {12, 20}, {14, 21}, {16, 28}, {18, 26},
                                                             {19, 27}, {20, 29}, {22, 35}};
  EXPECT_EQ(Reindex(identity, connection, {3, 4, 7}), (Positions{{0, 1},
                                                                 {5, 2},
                                                                 {8, 3},
                                                                 {22, 4},
                                                                 {15, 5},
                                                                 {23, 6},
                                                                 {20, 7},
                                                                 {21, 8},
                                                                 {28, 9},
                                                                 {26, 10},
                                                                 {27, 11},
                                                                 {29, 12},
                                                                 {35, 13},
                                                                 {3, 14},
                                                                 {4, 15},
                                                                 {7, 16}}));

  int zeros[50] = {};
  // Three rows all at old position 0: only the last keeps it.
  EXPECT_EQ(Reindex(zeros, {{0, 0}, {2, 5}, {4, 8}}, {}), (Positions{{8, 1}}));

  int wild[50] = {};
  wild[0] = 3, wild[2] = 60, wild[4] = -2, wild[6] = 1;
  // Positions outside 0 to 49 leave their properties unshown; the others close up.
  EXPECT_EQ(Reindex(wild, {{0, 0}, {2, 5}, {4, 8}, {6, 22}}, {7}), (Positions{{22, 1}, {0, 2}, {7, 3}}));
}

TEST(MarkingOrderRules, CompactionFollowsTheIdsAndAppendsLast) {
  EXPECT_EQ(Compact({{5, 3}, {2, 1}}, 37), (Positions{{2, 1}, {5, 2}, {37, 3}}));
  // The appended id already shown moves to the end and leaves a gap.
  EXPECT_EQ(Compact({{0, 1}, {2, 2}, {5, 3}}, 2), (Positions{{0, 1}, {5, 3}, {2, 4}}));
  EXPECT_EQ(Compact({}, 8), (Positions{{8, 1}}));
}

TEST(MarkingOrderRules, SwitchingDefaultAndFlagWidening) {
  int order[50];
  SwitchingDeviceDefaultOrder(order);
  for (int id : {0, 18, 20, 30, 35, 46}) EXPECT_EQ(order[id], id + 1) << id;
  for (int id : {19, 31, 34, 47, 49}) EXPECT_EQ(order[id], 0) << id;

  CString wide = L"L000B000H000000000000000000000000000000000000";
  wide.SetAt(36, L'1'), wide.SetAt(38, L'1'), wide.SetAt(39, L'1');
  EXPECT_EQ(WidenedFlagString(L"ABCDEFGHIJ10110"), wide);
  EXPECT_EQ(WidenedFlagString(wide), wide);
  EXPECT_EQ(WidenedFlagString(L"L000B000H00000"), L"L000B000H00000");
}

class MarkingSteps : public UpgradeFixture {
 protected:
  static constexpr const wchar_t* kD1 = L"KVE_DRAW1";
  static constexpr const wchar_t* kD2 = L"KVE_DRAW2";
  NcDbObjectId Marked(const wchar_t* c1, const wchar_t* c2, const wchar_t* c4 = L"") {
    return AddElem(c1, c2, c4, L"", {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"});
  }
  static void OldOrder(NcDbObjectId id, std::initializer_list<std::pair<int, int>> indexPositions) {
    int order[50] = {};
    for (auto [index, pos] : indexPositions) order[index] = pos;
    SetMarkingOrder(id, order);
  }
  static Positions Order(NcDbObjectId id) {
    int order[50] = {};
    GetMarkingOrder(id, order);
    return Shown(order);
  }
  static Positions SwitchingDefault() {
    int order[50];
    SwitchingDeviceDefaultOrder(order);
    return Shown(order);
  }
};

TEST_F(MarkingSteps, OldLayoutsOfEveryGroupComeToTheCurrentCodes) {
  const NcDbObjectId cable = Marked(L"Схемный элемент", L"Соединение", L"Кабельное изделие");
  SetElemInt(cable, kD1, 63, 305);
  SetElemInt(cable, kD1, 65, 704);
  SetElemInt(cable, kD1, 66, 201);
  SetElemInt(cable, kD1, 61, 7);  // a block of a flag item, taken unchanged
  SetElemString(cable, kD1, 303, L"ABCDEFGHIJ10110");
  const NcDbObjectId wideCable = Marked(L"Схемный элемент", L"Соединение", L"Кабельное изделие");
  SetElemInt(wideCable, kD1, 63, 2512);

  const NcDbObjectId transformer = Marked(L"Схемный элемент", L"Схемный элемент", L"Измерительный трансформатор");
  const NcDbObjectId relay = Marked(L"Схемный элемент", L"Схемный элемент", L"Реле");
  for (NcDbObjectId id : {transformer, relay}) {
    SetElemInt(id, kD1, 179, 102);
    SetElemInt(id, kD1, 170, 304);
    SetElemInt(id, kD1, 61, 1202);
    SetElemInt(id, kD1, 63, 503);
  }
  const NcDbObjectId support = Marked(L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"Лоток");
  SetElemInt(support, kD1, 270, 1);
  const NcDbObjectId mounting = Marked(L"Обеспечивающий элемент", L"Монтажное изделие", L"Скоба");
  SetElemInt(mounting, kD1, 270, 350);
  for (NcDbObjectId id : {support, mounting}) OldOrder(id, {{0, 1}});

  const NcDbObjectId receiver = Marked(L"Схемный элемент", L"Электроприемник", L"Светильник");
  SetElemInt(receiver, kD1, 177, 205);
  SetElemInt(receiver, kD1, 178, 306);
  SetElemString(receiver, kD1, 303,
                L"ABCDEFGHIJ10110");  // not carried for receivers
  OldOrder(receiver, {{0, 2}, {2, 1}});

  const NcDbObjectId device = Marked(L"Схемный элемент", L"Аппарат защиты и управления");
  SetElemInt(device, kD1, 62, 1103);
  SetElemInt(device, kD1, 68, 406);
  const NcDbObjectId source = Marked(L"Схемный элемент", L"Источник питания");
  const NcDbObjectId converter = Marked(L"Схемный элемент", L"Преобразователь");
  for (NcDbObjectId id : {device, source, converter}) OldOrder(id, {{0, 3}, {1, 1}});

  SetDataVersion(db, 77);
  RunLoadPasses(102);

  // Connections: old 63 to KVE_DRAW2 61 (block capped at 19), old 65 to KVE_DRAW2 170 after the old 66 took its place;
  // the flag string carried and then widened below 94.
  EXPECT_EQ(I(cable, kD2, 61), 305);
  EXPECT_EQ(I(wideCable, kD2, 61), 1912);
  EXPECT_EQ(I(cable, kD2, 170), 704);
  EXPECT_EQ(I(cable, kD1, 65), 201);
  EXPECT_EQ(I(cable, kD1, 280), 7);
  CString wide = L"L000B000H000000000000000000000000000000000000";
  wide.SetAt(36, L'1'), wide.SetAt(38, L'1'), wide.SetAt(39, L'1');
  EXPECT_EQ(S(cable, kD1, 303), wide.GetString());
  EXPECT_EQ(S(cable, kD1, 306), std::wstring(15, L'0'));  // not in the connections' list: the default

  // Scheme elements: a current transformer's places go to its own codes and 69 stays 0.
  EXPECT_EQ(I(transformer, kD2, 176), 102);
  EXPECT_EQ(I(transformer, kD2, 175), 304);
  EXPECT_EQ(I(transformer, kD1, 69), 0);
  EXPECT_EQ(I(relay, kD1, 69), 102);
  EXPECT_EQ(I(relay, kD1, 177), 304);
  for (NcDbObjectId id : {transformer, relay}) {
    EXPECT_EQ(I(id, kD1, 62), 1200);  // number 2 above 1 becomes 0
    EXPECT_EQ(I(id, kD1, 65), 501);   // number 3 above 1 becomes 1
    EXPECT_EQ(S(id, kD1, 303), L"L000B000H000000000000000000000000000000000000");
  }

  // Cable supports and mounting items: the block part of old 270.
  EXPECT_EQ(I(support, kD1, 286), 0);
  EXPECT_EQ(I(mounting, kD1, 286), 3);
  // Old position 0 counts like any other: the last row holding it (id 7) comes first, then id 0 (old position 1), 4
  // appended; supports get 8 below 93, both are compacted by id with 2 appended below 100.
  EXPECT_EQ(Order(support), (Positions{{0, 1}, {4, 2}, {7, 3}, {8, 4}, {2, 5}}));
  EXPECT_EQ(Order(mounting), (Positions{{0, 1}, {4, 2}, {7, 3}, {2, 4}}));

  // Receivers: old 177 and 178 to the additional places; the flag string is not theirs to carry.
  EXPECT_EQ(I(receiver, kD2, 175), 205);
  EXPECT_EQ(I(receiver, kD2, 176), 306);
  EXPECT_EQ(S(receiver, kD1, 303), L"L000B000H000000000000000000000000000000000000");
  // Old index 2 (position 1) is id 3, index 0 (position 2) id 0, the last row at old position 0 id 36; 37 appended
  // below 89, then all compacted by id and 2 appended below 100.
  EXPECT_EQ(Order(receiver), (Positions{{0, 1}, {3, 2}, {36, 3}, {37, 4}, {2, 5}}));

  // Switching devices, sources and converters leave their resets with the same order (compacted below 100 with 2
  // already shown moved last).
  EXPECT_EQ(Order(device), Order(source));
  EXPECT_EQ(Order(device), Order(converter));
  EXPECT_EQ(Order(device).size(), SwitchingDefault().size());
  EXPECT_EQ(Order(device).at(2), 43);
  EXPECT_EQ(I(device, kD2, 175), 1103);
  EXPECT_EQ(I(device, kD2, 276), 406);

  // The saved drawing is clean and, reopened, current: no step moves anything again.
  nrxtest::TempDir tmp;
  NcDbDatabase back(false);
  ASSERT_TRUE(SaveAuditReopen(db, tmp.path() / "marking.dxf", back));
  NcDbObjectId again;
  ASSERT_EQ(back.getNcDbObjectId(again, false, cable.handle()), Nc::eOk);
  RunLoadPasses(102);
  EXPECT_EQ(I(again, kD2, 61), 305);
  EXPECT_EQ(I(again, kD2, 170), 704);
  EXPECT_EQ(S(again, kD1, 303), wide.GetString());
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// A connection's old order re-indexed below 78 gets the properties 3, 4 and 7 appended in that order, and
// later steps keep them so.
TEST_F(MarkingSteps, AConnectionsNewPropertiesFollowInTheirOrder) {
  const NcDbObjectId cable = Marked(L"Схемный элемент", L"Соединение", L"Кабельное изделие");
  OldOrder(cable, {{0, 1}, {2, 2}});
  SetDataVersion(db, 77);
  RunLoadPasses(102);
  const Positions order = Order(cable);
  for (int id : {3, 4, 7}) ASSERT_TRUE(order.count(id)) << id;
  EXPECT_LT(order.at(3), order.at(4));
  EXPECT_LT(order.at(4), order.at(7));
}

TEST_F(MarkingSteps, VersionOneHundredGetsOnlyTheLastCompaction) {
  const NcDbObjectId cable = Marked(L"Схемный элемент", L"Соединение", L"Кабельное изделие");
  OldOrder(cable, {{5, 3}, {2, 1}});
  SetElemInt(cable, kD1, 63, 305);
  SetDataVersion(db, 100);
  RunLoadPasses(102);
  EXPECT_EQ(Order(cable), (Positions{{2, 1}, {5, 2}, {25, 3}}));
  EXPECT_EQ(I(cable, kD1, 63), 305);
  EXPECT_EQ(I(cable, kD2, 61), 0);
}

}  // namespace
