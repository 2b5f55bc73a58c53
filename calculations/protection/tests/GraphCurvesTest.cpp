// The sampled currents of a band edge, the label texts, and where the curve computation stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "calculations/protection/charts/ChartRefresh.h"
#include "calculations/protection/charts/GraphCurves.h"
#include "calculations/protection/charts/GraphPicture.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutElemData.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

TEST(GraphMultiples, RegularSeriesWidensItsStepsOnALogarithmicAxis) {
  // Base 100 A, Imax 5000 A: the sum passes 3, 5 and 7 a little above them, so the step changes there.
  const std::vector<double> m = RegularMultiples(50.0, false);
  ASSERT_EQ(m.size(), 31u);
  const std::vector<double> tail(m.begin() + 19, m.end());
  const std::vector<double> expected = {2.9, 3.0, 3.5, 4.0, 4.5, 5.0, 6.0, 7.0, 12.0, 22.0, 32.0, 42.0};
  ASSERT_EQ(tail.size(), expected.size());
  for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_NEAR(tail[i], expected[i], 1e-9) << i;

  const std::vector<double> linear = RegularMultiples(50.0, true);
  // Every 0.1 from 1; the accumulated sum reaches 50 a little above it, so 49.9 is the last.
  EXPECT_EQ(linear.size(), 490u);
  EXPECT_NEAR(linear.back(), 49.9, 1e-6);
  // A zero base current makes the top infinite: nothing is sampled rather than sampling for ever.
  EXPECT_TRUE(RegularMultiples(std::numeric_limits<double>::infinity(), false).empty());
  EXPECT_TRUE(RegularMultiples(0.5, false).empty());
}

// The abscissas of one band edge by hand: table points (a row in amperes divided by the base, a polynomial row
// left out), then the instantaneous and short-time pickup edges at the tolerance of the side, then the
// regular series.
TEST(GraphMultiples, BandAbscissasByHand) {
  TccCurveRecord multiples, amperes, polynomial;
  CopyToField(multiples.XFrom, L"Ibn");
  multiples.D[0] = 1.13, multiples.D[1] = 2;
  CopyToField(amperes.XFrom, L"Нет");
  amperes.D[0] = 150, amperes.D[1] = 300;
  polynomial.CalcTmCond = 1, polynomial.D[0] = 7;
  multiples.next = &amperes, amperes.next = &polynomial;
  CCommutElemData data;
  data.INSTMainBreaker = L"Электромагнитный";
  data.I3MainVal = 1000, data.DI3MainLow = 0.2, data.DI3MainUpp = 0.2;
  data.STDBreaker = L"Нет";
  const struct {
    const char* what;
    bool lower, middle;
    std::vector<double> edges;
  } cases[] = {
      {"lower: the pickup at 800 A", true, false, {7.9999, 8.0001}},
      {"upper: at 1200 A", false, false, {11.9999, 12.0001}},
      {"middle curve: at 1000 A", true, true, {9.9999, 10.0001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> m = BandAbscissas(&multiples, data, c.lower, c.middle, 100, 1.25, false);
    const std::vector<double> want = {1.13, 2, 1.5, 3, c.edges[0], c.edges[1], 1, 1.1, 1.2};
    ASSERT_EQ(m.size(), want.size());
    for (std::size_t i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i], want[i], 1e-9) << i;
  }
  // A short-time release adds its own edge after the instantaneous one; a release of kind "Нет" none.
  data.STDBreaker = L"Электронный";
  data.I2Val = 400, data.DI2Low = 0.1, data.DI2Upp = 0.1;
  data.INSTMainBreaker = L"Нет";
  const std::vector<double> m = BandAbscissas(nullptr, data, true, false, 100, 0.5, false);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_NEAR(m[0], 3.5999, 1e-9);
  EXPECT_NEAR(m[1], 3.6001, 1e-9);
}

class GraphCurves : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ZT_SelectivityGraph::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override { ncdbHostApplicationServices()->setWorkingDatabase(&db); }
  void TearDown() override { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  NcDbObjectId device(const wchar_t* designation, const wchar_t* mark) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_COMMUTREC_LTD"}) EXPECT_TRUE(CreateDefaultElemRec(id, rec));
    ModStringInExtDic(id, L"KVE_DRAW", 2, designation);
    ModStringInExtDic(id, L"KVE_WHAT", 303, mark);
    return id;
  }
  static CommutCurveRec* rec(ZT_SelectivityGraph& g, NcDbObjectId device) {
    CommutCurveRec* r = NewCommutCurveRec();
    r->Device = device;
    CopyToField(r->LowerAttribute, L"нижняя");
    CopyToField(r->UpperAttribute, L"верхняя");
    g.CurveRecs.push_back(r);
    return r;
  }
  NcDbDatabase db;
};

TEST_F(GraphCurves, LabelsFollowTheShowSwitches) {
  const NcDbObjectId qf = device(L"QF1", L"KV60898 1P 16А B");
  ModRealInExtDic(qf, L"KVE_COMMUTREC_LTD", 40, 63.0);
  ZT_SelectivityGraph g;
  CommutCurveRec* r = rec(g, qf);
  const struct {
    std::int16_t designation, mark, ltd;
    double i1r;
    const wchar_t* lower;
  } cases[] = {
      {1, 0, 1, 7777777778.0, L"QF1 I1=63А нижняя"},
      {1, 0, 1, 50.0, L"QF1 I1r=50А нижняя"},
      {1, 1, 0, 50.0, L"QF1 KV60898 1P 16А B нижняя"},
      {0, 0, 0, 50.0, L" нижняя"},
  };
  for (const auto& c : cases) {
    r->ShowDesignation = c.designation, r->ShowMark = c.mark, r->ShowLTDCurrent = c.ltd;
    ModRealInExtDic(qf, L"KVE_COMMUTREC_LTD", 45, c.i1r);
    MakeGraphCurveLabels(g);
    EXPECT_STREQ(r->LowerText, c.lower);
  }
  EXPECT_EQ(std::wstring(r->UpperText).substr(std::wstring(r->UpperText).size() - 7), L"верхняя");
  // A text longer than its field is cut, terminated.
  ModStringInExtDic(qf, L"KVE_WHAT", 303, std::wstring(150, L'M').c_str());
  r->ShowMark = 1;
  MakeGraphCurveLabels(g);
  EXPECT_EQ(std::wstring(r->LowerText).size(), 99u);
}

// Labels just put at their curves' first points move along their own curves (or, past their ends, down from
// the first point) until their boxes neither overlap nor touch any other text of the chart, measured in the
// chart's text style: the other labels, the axes' values and captions, a characteristic current's caption.
// A label placed before stays, and the others keep clear of it too. The fixture's curves start together at
// the top, their points a text height apart, and a third starts at the fault current's caption.
TEST_F(GraphCurves, NewLabelsTouchNoOtherTextOfTheChart) {
  ZT_SelectivityGraph g;
  g.IMin = 1, g.IMax = 1000, g.TMin = 0.01, g.TMax = 10000, g.XScale = 30, g.YScale = 15;
  g.TextHeight = 2.5, g.TextWidthFactor = 0.8;
  g.CharCurrents = {100}, g.CharOffsets = {0}, g.CharDesignations = {L"Iк"};
  const std::vector<NcGePoint2d> steep = {{31, 60}, {31.5, 57.5}, {32, 55}, {33, 52.5}, {35, 50}, {40, 30}};
  const std::vector<NcGePoint2d> atFault = {{60 + 2.5 / 3, 0}, {70, -20}};  // the caption of Iк=100А starts there
  CommutCurveRec* placed = rec(g, device(L"QF1", L""));
  placed->Lower = placed->Upper = {{40, 10}, {50, 5}};
  placed->UpperTextPoint = {31.2, 44, 0};  // where the user put it, over the others' curves
  placed->LabelCount = 0;
  std::vector<CommutCurveRec*> fresh;
  for (const auto& [name, curve] : {std::pair{L"QF3", &steep}, {L"QF10", &steep}, {L"QF5", &atFault}}) {
    CommutCurveRec* r = rec(g, device(name, L""));
    r->Lower = r->Upper = *curve;
    r->LowerTextPoint = r->UpperTextPoint = {curve->front().x, curve->front().y, 0};
    r->LabelsJustPlaced = true;
    fresh.push_back(r);
  }
  MakeGraphCurveLabels(g);
  EXPECT_EQ(placed->UpperTextPoint, NcGePoint3d(31.2, 44, 0));
  for (const CommutCurveRec* r : fresh) {
    EXPECT_FALSE(r->LabelsJustPlaced);
    for (const NcGePoint3d& at : {r->LowerTextPoint, r->UpperTextPoint}) {
      const bool onCurve = std::any_of(r->Upper.begin(), r->Upper.end(),
                                       [&](const NcGePoint2d& p) { return p.x == at.x && p.y == at.y; });
      const bool underFirst = at.x == r->Upper.front().x && at.y < r->Upper.front().y;
      EXPECT_TRUE(onCurve || underFirst) << at.x << "," << at.y;
    }
  }
  // Every text of the picture, its box from the baseline start a text height up.
  const NcGiTextStyle style = GraphTextStyle(g);
  struct Box {
    std::wstring text;
    bool label;
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (const GraphPart& p : MakeGraphPicture(g, style))
    if (p.kind == GraphPart::kText) {
      const double x = p.points[0].x, y = p.points[0].y;
      boxes.push_back({p.text, p.role == GraphPart::kCurveText, x, y, x + style.extents(p.text.c_str()).x, y + 2.5});
    }
  EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.label; }), 7);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t k = i + 1; k < boxes.size(); ++k) {
      const Box &a = boxes[i], &b = boxes[k];
      if (!a.label && !b.label) continue;
      const bool meet = a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
      EXPECT_FALSE(meet) << KvToUtf8(a.text.c_str()) << " at " << a.x0 << "," << a.y0 << " and "
                         << KvToUtf8(b.text.c_str()) << " at " << b.x0 << "," << b.y0;
    }
  // A later calculation keeps them where they are.
  const NcGePoint3d kept = fresh[1]->UpperTextPoint;
  MakeGraphCurveLabels(g);
  EXPECT_EQ(fresh[1]->UpperTextPoint, kept);
}

// An erased device is passed over: the devices after it are recomputed (their old bands do not stay).
TEST_F(GraphCurves, AnErasedDeviceIsPassedOver) {
  const NcDbObjectId gone = device(L"QF1", L""), kept = device(L"QF2", L"");
  ZT_SelectivityGraph g;
  CommutCurveRec* first = rec(g, gone);
  CommutCurveRec* second = rec(g, kept);
  first->Lower = second->Lower = {{1, 1}, {2, 2}};
  CopyToField(first->LowerText, L"старая");
  {
    NcDbObjectPointer<NcDbEntity> e(gone, NcDb::kForWrite);
    e->erase();
  }
  CalcGraphCurves(g);
  MakeGraphCurveLabels(g);
  EXPECT_TRUE(first->Lower.empty());
  EXPECT_TRUE(second->Lower.empty());  // recomputed: the device has no catalogue
  EXPECT_STREQ(first->LowerText, L"старая");  // an invalid device keeps its texts
  EXPECT_STREQ(second->LowerText, L"QF2 нижняя");
}

// The drawing's charts follow a device replaced by a new element, and a refresh recomputes each of them.
TEST_F(GraphCurves, ChartsOfTheDrawingFollowTheirDevices) {
  const NcDbObjectId old = device(L"QF1", L""), fresh = device(L"QF1", L""), other = device(L"QF2", L"");
  NcDbObjectId ids[2];
  for (NcDbObjectId& id : ids) {
    auto* g = new ZT_SelectivityGraph();
    rec(*g, old)->Lower = {{1, 1}};
    rec(*g, other);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(id, g), Nc::eOk);
    g->close();
  }
  ReplaceChartElem(old, fresh);
  {
    NcDbObjectPointer<NcDbEntity> e(other, NcDb::kForWrite);
    e->erase();
  }
  RefreshCharts();
  for (NcDbObjectId id : ids) {
    NcDbObjectPointer<ZT_SelectivityGraph> g(id, NcDb::kForRead);
    EXPECT_EQ(g->CurveRecs.front()->Device, fresh);
    EXPECT_EQ(g->CurveRecs.back()->Device, other);
    EXPECT_TRUE(g->CurveRecs.front()->Lower.empty());  // recomputed: the device has no catalogue
    EXPECT_STREQ(g->CurveRecs.front()->LowerText, L"QF1 нижняя");
  }
}

}  // namespace
