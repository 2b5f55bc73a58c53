// The upgrade steps of the earliest data versions, on fixture drawings of versions 0, 4, 5, 12 and 30 run
// through the load passes: busbars' old pole records, chart words, old leader objects, labels without
// identity, transformers, switching and distribution devices.
#include <filesystem>

#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

class EarlySteps : public UpgradeFixture {
 protected:
  void SetVersion(int v) { SetDataVersion(db, v); }
};

TEST(EarlyStepRules, LabelPlacesRecodeByTheTable) {
  const int rows[][3] = {{0, 3, 4}, {1, 0, 0}, {2, 2, 1}, {6, 1, 2}, {7, 0, 3}, {3, 0, 5},  {3, 1, 11},
                         {3, 2, 11}, {3, 3, 9}, {4, 0, 6}, {4, 1, 12}, {4, 2, 10}, {4, 3, 8}, {5, 0, 7},
                         {5, 1, 5},  {5, 2, 9}, {5, 3, 7}, {8, 0, 0}, {3, 4, 0}, {-1, 0, 0}};
  for (const auto& r : rows) EXPECT_EQ(RecodeLabelPlace(r[0], r[1]), r[2]) << r[0] << "," << r[1];
}

TEST(EarlyStepRules, TheBasePrefixStandsInFrontOnce) {
  const struct {
    const wchar_t* before;
    const wchar_t* after;
  } rows[] = {{L"Светильники", L"БД Светильники"}, {L"Кабели БД силовые", L"БД Кабели силовые"},
              {L"БД ЛЭП", L"БД ЛЭП"},             {L"Лампы IES", L"Лампы IES"},
              {L"LDT", L"LDT"},                   {L"", L""},
              {L"ies", L"БД ies"}};
  for (const auto& r : rows) EXPECT_EQ(WithBasePrefix(r.before), r.after) << nrx::toUtf8(r.before);
}

TEST(EarlyStepRules, SizeTextsReadTheirLeadingNumbers) {
  EXPECT_DOUBLE_EQ(LeadingNumber(L"40x"), 40.0);
  EXPECT_DOUBLE_EQ(LeadingNumber(L"5"), 5.0);
  EXPECT_DOUBLE_EQ(LeadingNumber(L"12.5мм"), 12.5);
  EXPECT_DOUBLE_EQ(LeadingNumber(L"x5"), 0.0);
  EXPECT_DOUBLE_EQ(LeadingNumber(L""), 0.0);
}

// A size text of two numbers joined by a Latin or a Cyrillic "x"; without one the whole text is the second.
TEST(EarlyStepRules, BusbarSizesSplitAtEitherX) {
  const struct {
    const wchar_t* text;
    double width, thickness;
  } rows[] = {{L"40x5", 40, 5}, {L"40\u04455", 40, 5}, {L"60\u04458", 60, 8}, {L"40", 0, 40},
              {L"x5", 0, 5},    {L"12.5x3x2", 12.5, 3}};
  for (const auto& r : rows) {
    const BusbarSize size = ReadBusbarSize(r.text);
    EXPECT_DOUBLE_EQ(size.width, r.width) << nrx::toUtf8(r.text);
    EXPECT_DOUBLE_EQ(size.thickness, r.thickness) << nrx::toUtf8(r.text);
  }
}

// The set-up gives the old pole records the prefix "KVE_" below version 68: the steps find them so too.
TEST_F(EarlySteps, OldPoleRecordsAreFoundUnderTheNamesTheSetUpGives) {
  SetVersion(0);
  const NcDbObjectId bar = AddElem(kScheme, L"Соединение", L"Шина электротехническая", L"Шина неизолированная",
                                   {L"KVE_CONSTRUCTION", L"KVE_DRAW"});
  AddExtDicRec(bar, L"KVE_POLUSF", Chain{ncutBuildList(3, L"АД31Т", 4, L"алюминий", 6, L"40\u04455", 60, 3, 0)});
  const NcDbObjectId other = AddElem(kScheme, L"Соединение", L"", L"Шина неизолированная", {L"KVE_CONSTRUCTION"});
  AddExtDicRec(other, L"KVE_POLUSN", Chain{ncutBuildList(3, L"ШМА", 4, L"медь", 0)});
  // Below 30 the neutral poles of scheme elements are flagged.
  const NcDbObjectId terminal = AddElem(kScheme, kScheme, L"Клеммы", L"", {L"KVE_CONSTRUCTION"});
  AddExtDicRec(terminal, L"KVE_POLUSP", Chain{ncutBuildList(3, L"", 60, 0, 0)});
  RunLoadPasses(39);
  EXPECT_DOUBLE_EQ(R(bar, L"KVE_CONSTRUCTION", 40), 40.0);
  EXPECT_DOUBLE_EQ(R(bar, L"KVE_CONSTRUCTION", 41), 5.0);
  EXPECT_EQ(S(bar, L"KVE_CONSTRUCTION", 1), L"40\u04455");
  EXPECT_EQ(S(bar, L"KVE_WHAT", 302), L"АД31Т");
  EXPECT_EQ(S(bar, L"KVE_CONSTRUCTION", 2), L"алюминий");
  EXPECT_EQ(I(bar, L"KVE_CONSTRUCTION", 66), 3);
  EXPECT_EQ(S(other, L"KVE_WHAT", 302), L"ШМА");
  EXPECT_EQ(I(terminal, L"KVE_POLUSP", 60), 1);
}

// Below 39 an element that has pole records loses its second purpose word, under either record name.
TEST_F(EarlySteps, ElementsWithPoleRecordsLoseTheSecondPurpose) {
  SetVersion(35);
  std::vector<NcDbObjectId> ids;
  for (const wchar_t* rec : {L"KVE_POLUSA", L"POLUSB", L""}) {
    const NcDbObjectId id = AddElem(kScheme, kScheme, L"Клеммы", L"");
    if (*rec) AddExtDicRec(id, rec, Chain{ncutBuildList(3, L"", 60, 0, 0)});
    SetElemString(id, L"KVE_WHAT", 9, L"Прочее");
    ids.push_back(id);
  }
  RunLoadPasses(39);
  EXPECT_EQ(S(ids[0], L"KVE_WHAT", 9), L"");
  EXPECT_EQ(S(ids[1], L"KVE_WHAT", 9), L"");
  EXPECT_EQ(S(ids[2], L"KVE_WHAT", 9), L"Прочее");
}

TEST_F(EarlySteps, OldBusbarsTakeTheirPoleRecords) {
  SetVersion(0);
  const struct {
    const wchar_t* size;
    double d40, d41;
    const wchar_t* shape;
  } sizes[] = {{L"40x5", 40.0, 5.0, L"40x5"}, {L"40", 0.0, 40.0, L"40"}, {L"", kUnset, kUnset, L"прямоугольная"}};
  std::vector<NcDbObjectId> bars;
  for (const auto& s : sizes) {
    NcDbObjectId bar = AddElem(L"Схемный элемент", L"Соединение", L"Шина электротехническая", L"Шина неизолированная",
                               {L"KVE_CONSTRUCTION", L"KVE_DRAW"});
    AddExtDicRec(bar, L"POLUSF", Chain{ncutBuildList(3, L"АД31Т", 4, L"алюминий", 6, s.size, 60, 3, 0)});
    bars.push_back(bar);
  }
  // Both old pole records: only POLUSF counts. The primitive type is decided on its old value.
  AddExtDicRec(bars[0], L"POLUSP", Chain{ncutBuildList(3, L"другая", 4, L"медь", 6, L"", 60, 1, 0)});
  SetElemInt(bars[0], L"KVE_DRAW", 61, 0);
  SetElemInt(bars[1], L"KVE_DRAW", 61, 1);
  NcDbObjectId onlyP = AddElem(L"Схемный элемент", L"Соединение", L"", L"Шина неизолированная",
                               {L"KVE_CONSTRUCTION", L"KVE_DRAW"});
  AddExtDicRec(onlyP, L"POLUSN", Chain{ncutBuildList(3, L"ШМА", 4, L"медь", 0)});
  SetElemReal(onlyP, L"KVE_CONSTRUCTION", 50, 0.0);
  RunLoadPasses(54);  // the connection step below 57 moves the sizes on
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_DOUBLE_EQ(R(bars[i], L"KVE_CONSTRUCTION", 40), sizes[i].d40) << i;
    EXPECT_DOUBLE_EQ(R(bars[i], L"KVE_CONSTRUCTION", 41), sizes[i].d41) << i;
    EXPECT_EQ(S(bars[i], L"KVE_CONSTRUCTION", 1), sizes[i].shape) << i;
    EXPECT_EQ(S(bars[i], L"KVE_WHAT", 302), L"АД31Т") << i;
    EXPECT_EQ(S(bars[i], L"KVE_CONSTRUCTION", 2), L"алюминий") << i;
    EXPECT_EQ(I(bars[i], L"KVE_CONSTRUCTION", 66), 3) << i;
    EXPECT_DOUBLE_EQ(R(bars[i], L"KVE_CONSTRUCTION", 42), kUnset) << i;
  }
  EXPECT_EQ(I(bars[0], L"KVE_DRAW", 61), 1);
  EXPECT_EQ(I(bars[1], L"KVE_DRAW", 61), 9);
  EXPECT_EQ(S(onlyP, L"KVE_WHAT", 302), L"ШМА");
  EXPECT_EQ(S(onlyP, L"KVE_CONSTRUCTION", 2), L"медь");
  EXPECT_DOUBLE_EQ(R(onlyP, L"KVE_CONSTRUCTION", 50), 0.5);
}

TEST_F(EarlySteps, ChartPartsAndInteriorsGetTheirWords) {
  SetVersion(0);
  NcDbObjectId curve = AddElem(L"", L"КРИВАЯ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"", L"");
  NcDbObjectId origin = AddElem(L"", L"ТОЧКА_НАЧАЛА_КООРДИНАТ_ВРЕМЯТОКОВОЙ_ЗОНЫ", L"", L"");
  NcDbObjectId interior = AddElem(L"", L"ИНТЕРЬЕР", L"", L"");
  RunLoadPasses();
  EXPECT_EQ(S(curve, L"KVE_WHAT", 1), L"Элемент графиков");
  EXPECT_EQ(S(curve, L"KVE_WHAT", 4), L"Кривая время-токовой зоны");
  // Below 54 the part's kind becomes its group and type word as well.
  EXPECT_EQ(S(curve, L"KVE_WHAT", 2), L"Кривая время-токовой зоны");
  EXPECT_EQ(S(curve, L"KVE_WHAT", 6), L"Кривая время-токовой зоны");
  EXPECT_EQ(S(origin, L"KVE_WHAT", 4), L"Начало к-т время-токовой зоны");
  // The interior gets its kind below 1, and the words of construction elements below 16.
  EXPECT_EQ(S(interior, L"KVE_WHAT", 4), L"Интерьер");
  EXPECT_EQ(S(interior, L"KVE_WHAT", 1), L"Элемент конструкции");
  EXPECT_EQ(S(interior, L"KVE_WHAT", 2), L"Элемент конструкции");
}

TEST_F(EarlySteps, TheFirstLeadersMarkerStandsForTheVersion) {
  SetVersion(0);
  NcDbObjectId leader = AddElem(L"", L"ВЫНОСКА", L"", L"");
  AddExtDicRec(leader, L"KV_UPDATE", Chain{BuildUpdateChain(12)});
  NcDbObjectId device = AddElem(L"Схемный элемент", L"", L"Коммутатор", L"", {L"KVE_CONDITION", L"KVE_DRAW1"});
  SetElemReal(device, L"KVE_CONDITION", 58, 1.0);
  SetElemString(device, L"KVE_DRAW1", 2, L"x");
  NcDbObjectId receiver = AddElem(L"Схемный элемент", L"", L"Электроприемник", L"", {L"KVE_CONDITION"});
  SetElemReal(receiver, L"KVE_CONDITION", 42, 230.0);
  RunLoadPasses();
  // Version 12: the steps below 13 to 20 run (58 := 20, 2 := " "), those below 2 to 12 do not (45 stays).
  EXPECT_DOUBLE_EQ(R(device, L"KVE_CONDITION", 58), 20.0);
  EXPECT_EQ(S(device, L"KVE_DRAW1", 2), L" ");
  EXPECT_NE(R(receiver, L"KVE_CONDITION", 45), 230.0);
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 12"), std::wstring::npos) << nrx::toUtf8(printed);
  EXPECT_EQ(S(leader, L"KVE_WHAT", 4), L"Выноска");
  EXPECT_EQ(S(leader, L"KVE_WHAT", 1), L"Групповой элемент отображения свойств");
}

TEST_F(EarlySteps, TransformersAtVersions4And5) {
  const struct {
    int version;
    double d44;
    double d43;
  } rows[] = {{4, 10000.0, 10500.0}, {5, 400.0, 77.0}};
  for (const auto& r : rows) {
    NcDbDatabase fresh;
    ncdbHostApplicationServices()->setWorkingDatabase(&fresh);
    AddDicRec(fresh.namedObjectsDictionaryId(), L"KV_UPDATE", Chain{BuildUpdateChain(static_cast<short>(r.version))});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(fresh.modelSpaceId(), NcDb::kForWrite);
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectId t;
    ms->appendNcDbEntity(t, line);
    line->close();
    ms.close();
    CreateDefaultElemRec(t, L"KVE_WHAT");
    CreateDefaultElemRec(t, L"KVE_CONDITION");
    SetElemString(t, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(t, L"KVE_WHAT", 4, L"Преобразователь");
    SetElemReal(t, L"KVE_CONDITION", 40, 10000.0);
    SetElemReal(t, L"KVE_CONDITION", 41, 400.0);
    SetElemReal(t, L"KVE_CONDITION", 42, 0.4);
    SetElemReal(t, L"KVE_CONDITION", 43, 77.0);
    SetElemInt(t, L"KVE_CONDITION", 60, 5);
    RunLoadPasses();
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 43), r.d43) << r.version;
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 44), r.d44) << r.version;
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 45), kUnset);
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 50), 0.4);
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 40), 400.0);
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 41), 380.0);
    EXPECT_DOUBLE_EQ(R(t, L"KVE_CONDITION", 42), 220.0);
    // 60 was reset to 0 below 6 and is not touched below 20 (0 is no old network code).
    EXPECT_EQ(I(t, L"KVE_CONDITION", 60), 0);
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

TEST_F(EarlySteps, ConditionCodesAndLabelIdentitiesOfVersion12) {
  SetVersion(12);
  NcDbObjectId a = AddElem(L"Схемный элемент", L"", L"", L"", {L"KVE_CONDITION", L"KVE_DRAW", L"KVE_DRAW1"});
  SetElemInt(a, L"KVE_CONDITION", 60, 3);
  SetElemInt(a, L"KVE_CONDITION", 61, 3);
  NcDbObjectId b = AddElem(L"Схемный элемент", L"", L"", L"", {L"KVE_CONDITION"});
  SetElemInt(b, L"KVE_CONDITION", 60, 2);
  SetElemInt(b, L"KVE_CONDITION", 61, 1);
  // a's drawing records name a text without identity, a label with one, and a itself.
  NcDbObjectId bare = addEntity();
  NcDbObjectId named = AddElem(L"Указатель свойств", L"", L"", L"");
  ads_name bareName, namedName;
  nameOf(bare, bareName);
  nameOf(named, namedName);
  SetElemEName(a, L"KVE_DRAW", 331, bareName);
  SetElemEName(a, L"KVE_DRAW1", 332, namedName);
  SetElemInt(a, L"KVE_DRAW1", 278, 1);
  SetElemInt(a, L"KVE_DRAW1", 275, 3);
  RunLoadPasses();
  EXPECT_EQ(I(a, L"KVE_CONDITION", 60), 3);
  EXPECT_EQ(I(a, L"KVE_CONDITION", 61), 11);
  EXPECT_EQ(I(b, L"KVE_CONDITION", 60), 21);
  EXPECT_EQ(I(b, L"KVE_CONDITION", 61), 11);
  // 275 = 3 with 278 = 1 gives 11; 278 is reset below 14 and 3 written below 20 from the reset value.
  EXPECT_EQ(I(a, L"KVE_DRAW1", 275), 11);
  EXPECT_EQ(S(a, L"KVE_DRAW1", 3), L" ");
  EXPECT_EQ(S(bare, L"KVE_WHAT", 1), L"Персональный элемент отображения свойств");
  for (int code : {2, 4, 6}) EXPECT_EQ(S(bare, L"KVE_WHAT", code), L"Текст свойств") << code;
  ads_name back;
  ASSERT_TRUE(GetElemEName(bare, L"KVE_WHAT", 330, back));
  NcDbObjectId backId;
  ENameToId(back, backId);
  EXPECT_EQ(backId, a);
  EXPECT_EQ(S(named, L"KVE_WHAT", 1), L"Указатель свойств");
  EXPECT_EQ(S(a, L"KVE_WHAT", 1), L"Схемный элемент");
}

TEST_F(EarlySteps, DevicesAndConnectionsOfVersion27) {
  SetVersion(27);
  NcDbObjectId breaker = AddElem(L"Схемный элемент", L"", L"Коммутатор", L"", {L"KVE_COMMUTREC_INST"});
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 43, 100.0);
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 44, 200.0);
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 53, 100.0);
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 54, kUnset);
  const struct {
    int type;
    const wchar_t* word;
  } words[] = {{1, L"групповой"}, {2, L"распределительный"}, {3, L"вводной"}, {4, L"РУ на ТП"}, {7, L""}};
  std::vector<NcDbObjectId> boards;
  for (const auto& w : words) {
    NcDbObjectId board = AddElem(L"Схемный элемент", L"Устройство распределения и управления",
                                 L"Устройство распределения и управления", L"", {L"KVE_CONDITION"});
    SetElemInt(board, L"KVE_CONDITION", 170, w.type);
    SetElemString(board, L"KVE_CONDITION", 6, L"шесть");
    SetElemString(board, L"KVE_CONDITION", 3, L"три");
    boards.push_back(board);
  }
  NcDbObjectId twoSpaces = AddElem(L"Схемный элемент", L"Соединение", L"ЛЭП", L"Кабель  компъютерный", {L"KVE_CONDITION"});
  NcDbObjectId oneSpace = AddElem(L"Схемный элемент", L"Соединение", L"ЛЭП", L"Кабель компъютерный", {L"KVE_CONDITION"});
  SetElemInt(twoSpaces, L"KVE_CONDITION", 77, 0);
  SetElemInt(oneSpace, L"KVE_CONDITION", 77, 0);
  NcDbObjectId table = AddElem(L"Схемный элемент", L"", L"", L"");
  SetElemString(table, L"KVE_WHAT", 307, L"Выключатели");
  RunLoadPasses();
  EXPECT_DOUBLE_EQ(R(breaker, L"KVE_COMMUTREC_INST", 45), 150.0);
  EXPECT_DOUBLE_EQ(R(breaker, L"KVE_COMMUTREC_INST", 46), kUnset);
  for (std::size_t i = 0; i < boards.size(); ++i) {
    EXPECT_EQ(S(boards[i], L"KVE_CONDITION", 305), words[i].word) << i;
    EXPECT_EQ(I(boards[i], L"KVE_CONDITION", 79), words[i].type) << i;
    EXPECT_EQ(S(boards[i], L"KVE_CONDITION", 306), L"шесть") << i;
    EXPECT_EQ(S(boards[i], L"KVE_CONDITION", 6), L"") << i;
    EXPECT_EQ(S(boards[i], L"KVE_CONDITION", 309), L"три") << i;
  }
  EXPECT_EQ(I(twoSpaces, L"KVE_CONDITION", 77), 1);
  EXPECT_EQ(I(oneSpace, L"KVE_CONDITION", 77), 0);
  EXPECT_EQ(S(table, L"KVE_WHAT", 307), L"БД Выключатели");
}

// Below version 26 a length stood in KVE_CONSTRUCTION 50: the step carries it into 39 for scheme and
// supporting elements; a drawing of version 26 keeps its 39.
TEST_F(EarlySteps, TheLengthMovesBelowVersion26Only) {
  for (int version : {25, 26}) {
    SCOPED_TRACE(version);
    SetVersion(version);
    NcDbObjectId scheme = AddElem(L"Схемный элемент", L"", L"", L"", {L"KVE_CONSTRUCTION"});
    NcDbObjectId support = AddElem(L"Обеспечивающий элемент", L"", L"", L"", {L"KVE_CONSTRUCTION"});
    for (NcDbObjectId e : {scheme, support}) {
      SetElemReal(e, L"KVE_CONSTRUCTION", 50, 12.5);
      SetElemReal(e, L"KVE_CONSTRUCTION", 39, 3.0);
    }
    RunLoadPasses();
    for (NcDbObjectId e : {scheme, support}) EXPECT_DOUBLE_EQ(R(e, L"KVE_CONSTRUCTION", 39), version < 26 ? 12.5 : 3.0);
  }
}

TEST_F(EarlySteps, AtVersion30TheMeansStayAndTheLaterStepsRun) {
  SetVersion(30);
  NcDbObjectId breaker = AddElem(L"Схемный элемент", L"", L"Коммутатор", L"", {L"KVE_COMMUTREC_INST"});
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 43, 100.0);
  SetElemReal(breaker, L"KVE_COMMUTREC_INST", 44, 200.0);
  NcDbObjectId cable = AddElem(L"Схемный элемент", L"Соединение", L"ЛЭП", L"Кабель  компъютерный", {L"KVE_CONDITION"});
  SetElemInt(cable, L"KVE_CONDITION", 77, 0);
  RunLoadPasses();
  EXPECT_DOUBLE_EQ(R(breaker, L"KVE_COMMUTREC_INST", 45), 0.0);
  EXPECT_EQ(I(cable, L"KVE_CONDITION", 77), 1);
}

TEST_F(EarlySteps, AStepWhoseThresholdTheVersionReachesChangesNothing) {
  SetVersion(35);
  NcDbObjectId board = AddElem(L"Схемный элемент", L"Устройство распределения и управления",
                               L"Устройство распределения и управления", L"", {L"KVE_CONDITION"});
  SetElemInt(board, L"KVE_CONDITION", 170, 3);
  NcDbObjectId bar = AddElem(L"Схемный элемент", L"Соединение", L"", L"Шина неизолированная", {L"KVE_CONSTRUCTION"});
  AddExtDicRec(bar, L"POLUSF", Chain{ncutBuildList(3, L"АД31Т", 6, L"40x5", 0)});
  RunLoadPasses(54);  // the connection step below 57 gives every bare busbar its composition text
  EXPECT_EQ(S(board, L"KVE_CONDITION", 305), L"");
  EXPECT_EQ(S(bar, L"KVE_CONSTRUCTION", 1), L"");
  // The step below 109 still runs for version 35.
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 35"), std::wstring::npos);
}

}  // namespace

namespace {

std::vector<std::pair<NcDbObjectId, NcDbObjectId>> g_relinked;
int g_osmodeDuringRelink = -1;

bool RecordRelink(ads_name elem, ads_name, const ads_name newEnt) {
  g_relinked.push_back({IdFromEName(elem), IdFromEName(newEnt)});
  g_osmodeDuringRelink = ncdbHostApplicationServices()->workingDatabase()->osmode();
  return true;
}

TEST_F(EarlySteps, LabelEntitiesAreRelinkedOnceEachWithSnapsOff) {
  SetVersion(0);
  const UpgradeServices saved = g_UpgradeServices;
  g_UpgradeServices.restoreElemLinks = RecordRelink;
  g_relinked.clear();
  db.setOsmode(33);
  NcDbObjectId elem = AddElem(L"Схемный элемент", L"Соединение", L"ЛЭП", L"", {L"KVE_DRAW"});
  NcDbObjectId tag = AddElem(L"", L"ЭТИКЕТКА", L"", L"");
  NcDbObjectId kindless = AddElem(L"Схемный элемент", L"Соединение", L"", L"", {L"KVE_DRAW"});
  ads_name tagName;
  nameOf(tag, tagName);
  SetElemEName(elem, L"KVE_DRAW", 338, tagName);
  SetElemEName(kindless, L"KVE_DRAW", 338, tagName);
  RunLoadPasses();
  g_UpgradeServices = saved;
  ASSERT_EQ(g_relinked.size(), 1u);
  EXPECT_EQ(g_relinked[0].first, elem);
  EXPECT_EQ(g_relinked[0].second, tag);
  EXPECT_EQ(g_osmodeDuringRelink, 0);
  EXPECT_EQ(db.osmode(), 33);
}

// An old leader object as another program writes it: an entity of a class this system no longer has.
TEST_F(EarlySteps, OldLeaderObjectsBecomeElementsAndKeepTheirRecordsInTheFile) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  nrxtest::TempDir tmp;
  const std::string made = (tmp.path() / "old.dxf").string();
  const std::string script =
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.new('R2013')\n"
      "d.modelspace().add_point((5, 5))\n"
      "d.saveas(sys.argv[1])\n"
      "t = open(sys.argv[1]).read().replace('\\n  0\\nPOINT\\n', '\\n  0\\nZT_LEPLIDER\\n', 1)\n"
      "t = t.replace('AcDbPoint', 'ZT_LepLider', 1)\n"
      "open(sys.argv[1], 'w').write(t)\n\" '" + made + "'";
  ASSERT_EQ(std::system(script.c_str()), 0);
  NcDbDatabase old(false);
  ASSERT_EQ(old.readDxfFile(nrx::fromUtf8(made).c_str()), Nc::eOk) << old.lastFileError();
  ncdbHostApplicationServices()->setWorkingDatabase(&old);
  SetDataVersion(old, 0);
  RunLoadPasses();
  NcDbObjectId leader;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(old.modelSpaceId(), NcDb::kForRead);
    ASSERT_EQ(ms->entityIds().size(), 1u);
    leader = ms->entityIds()[0];
  }
  EXPECT_EQ(S(leader, L"KVE_WHAT", 4), L"Выноска");
  EXPECT_TRUE(HasExtDicRec(leader, L"KVE_DRAW"));
  EXPECT_EQ(I(leader, L"KV_UPDATE", 60), 0);
  EXPECT_EQ(alerts, L"");
  const std::filesystem::path saved = tmp.path() / "saved.dxf";
  NcDbDatabase back(false);
  ASSERT_TRUE(SaveAuditReopen(old, saved, back));
  NcDbObjectId again;
  ASSERT_EQ(back.getNcDbObjectId(again, false, leader.handle()), Nc::eOk);
  EXPECT_EQ(S(again, L"KVE_WHAT", 1), L"Групповой элемент отображения свойств");
  EXPECT_EQ(S(again, L"KVE_WHAT", 4), L"Выноска");
  // Reopened, the drawing is current: no step runs again.
  int v = 0;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  EXPECT_EQ(v, 152);
  const std::wstring before = S(again, L"KVE_WHAT", 1);
  printed.clear();
  RunLoadPasses();
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 152"), std::wstring::npos);
  EXPECT_EQ(S(again, L"KVE_WHAT", 1), before);
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

}  // namespace
