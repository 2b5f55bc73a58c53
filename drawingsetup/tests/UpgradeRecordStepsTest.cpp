// The small record steps of data versions 55 to 77 (with those below 81 and 107 among them) and the
// connection impedances below 69, on fixture drawings of versions 54, 68 and 77 run through the load passes.
#include <cmath>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeServices.h"
#include "drawingsetup/tests/SetupFixture.h"

namespace {

// Record that the two impedance tests fill and read back; every resistance and reactance code they
// check under this name belongs to it.
constexpr const wchar_t* kLep = L"KVE_LEP_ELECTRICAL_CHAR";

// The temperature factors the hook gives at the temperatures the cases use, worked by hand from the
// conductors' resistance rising by 0.004 (copper) and 0.0039 (aluminium) of its value at 20 °C a degree:
// copper at 70 °C 1 + 0.004 · 50 = 1.2, aluminium at 70 °C 1 + 0.0039 · 50 = 1.195, copper at −230 °C
// 1 + 0.004 · (−250) = 0; copper at 20 °C, and a conductor of no material, 1. (The module's own factor is
// tested with the connections.)
struct CaseFactor {
  const wchar_t* material;
  double t, k;
};
constexpr CaseFactor kCaseFactors[] = {
    {L"Медь", 70.0, 1.2}, {L"Алюминий", 70.0, 1.195}, {L"Медь", -230.0, 0.0}, {L"Медь", 20.0, 1.0}, {L"", 90.0, 1.0}};

// Replaces the temperature service during these tests, so that expected values rest on round
// factors. Comparing t exactly is enough because the table repeats the literals the cases store. A
// pair missing from the table, such as copper with kUnset, falls through to 1.
double CaseTemperatureFactor(const CString& material, double t) {
  for (const CaseFactor& f : kCaseFactors)
    if (material == f.material && t == f.t) return f.k;
  return 1.0;  // an unset temperature: the step keeps the connection whatever the factor
}

// Runs the upgrade over a fixture drawing with the temperature service swapped. The service table
// is global, so it is copied before the swap and put back in TearDown; otherwise later tests in
// the same program would compute with the case factors.
class RecordSteps : public UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    m_saved = g_UpgradeServices;
    g_UpgradeServices.temperatureFactor = CaseTemperatureFactor;
  }
  void TearDown() override {
    g_UpgradeServices = m_saved;
    UpgradeFixture::TearDown();
  }
  UpgradeServices m_saved;
  // Stamps the drawing's version before the passes run, since the version decides which steps
  // apply. The default 1000 lies above every threshold named in these tests; a smaller last, such
  // as 66 after version 65, keeps the result of one step from being mixed with later ones.
  void Upgrade(int version, int last = 1000) {
    SetDataVersion(db, version);
    RunLoadPasses(last);
  }
  // Counts the values with this code in the whole chain, so a value appended twice shows as 2. A
  // record that yields no chain and one without the code both give 0. The chain belongs to the
  // caller and is freed here.
  static int Count(NcDbObjectId id, const wchar_t* rec, int code) {
    ads_name e;
    nameOf(id, e);
    resbuf* chain = GetExtDicRecChain(e, rec);
    int n = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) n += rb->restype == code;
    FreeRb(chain);
    return n;
  }
};

// Once threshold 55 is met, everything to the end of the table is collected. The test therefore
// pins the order inside the group and also that nothing follows 77: a step appended later must be
// added to the expected list. Note that 81 and 107 run straight after 55, ahead of 56.
TEST(RecordStepOrder, TheGroupOfVersions55To77RunsInItsOrder) {
  std::vector<int> group;
  bool in = false;
  for (const UpgradeStep& s : DrawingUpgradeSteps()) {
    in = in || s.threshold == 55;
    if (in) group.push_back(s.threshold);
  }
  EXPECT_EQ(group, (std::vector<int>{55, 81, 107, 56, 57, 58, 60, 61, 62, 63, 65, 66, 69, 70, 72, 73, 74, 76, 77}));
}

TEST_F(RecordSteps, AVersion77DrawingGetsOnlyTheStepsBelow81And107) {
  NcDbObjectId elem = AddElem(kScheme, L"Электроприемник", L"Электроприемник", L"Насос",
                              {L"KVE_MARKING_ORDER", L"KVE_DRAW", L"KVE_CONSTRUCTION2"});
  SetElemString(elem, L"KVE_WHAT", 308, L"Электроприемники");
  // A one-character value stands for a flag string of an older, shorter width; the checks below
  // expect the full string, in which this 3 no longer appears.
  SetElemString(elem, L"KVE_DRAW", 300, L"3");
  SetElemReal(elem, L"KVE_CONSTRUCTION2", 40, 4.5);
  NcDbObjectId empty = AddElem(kScheme, L"Электроприемник", L"", L"");
  // A record with no values at all, the counterpart of the default one above: it must not gain
  // code 285.
  AddExtDicRec(empty, L"KVE_MARKING_ORDER", Chain{nullptr});
  // Made without KVE_CONSTRUCTION2, which the upgrade must add. The first element already has that
  // record with 4.5 under code 40, and the check on 4.5 shows that an existing record is not
  // replaced by a default one.
  NcDbObjectId mounting = AddElem(L"Обеспечивающий элемент", L"Монтажное изделие", L"", L"", {L"KVE_DRAW"});
  Upgrade(77);
  // Appended only where the record lacked them: a record made with its current defaults holds each once.
  EXPECT_EQ(Count(elem, L"KVE_MARKING_ORDER", 285), 1);
  EXPECT_EQ(Count(empty, L"KVE_MARKING_ORDER", 285), 0);
  // Widened below 107; its second-flag characters "1" become first-flag "2" below 150.
  EXPECT_EQ(S(elem, L"KVE_DRAW", 300), L"22020000000000000000000222220000000000000000000000");
  EXPECT_EQ(S(elem, L"KVE_DRAW", 301), L"0000000000000");
  EXPECT_EQ(S(elem, L"KVE_DRAW", 302), L"0000000000");
  EXPECT_DOUBLE_EQ(R(elem, L"KVE_CONSTRUCTION2", 40), 4.5);
  EXPECT_TRUE(HasExtDicRec(mounting, L"KVE_CONSTRUCTION2"));
  // No ".mdb" is appended here, while the version 54 drawing in the next test gets it: from
  // version 77 that step is already past.
  EXPECT_EQ(S(elem, L"KVE_WHAT", 308), L"Электроприемники");
}

// Puts one element per small step into a single drawing, mostly in pairs: one whose value the step
// must fill or change, and one whose value it must leave alone.
TEST_F(RecordSteps, SmallStepsOfAVersion54Drawing) {
  CreateSettingsRecordWhenMissing(L"KV_SCHEME_PREF");
  ModIntInRootDic(L"KV_SCHEME_PREF", 271, 3);
  NcDbObjectId device = AddElem(kScheme, L"Устройство распределения и управления", L"", L"");
  SetElemString(device, L"KVE_WHAT", 307, L"");
  NcDbObjectId named = AddElem(kScheme, L"Устройство распределения и управления", L"", L"");
  SetElemString(named, L"KVE_WHAT", 307, L"Щиты");
  NcDbObjectId bars = AddElem(kScheme, L"Соединение", L"", L"");
  SetElemString(bars, L"KVE_WHAT", 308, L"Шины электротехнические");
  NcDbObjectId sheet = AddElem(L"Вспомогательный элемент", L"Лист", L"Лист", L"");
  AddExtDicRec(sheet, L"KVE_PLOT_PROPERTY", Chain{ncutBuildList(1, L"KVE_PLOT_PROPERTY", 4, L"", 0)});
  NcDbObjectId scaled = AddElem(L"Вспомогательный элемент", L"Лист", L"Лист", L"");
  AddExtDicRec(scaled, L"KVE_PLOT_PROPERTY", Chain{ncutBuildList(1, L"KVE_PLOT_PROPERTY", 4, L"1:50", 0)});
  NcDbObjectId cable = AddElem(kScheme, L"Кабельное изделие", L"Кабельное изделие", L"Кабель силовой");
  NcDbObjectId bus = AddElem(kScheme, L"Шина", L"Шина", L"Шина неизолированная");
  NcDbObjectId mount = AddElem(L"Обеспечивающий элемент", L"Электромонтажное изделие", L"Скоба", L"");
  NcDbObjectId tray = AddElem(L"Обеспечивающий элемент", L"Лоток", L"Кабеленесущее изделие", L"Лоток");
  NcDbObjectId distributor = AddElem(kScheme, L"Устройство распределения и управления", L"", L"Распределитель");
  SetElemString(distributor, L"KVE_WHAT", 7, L"Шина");
  Upgrade(54);
  // Starts at -1 so that a setting that could not be read is not mistaken for the expected reset
  // from 3 to 0.
  int v = -1;
  GetIntFromRootDic(L"KV_SCHEME_PREF", 271, v);
  EXPECT_EQ(v, 0);
  // The word was still empty when the table prefix ran, so the default filled in afterwards
  // carries no "БД", unlike the named board checked next.
  EXPECT_EQ(S(device, L"KVE_WHAT", 307), L"Распределительные устройства");
  // The table prefix below 109 runs before this group.
  EXPECT_EQ(S(named, L"KVE_WHAT", 307), L"БД Щиты");
  EXPECT_EQ(S(bars, L"KVE_WHAT", 308), L"Шины электротехнические.mdb");
  // An empty database name stays empty and does not turn into a bare ".mdb".
  EXPECT_EQ(S(device, L"KVE_WHAT", 308), L"");
  EXPECT_EQ(S(sheet, L"KVE_PLOT_PROPERTY", 4), L"1:100");
  EXPECT_EQ(S(scaled, L"KVE_PLOT_PROPERTY", 4), L"1:50");
  EXPECT_EQ(S(cable, L"KVE_WHAT", 2), L"Соединение");
  EXPECT_EQ(S(cable, L"KVE_WHAT", 4), L"Кабельное изделие");
  EXPECT_EQ(S(bus, L"KVE_WHAT", 2), L"Соединение");
  EXPECT_EQ(S(bus, L"KVE_WHAT", 4), L"Шина электротехническая");
  EXPECT_EQ(S(bus, L"KVE_WHAT", 8), L"КИ.ШИНА ЭЛЕКТРОТЕХНИЧЕСКАЯ");
  EXPECT_EQ(S(bus, L"KVE_WHAT", 308), L"Шины электротехнические.mdb");
  EXPECT_EQ(S(mount, L"KVE_WHAT", 2), L"Монтажное изделие");
  EXPECT_EQ(S(tray, L"KVE_WHAT", 2), L"Кабеленесущее изделие");
  // The word "Шина" under code 7 marks this distributor as a busbar. It moves from the devices to
  // the connections, and it also receives the two electrical records that a connection of this
  // kind needs.
  EXPECT_EQ(S(distributor, L"KVE_WHAT", 2), L"Соединение");
  EXPECT_EQ(S(distributor, L"KVE_WHAT", 4), L"Шина электротехническая");
  EXPECT_EQ(S(distributor, L"KVE_WHAT", 6), L"Шина неизолированная");
  EXPECT_TRUE(HasExtDicRec(distributor, L"KVE_LEP_ELECTRICAL_CHAR"));
  EXPECT_TRUE(HasExtDicRec(distributor, L"KVE_LEP_ELECTRICAL_CHAR2"));
}

TEST_F(RecordSteps, LabelsPointBackToTheElementsThatHoldThem) {
  NcDbObjectId elem = AddElem(kScheme, L"Соединение", L"", L"", {L"KVE_DRAW", L"KVE_DRAW2"});
  NcDbObjectId text = AddElem(L"Персональный элемент отображения свойств", L"Текст свойств", L"", L"");
  NcDbObjectId other = AddElem(L"Персональный элемент отображения свойств", L"Текст свойств", L"", L"");
  // An entity without any element records. The step must pass over a handle to it and must not
  // give it an extension dictionary, which the last check looks for.
  NcDbObjectId bare = addEntity();
  ads_name e, t, o, b, gone;
  nameOf(elem, e);
  nameOf(text, t);
  nameOf(other, o);
  nameOf(bare, b);
  nameOf(addEntity(), gone);
  // Erased after its name was taken, so that code 332 below holds a handle to an entity that is
  // gone.
  EraseEnt(gone);
  SetElemEName(elem, L"KVE_DRAW", 330, t);
  SetElemEName(elem, L"KVE_DRAW", 331, e);
  SetElemEName(elem, L"KVE_DRAW", 332, gone);
  SetElemEName(elem, L"KVE_DRAW", 333, b);
  // A second record and a code well past 330, so that the search has to cover more than the first
  // handles of KVE_DRAW.
  SetElemEName(elem, L"KVE_DRAW2", 339, o);
  // The element's own owner code names another entity: the handle naming the element itself leaves it.
  SetElemEName(elem, L"KVE_WHAT", 330, b);
  // Stops after the step below 66, so the owners checked next come from the label step and not
  // from a later one.
  Upgrade(65, 66);
  ads_name owner;
  ASSERT_TRUE(GetElemEName(text, L"KVE_WHAT", 330, owner));
  EXPECT_TRUE(IsEqualEName(owner, e));
  ASSERT_TRUE(GetElemEName(other, L"KVE_WHAT", 330, owner));
  EXPECT_TRUE(IsEqualEName(owner, e));
  ASSERT_TRUE(GetElemEName(elem, L"KVE_WHAT", 330, owner));
  EXPECT_TRUE(IsEqualEName(owner, b));
  EXPECT_FALSE(HasExtDic(b));
}

// One connection of the impedance cases: its inputs, and what the hand calculation gives.
struct ImpedanceCase {
  const char* what;
  const wchar_t* material;
  double t;
  int n;
};

// The step turns stored values into those of one cable at 20 degrees: resistances times n / k,
// reactances times n. For two copper cables at 70, code 39 becomes 1.0 · 2 / 1.2 = 1.6667 and code
// 45 becomes 0.5 · 2 = 1.0. Sums and impedances are then rebuilt from the converted parts.
TEST_F(RecordSteps, ConnectionImpedancesReferToOneCableAt20Degrees) {
  const ImpedanceCase cases[] = {{"copper, two cables at 70", L"Медь", 70.0, 2},
                                 {"aluminium at 70", L"Алюминий", 70.0, 1},
                                 {"copper at 20", L"Медь", 20.0, 3},
                                 {"no material at 90", L"", 90.0, 2},
                                 {"unset temperature", L"Медь", kUnset, 2},
                                 {"factor zero", L"Медь", -230.0, 2}};
  const double r[] = {1.0, 0.3, 0.4, 0.5, 0.6}, x[] = {0.5, 0.2, 0.25, 0.15, 0.35};  // 39..43; 45, 47, 49, 51, 57
  const int rCodes[] = {39, 40, 41, 42, 43}, xCodes[] = {45, 47, 49, 51, 57};
  std::vector<NcDbObjectId> ids;
  for (const ImpedanceCase& c : cases) {
    NcDbObjectId id = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой",
                              {L"KVE_CONDITION", L"KVE_CONSTRUCTION", L"KVE_ELECTRICAL_CHAR", kLep});
    SetElemReal(id, L"KVE_CONDITION", 50, c.t);
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, c.n);
    SetElemString(id, L"KVE_CONSTRUCTION", 2, c.material);
    for (int i = 0; i < 5; ++i) {
      SetElemReal(id, kLep, rCodes[i], r[i]);
      SetElemReal(id, kLep, xCodes[i], x[i]);
    }
    // Every value starts at 1.0, so what is read afterwards is the multiplier itself: n for codes
    // 48, 50 and 54, n / k for 49 and 53.
    for (int code = 48; code <= 54; ++code) SetElemReal(id, L"KVE_ELECTRICAL_CHAR", code, 1.0);
    ids.push_back(id);
  }
  Upgrade(68, 69);
  // Expected factors of the first four cases, in their order. The last two cases have none because
  // their connections must stay unconverted.
  const double ks[] = {1.2, 1.195, 1.0, 1.0};
  for (std::size_t i = 0; i < 4; ++i) {
    const double n = cases[i].n, k = ks[i];
    SCOPED_TRACE(cases[i].what);
    double rr[5];
    for (int j = 0; j < 5; ++j) {
      rr[j] = r[j] * n / k;
      EXPECT_NEAR(R(ids[i], kLep, rCodes[j]), rr[j], 1e-12) << rCodes[j];
    }
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(R(ids[i], kLep, xCodes[j]), x[j] * n, 1e-12) << xCodes[j];
    // For the first case code 141 is 2 · 1.6667 = 3.3333, and code 46 is the root of 3.3333² +
    // 1.0², about 3.4801. The three pairs below follow the same pattern, with code 39 added to 40,
    // 41 or 42.
    EXPECT_NEAR(R(ids[i], kLep, 141), 2 * rr[0], 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 46), std::hypot(2 * rr[0], x[0] * n), 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 142), rr[0] + rr[1], 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 48), std::hypot(rr[0] + rr[1], x[1] * n), 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 143), rr[0] + rr[2], 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 50), std::hypot(rr[0] + rr[2], x[2] * n), 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 144), rr[0] + rr[3], 1e-12);
    EXPECT_NEAR(R(ids[i], kLep, 52), std::hypot(rr[0] + rr[3], x[3] * n), 1e-12);
    for (int code : {48, 50, 54}) EXPECT_NEAR(R(ids[i], L"KVE_ELECTRICAL_CHAR", code), n, 1e-12) << code;
    for (int code : {49, 53}) EXPECT_NEAR(R(ids[i], L"KVE_ELECTRICAL_CHAR", code), n / k, 1e-12) << code;
    // Not closed through another cable: the loop of code 147 stays.
    EXPECT_DOUBLE_EQ(R(ids[i], kLep, 57), x[4]);
    EXPECT_DOUBLE_EQ(R(ids[i], kLep, 58), 1e-10);
  }
  // With no temperature, or with a factor of zero that would have to be a divisor, the whole
  // connection is left alone: the inputs keep their values, and code 141, which the test never
  // wrote, keeps 1e-10.
  for (std::size_t i = 4; i < 6; ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_DOUBLE_EQ(R(ids[i], kLep, 39), r[0]);
    EXPECT_DOUBLE_EQ(R(ids[i], kLep, 45), x[0]);
    EXPECT_DOUBLE_EQ(R(ids[i], kLep, 141), 1e-10);
    EXPECT_DOUBLE_EQ(R(ids[i], L"KVE_ELECTRICAL_CHAR", 48), 1.0);
  }
}

// The loop resistance of code 147 depends on list order, because the step converts connections one
// after another and reads the other cable in whatever state it is at that moment.
TEST_F(RecordSteps, ALoopThroughAnotherCableReadsItAsTheListLeavesIt) {
  // before: the named cable comes earlier in the list, after: later.
  auto cable = [&](double t, int n, double r39) {
    NcDbObjectId id = AddElem(kScheme, L"Соединение", L"Кабельное изделие", L"Кабель силовой",
                              {L"KVE_CONDITION", L"KVE_CONSTRUCTION", kLep});
    SetElemReal(id, L"KVE_CONDITION", 50, t);
    SetElemInt(id, L"KVE_CONSTRUCTION", 66, n);
    SetElemString(id, L"KVE_CONSTRUCTION", 2, L"Медь");
    SetElemReal(id, kLep, 39, r39);
    SetElemReal(id, kLep, 57, 0.1);
    return id;
  };
  // The order of these four calls is the test itself: each closed connection names a cable on its
  // other side in the list. Reordering them changes the expected sums.
  NcDbObjectId before = cable(20.0, 3, 2.0);
  NcDbObjectId closedBefore = cable(70.0, 2, 1.0);
  NcDbObjectId closedAfter = cable(70.0, 2, 1.0);
  NcDbObjectId after = cable(20.0, 3, 2.0);
  ads_name b, a;
  nameOf(before, b);
  nameOf(after, a);
  // Code 171 together with the handle in code 334 closes the loop through another cable. The
  // connections of the previous test set neither, and their codes 57 and 58 stay as they were.
  SetElemInt(closedBefore, L"KVE_CONDITION", 171, 40);
  SetElemEName(closedBefore, L"KVE_CONDITION", 334, b);
  SetElemInt(closedAfter, L"KVE_CONDITION", 171, 40);
  SetElemEName(closedAfter, L"KVE_CONDITION", 334, a);
  Upgrade(68, 69);
  // The closed connection's own part, 1.0 · 2 / 1.2 = 1.6667. Through the earlier cable the sum is
  // 1.6667 + 6.0 · 2 / 1.2 = 11.6667, through the later one 1.6667 + 2.0 · 2 / 1.2 = 5.0.
  const double own = 2.0 / 1.2;
  // The cable before was already converted (2.0 × 3); the one after still holds 2.0. Either is then taken
  // with the closed connection's own n and k.
  EXPECT_NEAR(R(closedBefore, kLep, 147), own + 6.0 * 2 / 1.2, 1e-12);
  EXPECT_NEAR(R(closedAfter, kLep, 147), own + 2.0 * 2 / 1.2, 1e-12);
  // Unlike in the open connections, the loop reactance is now scaled by n, 0.1 · 2, and enters the
  // impedance of code 58.
  EXPECT_NEAR(R(closedBefore, kLep, 57), 0.2, 1e-12);
  EXPECT_NEAR(R(closedBefore, kLep, 58), std::hypot(own + 6.0 * 2 / 1.2, 0.2), 1e-12);
}

}  // namespace
