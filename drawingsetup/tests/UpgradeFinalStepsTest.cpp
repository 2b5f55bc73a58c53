// The steps of UpdateDrawing2 for data versions 103 to 152: their order, and on fixture drawings the records,
// places, orders and strings they leave.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/MarkingOrder.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/UpgradeStepTools.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// Codes repeat across these records with different rules: 61 and 62 occur in both KVE_DRAW1 and
// KVE_DRAW2, and 62 may end in 2 in the latter but not in the former. A code has to be read
// together with its record.
constexpr const wchar_t* kDraw = L"KVE_DRAW";
constexpr const wchar_t* kDraw1 = L"KVE_DRAW1";
constexpr const wchar_t* kDraw2 = L"KVE_DRAW2";

// ---- the order ----

std::vector<int> g_stepsRan;
// Stands in for the body of a step. Since the run carries the threshold, one function can serve
// the whole table and leave a trace of which steps were called and in what order.
void RecordStep(UpgradeRun& run) { g_stepsRan.push_back(run.threshold); }

// Takes thresholds and their order from the real table but swaps each body for RecordStep, so
// UpdateDrawing2 makes its real choice of steps without touching a drawing. The trace is cleared
// first, which makes each call independent of the one before.
std::vector<int> RanFor(int version) {
  std::vector<UpgradeStep> steps;
  for (const UpgradeStep& s : DrawingUpgradeSteps2()) steps.push_back({s.threshold, RecordStep});
  g_stepsRan.clear();
  UpdateDrawing2(version, steps);
  return g_stepsRan;
}

TEST(FinalStepOrder, EveryStepAbove102RunsInItsOrderOnce) {
  // The list is in table order, not numeric order: 134 stands between 123 and 125. There are no
  // steps for 104, 107, 109 and 124, and 110 is handled separately below.
  const std::vector<int> order = {103, 105, 106, 108, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                                  122, 123, 134, 125, 126, 127, 128, 129, 130, 131, 132, 133, 135, 136, 137,
                                  138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152};
  // Guards the index arithmetic further down: 50 numbers from 103 to 152, less the five absent
  // here (104, 107, 109, 110, 124), gives 45.
  ASSERT_EQ(order.size(), 45u);
  // The step below 110 stands among those of 78 to 102, before 102.
  std::vector<int> from102 = {110};
  // A drawing at 102 still needs 110, whose threshold is above its version, and gets it first
  // because the table places it earlier.
  from102.insert(from102.end(), order.begin(), order.end());
  EXPECT_EQ(RanFor(102), from102);
  // 133 runs the step below 134 at its place and those from 135 on, not 125 to 133.
  std::vector<int> from133 = {134};
  // Index 27 is 135: seventeen thresholds run from 103 to 123, then comes 134, then the nine from
  // 125 to 133. Adding or removing a step before 135 shifts this offset.
  std::copy(order.begin() + 27, order.end(), std::back_inserter(from133));
  EXPECT_EQ(RanFor(133), from133);
  // The bound is strict: a step runs when its threshold is above the version, so 151 gets just the
  // last step and 152 gets none.
  EXPECT_EQ(RanFor(151), std::vector<int>{152});
  EXPECT_TRUE(RanFor(152).empty());
  // Every one of them is built.
  for (const UpgradeStep& s : DrawingUpgradeSteps2())
    if (s.threshold > 102) {
      // A table entry whose function is null counts as false here. RanFor would not notice one,
      // because it replaces the bodies.
      EXPECT_TRUE(s.run) << s.threshold;
    }
}

// ---- records of elements and entries ----

class FinalSteps : public UpgradeFixture {
 protected:
  // Calls one step directly, with the run filled as for a drawing one version short of the
  // threshold. The driver is bypassed, so a test may pick any steps and any order, and the step
  // sees whatever elements the drawing holds at that moment.
  static void Run(void (*step)(UpgradeRun&), int threshold) {
    UpgradeRun run{threshold - 1, threshold};
    step(run);
  }
  // A named-objects entry holding element records of its own (as an insert default saved from an element).
  NcDbObjectId AddDefaultsEntry(const wchar_t* name, std::initializer_list<const wchar_t*> recs) {
    // The entry's own record and the element records are separate: the latter are created on the
    // entry's id, which is why S, I, R and Dump can read a defaults entry just as they read an
    // element.
    NcDbObjectId id;
    AddDicRec(db.namedObjectsDictionaryId(), name, Chain{ncutBuildList(1, L"", 60, 0, 0)}, &id);
    for (const wchar_t* rec : recs) CreateDefaultElemRec(id, rec);
    return id;
  }
  // Gives a whole record as text, one " code=value" per item, so a comparison also catches extra,
  // missing or reordered codes. The text is built before the chain is freed, as it reads from it.
  static std::wstring Dump(NcDbObjectId id, const wchar_t* rec) {
    resbuf* chain = GetExtDicRecChain(id, rec);
    const std::string s = FormatChain(chain);
    FreeRb(chain);
    return nrx::fromUtf8(s);
  }
  // The index is the property and the value its position, with 0 for a property that is not shown.
  // {5, 1}, {0, 2} therefore means property 5 first and property 0 second.
  static std::vector<int> Order(NcDbObjectId id) {
    int order[50] = {};
    GetMarkingOrder(id, order);
    return {order, order + 50};
  }
  // Properties left out are stored as 0. Positions go in unchecked, so tests can store impossible
  // ones such as -1 or 51, but a property must be 0 to 49 because it indexes the array.
  static void SetOrder(NcDbObjectId id, std::initializer_list<std::pair<int, int>> shown) {
    int order[50] = {};
    for (auto [property, position] : shown) order[property] = position;
    SetMarkingOrder(id, order);
  }
  // Fills all fifty slots, so comparing with Order also fails when a step shows a property the
  // test did not list.
  static std::vector<int> Expected(std::initializer_list<std::pair<int, int>> shown) {
    std::vector<int> order(50, 0);
    for (auto [property, position] : shown) order[property] = position;
    return order;
  }
};

TEST_F(FinalSteps, IdentityWordsOfDistributionDevicesAndMountingParts) {
  NcDbObjectId box = AddElem(kScheme, L"Устройство распределения и управления", L"", L"Ящик");
  NcDbObjectId board = AddElem(kScheme, L"Устройство распределения и управления", L"", L"Щит распределительный");
  NcDbObjectId housing = AddElem(kScheme, L"Распределительное устройство", L"", L"Корпус");
  // Unlike the three above, this one already has a value in code 4, and the step must leave it
  // standing.
  NcDbObjectId other = AddElem(kScheme, L"Устройство распределения и управления", L"РУ", L"Шкаф");
  Run(UpgradeBelow103, 103);
  for (NcDbObjectId id : {box, board}) {
    EXPECT_EQ(S(id, L"KVE_WHAT", 1), kScheme);
    EXPECT_EQ(S(id, L"KVE_WHAT", 2), L"Устройство распределения и управления");
    EXPECT_EQ(S(id, L"KVE_WHAT", 4), L"Комплектное устройство ввода и распределения");
    EXPECT_EQ(S(id, L"KVE_WHAT", 6), L"Щит(пункт/ящик) вводно-распределительный");
  }
  EXPECT_EQ(S(housing, L"KVE_WHAT", 1), L"Обеспечивающий элемент");
  EXPECT_EQ(S(housing, L"KVE_WHAT", 2), L"Монтажное изделие");
  EXPECT_EQ(S(housing, L"KVE_WHAT", 6), L"Корпус щита");
  EXPECT_EQ(S(other, L"KVE_WHAT", 4), L"РУ");

  // Made after the step below 103 has run, so it meets the next step alone. It starts with blank
  // identity words apart from its kind, and the step has to fill in the others from that.
  NcDbObjectId terminal = AddElem(L"", L"", L"", L"Клемма");
  NcDbObjectId line = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель");
  // This value in code 308 is what sets the line apart from the otherwise equal cable below, and
  // it leads to a different code 8: КИ.ЛЭП instead of КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ.
  SetElemString(line, L"KVE_WHAT", 308, L"БД Линии электропередачи");
  NcDbObjectId cable = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель");
  NcDbObjectId busbars[2];
  for (int i = 0; i < 2; ++i) {
    busbars[i] = AddElem(kScheme, L"Соединение", L"", L"Шина неизолированная", {L"KVE_CONSTRUCTION"});
    // Both busbars start with the same material in KVE_CONSTRUCTION, and the mark in 302 decides:
    // АД31Т turns it into the alloy's name, АД0 leaves it as plain aluminium.
    SetElemString(busbars[i], L"KVE_WHAT", 302, i == 0 ? L"АД31Т" : L"АД0");
    SetElemString(busbars[i], L"KVE_CONSTRUCTION", 2, L"Алюминий");
  }
  // A value already present in code 7 must survive, while the cable, which has none set here,
  // receives the default text.
  SetElemString(line, L"KVE_WHAT", 7, L"прежний");
  Run(UpgradeBelow105, 105);
  EXPECT_EQ(S(terminal, L"KVE_WHAT", 1), kScheme);
  EXPECT_EQ(S(terminal, L"KVE_WHAT", 2), kScheme);
  EXPECT_EQ(S(terminal, L"KVE_WHAT", 4), L"Соединительное устройство");
  EXPECT_EQ(S(terminal, L"KVE_WHAT", 6), L"Клемма щитовая");
  EXPECT_EQ(S(terminal, L"KVE_WHAT", 308), L"Соединительные устройства");
  EXPECT_EQ(S(line, L"KVE_WHAT", 8), L"КИ.ЛЭП");
  EXPECT_EQ(S(line, L"KVE_WHAT", 7), L"прежний");
  EXPECT_EQ(S(cable, L"KVE_WHAT", 7), L"Кабели силовые с пластмассовой изоляцией");
  EXPECT_EQ(S(cable, L"KVE_WHAT", 8), L"КИ.КАБЕЛЬНОЕ ИЗДЕЛИЕ");
  EXPECT_EQ(S(busbars[0], L"KVE_CONSTRUCTION", 2), L"Алюминиевый сплав АД31");
  EXPECT_EQ(S(busbars[1], L"KVE_CONSTRUCTION", 2), L"Алюминий");
}

TEST_F(FinalSteps, ConditionRecordOfSwitchingDevicesGainsEightCodes) {
  NcDbObjectId device = AddElem(kScheme, L"Аппарат защиты и управления", L"", L"");
  // The record stops at 67, so the step has to append 68 to 75 as zeros and keep 1, 66 and 67 as
  // they were.
  AddExtDicRec(device, L"KVE_COMMUTCONDITIONREC", Chain{ncutBuildList(1, L"x", 66, 1, 67, 2, 0)});
  NcDbObjectId bare = AddElem(kScheme, L"Аппарат защиты и управления", L"", L"");
  Run(UpgradeBelow106, 106);
  EXPECT_EQ(Dump(device, L"KVE_COMMUTCONDITIONREC"),
            L" 1=\"x\" 66=1s 67=2s 68=0s 69=0s 70=0s 71=0s 72=0s 73=0s 74=0s 75=0s");
  // A device without the record does not get one: the step extends records and does not create
  // them.
  EXPECT_FALSE(HasExtDicRec(bare, L"KVE_COMMUTCONDITIONREC"));
}

TEST_F(FinalSteps, InsertDefaultsGetTheirKindAndTheSavedElementMarkerOnce) {
  NcDbObjectId source = AddDefaultsEntry(L"KV_SOURCE_INFORMATION", {L"KVE_WHAT"});
  NcDbObjectId converter = AddDefaultsEntry(L"KV_CONVERTER_INFORMATION", {L"KVE_WHAT"});
  // Codes 1 and 2 are filled beforehand so that the checks can tell filling a gap from
  // overwriting: the custom word in code 1 has to remain.
  SetElemString(converter, L"KVE_WHAT", 1, L"свой");
  SetElemString(converter, L"KVE_WHAT", 2, L"Преобразователь");
  NcDbObjectId mounting = AddDefaultsEntry(L"KV_MOUNTELEM_INFORMATION", {L"KVE_WHAT"});
  // This entry has no KVE_WHAT, which shows that the marker does not depend on that record.
  NcDbObjectId plain = AddDefaultsEntry(L"KV_RECEIVER_INFORMATION", {});
  Run(UpgradeBelow112, 112);
  EXPECT_EQ(S(source, L"KVE_WHAT", 1), kScheme);
  EXPECT_EQ(S(source, L"KVE_WHAT", 2), L"Источник питания");
  EXPECT_EQ(S(converter, L"KVE_WHAT", 1), L"свой");
  EXPECT_EQ(S(mounting, L"KVE_WHAT", 2), L"");
  // The marker: offered to the source three times, held once; never given to the mounting items' entry.
  Run(UpgradeBelow134, 134);
  Run(UpgradeBelow136, 136);
  Run(UpgradeBelow141, 141);
  // The names in the extension dictionary are listed and counted, since a plain presence check
  // could not tell one marker from several. The returned chain is freed after the count.
  resbuf* names = GetDicEntryNames([&] {
    NcDbObjectId ext;
    GetExtDicId(source, ext);
    return ext;
  }(), L"");
  int markers = 0;
  // Wrapping the name in a CString makes this a comparison of text; two raw pointers would compare
  // by address. Each match adds 1.
  for (const resbuf* n = names; n; n = n->rbnext) markers += CString(n->resval.rstring) == L"KV_SAVEDELEM";
  FreeRb(names);
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(Dump(source, L"KV_SAVEDELEM"), L" 1=\"KV_SAVEDELEM\" 40=0 60=1s");
  EXPECT_TRUE(HasExtDicRec(plain, L"KV_SAVEDELEM"));
  EXPECT_FALSE(HasExtDicRec(mounting, L"KV_SAVEDELEM"));
}

TEST_F(FinalSteps, ValuesOfConnectionsRoomsAndSchemeElements) {
  NcDbObjectId connection = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_CONSTRUCTION", L"KVE_CONSTRUCTION2"});
  // The value moves between records: 2.5 goes from code 44 of KVE_CONSTRUCTION to code 39 of
  // KVE_CONSTRUCTION2, and 44 is then overwritten with 7777777778.
  SetElemReal(connection, L"KVE_CONSTRUCTION", 44, 2.5);
  NcDbObjectId without = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_CONSTRUCTION2"});
  // With no KVE_CONSTRUCTION there is nothing to move, so the 4.0 already in the target must not
  // be lost.
  SetElemReal(without, L"KVE_CONSTRUCTION2", 39, 4.0);
  Run(UpgradeBelow116, 116);
  EXPECT_EQ(R(connection, L"KVE_CONSTRUCTION2", 39), 2.5);
  EXPECT_EQ(R(connection, L"KVE_CONSTRUCTION", 44), 7777777778.0);
  EXPECT_EQ(R(without, L"KVE_CONSTRUCTION2", 39), 4.0);

  // One value below the floor of 0.1, one on it and one above: just 0.05 is raised, and the other
  // two stay.
  const double before[] = {0.05, 0.1, 3.0};
  NcDbObjectId elems[3];
  for (int i = 0; i < 3; ++i) {
    elems[i] = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_CONDITION"});
    SetElemReal(elems[i], L"KVE_CONDITION", 40, before[i]);
  }
  Run(UpgradeBelow128, 128);
  EXPECT_EQ(R(elems[0], L"KVE_CONDITION", 40), 0.1);
  EXPECT_EQ(R(elems[1], L"KVE_CONDITION", 40), 0.1);
  EXPECT_EQ(R(elems[2], L"KVE_CONDITION", 40), 3.0);

  NcDbObjectId room = AddElem(L"Вспомогательный элемент", L"Помещение", L"Помещение", L"", {L"KVE_DRAW1"});
  // The value is to move from code 62 to code 174 and leave 0 behind.
  SetElemInt(room, kDraw1, 62, 7);
  Run(UpgradeBelow121, 121);
  EXPECT_EQ(I(room, kDraw1, 62), 0);
  EXPECT_EQ(I(room, kDraw1, 174), 7);

  NcDbObjectId receiver = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR"});
  // The two records hold different values in code 39 so that the result shows which one counts:
  // 12.5 from the prefixed record reaches KVE_CONDITION, 1.0 does not. Both records are gone
  // afterwards.
  AddExtDicRec(receiver, L"KVE_BELONG_CONNECT_CONDITION", Chain{ncutBuildList(39, 12.5, 0)});
  AddExtDicRec(receiver, L"BELONG_CONNECT_CONDITION", Chain{ncutBuildList(39, 1.0, 0)});
  SetElemString(receiver, L"KVE_ELECTRICAL_CHAR", 4, L"");
  // Both steps run before the checks, so these results are those of the pair and do not say which
  // step made which change.
  Run(UpgradeBelow122, 122);
  Run(UpgradeBelow139, 139);
  EXPECT_EQ(R(receiver, L"KVE_CONDITION", 40), 12.5);
  EXPECT_EQ(I(receiver, L"KVE_CONDITION", 73), 1);
  EXPECT_FALSE(HasExtDicRec(receiver, L"KVE_BELONG_CONNECT_CONDITION"));
  EXPECT_FALSE(HasExtDicRec(receiver, L"BELONG_CONNECT_CONDITION"));
  EXPECT_EQ(S(receiver, L"KVE_ELECTRICAL_CHAR", 4), L"Активный и индуктивный");
}

TEST_F(FinalSteps, BlockPositionsAreMadeThenTheirFirstValueCleared) {
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"");
  NcDbObjectId kept = AddElem(kScheme, L"Электроприемник", L"", L"");
  // Code 60 appears twice on purpose. The first step must not replace an existing record, and the
  // second must clear the first 60 and leave the other at 6.
  AddExtDicRec(kept, L"KVE_BLOCK_POSITION_NUMS", Chain{ncutBuildList(60, 5, 60, 6, 0)});
  Run(UpgradeBelow143, 143);
  ASSERT_TRUE(HasExtDicRec(elem, L"KVE_BLOCK_POSITION_NUMS"));
  EXPECT_EQ(Dump(kept, L"KVE_BLOCK_POSITION_NUMS"), L" 60=5s 60=6s");
  // The new record is given a nonzero value first; otherwise the final 0 could simply be the value
  // it was created with.
  SetElemInt(elem, L"KVE_BLOCK_POSITION_NUMS", 60, 9);
  Run(UpgradeBelow145, 145);
  EXPECT_EQ(Dump(kept, L"KVE_BLOCK_POSITION_NUMS"), L" 60=0s 60=6s");
  EXPECT_EQ(I(elem, L"KVE_BLOCK_POSITION_NUMS", 60), 0);
}

// ---- text-block places and flag strings ----

TEST_F(FinalSteps, PlaceNumbersAreLimitedThroughTheMarkingData) {
  // A place is read here as a block number in the hundreds with a variant in the last digit. A
  // variant above its limit drops to 0, not to the limit: 1203 becomes 1200. A block past 19
  // becomes 19 and keeps an allowed variant: 2501 becomes 1901. Code 60 of KVE_DRAW1 has no
  // variant limit, so 1203 stays.
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw1, kDraw2});
  const struct {
    const wchar_t* rec;
    int code, before, after;
  } cases[] = {
      {kDraw1, 61, 1203, 1200}, {kDraw1, 62, 1201, 1201}, {kDraw1, 60, 1203, 1203}, {kDraw1, 179, 2501, 1901},
      {kDraw2, 62, 502, 502},   {kDraw2, 64, 503, 500},   {kDraw2, 61, 502, 500},   {kDraw2, 65, 302, 300},
  };
  // The values are set together and the step runs once, so the cases must use distinct pairs of
  // record and code.
  for (const auto& c : cases) SetElemInt(elem, c.rec, c.code, c.before);
  Run(UpgradeBelow108, 108);
  for (const auto& c : cases) EXPECT_EQ(I(elem, c.rec, c.code), c.after) << c.code << " " << c.before;
}

// The marking data read, its places limited and written back whole, as the place limits were first made.
void LimitThroughTheMarkingData(NcDbObjectId elem) {
  CElemMarkingData data;
  data.ReadFromElem(elem);
  // Codes 60, 67 and 175 are left out because their variants are not limited. A code without an
  // item gives null and is skipped.
  for (int code : {61, 62, 63, 64, 65, 66, 68, 69, 170, 171, 172, 173, 174, 176, 177, 178, 179})
    if (MarkingIntItem* item = data.IntItemAtCode(code); item && item->m_nVariant > 1) item->m_nVariant = 0;
  data.WriteToElem(elem);
  CSchemeElemMarkingData scheme;
  scheme.ReadFromElem(elem);
  // Limits differ by code here: 62 and 64 allow variants up to 2, the others up to 1. So 502
  // stands at 62 but becomes 500 at 61.
  for (const auto& [code, largest] : {std::pair{61, 1}, std::pair{62, 2}, std::pair{63, 1}, std::pair{64, 2}, std::pair{65, 1}})
    if (MarkingIntItem* item = scheme.IntItemAtCode(code); item && item->m_nVariant > largest) item->m_nVariant = 0;
  scheme.WriteToElem(elem);
}

// Whatever the records hold (places out of their limits or negative, blocks past the last or below the
// first, no text where a text goes, codes or whole records missing), the place limits leave them as reading
// the marking data, limiting its places and writing it back whole would, say the same on the command line,
// and write a record just when that would.
TEST_F(FinalSteps, PlaceLimitsLeaveWhatTheMarkingDataWritesBack) {
  auto set = [](NcDbObjectId id, const wchar_t* rec, std::initializer_list<std::pair<int, int>> ints) {
    for (const auto& [code, value] : ints) SetElemInt(id, rec, code, value);
  };
  // A record of the given values; a text code without a text holds no text.
  auto own = [](NcDbObjectId id, const wchar_t* rec, std::initializer_list<std::pair<int, int>> values) {
    // The chain opens with the record's name in code 1 and grows at the tail. Just the 16-bit
    // integer codes receive their value; for a text code the number in the list is a filler, and
    // the item keeps a null text pointer.
    resbuf* first = ncutBuildList(1, rec, 0);
    resbuf* tail = first;
    for (const auto& [code, value] : values) {
      tail = tail->rbnext = ncutNewRb(code);
      if (nrx::rbKind(code) == nrx::RbKind::Int16) tail->resval.rint = static_cast<short>(value);
    }
    EXPECT_TRUE(AddExtDicRec(id, rec, Chain{first}));
  };
  // Each make is called twice, once for the element the step handles and once for its twin, so it
  // must build the same records both times.
  const struct {
    const char* what;
    std::function<void(NcDbObjectId)> make;
  } cases[] = {
      {"places and blocks out of their limits",
       [&](NcDbObjectId id) {
         for (const wchar_t* rec : {kDraw1, kDraw2}) CreateDefaultElemRec(id, rec);
         set(id, kDraw1, {{60, -5}, {61, 1203}, {173, 2502}, {179, 2501}, {286, 25}, {280, -3}, {287, 40}});
         set(id, kDraw2, {{62, 503}, {64, 1}, {65, 302}});
       }},
      {"every value standing",
       [&](NcDbObjectId id) {
         for (const wchar_t* rec : {kDraw1, kDraw2}) CreateDefaultElemRec(id, rec);
         set(id, kDraw1, {{61, 1201}, {62, 0}});
       }},
      {"no text where texts go",
       [&](NcDbObjectId id) {
         own(id, kDraw1, {{303, 0}, {308, 0}, {61, 1203}, {286, 7}, {6, 0}});
         CreateDefaultElemRec(id, kDraw2);
       }},
      {"codes missing",
       [&](NcDbObjectId id) {
         own(id, kDraw1, {{61, 1203}, {272, 1}});
         own(id, kDraw2, {{62, 503}});
       }},
      {"no KVE_DRAW1",
       [&](NcDbObjectId id) {
         CreateDefaultElemRec(id, kDraw2);
         set(id, kDraw2, {{64, 503}});
       }},
      {"no KVE_DRAW2",
       [&](NcDbObjectId id) {
         CreateDefaultElemRec(id, kDraw1);
         set(id, kDraw1, {{66, 1909}});
       }},
      {"no records", [](NcDbObjectId) {}},
  };
  // Reads the write counter of the record object. A missing record counts as 0, so the difference
  // before and after still works if a record appears in between.
  auto writes = [](NcDbObjectId elem, const wchar_t* rec) {
    NcDbObjectId id;
    return GetExtDicRecId(elem, rec, id) ? id.stub()->writes : 0u;
  };
  // Which text codes of KVE_DRAW1 hold no text ('0'), a text ('t') or nothing ('-'): a dump shows both texts alike.
  auto texts = [](NcDbObjectId elem) {
    // One character per code in a fixed order, so two strings can be compared position by
    // position. Opening for read keeps this look from counting as a write. Without the record the
    // result is empty.
    std::string held;
    NcDbObjectId id;
    if (!GetExtDicRecId(elem, kDraw1, id)) return held;
    NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
    for (int code : {6, 302, 303, 304, 305, 306, 307, 308, 309}) {
      resbuf rb{};
      held += !rec->valueOf(code, rb) ? '-' : rb.resval.rstring ? 't' : '0';
    }
    return held;
  };
  struct Seen {
    std::wstring draw1, draw2;
    std::string texts;
    std::uint32_t writes1, writes2;
  };
  // The writes are counted before the dumps, whose chain reads open the records for write; a record left
  // with no text at a text code is not dumped.
  auto seen = [&](NcDbObjectId elem, std::uint32_t writes1, std::uint32_t writes2) {
    // Items in braces are evaluated left to right and before the dumps below, so the counts are
    // taken while they still show just what the step or the marking data wrote.
    Seen s{{}, {}, texts(elem), writes(elem, kDraw1) - writes1, writes(elem, kDraw2) - writes2};
    // Leaves both dumps empty, so for such a record the comparison rests on the text map and the
    // write counts.
    if (s.texts.find('0') != std::string::npos) return s;
    s.draw1 = Dump(elem, kDraw1);
    s.draw2 = Dump(elem, kDraw2);
    return s;
  };
  // The step over elements of every case, then the marking data written back on their twins.
  std::vector<NcDbObjectId> stepped, twins;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> before;
  for (const auto& c : cases) {
    // All the elements are built before the step, which then handles them in one run. The twins do
    // not exist yet, so the step cannot change them.
    stepped.push_back(AddElem(kScheme, L"Электроприемник", L"", L""));
    c.make(stepped.back());
    // Building the records also writes to them, so the counters are noted here and subtracted
    // later.
    before.emplace_back(writes(stepped.back(), kDraw1), writes(stepped.back(), kDraw2));
  }
  printed.clear();
  Run(UpgradeBelow108, 108);
  const std::wstring steppedSaid = printed;
  std::vector<Seen> steppedSeen;
  for (std::size_t i = 0; i < stepped.size(); ++i) steppedSeen.push_back(seen(stepped[i], before[i].first, before[i].second));
  // From here the text collects what the twins cause, including anything printed while they are
  // built or dumped. For the final comparison to hold, those actions must stay silent and the
  // twins must follow the order of the cases.
  printed.clear();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    twins.push_back(AddElem(kScheme, L"Электроприемник", L"", L""));
    cases[i].make(twins.back());
    const std::uint32_t writes1 = writes(twins.back(), kDraw1), writes2 = writes(twins.back(), kDraw2);
    LimitThroughTheMarkingData(twins.back());
    const Seen twin = seen(twins.back(), writes1, writes2);
    EXPECT_EQ(steppedSeen[i].draw1, twin.draw1) << cases[i].what;
    EXPECT_EQ(steppedSeen[i].draw2, twin.draw2) << cases[i].what;
    EXPECT_EQ(steppedSeen[i].texts, twin.texts) << cases[i].what;
    EXPECT_EQ(steppedSeen[i].writes1, twin.writes1) << cases[i].what;
    EXPECT_EQ(steppedSeen[i].writes2, twin.writes2) << cases[i].what;
  }
  EXPECT_EQ(steppedSaid, printed);
  // Two empty texts would also be equal; this makes sure that a message about a missing code was
  // really printed.
  EXPECT_NE(printed.find(L"код 303 отсутствует"), std::wstring::npos) << nrx::toUtf8(printed);
  // The first case's places, as the step leaves them.
  EXPECT_EQ(I(stepped[0], kDraw1, 60), 0);
  // By the two limits: 1203 loses variant 3 and gives 1200; 2502 loses both its variant and its
  // block and gives 1900. In the plain block codes 25 becomes 19 and -3 becomes 0.
  EXPECT_EQ(I(stepped[0], kDraw1, 61), 1200);
  EXPECT_EQ(I(stepped[0], kDraw1, 173), 1900);
  EXPECT_EQ(I(stepped[0], kDraw1, 286), 19);
  EXPECT_EQ(I(stepped[0], kDraw1, 280), 0);
  EXPECT_EQ(I(stepped[0], kDraw2, 62), 500);
  // The second case has nothing out of limits, so equal counts are not enough: neither record may
  // have been written at all.
  EXPECT_EQ(steppedSeen[1].writes1, 0u);
  EXPECT_EQ(steppedSeen[1].writes2, 0u);
}

TEST_F(FinalSteps, DimensionsFlagStringsByLength) {
  // The lengths sit around the boundary between the two steps: 15 is replaced by either, 45 just
  // by the step below 114, and 46 just by the one below 148.
  const struct {
    int length;
    bool replacedBelow114, replacedBelow148;
  } cases[] = {{15, true, true}, {45, true, false}, {46, false, true}};
  for (const auto& c : cases) {
    using Step = void (*)(UpgradeRun&);
    for (auto [step, threshold, replaced] : {std::tuple<Step, int, bool>{UpgradeBelow114, 114, c.replacedBelow114},
                                             std::tuple<Step, int, bool>{UpgradeBelow148, 148, c.replacedBelow148}}) {
      // A fresh element for each pair, because the first step may already have replaced the string
      // the second is meant to see.
      NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw1});
      const CString old(L'1', c.length);
      SetElemString(elem, kDraw1, 303, old);
      Run(step, threshold);
      EXPECT_EQ(S(elem, kDraw1, 303), replaced ? std::wstring(kDefaultDimensionsFlags) : std::wstring(old.GetString()))
          << c.length << " below " << threshold;
    }
  }
}

TEST_F(FinalSteps, DisplayFlagsLimitedAndImpossibleOrdersReset) {
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw1, L"KVE_MARKING_ORDER"});
  SetElemInt(elem, kDraw1, 272, 2);
  SetElemInt(elem, kDraw1, 273, 1);
  // One impossible position discards the whole order, not just its own slot. 51 is the first value
  // past the end, -1 lies below the start, and 50 is still valid.
  SetOrder(elem, {{3, 51}});
  NcDbObjectId negative = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_MARKING_ORDER"});
  // The valid position of property 2 is lost as well when the order is reset.
  SetOrder(negative, {{0, -1}, {2, 1}});
  NcDbObjectId fifty = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(fifty, {{0, 50}, {4, 2}});
  Run(UpgradeBelow125, 125);
  EXPECT_EQ(I(elem, kDraw1, 272), 0);
  EXPECT_EQ(I(elem, kDraw1, 273), 1);
  std::vector<int> defaults(50);
  // The default order shows property i at position i + 1, so the fifty positions run from 1 to 50.
  for (int i = 0; i < 50; ++i) defaults[i] = i + 1;
  EXPECT_EQ(Order(elem), defaults);
  EXPECT_EQ(Order(negative), defaults);
  EXPECT_EQ(Order(fifty), Expected({{0, 50}, {4, 2}}));
}

TEST_F(FinalSteps, SpecificationFlagsWidenedForElementsAndSetForDefaults) {
  NcDbObjectId forty = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw});
  // A 40-character string is padded with zeros to 50, while one of 45 is not touched. For a
  // defaults entry the old text does not matter: it is replaced by fifty zeros.
  SetElemString(forty, kDraw, 300, CString(L'2', 40));
  NcDbObjectId fortyFive = AddElem(L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"", L"", {kDraw});
  SetElemString(fortyFive, kDraw, 300, CString(L'2', 45));
  NcDbObjectId entry = AddDefaultsEntry(L"KV_COMMUT_INFORMATION", {L"KVE_WHAT", kDraw});
  SetElemString(entry, kDraw, 300, L"3120");
  Run(UpgradeBelow137, 137);
  EXPECT_EQ(S(forty, kDraw, 300), std::wstring(40, L'2') + std::wstring(10, L'0'));
  EXPECT_EQ(S(fortyFive, kDraw, 300), std::wstring(45, L'2'));
  EXPECT_EQ(S(entry, kDraw, 300), std::wstring(50, L'0'));
  // Order 67: the second flag alone becomes the first alone.
  SetElemString(forty, kDraw, 301, L"0120");
  SetElemString(forty, kDraw, 302, L"3301");
  Run(UpgradeBelow150, 150);
  // In both strings a 1 turns into a 2 wherever it stands, and 0, 2 and 3 are kept: 0120 gives
  // 0220 and 3301 gives 3302.
  EXPECT_EQ(S(forty, kDraw, 301), L"0220");
  EXPECT_EQ(S(forty, kDraw, 302), L"3302");
}

TEST_F(FinalSteps, InsertDefaultsFlagStringsAndTheirOrderRecordWidened) {
  NcDbObjectId entry = AddDefaultsEntry(L"KV_CONNECTION_INFORMATION", {L"KVE_WHAT", kDraw});
  SetElemString(entry, kDraw, 300, L"");
  // Builds an order record of forty codes, 60 to 79, 170 to 179 and 270 to 279. The step has to
  // add the ten from 280 to 289.
  resbuf* order = ncutBuildList(60, 0, 0);
  resbuf* tail = order;
  for (int code : {61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 170, 171, 172, 173, 174,
                   175, 176, 177, 178, 179, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279}) {
    tail->rbnext = ncutBuildList(code, 0, 0);
    tail = tail->rbnext;
  }
  AddExtDicRec(entry, L"KVE_MARKING_ORDER", order);
  // The chain still belongs to the test after the record is made from it, so it is released here.
  ncutRelRb(order);
  Run(UpgradeBelow111, 111);
  EXPECT_EQ(S(entry, kDraw, 300), std::wstring(40, L'0'));
  EXPECT_EQ(S(entry, kDraw, 301), std::wstring(13, L'0'));
  EXPECT_EQ(S(entry, kDraw, 302), std::wstring(10, L'0'));
  const std::wstring dump = Dump(entry, L"KVE_MARKING_ORDER");
  EXPECT_NE(dump.find(L"279=0s 280=0s 281=0s 282=0s 283=0s 284=0s 285=0s 286=0s 287=0s 288=0s 289=0s"),
            std::wstring::npos)
      << nrx::toUtf8(dump);
  // The last seven characters show that nothing follows 289; the search above would also match
  // inside a longer record.
  EXPECT_EQ(dump.substr(dump.size() - 7), L" 289=0s");
}

TEST(FinalFlagRules, DisplayFlagsFoldedIntoFlagStrings) {
  // In the written cases the last character takes the digit d: 0100 with 1 gives 0101. The
  // exception is a string whose single 1 is that last character, which stays as it is yet still
  // counts as written.
  const struct {
    int code, d;
    const wchar_t* before;
    const wchar_t* after;  // null: left unwritten
  } cases[] = {
      {303, 2, L"L000B000H001", L"L000B000H002"},
      {303, 0, L"L100B000H002", L"L100B000H000"},
      {307, 1, L"0100", L"0101"},
      {308, 2, L"0001000000000000000000000", L"0001000000000000000000002"},
      {308, 0, L"0001000000000000000000011", L"0001000000000000000000010"},
      {302, 3, L"0000000000000000000000001", L"0000000000000000000000001"},  // the only "1" is the last one
      {305, 2, L"103", nullptr},
      {306, 2, L"000", nullptr},
  };
  for (const auto& c : cases) {
    CString flags = c.before;
    const bool written = FoldFlagString(c.code, c.d, flags);
    EXPECT_EQ(written, c.after != nullptr) << c.code << " " << nrx::toUtf8(c.before);
    // When the function declines to write, just its return value is checked; what it leaves in the
    // string is not part of the contract tested here.
    if (c.after) {
      EXPECT_EQ(flags, CString(c.after)) << c.code << " " << nrx::toUtf8(c.before);
    }
  }
}

TEST_F(FinalSteps, DisplayFlagsFoldedIntoPlaces) {
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw1, kDraw2});
  // With 272 at 1 and 273 at 0 the folded digit is 2, both in the places and at the end of string
  // 308.
  SetElemInt(elem, kDraw1, 272, 1);
  SetElemInt(elem, kDraw1, 273, 0);
  // The digit goes into the tens: 1203 gives 1223. A place ending in 0 stays (1200), and so does
  // one whose tens are already filled (1215). The block limit applies too, so 2503 becomes 1903
  // and then 1923.
  const struct {
    const wchar_t* rec;
    int code, before, after;
  } cases[] = {{kDraw1, 61, 1203, 1223}, {kDraw1, 62, 1200, 1200}, {kDraw1, 63, 1215, 1215},
               {kDraw2, 276, 105, 125},  {kDraw2, 61, 2503, 1923}};
  for (const auto& c : cases) SetElemInt(elem, c.rec, c.code, c.before);
  SetElemString(elem, kDraw1, 308, L"0001000000000000000000000");
  SetElemString(elem, kDraw1, 309, L"3001");
  Run(UpgradeBelow142, 142);
  for (const auto& c : cases) EXPECT_EQ(I(elem, c.rec, c.code), c.after) << c.code << " " << c.before;
  EXPECT_EQ(S(elem, kDraw1, 308), L"0001000000000000000000002");
  EXPECT_EQ(S(elem, kDraw1, 309), L"3001");
}

TEST_F(FinalSteps, SchemeFlagStringSplitThenOrderCompacted) {
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"", L"", {kDraw1, L"KVE_MARKING_ORDER"});
  // The string has the full 25 characters. Code 302 receives it whole, while 308 loses the run of
  // seven ones in the middle and keeps the two at the end.
  SetElemString(elem, kDraw1, 308, L"0000000001111111000000011");
  SetOrder(elem, {{5, 1}});
  NcDbObjectId shortFlags = AddElem(kScheme, L"Соединение", L"", L"", {kDraw, kDraw1});
  SetElemString(shortFlags, kDraw, 2, L"W1");
  // With 20 characters the string cannot be split: both codes are set to 25 zeros, and the
  // element's text from code 2 of KVE_DRAW, W1, is printed.
  SetElemString(shortFlags, kDraw1, 308, CString(L'1', 20));
  printed.clear();
  Run(UpgradeBelow146, 146);
  EXPECT_EQ(S(elem, kDraw1, 308), L"0000000000000000000000011");
  EXPECT_EQ(S(elem, kDraw1, 302), L"0000000001111111000000011");
  // Property 31 is appended behind the last shown one, at position 2.
  EXPECT_EQ(Order(elem), Expected({{5, 1}, {31, 2}}));
  EXPECT_EQ(S(shortFlags, kDraw1, 308), std::wstring(25, L'0'));
  EXPECT_EQ(S(shortFlags, kDraw1, 302), std::wstring(25, L'0'));
  EXPECT_NE(printed.find(L"\nW1"), std::wstring::npos) << nrx::toUtf8(printed);
}

TEST_F(FinalSteps, OrdersCompactedWithTheirAppendedProperties) {
  NcDbObjectId connection = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(connection, {{5, 1}, {0, 2}});
  NcDbObjectId device = AddElem(kScheme, L"Устройство распределения и управления", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(device, {{0, 4}, {1, 2}});
  NcDbObjectId mounting = AddElem(L"Обеспечивающий элемент", L"Монтажное изделие", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(mounting, {{3, 9}});
  NcDbObjectId breaker = AddElem(kScheme, L"Аппарат защиты и управления", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(breaker, {{3, 9}});
  NcDbObjectId receiver = AddElem(kScheme, L"Электроприемник", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(receiver, {});
  NcDbObjectId support = AddElem(L"Обеспечивающий элемент", L"Кабеленесущее изделие", L"", L"", {L"KVE_MARKING_ORDER"});
  SetOrder(support, {{2, 7}});
  // The step below 115 runs before the one below 113 here, unlike in the driver's table. The steps
  // append behind what is already shown, so the expected positions belong to this call sequence.
  Run(UpgradeBelow115, 115);
  Run(UpgradeBelow113, 113);
  Run(UpgradeBelow129, 129);
  Run(UpgradeBelow144, 144);
  Run(UpgradeBelow152, 152);
  // Property 0 moves to the front and pushes 5 to second place; 1, 36, 37, 18 and 24 then follow
  // in the order they were appended.
  EXPECT_EQ(Order(connection), Expected({{0, 1}, {5, 2}, {1, 3}, {36, 4}, {37, 5}, {18, 6}, {24, 7}}));
  // Position 2 stays free here: the expected result is 1 and 3, not a gapless sequence.
  EXPECT_EQ(Order(device), Expected({{0, 1}, {1, 3}}));
  EXPECT_EQ(Order(mounting), Expected({{3, 1}, {18, 2}, {1, 3}}));
  EXPECT_EQ(Order(breaker), Expected({{3, 1}, {18, 2}}));
  // An order showing nothing is filled from position 1, and 41 comes before 40.
  EXPECT_EQ(Order(receiver), Expected({{38, 1}, {39, 2}, {41, 3}, {40, 4}, {42, 5}, {43, 6}}));
  EXPECT_EQ(Order(support), Expected({{2, 1}, {17, 2}}));
}

TEST_F(FinalSteps, SettingsValuesAndZonesFromTheLightingSettings) {
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF_SHORT", Chain{ncutBuildList(40, 0.0, 41, 0.0, 61, 3, 0)});
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_LIGHT_PREF", Chain{ncutBuildList(45, 0.8, 0)});
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_SPEC_CONDITION", Chain{ncutBuildList(1, L"", 0)});
  NcDbObjectId zone = AddElem(L"Вспомогательный элемент", L"Расчетная зона освещения", L"", L"", {L"KVE_CONDITION"});
  SetElemReal(zone, L"KVE_CONDITION", 49, 5.0);
  Run(UpgradeBelow117, 117);
  Run(UpgradeBelow147, 147);
  Run(UpgradeBelow151, 151);
  double v = 0;
  int n = 0;
  GetRealFromRootDic(L"KV_SCHEME_PREF_SHORT", 40, v);
  EXPECT_EQ(v, 1.5);
  // The variable still holds 1.5 from the read above, so a failed read could not pass as 50.
  GetRealFromRootDic(L"KV_SCHEME_PREF_SHORT", 41, v);
  EXPECT_EQ(v, 50.0);
  GetIntFromRootDic(L"KV_SCHEME_PREF_SHORT", 61, n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(R(zone, L"KVE_CONDITION", 48), 0.8);
  EXPECT_EQ(R(zone, L"KVE_CONDITION", 49), 5.0);  // no code 46 to take it from
  CString text;
  GetStringFromRootDic(L"KV_SPEC_CONDITION", 1, text);
  EXPECT_EQ(text, L". ");
}

// The converter's first output and the leader value go through the hook table.
std::vector<std::wstring> g_calls;
// Returns false to play a converter whose first output was not named, which is the harder case for
// the step.
bool NameFirst(const ads_name, const wchar_t* name) {
  g_calls.push_back(name);
  return false;
}
bool Raise(const ads_name, double by) {
  // The amount is turned into text so that both hooks can share one list, which then also shows
  // the order of their calls.
  g_calls.push_back(by == 1.0 ? L"raise 1" : L"raise ?");
  return true;
}

TEST_F(FinalSteps, ConvertersAndLeadersThroughTheirServices) {
  const UpgradeServices saved = g_UpgradeServices;
  g_UpgradeServices.nameFirstOutput = NameFirst;
  g_UpgradeServices.raiseLeaderValue = Raise;
  g_calls.clear();
  NcDbObjectId converter = AddElem(kScheme, L"Преобразователь", L"", L"", {L"KVE_CONDITION"});
  // A power source with the same record as the converter, to show that the naming hook is not
  // called for it: the list below holds a single name.
  AddElem(kScheme, L"Источник питания", L"", L"", {L"KVE_CONDITION"});
  AddElem(L"Вспомогательный элемент", L"Выноска", L"", L"");
  Run(UpgradeBelow135, 135);
  Run(UpgradeBelow127, 127);
  g_UpgradeServices = saved;
  EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"обм.НН", L"raise 1"}));
  // A converter without an output still gets its winding kind.
  EXPECT_EQ(I(converter, L"KVE_CONDITION", 79), 4);
}

}  // namespace
