// The band of a placed breaker from the sample catalogue (ВА47-29 16 A, curve B): its instantaneous steps at
// the pickup tolerances and its overload zone within the limits IEC 60898-1 sets for curve B.
#include <gtest/gtest.h>

#include <cmath>

#include "calculations/protection/charts/GraphCurves.h"
#include "elements/commutcatalogue/tests/CommutSelectionFixture.h"

namespace {

class GraphBands : public CommutSelection {
 protected:
  static void SetUpTestSuite() {
    ZT_SelectivityGraph::rxInit();
    ncrxBuildClassHierarchy();
  }
  // The time of a band edge at a multiple of 16 A, or -1 when the edge has no point there.
  double TimeAt(const std::vector<NcGePoint2d>& curve, double m) const {
    for (const NcGePoint2d& p : curve)
      if (std::fabs(p.x - g.XOf(m * 16)) < 1e-7) return std::pow(10.0, (p.y - g.Origin.y) / g.YScale);
    return -1;
  }
  ZT_SelectivityGraph g;
};

TEST_F(GraphBands, CurveBBreakerLiesWithinTheStandard) {
  const NcDbObjectId qf = Insert(L"Автоматические выключатели",
                                 L"choose 37531 \"Выключатель автоматический\"\nchoose 40641 \"L1\"\nuncheck 1599\nchoose 37533 \"ВА47-29\"\n"
                                 L"click 2061\n:dialog 118\n"
                                 L"rows 2021 2\nclick 1\n:end\nexpect 1787 \"ВА47-29 1P 16А B\"\n");
  ASSERT_FALSE(qf.isNull());
  g.IMin = 1, g.IMax = 1000, g.TMin = 0.001, g.TMax = 10000, g.XScale = 80, g.YScale = 30;
  CommutCurveRec* r = NewCommutCurveRec();
  r->Device = qf;
  r->LowerTextPoint = r->UpperTextPoint = {kLabelNotPlaced, kLabelNotPlaced, kLabelNotPlaced};
  g.CurveRecs.push_back(r);
  CalcGraphCurves(g);
  ASSERT_GT(r->Lower.size(), 10u);
  ASSERT_GT(r->Upper.size(), 10u);
  // The curves run left to right; the labels went to their first points.
  for (const auto* curve : {&r->Lower, &r->Upper})
    for (std::size_t i = 1; i < curve->size(); ++i) EXPECT_GE((*curve)[i].x, (*curve)[i - 1].x);
  EXPECT_EQ(r->LowerTextPoint, NcGePoint3d(r->Lower.front().x, r->Lower.front().y, 0));

  // The instantaneous release of 4 In with ±25 %: the lower edge steps at 3 In, the upper one at 5 In, each
  // between the two abscissas 0.0001 In either side (below: the overload zone; above: under 0.1 s).
  const struct {
    const std::vector<NcGePoint2d>* curve;
    double at;
  } steps[] = {{&r->Lower, 3}, {&r->Upper, 5}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    EXPECT_GT(TimeAt(*s.curve, s.at - 0.0001), 0.1);
    const double after = TimeAt(*s.curve, s.at + 0.0001);
    EXPECT_GT(after, 0);
    EXPECT_LE(after, 0.1);
  }
  // IEC 60898-1, curve B: no trip within an hour up to 1.13 In, a trip within it from 1.45 In, between
  // 1 s and 60 s at 2.55 In, none under 0.1 s below 3 In, and under 0.1 s from 5 In.
  for (const NcGePoint2d& p : r->Lower) {
    const double m = g.CurrentAt(p.x) / 16, t = g.TimeAt(p.y);
    if (m <= 1.13) {
      EXPECT_GE(t, 3600) << m;
    }
    if (m < 2.999) {  // 3 In itself is the pickup's lower tolerance
      EXPECT_GT(t, 0.1) << m;
    }
  }
  for (const NcGePoint2d& p : r->Upper) {
    const double m = g.CurrentAt(p.x) / 16, t = g.TimeAt(p.y);
    if (m >= 1.45) {
      EXPECT_LE(t, 3600) << m;
    }
    if (m > 5) {
      EXPECT_LE(t, 0.1) << m;
    }
  }
  EXPECT_GE(TimeAt(r->Lower, 2.55), 1);
  const double upper = TimeAt(r->Upper, 2.55);
  EXPECT_GT(upper, 0);
  EXPECT_LE(upper, 60);
}

}  // namespace
