// The selectivity chart's picture (grid lines, labels by the spacing rule, curves, leaders, characteristic
// currents), its explosion, grips, stretch points and transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculations/protection/charts/GraphPicture.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The chart InsertGraphNet makes with its defaults, at the origin.
void Defaults(ZT_SelectivityGraph& g) {
  g.IMin = 1, g.IMax = 50, g.TMin = 0.001, g.TMax = 6000, g.XScale = 80, g.YScale = 30;
  g.TextHeight = 2.5, g.TextWidthFactor = 0.8;
}

std::vector<std::wstring> Texts(const std::vector<GraphPart>& parts, GraphPart::Role role) {
  std::vector<std::wstring> out;
  for (const GraphPart& p : parts)
    if (p.role == role) out.push_back(p.text);
  return out;
}

std::vector<const GraphPart*> OfRole(const std::vector<GraphPart>& parts, GraphPart::Role role) {
  std::vector<const GraphPart*> out;
  for (const GraphPart& p : parts)
    if (p.role == role) out.push_back(&p);
  return out;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6 * std::max(1.0, want[i])) << i;
}

std::vector<double> Series(std::initializer_list<std::pair<double, double>> decades, int count = 9) {
  std::vector<double> out;
  for (auto [first, step] : decades)
    for (int k = 0; k < count; ++k) out.push_back(first + k * step);
  return out;
}

TEST(GraphGrid, LinesFollowTheDecadesOfTheMinimum) {
  std::vector<double> time = Series({{0.001, 0.001}, {0.01, 0.01}, {0.1, 0.1}, {1, 1}, {10, 10}, {100, 100}});
  for (double t : {1000, 2000, 3000, 4000, 5000, 6000}) time.push_back(t);
  const struct {
    const char* what;
    std::int16_t kind;
    double lo, hi;
    std::vector<double> lines;
  } currents[] = {
      {"the default chart", 0, 1, 50, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50}},
      {"below 1 A", 0, 0.5, 2, {0.5, 0.6, 0.7, 0.8, 0.9, 1, 2}},
      {"a minimum off the decade keeps its step", 0, 47.3, 100, {47.3, 57.3, 67.3, 77.3, 87.3, 97.3}},
      {"linear from zero", 1, 0, 1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
      {"linear from 5", 1, 5, 9, {5, 6, 7, 8, 9}},
      // No decade rule reaches past 100000 A: the minimum's own decade is the step.
      {"beyond the rules", 0, 150000, 500000, {150000, 250000, 350000, 450000}},
      {"zero on a logarithmic axis", 0, 0, 50, {}},
      {"not a number", 0, kNaN, 50, {}},
  };
  for (const auto& c : currents) {
    SCOPED_TRACE(c.what);
    ZT_SelectivityGraph g;
    Defaults(g);
    g.XScaleKind = c.kind, g.IMin = c.lo, g.IMax = c.hi;
    ExpectValues(GraphCurrentLines(g), c.lines);
    ExpectValues(GraphTimeLines(g), time);
  }
  const struct {
    const char* what;
    double lo, hi;
    std::vector<double> lines;
  } times[] = {
      {"from 20 s", 20, 300, {20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300}},
      {"below the smallest step", 0.00005, 0.0002, {0.00005, 0.00015, 0.00025}},
      {"zero", 0, 100, {}},
  };
  for (const auto& c : times) {
    SCOPED_TRACE(c.what);
    ZT_SelectivityGraph g;
    Defaults(g);
    g.TMin = c.lo, g.TMax = c.hi;
    ExpectValues(GraphTimeLines(g), c.lines);
  }
  // A linear axis over a wide range stops at the line limit instead of drawing without end.
  ZT_SelectivityGraph wide;
  Defaults(wide);
  wide.XScaleKind = 1, wide.IMin = 0, wide.IMax = 1e9;
  EXPECT_EQ(GraphCurrentLines(wide).size(), kMaxGraphGridLines);
}

NcGiTextStyle Style(double height, double widthFactor) {
  NcGiTextStyle s;
  s.setTextSize(height);
  s.setXScale(widthFactor);
  return s;
}

TEST(GraphPicture, LabelsTooCloseAreLeftOutWithTheirTicks) {
  ZT_SelectivityGraph g;
  Defaults(g);
  g.XScale = 10, g.TMin = 0.1, g.TMax = 10, g.YScale = 5, g.TextWidthFactor = 1;
  const std::vector<GraphPart> parts = MakeGraphPicture(g, Style(2.5, 1));
  // Every decade's value shows; then, of the others, those that keep the text height from the shown ones on
  // both sides: "1" ends at 1.75, so "2" at 3.01 is too near; "3" at 4.77 ends at 6.52, short of 10 by more
  // than h; "8" at 9.03 would run into "10", and "40" at 16.02 keeps h after "10", which ends at 13.5. On the
  // time axis 0.4 (its top at 0.51) and 4 would reach the decade labels above them. Each axis ends with its
  // caption and unit.
  EXPECT_EQ(Texts(parts, GraphPart::kAxisText),
            (std::vector<std::wstring>{L"1", L"3", L"10", L"40", L"I, А", L"0.1", L"1", L"10", L"t, с"}));
  // Every grid line is drawn, and one tick for each value shown.
  EXPECT_EQ(OfRole(parts, GraphPart::kGrid).size(), 14u + 19u + 7u);
  // A current label's baseline starts under its line; a time label ends 2h/3 left of the axis.
  const GraphPart* three = OfRole(parts, GraphPart::kAxisText)[1];
  EXPECT_NEAR(three->points[0].x, 10 * std::log10(3.0), 1e-9);
  EXPECT_NEAR(three->points[0].y, -5 - 2.5 - 2.5 * 2 / 3, 1e-9);
  const GraphPart* point1 = OfRole(parts, GraphPart::kAxisText)[5];
  EXPECT_NEAR(point1->points[0].x, 0 - 3 * 0.7 * 2.5 - 2.5 * 2 / 3, 1e-9);
  // The current caption h after the last value's end (50 A at 16.99 is not shown: "40" ends at 19.52), at
  // the values' baseline; the time caption above the highest value (10 s, its top at 7.5).
  const GraphPart* unitI = OfRole(parts, GraphPart::kAxisText)[4];
  EXPECT_NEAR(unitI->points[0].x, 10 * std::log10(40.0) + 2 * 0.7 * 2.5 + 2.5, 1e-9);
  EXPECT_NEAR(unitI->points[0].y, three->points[0].y, 1e-9);
  const GraphPart* unitT = OfRole(parts, GraphPart::kAxisText)[8];
  EXPECT_NEAR(unitT->points[0].y, 7.5 + 2.5 / 2, 1e-9);
}

TEST(GraphPicture, MultiplesOfTheBaseCurrentLabelTheCurrents) {
  ZT_SelectivityGraph g;
  Defaults(g);
  g.IMin = 1, g.IMax = 5, g.XDigitisation = 1, g.BaseCurrent = 10, g.XScale = 500;
  g.CharNames = {L"Ток КЗ"}, g.CharDesignations = {L"Iк"}, g.CharCurrents = {25}, g.CharOffsets = {4};
  g.CharLineWidth = 0.6;
  std::vector<GraphPart> parts = MakeGraphPicture(g, Style(2.5, 0.8));
  const std::vector<std::wstring> labels = Texts(parts, GraphPart::kAxisText);
  EXPECT_EQ(std::vector<std::wstring>(labels.begin(), labels.begin() + 3),
            (std::vector<std::wstring>{L"0.1", L"0.2", L"0.3"}));
  EXPECT_EQ(Texts(parts, GraphPart::kCharText), std::vector<std::wstring>{L"Iк=2.5А"});
  const GraphPart* line = OfRole(parts, GraphPart::kCharLine).front();
  EXPECT_EQ(line->width, 0.6);
  EXPECT_NEAR(line->points[0].y, -4, 1e-12);
  EXPECT_NEAR(line->points[1].y, 30 * std::log10(6000.0), 1e-9);
  EXPECT_NEAR(OfRole(parts, GraphPart::kCharText).front()->points[0].x, 500 * std::log10(25.0) + 2.5 / 3 + 0.3, 1e-9);
  // With the names shown; a base current of 0 leaves the labels in amperes instead of dividing by it.
  g.ShowCharNames = 1, g.BaseCurrent = 0;
  parts = MakeGraphPicture(g, Style(2.5, 0.8));
  EXPECT_EQ(Texts(parts, GraphPart::kCharText), std::vector<std::wstring>{L"Ток КЗ Iк=25А"});
  EXPECT_EQ(Texts(parts, GraphPart::kAxisText).front(), L"1");
}

TEST(GraphPicture, DeviceCurvesLabelsAndLeaders) {
  ZT_SelectivityGraph g;
  Defaults(g);
  const double x0 = 0, x1 = 80 * std::log10(50.0);
  auto* shown = NewCommutCurveRec();
  shown->Color = 3, shown->LineWidth = 0.4;
  shown->Lower = {{x0, 10}, {20, 5}, {40, 0}, {x1, -5}};  // the points on the grid's edges are left out
  shown->Upper = {{10, 20}, {30, 15}};
  wcscpy(shown->LowerText, L"QF1 нижняя");
  wcscpy(shown->UpperText, L"QF1 верхняя");
  shown->LowerTextPoint = {50, 50, 0}, shown->UpperTextPoint = {60, 60, 0};
  auto* hidden = NewCommutCurveRec();  // no lower curve: nothing of it shows
  hidden->Upper = {{10, 10}, {20, 20}};
  wcscpy(hidden->UpperText, L"QF2");
  g.CurveRecs = {shown, hidden};

  std::vector<GraphPart> parts = MakeGraphPicture(g, Style(2.5, 0.8));
  const std::vector<const GraphPart*> curves = OfRole(parts, GraphPart::kCurve);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0]->points.size(), 2u);
  EXPECT_EQ(curves[0]->points.front().x, 20);
  EXPECT_EQ(curves[0]->width, 0.4);
  EXPECT_EQ(curves[1]->color, 3);
  EXPECT_EQ(Texts(parts, GraphPart::kCurveText), (std::vector<std::wstring>{L"QF1 нижняя", L"QF1 верхняя"}));
  std::vector<const GraphPart*> leaders = OfRole(parts, GraphPart::kLeader);
  ASSERT_EQ(leaders.size(), 2u);
  EXPECT_EQ(leaders[0]->points[0], NcGePoint2d(50, 50));
  EXPECT_EQ(leaders[0]->points[1], NcGePoint2d(20, 5));
  EXPECT_EQ(leaders[1]->points[0], NcGePoint2d(60, 60));
  EXPECT_EQ(leaders[1]->points[1], NcGePoint2d(10, 20));

  // One label for both curves, leaders to the last points: both leaders start at the upper label.
  shown->LabelCount = 0, shown->LeaderAtEnd = 1;
  parts = MakeGraphPicture(g, Style(2.5, 0.8));
  EXPECT_EQ(Texts(parts, GraphPart::kCurveText), std::vector<std::wstring>{L"QF1 верхняя"});
  leaders = OfRole(parts, GraphPart::kLeader);
  ASSERT_EQ(leaders.size(), 2u);
  EXPECT_EQ(leaders[0]->points[0], NcGePoint2d(60, 60));
  EXPECT_EQ(leaders[0]->points[1], NcGePoint2d(40, 0));
  EXPECT_EQ(leaders[1]->points[1], NcGePoint2d(30, 15));
}

TEST(GraphPicture, DrawnAndExplodedAlike) {
  NcDbDatabase db;
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  ZT_SelectivityGraph g;
  Defaults(g);
  auto* r = NewCommutCurveRec();
  r->Color = 5;
  r->Lower = {{10, 10}, {20, 0}};
  wcscpy(r->LowerText, L"QF1");
  r->LowerTextPoint = {30, 30, 0};
  g.CurveRecs.push_back(r);
  g.CharDesignations = {L"Iк"}, g.CharNames = {L""}, g.CharCurrents = {25}, g.CharOffsets = {0};
  const std::vector<GraphPart> parts = MakeGraphPicture(g, GraphTextStyle(g));

  NcGiWorldDraw wd;
  ASSERT_TRUE(g.worldDraw(&wd));
  ASSERT_EQ(wd.primitives().size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const NcGiPrimitive& p = wd.primitives()[i];
    EXPECT_EQ(p.traits.color(), parts[i].role == GraphPart::kCurve || parts[i].role == GraphPart::kCurveText ||
                                        parts[i].role == GraphPart::kLeader
                                    ? 5
                                    : 256);
    if (p.kind == NcGiPrimitive::kText) {
      EXPECT_EQ(p.textSize, 2.5);
      EXPECT_EQ(p.widthFactor, 0.8);
    }
  }
  NcGiWorldDraw forExtents(kNcGiForExtents);
  EXPECT_TRUE(g.worldDraw(&forExtents));
  EXPECT_TRUE(forExtents.primitives().empty());

  std::vector<NcDbEntity*> out;
  ASSERT_EQ(g.explode(out), Nc::eOk);
  ASSERT_EQ(out.size(), parts.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (auto* t = NcDbText::cast(out[i])) {
      EXPECT_EQ(std::wstring(t->textString()), parts[i].text);
      EXPECT_EQ(t->height(), 2.5);
      EXPECT_EQ(t->widthFactor(), 0.8);
      EXPECT_EQ(t->textStyle(), db.textstyle());
      EXPECT_EQ(t->alignmentPoint(), NcGePoint3d(parts[i].points[0].x, parts[i].points[0].y, 0));
      EXPECT_EQ(t->colorIndex(), parts[i].role == GraphPart::kCurveText ? 5 : 256);
    } else if (auto* pl = NcDbPolyline::cast(out[i])) {
      EXPECT_EQ(pl->numVerts(), parts[i].points.size());
      EXPECT_EQ(pl->colorIndex(), parts[i].role == GraphPart::kCurve ? 5 : 256);
    } else {
      EXPECT_TRUE(NcDbLine::cast(out[i]));
    }
    delete out[i];
  }
  ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

TEST(GraphRounding, DownToOneSignificantDigitWithinTheRanges) {
  const struct {
    double v, lo, hi, below, old, want;
  } cases[] = {
      {47.3, 0.1, 100000, 100, 1, 40},         // a dragged Imin
      {0.0237, 0.001, 10000, 10000, 1, 0.02},  // a dragged tmin
      {86.4, 0.01, 100000, 1000, 80, 80},      // a new scale
      {0.3, 0.1, 100000, 100, 1, 0.3},         // 0.3 / 0.1 is a hair below 3
      {1000, 0.1, 100000, 100, 1, 1000},
      {0.057, 0.1, 100000, 100, 1, 0.05},      // below the range: hundredths
      {0.00057, 0.001, 10000, 10000, 1, 0.0005},
      {150000, 0.1, 100000, 100, 7, 7},        // at or above the range: the old value
      {kNaN, 0.01, 100000, 1000, 80, 80},
  };
  for (const auto& c : cases) EXPECT_NEAR(RoundDownOneDigit(c.v, c.lo, c.hi, c.below, c.old), c.want, 1e-12) << c.v;
}

class GraphEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    Defaults(g);
    auto* r = NewCommutCurveRec();
    r->Lower = {{80, 0}, {100, -30}};  // 10 A at 1 s, 17.8 A at 0.1 s
    r->Upper = {{90, 10}};
    r->LowerTextPoint = {5, 5, 0}, r->UpperTextPoint = {6, 6, 0};
    g.CurveRecs.push_back(r);
    g.CurveRecs.push_back(NewCommutCurveRec());  // without curves: no grips
    g.CharCurrents = {25}, g.CharOffsets = {3}, g.CharNames = {L""}, g.CharDesignations = {L"Iк"};
  }
  CommutCurveRec& first() { return *g.CurveRecs.front(); }
  ZT_SelectivityGraph g;
};

TEST_F(GraphEditing, GripsInTheirOrder) {
  std::vector<NcGePoint3d> grips;
  ASSERT_EQ(g.getGripPoints(grips), Nc::eOk);
  const double x1 = 80 * std::log10(50.0), y0 = -90, y1 = 30 * std::log10(6000.0);
  const std::vector<NcGePoint3d> want = {{0, 0, 0}, {x1, y0, 0},  {0, y1, 0}, {0, y0, 0},
                                         {x1, y1, 0}, {5, 5, 0}, {6, 6, 0}, {80 * std::log10(25.0), -3, 0}};
  ASSERT_EQ(grips.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(grips[i].isEqualTo(want[i])) << i;
  std::vector<NcGePoint3d> stretch;
  g.getStretchPoints(stretch);
  ASSERT_EQ(stretch.size(), 1u);
  EXPECT_TRUE(stretch[0].isEqualTo(want[7]));
}

TEST_F(GraphEditing, GripMoves) {
  // Grip 0 moves everything.
  g.moveGripPointsAt({0}, {10, 20, 0});
  EXPECT_EQ(g.Origin, NcGePoint3d(10, 20, 0));
  EXPECT_EQ(first().Lower.front(), NcGePoint2d(90, 20));
  EXPECT_EQ(first().UpperTextPoint, NcGePoint3d(16, 26, 0));
  g.moveGripPointsAt({0}, {-10, -20, 0});
  // Grip 1: Imax at the dragged x; grip 2: tmax.
  g.moveGripPointsAt({1}, {80 * std::log10(2.0), 5, 0});
  EXPECT_NEAR(g.IMax, 100, 1e-9);
  g.moveGripPointsAt({2}, {3, -30, 0});
  EXPECT_NEAR(g.TMax, 600, 1e-9);
  // Grip 3: both minima rounded down; dragged to where the rounding gives 0, Imin stays.
  g.moveGripPointsAt({3}, {80 * std::log10(47.3), 30 * std::log10(23.7), 0});
  EXPECT_DOUBLE_EQ(g.IMin, 40);
  EXPECT_DOUBLE_EQ(g.TMin, 0.02);
  g.moveGripPointsAt({3}, {-80 * 5, -30 * 6, 0});
  EXPECT_DOUBLE_EQ(g.IMin, 40);
  EXPECT_DOUBLE_EQ(g.TMin, 0.02);
  // Grip 4: both scales rounded down, the curves rescaled about the origin, the labels left.
  g.IMax = 50, g.TMax = 6000;
  g.moveGripPointsAt({4}, {6.4 * std::log10(50.0), 0, 0});
  EXPECT_DOUBLE_EQ(g.XScale, 80);  // 86.4 rounds down to 80
  g.moveGripPointsAt({4}, {-40 * std::log10(50.0), -15 * std::log10(6000.0), 0});
  EXPECT_DOUBLE_EQ(g.XScale, 40);
  EXPECT_DOUBLE_EQ(g.YScale, 10);  // 15 rounds down to 10
  EXPECT_NEAR(first().Lower[1].x, 50, 1e-9);
  EXPECT_NEAR(first().Lower[1].y, -10, 1e-9);
  EXPECT_EQ(first().LowerTextPoint, NcGePoint3d(5, 5, 0));
  // A maximum of 1 A leaves no decade to divide by: the X scale stays.
  g.IMax = 1;
  g.moveGripPointsAt({4}, {7, 0, 0});
  EXPECT_DOUBLE_EQ(g.XScale, 40);
}

TEST_F(GraphEditing, LabelAndCurrentGrips) {
  // Grip 5 moves the lower label only when each curve has its own.
  first().LabelCount = 0;
  g.moveGripPointsAt({5}, {1, 1, 0});
  EXPECT_EQ(first().LowerTextPoint, NcGePoint3d(5, 5, 0));
  first().LabelCount = 1;
  g.moveGripPointsAt({5, 6}, {1, 1, 0});
  EXPECT_EQ(first().LowerTextPoint, NcGePoint3d(6, 6, 0));
  EXPECT_EQ(first().UpperTextPoint, NcGePoint3d(7, 7, 0));
  // The characteristic current's grip: the current at the new x, the offset by dy.
  g.moveGripPointsAt({7}, {80 * std::log10(2.0), -2, 0});
  EXPECT_NEAR(g.CharCurrents[0], 50, 1e-9);
  EXPECT_DOUBLE_EQ(g.CharOffsets[0], 5);
  g.moveStretchPointsAt({0}, {9, 1, 0});
  EXPECT_DOUBLE_EQ(g.CharOffsets[0], 4);
  EXPECT_NEAR(g.CharCurrents[0], 50, 1e-9);
  // No indices or no offset: nothing moves; an index past the grips is ignored.
  g.moveGripPointsAt({}, {1, 1, 0});
  g.moveGripPointsAt({0}, {0, 0, 0});
  g.moveGripPointsAt({99}, {1, 1, 0});
  EXPECT_EQ(g.Origin, NcGePoint3d(0, 0, 0));
}

TEST_F(GraphEditing, TransformationKeepsTheCurvesOnTheGrid) {
  g.XScale = 85;
  first().Lower = {{85, 0}};  // 10 A at 1 s on the chart of 85 units a decade
  g.transformBy(NcGeMatrix3d::translation({100, 50, 0}));
  EXPECT_EQ(g.Origin, NcGePoint3d(100, 50, 0));
  EXPECT_DOUBLE_EQ(g.XScale, 80);  // a plain move still rounds the scale down
  EXPECT_DOUBLE_EQ(g.TextHeight, 2.5);
  EXPECT_NEAR(first().Lower[0].x, g.XOf(10), 1e-9);
  EXPECT_NEAR(first().Lower[0].y, g.YOf(1), 1e-9);
  EXPECT_EQ(first().LowerTextPoint, NcGePoint3d(105, 55, 0));
  // Twice the size: the scales 160 and 60 round down to 100 and 60, the text doubles.
  g.transformBy(NcGeMatrix3d::scaling(2, {100, 50, 0}));
  EXPECT_DOUBLE_EQ(g.XScale, 100);
  EXPECT_DOUBLE_EQ(g.YScale, 60);
  EXPECT_DOUBLE_EQ(g.TextHeight, 5);
  EXPECT_NEAR(first().Lower[0].x, g.XOf(10), 1e-9);
  EXPECT_NEAR(first().Upper[0].y, g.YOf(std::pow(10.0, 10.0 / 30)), 1e-9);
  EXPECT_EQ(first().LowerTextPoint, NcGePoint3d(110, 60, 0));
}

}  // namespace
