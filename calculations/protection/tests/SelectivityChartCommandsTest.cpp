// The chart's command and element edit, answered by a test user.
#include <gtest/gtest.h>

#include <tuple>

#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/protection/charts/SelectivityChartCommands.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/user/GTestUser.h"
#include "shell/KolvardApp.h"

namespace {

// Plays scripted user answers against the chart's insertion and edit commands and checks the chart
// left in the drawing. Each test starts with its own database, made the working one, holding two
// devices and one receiver: plain lines that carry element records. A script is queued with
// user.Expect before the command runs; the command draws its dialog clicks, picks, points and
// message answers from it, and user.Verify is asserted afterwards. Results are read by reopening
// the chart by id, so the checks see what was stored and not what a dialog held.
class ChartCommands : public ::testing::Test {
 protected:
  // Registration happens once for the suite and in this order: the hierarchy build links the
  // classes that rxInit has registered by then.
  static void SetUpTestSuite() {
    ZT_SelectivityGraph::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    m_module = KvCreateResourceModule(L"selectivity-chart-test");
    AddSelectivityChartResources(m_module);
    // The instance handle is a global that outlives the test, so the old value is kept for
    // TearDown to put back.
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    qf1 = element(L"QF1", L"Аппарат защиты и управления");
    qf2 = element(L"QF2", L"Аппарат защиты и управления");
    r1 = element(L"R1", L"Электроприемник");
  }
  // The working database is a global pointer to the member db; it is cleared here because db is
  // destroyed with the fixture right after.
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_hModuleInstance = m_oldInstance;
  }
  // Takes a freshly allocated entity. Once appended it belongs to the database, and close() lets
  // others open it by id; the raw pointer must not be used after that.
  NcDbObjectId append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  // The default records are created first because the Mod calls then write single items by index.
  // Item 2 of KVE_WHAT takes the class, the only thing besides the designation that sets the
  // receiver R1 apart from QF1 and QF2.
  NcDbObjectId element(const wchar_t* designation, const wchar_t* cls) {
    const NcDbObjectId id = append(new NcDbLine({0, 0, 0}, {1, 1, 0}));
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_WHAT"));
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_DRAW"));
    ModStringInExtDic(id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(id, L"KVE_WHAT", 2, cls);
    ModStringInExtDic(id, L"KVE_DRAW", 2, designation);
    return id;
  }
  static std::wstring handle(NcDbObjectId id) {
    // A handle has 64 bits, at most 16 hexadecimal digits, plus the terminating null.
    wchar_t buf[17] = L"";
    id.handle().getIntoAsciiBuffer(buf, 17);
    return buf;
  }
  // A chart holding records of the devices, as the edit finds it.
  NcDbObjectId chart(std::initializer_list<NcDbObjectId> devices) {
    auto* g = new ZT_SelectivityGraph();
    // The same ranges and scales that the insertion test expects as defaults, so an edit that
    // changes nothing can be closed with OK.
    g->IMin = 1, g->IMax = 50, g->TMin = 0.001, g->TMax = 6000, g->XScale = 80, g->YScale = 30;
    for (NcDbObjectId d : devices) {
      // Only Device is set. The other fields keep what NewCommutCurveRec gives them, which the
      // curve parameter test relies on as its untouched row: 1, 1, 0, 256 and an empty attribute.
      g->CurveRecs.push_back(NewCommutCurveRec());
      g->CurveRecs.back()->Device = d;
    }
    const NcDbObjectId id = append(g);
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_CONSTRUCTION"));
    return id;
  }
  // Keeps the order of the records, so a comparison with this list also checks that an added
  // device comes last.
  std::vector<NcDbObjectId> devices(NcDbObjectId id) {
    NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
    std::vector<NcDbObjectId> out;
    for (const CommutCurveRec* r : g->CurveRecs) out.push_back(r->Device);
    return out;
  }
  // The script has to be queued before the call, since the command runs its dialogs to the end
  // before it returns. The chart must not be open elsewhere at that time.
  void edit(NcDbObjectId id, const std::wstring& script) {
    user.Expect(script);
    ads_name name;
    ncdbGetAdsName(name, id);
    GetSelectedCommuts(name);
    EXPECT_TRUE(user.Verify());
  }
  // The charts of model space.
  std::vector<NcDbObjectId> charts() {
    std::vector<NcDbObjectId> out;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    ms->newIterator(raw);
    // newIterator hands the iterator over to the caller; the unique_ptr deletes it.
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      // The class check of the open does the filtering: the device lines are no charts, so opening
      // them as one fails. The temporary pointer closes the entity again as soon as the condition
      // is evaluated.
      if (NcDbObjectPointer<ZT_SelectivityGraph>(id, NcDb::kForRead).openStatus() == Nc::eOk) out.push_back(id);
    }
    return out;
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr;
  GTestUser user;
  // Declared after user, from which it is built: members are destroyed in reverse order, so the
  // scope ends while user still exists.
  KvScopedUser scope{user};
  NcDbObjectId qf1, qf2, r1;
};

TEST_F(ChartCommands, InsertionWithTheDefaultsMakesAChartWithoutDevices) {
  // Button 1 is OK. The point is asked for after the dialog has closed, and 5,6 becomes the Origin
  // (5, 6, 0) checked below.
  user.Expect(L":dialog 239\nclick 1\n:end\n5,6");
  InsertGraphNet();
  ASSERT_TRUE(user.Verify());
  // Fatal on failure, because front() on an empty list is undefined.
  ASSERT_EQ(charts().size(), 1u);
  const NcDbObjectId id = charts().front();
  {
    NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
    EXPECT_EQ(g->Origin, NcGePoint3d(5, 6, 0));
    EXPECT_EQ(g->IMin, 1.0);
    EXPECT_EQ(g->IMax, 50.0);
    EXPECT_EQ(g->TMin, 0.001);
    EXPECT_EQ(g->TMax, 6000.0);
    EXPECT_EQ(g->XScale, 80.0);
    EXPECT_EQ(g->YScale, 30.0);
    EXPECT_EQ(g->TextHeight, 2.5);
    EXPECT_EQ(g->TextWidthFactor, 0.8);
    EXPECT_TRUE(g->CurveRecs.empty());
  }
  CString kind;
  // Starts at 0, so a read that leaves it untouched cannot pass for the expected 50.
  double imax = 0;
  GetElemString(id, L"KVE_WHAT", 4, kind);
  GetElemReal(id, L"KVE_CONSTRUCTION", 40, imax);
  EXPECT_EQ(kind, L"Сетка время-токовой зоны");
  EXPECT_EQ(imax, 50.0);
}

// A maximum time of 0, a minimum current of 0 on the logarithmic axis (log10(0)), a negative text height and
// characteristic currents of 0 and -5 are refused in the dialog, which keeps what was typed; the values set
// right, the chart is made.
TEST_F(ChartCommands, InsertionRefusesWhatTheChartCannotDrawInTheDialog) {
  const wchar_t* positive = L":answer ok \"Введите число больше 0 и не больше 1000000000.\"";
  const struct {
    const wchar_t *field, *bad, *good, *answer;
  } cases[] = {{L"2019", L"0", L"6000", positive},
               {L"500", L"0", L"1", L":answer ok \"На логарифмической шкале токов Imin должен быть больше 0\""},
               {L"502", L"-1", L"0.001", positive},
               {L"550", L"-2", L"2.5", L":answer ok"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.field));
    const std::wstring field = c.field;
    // For field 2019 the script types 0, presses OK, answers the message, finds 0 still in the
    // field, types 6000 and presses OK again. Only then does the dialog end and the point get
    // asked.
    user.Expect(L":dialog 239\nset " + field + L" \"" + c.bad + L"\"\nclick 1\n" + c.answer + L"\nexpect " + field +
                L" \"" + c.bad + L"\"\nset " + field + L" \"" + c.good + L"\"\nclick 1\n:end\n5,6");
    InsertGraphNet();
    EXPECT_TRUE(user.Verify());
  }
  // Each of the four passes inserts one chart and none is removed. A chart made by the refused OK
  // as well would raise the count.
  EXPECT_EQ(charts().size(), std::size(cases));
  // The inner dialog refuses the current and stays open with the typed text, then both dialogs are
  // cancelled with button 2. No point follows, as a cancelled insertion asks for none.
  for (const wchar_t* current : {L"0", L"-5"}) {
    user.Expect(std::wstring(L":dialog 239\nclick 2023\n:dialog 172\nset 1655 \"Ток\"\nset 2018 \"") + current +
                L"\"\nclick 1\n:answer ok\nexpect 2018 \"" + current + L"\"\nclick 2\n:end\nclick 2\n:end");
    InsertGraphNet();
    EXPECT_TRUE(user.Verify()) << KvToUtf8(current);
  }
}

// Each case edits a chart holding QF1; the device list it ends with.
TEST_F(ChartCommands, EditAddsPickedDevicesOnOkOnly) {
  // Button 2025 closes the chart's dialog for the pick on the drawing, and the dialog opens anew
  // afterwards. That is why each case using this prefix goes on with a second :dialog 239.
  const auto add = [&](NcDbObjectId e) { return L":dialog 239\nclick 2025\n:end\n:select " + handle(e) + L"\n"; };
  const struct {
    const char* what;
    std::wstring script;
    std::vector<NcDbObjectId> after;
  } cases[] = {
      {"a device added", add(qf2) + L":dialog 239\nclick 1\n:end", {qf1, qf2}},
      {"a receiver is no device", add(r1) + L":dialog 239\nclick 1\n:end", {qf1}},
      {"cancel after adding", add(qf2) + L":dialog 239\nclick 2\n:end", {qf1}},
      {"the first row removed", L":dialog 239\nrows 2021 0\nclick 2022\nclick 1\n:end", {}},
      {"removal without a row", L":dialog 239\nclick 2022\n:answer ok \"Не выбран коммутатор\"\nclick 1\n:end", {qf1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new chart for each case, so that devices added or removed in one do not show in the next.
    const NcDbObjectId id = chart({qf1});
    edit(id, c.script);
    EXPECT_EQ(devices(id), c.after);
  }
}

TEST_F(ChartCommands, EditKeepsCharacteristicCurrentsAndDropsErasedDevices) {
  const NcDbObjectId id = chart({qf1, qf2});
  {
    NcDbObjectPointer<NcDbEntity> gone(qf1, NcDb::kForWrite);
    // The record in the chart still refers to the erased line at this point; the edit confirmed
    // with OK is what drops it. The pointer closes at the end of the block, before the command
    // runs.
    gone->erase();
  }
  edit(id, L":dialog 239\nclick 2023\n:dialog 172\nset 1655 \"Ток КЗ\"\nset 1864 \"Iк\"\nset 2018 \"12.5\"\nclick 1\n"
           L":end\nclick 1\n:end");
  EXPECT_EQ(devices(id), std::vector<NcDbObjectId>{qf2});
  {
    NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
    EXPECT_EQ(g->CharNames, std::vector<std::wstring>{L"Ток КЗ"});
    EXPECT_EQ(g->CharCurrents, std::vector<double>{12.5});
    // The script gives no offset, so the new current starts with 0.
    EXPECT_EQ(g->CharOffsets, std::vector<double>{0.0});
  }
  // Edited and left unchanged, 12.5 A stays 12.5 A; a cancelled edit keeps the current too.
  edit(id, L":dialog 239\nrows 431 0\nclick 1655\n:dialog 172\nclick 1\n:end\nclick 1\n:end");
  edit(id, L":dialog 239\nrows 431 0\nclick 2024\nclick 2\n:end");
  NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
  EXPECT_EQ(g->CharCurrents, std::vector<double>{12.5});
}

// "Параметры кривых" on the chosen rows: the settings go by the group switches, or all of them to a single
// row; the pattern record (the first chosen) takes its width, attributes, middle curve and colour directly.
TEST_F(ChartCommands, CurveParametersGoToTheChosenDevicesByTheGroupSwitches) {
  // With three devices the single-row case can choose the middle row and show that the neighbours
  // on both sides stay as they were.
  const NcDbObjectId qf3 = element(L"QF3", L"Аппарат защиты и управления");
  // Each tuple holds the shown designation, the label count, the width, the colour and the upper
  // attribute, in the order of the expected rows below.
  const auto settings = [&](NcDbObjectId id) {
    NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
    std::vector<std::tuple<int, int, double, int, std::wstring>> out;
    for (const CommutCurveRec* r : g->CurveRecs)
      out.emplace_back(r->ShowDesignation, r->LabelCount, r->LineWidth, r->Color, r->UpperAttribute);
    return out;
  };
  using S = std::vector<std::tuple<int, int, double, int, std::wstring>>;
  // The shared start of the scripts changes every setting on three chosen rows; each case then
  // adds its group switches. With only 630 checked, all rows get width 0.7, but just row 0 gets
  // colour 5 and the attribute. Unchecking 588 has no effect there, even on row 0, because the
  // designation goes by its own switch, 622.
  const std::wstring params = L":dialog 239\nrows 2021 0 1 2\nclick 659\n:dialog 214\nuncheck 588\ncheck 1010\n"
                              L"set 2018 \"0.7\"\nset 1655 \"верх\"\nchoose 2009 \"5 Синий\"\n";
  const struct {
    const char* what;
    std::wstring script;
    S after;
  } cases[] = {
      {"only the width switch on",
       params + L"check 630\nclick 1\n:end\nclick 1\n:end",
       {{1, 1, 0.7, 5, L"верх"}, {1, 1, 0.7, 256, L""}, {1, 1, 0.7, 256, L""}}},
      {"the designation, colour and attribute switches on",
       params + L"check 622\ncheck 631\ncheck 626\nclick 1\n:end\nclick 1\n:end",
       {{0, 1, 0.7, 5, L"верх"}, {0, 1, 0, 5, L"верх"}, {0, 1, 0, 5, L"верх"}}},
      // The chart's own records are in the list: the change stays though the chart's dialog is cancelled.
      {"kept after cancelling the chart's dialog", params + L"check 630\nclick 1\n:end\nclick 2\n:end",
       {{1, 1, 0.7, 5, L"верх"}, {1, 1, 0.7, 256, L""}, {1, 1, 0.7, 256, L""}}},
      {"the dialog cancelled", params + L"check 630\nclick 2\n:end\nclick 1\n:end",
       {{1, 1, 0, 256, L""}, {1, 1, 0, 256, L""}, {1, 1, 0, 256, L""}}},
      {"one row takes every setting",
       L":dialog 239\nrows 2021 1\nclick 659\n:dialog 214\nuncheck 588\ncheck 1010\nset 2018 \"0.3\"\n"
       L"click 1\n:end\nclick 1\n:end",
       {{1, 1, 0, 256, L""}, {0, 0, 0.3, 256, L""}, {1, 1, 0, 256, L""}}},
      {"no row chosen",
       L":dialog 239\nclick 659\n:answer ok \"Не выбраны коммутаторы\"\nclick 1\n:end",
       {{1, 1, 0, 256, L""}, {1, 1, 0, 256, L""}, {1, 1, 0, 256, L""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const NcDbObjectId id = chart({qf1, qf2, qf3});
    edit(id, c.script);
    EXPECT_EQ(settings(id), c.after);
  }
}

TEST_F(ChartCommands, EditRefusesAxesItCannotDraw) {
  const NcDbObjectId id = chart({qf1});
  // After the refusal the dialog is cancelled, so the chart keeps its Imin of 1.
  edit(id, L":dialog 239\nset 500 \"0\"\nclick 1\n:answer ok \"На логарифмической шкале токов Imin должен быть больше 0\"\n"
           L"click 2\n:end");
  NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
  EXPECT_EQ(g->IMin, 1.0);
  // The device's edit without a chosen row.
  g.close();
  // The read pointer had to be closed before this: an object open for reading cannot be opened for
  // writing by the command.
  edit(id, L":dialog 239\nclick 1654\n:answer ok \"Не выбран коммутатор\"\nclick 2\n:end");
}

// "кратности" with the base current at 0 suggests the smallest overload current of the listed devices; OK with 0
// is refused (the message) and the dialog stays.
TEST_F(ChartCommands, MultiplesSuggestTheSmallestOverloadCurrent) {
  // The four currents are 16 and 7777777778 for QF1, 10 and 8 for QF2. The expected 8 comes from
  // item 45; going by item 40 alone would suggest 10.
  for (const auto& [device, i1, i1r] : {std::tuple{qf1, 16.0, 7777777778.0}, std::tuple{qf2, 10.0, 8.0}}) {
    ASSERT_TRUE(CreateDefaultElemRec(device, L"KVE_COMMUTREC_LTD"));
    ModRealInExtDic(device, L"KVE_COMMUTREC_LTD", 40, i1);
    ModRealInExtDic(device, L"KVE_COMMUTREC_LTD", 45, i1r);
  }
  const NcDbObjectId id = chart({qf1, qf2});
  edit(id, L":dialog 239\ncheck 397\nexpect 898 \"8\"\nset 898 \"0\"\nclick 1\n"
           L":answer ok\nset 898 \"16\"\nclick 1\n:end");
  NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
  EXPECT_EQ(g->XDigitisation, 1);
  // The typed 16 wins over the suggested 8.
  EXPECT_EQ(g->BaseCurrent, 16.0);
}

}  // namespace
