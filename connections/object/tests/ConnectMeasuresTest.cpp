/*
 * Checks what is measured and listed from a connection: lengths, laying texts, heights and the
 * places of height texts. The objects are never added to the drawing, so its units reach the
 * length functions through the working database that the fixture sets. Heights are in metres and
 * are converted to the drawing units before rises are added to the runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "connections/object/tests/ConnectFixture.h"

namespace {

using Owned = std::unique_ptr<ZT_Connect>;
using Measures = ConnectFixture;

// The rise at vertex 1 is 2.0 - 0.5 = 1.5 m, so in millimetres 2000 + 3000 + 1500 = 6500. The step
// to 7.0 at the last vertex is not counted, and in inches rises add nothing. A run of kind 0 has
// length 0.
TEST_F(Measures, LengthCountsRisesInTheDrawingUnits) {
  struct Case {
    NcDb::UnitsValue units;
    double a, b;
    std::vector<std::int16_t> kinds;
    double length;
  } cases[] = {
      {NcDb::kUnitsMillimeters, 2000, 3000, {1, 1, 1}, 6500},
      {NcDb::kUnitsMeters, 2, 3, {1, 1, 1}, 6.5},
      {NcDb::kUnitsMillimeters, 2000, 3000, {1, 0, 1}, 3500},  // the rise still counts
      {NcDb::kUnitsInches, 2000, 3000, {1, 1, 1}, 5000},
  };
  for (const Case& c : cases) {
    db.setInsunits(c.units);
    Owned conn(MakeConnect(c.a, c.b, c.kinds));
    EXPECT_DOUBLE_EQ(GetConnectLength(conn.get()), c.length) << c.units;
    EXPECT_DOUBLE_EQ(GetConnectSegmentLength(conn.get(), 1), c.b * c.kinds[1]);
  }
}

TEST_F(Measures, LengthByLayingCountsMatchingRisesAndNeverExceedsTheTotal) {
  db.setInsunits(NcDb::kUnitsMillimeters);
  Owned conn(MakeConnect());
  EXPECT_DOUBLE_EQ(GetConnectLengthByLaying(conn.get(), 4, L"стояк"), 1500);
  EXPECT_DOUBLE_EQ(GetConnectLengthByLaying(conn.get(), 4, L"труба"), 2000);
  db.setInsunits(NcDb::kUnitsInches);
  double sum = 0;
  std::vector<std::wstring> texts;
  GetConnectLayingList(conn.get(), texts, 4);
  // In inches the parts are 2000, 3000 and 0 for the rise text, which together match the total of
  // 5000.
  for (const auto& t : texts) sum += GetConnectLengthByLaying(conn.get(), 4, t);
  EXPECT_DOUBLE_EQ(GetConnectLengthByLaying(conn.get(), 4, L"стояк"), 0);
  EXPECT_DOUBLE_EQ(sum, GetConnectLength(conn.get()));
}

TEST_F(Measures, LayingTextsByKind) {
  Owned conn(MakeConnect());
  conn->LayingIndividual[0] = L"";
  // The group text stands in because the individual one is empty. With all texts empty, the
  // joining space still remains.
  EXPECT_EQ(GetConnectLayingText(conn.get(), 0, true, 467), L"лоток по стене");
  EXPECT_EQ(GetConnectLayingText(conn.get(), 2, true, 467), L" ");
  EXPECT_EQ(GetConnectLayingText(conn.get(), 1, false, 6), L"короб");
  EXPECT_EQ(GetConnectLayingText(conn.get(), 1, false, 7), L"в шахте");
  std::vector<std::wstring> texts;
  GetConnectLayingList(conn.get(), texts, 5);
  EXPECT_EQ(texts, std::vector<std::wstring>{L""});
  GetConnectLayingList(conn.get(), texts, 4);
  // Run texts come before rise texts, and an empty text is listed once like the others.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"", L"гофра", L"стояк"}));
}

TEST_F(Measures, HeightListHoldsEachHeightOnce) {
  Owned conn(MakeConnect());
  conn->Heights = {0.5, 0.50, 2};
  std::vector<std::wstring> texts;
  GetConnectHeightList(conn.get(), texts);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"0.5", L"2"}));
}

TEST_F(Measures, HeightTextsStandOnDiagonalsWhereTheHeightChanges) {
  auto* raw = new ZT_Connect();
  Owned conn(raw);
  raw->SetVertices({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  raw->SetSegmentKinds({1, 0, 1, 1});
  raw->Heights = {0, 1, 1, 1};
  // Starts from a point that no result uses, so an entry left untouched would show.
  raw->HeightTextPoints.assign(4, NcGePoint3d(7, 7, 7));
  raw->ConnectPref40 = 500;
  raw->ConnectPref41 = 800;
  raw->UpdateDrawPoints();
  // The text stands 500 + 800 = 1300 from the vertex along a diagonal, so s is the offset on each
  // axis. Vertex 1, where the height rises, takes the upper right; vertex 2, where the hidden run
  // ends, takes the lower left.
  const double s = 1300 * std::sqrt(2.0) / 2;
  EXPECT_EQ(raw->HeightTextPoints,
            (std::vector<NcGePoint3d>{{0, 0, 0}, {10 + s, s, 0}, {20 - s, -s, 0}, {30, 0, 0}}));
}

}  // namespace
