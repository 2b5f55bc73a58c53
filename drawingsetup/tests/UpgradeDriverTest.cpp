// The data-version upgrade driver over a recording step table: which steps run for a version and in what
// order, the running version a step may replace, a failing step, the banner and the version written, and
// the load's gate while steps are not built.
#include <stdexcept>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/tests/SetupFixture.h"

namespace {

std::vector<int> g_ran;
int g_replaceWith = -1;
int g_failAt = -1;

void Record(UpgradeRun& run) {
  g_ran.push_back(run.threshold);
  if (run.threshold == 1 && g_replaceWith >= 0) run.version = g_replaceWith;
  if (run.threshold == g_failAt) throw std::runtime_error("отказ");
}

std::vector<UpgradeStep> Recording(std::span<const UpgradeStep> steps) {
  std::vector<UpgradeStep> out;
  for (const UpgradeStep& s : steps) out.push_back({s.threshold, Record});
  return out;
}

class UpgradeDriver : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    g_ran.clear();
    g_replaceWith = g_failAt = -1;
    steps = Recording(DrawingUpgradeSteps());
    steps2 = Recording(DrawingUpgradeSteps2());
  }
  void SetVersion(int v) { SetDataVersion(db, v); }
  int Version() {
    int v = -1;
    GetIntFromRootDic(L"KV_UPDATE", 60, v);
    return v;
  }
  std::vector<int> RunFrom(int v) {
    SetVersion(v);
    g_ran.clear();
    UpdateDrawing(steps, steps2);
    return g_ran;
  }
  std::vector<UpgradeStep> steps, steps2;
};

// The thresholds of UpdateDrawing2 above 102, in their order.
std::vector<int> From103() {
  return {103, 105, 106, 108, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 134, 125, 126, 127,
          128, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
          150, 151, 152};
}

TEST_F(UpgradeDriver, StepsRunInTheirOrderForTheVersion) {
  std::vector<int> at100 = {109, 107, 101, 110, 102};
  for (int t : From103()) at100.push_back(t);
  EXPECT_EQ(RunFrom(100), at100);

  std::vector<int> at54 = RunFrom(54);
  ASSERT_GE(at54.size(), 5u);
  EXPECT_EQ(std::vector<int>(at54.begin(), at54.begin() + 5), (std::vector<int>{109, 55, 81, 107, 56}));

  std::vector<int> at124 = RunFrom(124);
  EXPECT_EQ(std::vector<int>(at124.begin(), at124.begin() + 3), (std::vector<int>{134, 125, 126}));
  EXPECT_EQ(RunFrom(151), std::vector<int>{152});
  EXPECT_TRUE(RunFrom(152).empty());

  // Every step runs for version 0, once each, those of UpdateDrawing first; 5 lives inside 6.
  const std::vector<int> all = RunFrom(0);
  EXPECT_EQ(all.size(), steps.size() + steps2.size());
  EXPECT_EQ(all.front(), 1);
  EXPECT_EQ(all[steps.size()], 78);
  EXPECT_EQ(std::count(all.begin(), all.end(), 5), 0);
  for (int absent : {3, 7, 8, 9, 11, 22, 24, 32, 36, 37, 38, 40, 41, 50, 51, 52, 53, 59, 64, 67, 68, 71, 75, 90,
                     104, 124})
    EXPECT_EQ(std::count(all.begin(), all.end(), absent), 0) << absent;
}

TEST_F(UpgradeDriver, AStoredValueAbove32767ReadsNegativeAndRunsEveryStep) {
  RemoveDicEntry(db.namedObjectsDictionaryId(), L"KV_UPDATE");
  resbuf* chain = BuildUpdateChain(0);
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 60) rb->resval.rint = static_cast<short>(40000);
  addSettings(L"KV_UPDATE", chain);
  UpdateDrawing(steps, steps2);
  EXPECT_EQ(g_ran.size(), steps.size() + steps2.size());
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ -25536"), std::wstring::npos) << nrx::toUtf8(printed);
  EXPECT_EQ(Version(), 152);
}

TEST_F(UpgradeDriver, TheBannerShowsTheRunningVersionAndTheCurrentOneIsStored) {
  g_replaceWith = 30;
  RunFrom(0);
  // After the step below 1 the drawing counts as version 30: only steps above it run (109 at its place).
  ASSERT_GE(g_ran.size(), 3u);
  EXPECT_EQ(g_ran[0], 1);
  EXPECT_EQ(g_ran[1], 109);
  EXPECT_EQ(g_ran[2], 31);
  EXPECT_EQ(printed,
            L"\n**********************************\n*******НОМЕР ОБНОВЛЕНИЯ 30********"
            L"\n**********************************");
  EXPECT_EQ(Version(), 152);
  printed.clear();
  g_ran.clear();
  UpdateDrawing(steps, steps2);
  EXPECT_TRUE(g_ran.empty());
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 152"), std::wstring::npos);
}

// A pass whose work throws at its element, for a step among the pass steps of one walk.
constexpr UpgradeElemPass kThrowingPass[] = {
    {true, 3, {}, [](const ads_name) { throw std::runtime_error("отказ прохода"); }}};

TEST_F(UpgradeDriver, AFailedStepIsReportedTheRunGoesOnAndTheNextLoadTriesItAgain) {
  g_failAt = 57;
  const std::vector<int> ran = RunFrom(50);
  EXPECT_NE(std::find(ran.begin(), ran.end(), 58), ran.end());
  EXPECT_EQ(ran.back(), 152);
  EXPECT_NE(printed.find(L"\nОшибка при обновлении данных чертежа (шаг ниже версии 57): отказ. Обновление "
                         L"продолжается"),
            std::wstring::npos)
      << nrx::toUtf8(printed);
  // The steps below 57 all held: 56 is stored, and the drawing says the upgrade is tried again.
  EXPECT_EQ(Version(), 56);
  EXPECT_NE(printed.find(L"записан номер обновления 56. Обновление будет повторено при следующем открытии"),
            std::wstring::npos)
      << nrx::toUtf8(printed);
  g_failAt = -1;
  g_ran.clear();
  printed.clear();
  UpdateDrawing(steps, steps2);
  EXPECT_NE(std::find(g_ran.begin(), g_ran.end(), 57), g_ran.end());
  EXPECT_EQ(std::count(g_ran.begin(), g_ran.end(), 56), 0);
  EXPECT_EQ(Version(), 152);
  EXPECT_EQ(printed.find(L"не завершено"), std::wstring::npos);

  // A step of passes that fails at an element counts as failed too; the lowest failed threshold decides.
  g_failAt = 140;
  for (UpgradeStep& s : steps2)
    if (s.threshold == 120) s = {120, Record, kThrowingPass};
  CreateDefaultElemRec(addEntity(), L"KVE_WHAT");
  RunFrom(100);
  EXPECT_NE(printed.find(L"(шаг ниже версии 120): отказ прохода"), std::wstring::npos) << nrx::toUtf8(printed);
  EXPECT_EQ(Version(), 119);
}

// Passes that note their step's threshold, negated, at each element they are given.
constexpr UpgradeElemPass kNotedBelow10[] = {{false, 0, {}, [](const ads_name) { g_ran.push_back(-10); }}};
constexpr UpgradeElemPass kNotedBelow12[] = {{false, 0, {}, [](const ads_name) { g_ran.push_back(-12); }}};
constexpr UpgradeElemPass kNotedBelow14[] = {{false, 0, {}, [](const ads_name) { g_ran.push_back(-14); }}};

// A step of the drawing alone among steps of passes runs before their one walk, in its place among their starts;
// a step that is not ends the walk. Failing, it is reported and counted as any step is.
TEST_F(UpgradeDriver, AStepOfTheDrawingAloneRunsBeforeTheWalkOfThePassesAroundIt) {
  for (int i = 0; i < 2; ++i) CreateDefaultElemRec(addEntity(), L"KVE_WHAT");
  steps.clear();
  steps2 = {{10, Record, kNotedBelow10},
            {11, Record, {}, kDrawingOnly},
            {12, Record, kNotedBelow12},
            {13, Record},
            {14, Record, kNotedBelow14}};
  const std::vector<int> expected = {11, -10, -12, -10, -12, 13, -14, -14};
  EXPECT_EQ(RunFrom(0), expected);
  EXPECT_EQ(Version(), 152);

  g_failAt = 11;
  EXPECT_EQ(RunFrom(0), expected);
  EXPECT_NE(printed.find(L"(шаг ниже версии 11): отказ."), std::wstring::npos) << nrx::toUtf8(printed);
  EXPECT_EQ(Version(), 10);
}

TEST_F(UpgradeDriver, ADrawingOfALaterVersionKeepsItAndRunsNoStep) {
  for (int later : {153, 200}) {
    EXPECT_TRUE(RunFrom(later).empty()) << later;
    EXPECT_EQ(Version(), later);
    EXPECT_NE(printed.find(L"Чертёж сохранён более новой версией программы (номер обновления " +
                           std::to_wstring(later)),
              std::wstring::npos)
        << nrx::toUtf8(printed);
    printed.clear();
  }
}

TEST_F(UpgradeDriver, ARecordWithoutTheVersionRunsNothingAndStaysAsItIs) {
  addSettings(L"KV_UPDATE", ncutBuildList(1, L"", 61, 0, 0));
  UpdateDrawing(steps, steps2);
  EXPECT_TRUE(g_ran.empty());
  EXPECT_NE(printed.find(L"НОМЕР ОБНОВЛЕНИЯ 152"), std::wstring::npos);
  EXPECT_EQ(Version(), -1);
}

}  // namespace
