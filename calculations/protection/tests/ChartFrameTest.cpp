// The chart built of elements: the grid series and labels, the frame commands, the curve tracing and its
// save into the time-current table of the sample catalogue, answered by a test user.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/charts/ChartFrameCommands.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "calculations/protection/charts/CommutCurveCommands.h"
#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutCurvesSet.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/KolvardApp.h"

namespace {

std::vector<double> Currents(const wchar_t* text, double i0, double imax, double step, int scale, CString* error = nullptr) {
  std::vector<double> values;
  CString e;
  const bool ok = CommutGridCurrents(text, i0, imax, step, scale, values, e);
  if (error) *error = ok ? CString() : e;
  return values;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9 * want[i]) << "value " << i;
}

TEST(ChartGrid, LogarithmicSeriesWidenTheirStepAtPowersOfTen) {
  ExpectNear(Currents(L"", 50, 1000, 0, 0), {50, 60, 70, 80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  std::vector<double> times;
  CString error;
  ASSERT_TRUE(CommutGridTimes(L"", 0.01, 10, 0, 0, times, error));
  std::vector<double> want;
  for (double decade : {0.01, 0.1, 1.0})
    for (int k = 1; k <= 9; ++k) want.push_back(decade * k);
  want.push_back(10);
  ExpectNear(times, want);
  // A start off the powers of ten keeps its first step to the end.
  ExpectNear(Currents(L"", 15, 60, 0, 0), {15, 25, 35, 45, 55});
}

TEST(ChartGrid, ExplicitValuesAreTakenInTextOrderWhateverTheScale) {
  for (int scale : {0, 1}) ExpectNear(Currents(L"10, 20,50", 1, 1000, 5, scale), {10, 20, 50});
}

TEST(ChartGrid, SeriesThatWouldNotEndAreRefused) {
  const struct {
    double start, end, step;
    int scale;
  } cases[] = {{0, 100, -5, 1}, {1, 1e9, 1e-3, 1}, {1, 100, 0, 1}};
  for (const auto& c : cases) {
    CString error;
    EXPECT_TRUE(Currents(L"", c.start, c.end, c.step, c.scale, &error).empty());
    EXPECT_FALSE(error.IsEmpty()) << c.step;
  }
  // A start above the largest bound still gets a step.
  ExpectNear(Currents(L"", 2e6, 5e6, 0, 0), {2e6, 3e6, 4e6, 5e6});
}

TEST(ChartGrid, LabelsGetMoreDecimalsForSmallValues) {
  const struct {
    double value;
    const wchar_t *current, *time;
  } cases[] = {{0.005, L"0.01  ", L"0.005  "}, {0.05, L"0.05  ", L"0.05  "}, {0.5, L"0.5  ", L"0.5  "},
               {20, L"20  ", L"20  "},        {250000, L"250000  ", L"250000  "}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommutGridCurrentLabel(c.value), CString(c.current)) << c.value;
    EXPECT_EQ(CommutGridTimeLabel(c.value), CString(c.time)) << c.value;
  }
}

// A drawing with the module's chart dialogs; the frame is placed through the commands.
class ChartFrameCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"chart-frame-test");
    AddChartFrameResources(m_module);
    m_oldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(m_oldResources);
  }
  void Run(void (*command)(), const std::wstring& script) {
    user.Expect(script);
    command();
    EXPECT_TRUE(user.Verify());
  }
  // Origin (0, 0) with 1 A and 0.01 s, current axis at x 300 for 1000 A, time axis at y 400 for 100 s: a
  // decade of current is 100 wide and a decade of time 100 high.
  void PlaceFrame(const wchar_t* minCurrent = L"1") {
    Run(InsertCommutCurveStartPoint, std::wstring(L"0,0\n") + minCurrent + L"\n0.01\n:dialog 220\nclick 1\n:end");
    Run(InsertCommutCurveXPoint, L"300,0\n1000\n:dialog 216\nclick 1\n:end");
    Run(InsertCommutCurveYPoint, L"0,400\n100\n:dialog 217\nclick 1\n:end");
  }
  static int Count(int code, const wchar_t* text) {
    resbuf* list = GetChartElems(code, text);
    int n = 0;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) ++n;
    FreeRb(list);
    return n;
  }
  // The vertices of the one curve element.
  std::vector<NcGePoint2d> CurveVertices() {
    std::vector<NcGePoint2d> out;
    resbuf* list = GetChartElems(4, kChartCurve);
    EXPECT_TRUE(list && !list->rbnext);
    if (list) {
      NcDbObjectPointer<NcDbPolyline> pl(IdFromEName(list->resval.rlname), NcDb::kForRead);
      for (unsigned i = 0; pl.openStatus() == Nc::eOk && i < pl->numVerts(); ++i) {
        NcGePoint2d p;
        pl->getPointAt(i, p);
        out.push_back(p);
      }
    }
    FreeRb(list);
    return out;
  }
  // The curve dialog accepted; without a catalogue it says that no database is chosen.
  static std::wstring AcceptCurve(const wchar_t* name) {
    return std::wstring(L":dialog 103\nset 1655 \"") + name +
           L"\"\nclick 1\n:answer ok \"Не выбрана база данных\"\n:end\n"
           L":answer ok \"Вводите точки на кривой или ESC для выхода\"\n";
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr, m_oldResources = nullptr;
  GTestUser user;
  KvScopedUser scope{user};
};

TEST_F(ChartFrameCommands, PartsCarryTheirValuesAndASecondOriginReplacesTheFirst) {
  PlaceFrame();
  Run(InsertCommutCurveStartPoint, L"5,5\n2\n0.1\n:dialog 220\nset 500 \"3\"\nclick 1\n:end");
  EXPECT_EQ(Count(2, kChartOrigin), 1);
  ads_name origin;
  ASSERT_TRUE(FindCommutCurveStartPoint(origin));
  double i0 = 0, t0 = 0;
  GetRealFromExtDic(origin, L"KVE_CONSTRUCTION", 39, i0);
  GetRealFromExtDic(origin, L"KVE_CONSTRUCTION", 40, t0);
  EXPECT_EQ(i0, 3.0);
  EXPECT_EQ(t0, 0.1);
  CString cls;
  GetStringFromExtDic(origin, L"KVE_WHAT", 6, cls);
  EXPECT_EQ(cls, CString(kChartOrigin));
  // The axis edit writes the scale and the list back.
  ads_name axis;
  ASSERT_TRUE(FindCommutCurveXPoint(axis));
  user.Expect(L":dialog 216\nexpect 501 \"1000\"\ncheck 1035\nset 1033 \"10,20\"\nclick 1\n:end");
  RedactCommutCurveXAxis(axis);
  ASSERT_TRUE(user.Verify());
  int scale = -1;
  CString list;
  GetIntFromExtDic(axis, L"KVE_CONSTRUCTION", 60, scale);
  GetStringFromExtDic(axis, L"KVE_CONSTRUCTION", 1, list);
  EXPECT_EQ(scale, 1);
  EXPECT_EQ(list, CString(L"10,20"));
}

TEST_F(ChartFrameCommands, GridIsDrawnOverTheFrameAndRemovedAsAWhole) {
  PlaceFrame();
  Run(InsertCommutCurveNet, L"");
  // 1..9, 10..90, 100..900, 1000 A and 0.01..0.09, ..., 10..90, 100 s.
  EXPECT_EQ(Count(2, kChartGridLine), 28 + 37);
  EXPECT_EQ(Count(2, kChartGridLabel), 28 + 37);
  // The 100 A line stands at x 200 from the origin to the top of the time axis.
  bool found = false;
  resbuf* lines = GetChartElems(2, kChartGridLine);
  for (const resbuf* rb = lines; rb; rb = rb->rbnext) {
    NcDbObjectPointer<NcDbLine> l(IdFromEName(rb->resval.rlname), NcDb::kForRead);
    if (l.openStatus() == Nc::eOk && std::fabs(l->startPoint().x - 200) < 1e-9 && l->startPoint().y == 0)
      found = std::fabs(l->endPoint().y - 400) < 1e-9;
  }
  FreeRb(lines);
  EXPECT_TRUE(found);
  // Drawn again, the grid replaces itself.
  Run(InsertCommutCurveNet, L"");
  EXPECT_EQ(Count(2, kChartGridLine), 65);
  Run(DelCommutCurveNet, L"");
  EXPECT_EQ(Count(2, kChartGridLine), 0);
  EXPECT_EQ(Count(2, kChartGridLabel), 0);
  EXPECT_EQ(Count(2, kChartOrigin), 1);
}

TEST_F(ChartFrameCommands, InvalidFrameValuesDrawNoGrid) {
  PlaceFrame(L"0.005");
  Run(InsertCommutCurveNet, L":answer ok \"Начальный ток менее 0.01А\"");
  EXPECT_EQ(Count(2, kChartGridLine), 0);
}

TEST_F(ChartFrameCommands, ACurveNeedsAFrameWithAScale) {
  PlaceFrame(L"0");
  Run(AddCommutCurve, L":answer ok \"Минимальный ток равен 0\"");
  // An axis point level with the origin would divide by zero.
  Run(InsertCommutCurveStartPoint, L"0,0\n1\n0.01\n:dialog 220\nclick 1\n:end");
  Run(InsertCommutCurveXPoint, L"0,50\n1000\n:dialog 216\nclick 1\n:end");
  Run(AddCommutCurve, L":answer ok \"ось совпадает с началом координат\"");
  EXPECT_EQ(Count(4, kChartCurve), 0);
}

TEST_F(ChartFrameCommands, MissingFramePartsAreOfferedAndNoEndsTheCommand) {
  Run(InsertCommutCurveNet, L":answer no \"Нет точки начала координат. Установить?\"");
  Run(AddCommutCurve, L":answer yes \"Нет точки начала координат. Установить?\"\n:esc\n"
                      L":answer ok \"Неверное задание точки\"");
  EXPECT_EQ(Count(2, kChartOrigin), 0);
}

TEST_F(ChartFrameCommands, PointsTracedRightToLeftGiveAPolylineOrderedByCurrent) {
  PlaceFrame();
  Run(AddCommutCurve, AcceptCurve(L"К1") + L"250,200\n200,250\n100,350\n:esc");
  const std::vector<NcGePoint2d> v = CurveVertices();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], NcGePoint2d(100, 350));
  EXPECT_EQ(v[1], NcGePoint2d(200, 250));
  EXPECT_EQ(v[2], NcGePoint2d(250, 200));
  EXPECT_EQ(Count(4, kChartCurvePoint), 0);
  // The remembered values were offered, and the curve keeps the dialog's.
  resbuf* list = GetChartElems(4, kChartCurve);
  ASSERT_TRUE(list);
  CString name, level;
  GetStringFromExtDic(list->resval.rlname, L"KVE_CONSTRUCTION", 1, name);
  GetStringFromExtDic(list->resval.rlname, L"KVE_CONSTRUCTION", 2, level);
  FreeRb(list);
  EXPECT_EQ(name, CString(L"К1"));
  EXPECT_EQ(level, CString(L"нижняя"));
}

TEST_F(ChartFrameCommands, TracingStopsAfterThirtyPointsAndWithoutPointsMakesNoCurve) {
  PlaceFrame();
  std::wstring points;
  for (int i = 0; i < 30; ++i) points += std::to_wstring(10 + i) + L",100\n";
  Run(AddCommutCurve, AcceptCurve(L"К30") + points);
  EXPECT_EQ(CurveVertices().size(), 30u);
  Run(DelCommutCurveNet, L"");
  resbuf* list = GetChartElems(4, kChartCurve);
  EraseEnt(list->resval.rlname);
  FreeRb(list);
  Run(AddCommutCurve, AcceptCurve(L"К0") + L":esc");
  EXPECT_EQ(Count(4, kChartCurve), 0);
}

// The curve saved into Apparatus.mdb of a temporary copy of the catalogue.
class CommutCurveSave : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"curve-save-test");
    AddChartFrameResources(m_module);
    m_oldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_user.Expect(L"0,0\n1\n0.01\n:dialog 220\nclick 1\n:end\n");
    InsertCommutCurveStartPoint();
    m_user.Expect(L"300,0\n1000\n:dialog 216\nclick 1\n:end\n");
    InsertCommutCurveXPoint();
    m_user.Expect(L"0,400\n100\n:dialog 217\nclick 1\n:end\n");
    InsertCommutCurveYPoint();
  }
  void TearDown() override {
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(m_oldResources);
    CatalogueTest::TearDown();
  }
  // Traces the points into a curve named "Оцифровка" for three phases and saves it with the acts given.
  void TraceAndSave(const std::wstring& points, const std::wstring& saveAnswers) {
    m_user.Expect(L":dialog 103\nexpect 37530 \"Apparatus.mdb\"\nset 1655 \"Оцифровка\"\ncheck 1866\nclick 1\n:end\n"
                  L":answer ok\n" + points + L":esc\n");
    AddCommutCurve();
    ASSERT_TRUE(m_user.Verify());
    resbuf* list = GetChartElems(4, kChartCurve);
    ASSERT_TRUE(list);
    m_user.Expect(L":dialog 103\nclick 1653\n" + saveAnswers + L"click 2\n:end\n");
    RedactCommutCurve(list->resval.rlname);
    FreeRb(list);
    EXPECT_TRUE(m_user.Verify());
  }
  struct Row {
    int count = 0;
    double d[30] = {}, k[30] = {}, low = 0, up = 0, calcTm = -1;
    bool pairNull[30] = {};
  };
  Row Saved() {
    Row r;
    CDatabaseEx apparatus;
    EXPECT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &apparatus));
    CCommutCurvesSet set(&apparatus);
    KVQuery q{L"SELECT * FROM \"Время-токовые характеристики\" WHERE CurveName=?", {L"Оцифровка"}};
    if (set.OpenSQL(q) == 1) {
      for (; !set.IsEOF(); set.MoveNext()) ++r.count;
      set.MoveFirst();
      for (int i = 0; i < 30; ++i) r.d[i] = set.D[i], r.k[i] = set.K[i], r.pairNull[i] = set.IsFieldNull(&set.D[i]);
      r.low = set.XLowLimit, r.up = set.XUpLimit, r.calcTm = set.CalcTmCond;
      set.Close();
    }
    apparatus.Close();
    return r;
  }

  // The pairs of the points (100,350), (200,250), (250,200) on the frame: x = 100 per decade from 1 A, y = 100
  // per decade from 0.01 s; the fourth pair is empty.
  static void ExpectThreeTracedPairs(const Row& r) {
    const double want[3][2] = {{10, std::pow(10, 1.5)}, {100, std::pow(10, 0.5)}, {std::pow(10, 2.5), 1}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(r.d[i], want[i][0], 1e-9 * want[i][0]);
      EXPECT_NEAR(r.k[i], want[i][1], 1e-9 * want[i][1]);
    }
    EXPECT_TRUE(r.pairNull[3]);
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr, m_oldResources = nullptr;
};

const wchar_t* const kSaved = L":answer ok \"Изменения в таблице \"\"Время-токовые характеристики\"\" выполнены\"\n";
const wchar_t* const kReplace =
    L":answer no \"Кривая с таким именем и условиями уже содержится в базе.\\nЗаменить запись?\"\n";

TEST_F(CommutCurveSave, SavedRowHoldsTheFrameMappingOfTheVertices) {
  TraceAndSave(L"250,200\n200,250\n100,350\n", kSaved);
  const Row r = Saved();
  ASSERT_EQ(r.count, 1);
  ExpectThreeTracedPairs(r);
  EXPECT_NEAR(r.low, 10, 1e-9);
  EXPECT_NEAR(r.up, std::pow(10, 2.5), 1e-6);
  // A new row is a point table, as the curve lookup reads it.
  EXPECT_EQ(r.calcTm, 0.0);
}

// A curve drawn as a 3D polyline by another program gives the x and y of its vertices in order, whatever
// their z.
TEST_F(CommutCurveSave, AThreeDimensionalPolylineGivesItsVerticesXAndY) {
  auto* run = new NcDb3dPolyline;
  run->setDatabaseDefaults(&db);
  NcDbObjectId id;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(id, run), Nc::eOk);
  }
  for (const NcGePoint3d& p : {NcGePoint3d(100, 350, 7), NcGePoint3d(200, 250, -3), NcGePoint3d(250, 200, 0)}) {
    NcDbObjectId v;
    auto* vertex = new NcDb3dPolylineVertex(p);
    ASSERT_EQ(run->appendVertex(v, vertex), Nc::eOk);
    vertex->close();
  }
  run->close();
  ads_name curve;
  ASSERT_EQ(ncdbGetAdsName(curve, id), Nc::eOk);
  m_user.Expect(std::wstring(L":dialog 103\nset 1655 \"Оцифровка\"\ncheck 1866\nclick 1653\n") + kSaved +
                L"click 2\n:end\n");
  RedactCommutCurve(curve);
  EXPECT_TRUE(m_user.Verify());
  const Row r = Saved();
  ASSERT_EQ(r.count, 1);
  ExpectThreeTracedPairs(r);
}

TEST_F(CommutCurveSave, SavingTheSameCurveAgainAsksAndNoWritesNothing) {
  TraceAndSave(L"250,200\n200,250\n100,350\n", kSaved);
  resbuf* list = GetChartElems(4, kChartCurve);
  ASSERT_TRUE(list);
  m_user.Expect(std::wstring(L":dialog 103\nclick 1653\n") + kReplace + L"click 2\n:end\n");
  RedactCommutCurve(list->resval.rlname);
  EXPECT_TRUE(m_user.Verify());
  // Yes replaces the row; the pairs past the new curve's vertices are cleared.
  NcDbObjectId id = IdFromEName(list->resval.rlname);
  {
    NcDbObjectPointer<NcDbPolyline> pl(id, NcDb::kForWrite);
    pl->removeVertexAt(2);
  }
  m_user.Expect(std::wstring(L":dialog 103\nclick 1653\n:answer yes\n") + kSaved + L"click 2\n:end\n");
  RedactCommutCurve(list->resval.rlname);
  EXPECT_TRUE(m_user.Verify());
  FreeRb(list);
  const Row r = Saved();
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(r.pairNull[2]);
  EXPECT_NEAR(r.up, 100, 1e-9);
}

TEST_F(CommutCurveSave, ALongCurveFillsThirtyPairsAndTakesItsLimitsFromAllVertices) {
  std::wstring points;
  for (int i = 0; i < 30; ++i) points += std::to_wstring(10 * i) + L",100\n";
  // The thirtieth point ends the input without a cancel.
  m_user.Expect(L":dialog 103\nset 1655 \"Оцифровка\"\ncheck 1866\nclick 1\n:end\n:answer ok\n" + points);
  AddCommutCurve();
  ASSERT_TRUE(m_user.Verify());
  resbuf* list = GetChartElems(4, kChartCurve);
  ASSERT_TRUE(list);
  {
    NcDbObjectPointer<NcDbPolyline> pl(IdFromEName(list->resval.rlname), NcDb::kForWrite);
    for (int i = 30; i < 40; ++i) pl->addVertexAt(pl->numVerts(), NcGePoint2d(10.0 * i, 100));
  }
  m_user.Expect(std::wstring(L":dialog 103\nclick 1653\n") + kSaved + L"click 2\n:end\n");
  RedactCommutCurve(list->resval.rlname);
  EXPECT_TRUE(m_user.Verify());
  FreeRb(list);
  const Row r = Saved();
  EXPECT_NEAR(r.d[29], std::pow(10, 2.9), 1e-6);
  EXPECT_NEAR(r.k[29], 0.1, 1e-12);
  EXPECT_NEAR(r.low, 1, 1e-12);
  EXPECT_NEAR(r.up, std::pow(10, 3.9), 1e-6);
}

TEST_F(CommutCurveSave, AnEmptyTableTakesItsFirstCurve) {
  CDatabaseEx apparatus;
  ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &apparatus));
  apparatus.ExecuteSQL(L"DELETE FROM \"Время-токовые характеристики\"");
  apparatus.Close();
  TraceAndSave(L"100,350\n", kSaved);
  EXPECT_EQ(Saved().count, 1);
}

// The entries of the database combo as the dialog opens.
class CurveParamEntries : public CCurveParamDialog {
 public:
  std::vector<CString> entries;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CCurveParamDialog::OnInitDialog();
    for (int i = 0; i < m_Database.GetCount(); ++i) {
      CString text;
      m_Database.GetLBText(i, text);
      entries.push_back(text);
    }
    return result;
  }
};

TEST_F(CommutCurveSave, OnlyDatabasesWithTheTimeCurrentTableAreOffered) {
  // Apparatus.mdb is named by several kinds and listed once; Disconnectors.mdb has no such table.
  CurveParamEntries d;
  m_user.Expect(L":dialog 103\nclick 2\n:end\n");
  d.DoModal();
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(d.entries, std::vector<CString>{L"Apparatus.mdb"});
}

}  // namespace
