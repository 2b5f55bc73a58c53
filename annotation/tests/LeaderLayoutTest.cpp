/*
 * Checks the geometry a leader turns into, from splitting and wrapping its lines up to what it
 * draws and explodes to. The first tests call the split, measure and wrap functions directly; the
 * next ones fill a leader, pass it to LayOutLeader and compare block lines, text positions, angle
 * and shelf end with hand-computed coordinates. The drawing tests record the primitives of
 * worldDraw and watch the shelf end, which a display drawing stores in the leader. The last tests
 * compare the lines and texts that explode hands over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "annotation/LeaderLayout.h"
#include "annotation/tests/LeaderFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGi.h"

namespace {

// Text height 2.5 and spacing 1.4 give a gap of 1; a character of the host's font is 1.75 wide at that height.
constexpr double kChar = 2.5 * kNcGiCharWidth;

struct Seg {
  double x0, y0, x1, y1;
};
struct Txt {
  double x, y;
  const wchar_t* text;
};

// A leader from (0,0) to the shelf vertex (10,10), texts at height 2.5 with a gap of 1.
ZT_Leader* Sample(std::vector<std::wstring> lines) {
  // The gap follows as 2.5 * (1.4 - 1) = 1. The caller owns the returned leader; the tests put it
  // straight into a unique_ptr.
  auto* l = LeaderFixture::MakeLeader({{0, 0, 0}, {10, 10, 0}}, std::move(lines));
  l->textHeight = 2.5;
  l->lineSpacing = 1.4;
  return l;
}

void ExpectPoint(const NcGePoint3d& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

class LeaderLayoutTest : public LeaderFixture {};

// A column takes lines / columns rounded up, so 7 lines in 3 columns give 3, 3 and 1. Rounding can
// leave fewer columns than asked: 4 lines in 3 columns take 2 each and fill only two. A count of 0
// or below works as one column.
TEST_F(LeaderLayoutTest, ColumnsTakeCeilingShareAndTheLastWhatIsLeft) {
  const struct {
    int lines, columns;
    std::vector<std::size_t> sizes;
  } cases[] = {{5, 2, {3, 2}}, {4, 3, {2, 2}}, {3, 0, {3}}, {3, -2, {3}}, {2, 2, {1, 1}}, {1, 3, {1}}, {7, 3, {3, 3, 1}}};
  for (const auto& c : cases) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back(std::to_wstring(i));
    std::vector<TextColumn*> columns;
    SplitTextColumns(lines, c.columns, columns);
    std::vector<std::size_t> sizes;
    for (TextColumn* col : columns) sizes.push_back(col->lines.size());
    EXPECT_EQ(sizes, c.sizes) << c.lines << " lines in " << c.columns;
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front()->lines.front(), L"0");
    EXPECT_EQ(columns.back()->lines.back(), std::to_wstring(c.lines - 1));
    // SplitTextColumns fills the vector with raw pointers, which this call frees.
    DeleteTextColumns(columns);
  }
}

TEST_F(LeaderLayoutTest, MeasuringTakesTheWidestAndLongestWrappedPiece) {
  std::vector<TextColumn*> columns;
  SplitTextColumns({L"aa bbbbbb cc", L"ddd"}, 1, columns);
  // Limit 3: "aa bbbbbb " breaks at the first space at position 3 or more, then "cc".
  MeasureTextColumns(3, 2.5, 1.0, columns);
  // The piece counts with its trailing space: 2 + 1 + 6 + 1 = 10 characters, more than "cc" or
  // "ddd".
  EXPECT_EQ(columns[0]->maxChars, 10u);
  EXPECT_NEAR(columns[0]->width, 10 * kChar, 1e-9);
  DeleteTextColumns(columns);
  EXPECT_EQ(WrapLeaderLine(L"ab cd", 0), (std::vector<std::wstring>{L"ab ", L"cd"}));
  EXPECT_EQ(WrapLeaderLine(L"abcdefgh", 3), (std::vector<std::wstring>{L"abcdefgh"}));
}

// Lines of the text block and texts, before the leader's own lines, as laid out unturned.
TEST_F(LeaderLayoutTest, TextBlocksOfTheTable) {
  // Four characters make 4 * 1.75 = 7, so the shelf of the first case runs from 10 to 10 + 7 + 2 =
  // 19, with one gap on either side of the text.
  const double w4 = 4 * kChar;  // "ABCD"
  const struct {
    const char* name;
    std::vector<std::wstring> lines;
    // The limit also picks the side: at 100 the block grows to the right of the vertex, at 0 to
    // the left.
    int columns, limit, frame;
    // Rows are 2.5 + 1 = 3.5 apart, which puts the line above the first row at 13.5 and the next
    // at 17. With two columns of one row each, the first column's border has no height and shrinks
    // to the point (10, 10).
    std::vector<Seg> block;
    // A text starts one gap in from the block's edge and half a gap above its line: (11, 10.5) for
    // the vertex (10, 10). The first line sits lowest and later ones go up, but a wrapped line has
    // its last piece lowest, so "cd" is listed before "ab ".
    std::vector<Txt> texts;
    // The end of the first column, even with two of them: 19, although the second shelf goes on to
    // 19 + 3.5 + 2 = 24.5. On the left side it is 10 - 5.25 - 2 = 2.75.
    NcGePoint3d shelfEnd;
  } cases[] = {
      {"one line: one shelf through the vertex, no border", {L"ABCD"}, 1, 100, 0,
       {{10, 10, 10 + w4 + 2, 10}}, {{11, 10.5, L"ABCD"}}, {10 + w4 + 2, 10, 0}},
      {"one line boxed: shelf, top line and two borders", {L"ABCD"}, 1, 100, 1,
       {{10, 10, 10 + w4 + 2, 10}, {10, 13.5, 10 + w4 + 2, 13.5}, {10, 10, 10, 13.5}, {10 + w4 + 2, 10, 10 + w4 + 2, 13.5}},
       {{11, 10.5, L"ABCD"}}, {10 + w4 + 2, 10, 0}},
      {"three lines stacked with the first column's border", {L"A", L"B", L"C"}, 1, 100, 0,
       {{10, 10, 10 + kChar + 2, 10}, {10, 13.5, 10 + kChar + 2, 13.5}, {10, 17, 10 + kChar + 2, 17}, {10, 10, 10, 17}},
       {{11, 10.5, L"A"}, {11, 14, L"B"}, {11, 17.5, L"C"}}, {10 + kChar + 2, 10, 0}},
      {"two lines in two columns side by side, 2g between the texts", {L"ABCD", L"EF"}, 2, 100, 0,
       {{10, 10, 10 + w4 + 2, 10}, {10, 10, 10, 10}, {10 + w4 + 2, 10, 10 + w4 + 2 + 2 * kChar + 2, 10}},
       {{11, 10.5, L"ABCD"}, {10 + w4 + 3, 10.5, L"EF"}}, {10 + w4 + 2, 10, 0}},
      {"a limit of 0 puts the texts left and wraps at every space", {L"ab cd"}, 1, 0, 0,
       {{10, 10, 10 - 3 * kChar - 2, 10}},
       {{10 - 3 * kChar - 1, 10.5, L"cd"}, {10 - 3 * kChar - 1, 14, L"ab "}}, {10 - 3 * kChar - 2, 10, 0}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ZT_Leader> l(Sample(c.lines));
    l->columnCount = static_cast<std::int16_t>(c.columns);
    l->shelfCharLimit = static_cast<std::int16_t>(c.limit);
    l->tableFrame = static_cast<std::int16_t>(c.frame);
    LeaderLayout layout;
    LayOutLeader(*l, 0, layout);
    ASSERT_EQ(layout.textBlockLines.size(), c.block.size()) << c.name;
    for (std::size_t i = 0; i < c.block.size(); ++i) {
      ExpectPoint(layout.textBlockLines[i].from, c.block[i].x0, c.block[i].y0, std::string(c.name) + " line from");
      ExpectPoint(layout.textBlockLines[i].to, c.block[i].x1, c.block[i].y1, std::string(c.name) + " line to");
    }
    ASSERT_EQ(layout.texts.size(), c.texts.size()) << c.name;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      ExpectPoint(layout.texts[i].position, c.texts[i].x, c.texts[i].y, std::string(c.name) + " text");
      EXPECT_EQ(layout.texts[i].text, c.texts[i].text) << c.name;
    }
    ASSERT_TRUE(layout.hasShelfEnd) << c.name;
    ExpectPoint(layout.shelfEnd, c.shelfEnd.x, c.shelfEnd.y, std::string(c.name) + " shelf end");
  }
}

// The X axis (0, 1, 0) turns the block by 90 degrees about (10, 10). The text's offset (1, 0.5)
// becomes (-0.5, 1), which gives (9.5, 11), while alignment keeps the unturned (11, 10.5). The
// shelf end at offset (9, 0) goes to (10, 19).
TEST_F(LeaderLayoutTest, TurnedLinesRotateTheBlockAboutTheLastVertex) {
  std::unique_ptr<ZT_Leader> l(Sample({L"ABCD"}));
  l->SetXAxis({0, 1, 0});
  LeaderLayout layout;
  LayOutLeader(*l, 0, layout);
  EXPECT_NEAR(layout.angle, std::numbers::pi / 2, 1e-12);
  ExpectPoint(layout.texts[0].position, 9.5, 11, "turned text");
  ExpectPoint(layout.texts[0].alignment, 11, 10.5, "unturned text");
  ExpectPoint(layout.shelfEnd, 10, 10 + 4 * kChar + 2, "turned shelf end");
  l->SetXAxis({0, -1, 0});
  LayOutLeader(*l, 0, layout);
  EXPECT_NEAR(layout.angle, -std::numbers::pi / 2, 1e-12);
}

TEST_F(LeaderLayoutTest, ZeroHeightAndWidthFactorTakeTheDrawingsDefaults) {
  db.setTextsize(3.0);
  {
    NcDbObjectPointer<NcDbTextStyleTableRecord> style(db.textstyle(), NcDb::kForWrite);
    ASSERT_TRUE(style);
    style->setXScale(0.8);
  }
  std::unique_ptr<ZT_Leader> defaults(Sample({L"ABCD", L"ab cd ef"})), explicitValues(Sample({L"ABCD", L"ab cd ef"}));
  defaults->textHeight = 0;
  defaults->widthFactor = 0;
  explicitValues->textHeight = 3.0;
  explicitValues->widthFactor = 0.8;
  LeaderLayout a, b;
  LayOutLeader(*defaults, 0, a);
  LayOutLeader(*explicitValues, 0, b);
  EXPECT_DOUBLE_EQ(a.height, 3.0);
  EXPECT_DOUBLE_EQ(a.widthFactor, 0.8);
  ASSERT_EQ(a.textBlockLines.size(), b.textBlockLines.size());
  for (std::size_t i = 0; i < a.textBlockLines.size(); ++i) {
    EXPECT_TRUE(a.textBlockLines[i].from.isEqualTo(b.textBlockLines[i].from));
    EXPECT_TRUE(a.textBlockLines[i].to.isEqualTo(b.textBlockLines[i].to));
  }
  ASSERT_EQ(a.texts.size(), b.texts.size());
  for (std::size_t i = 0; i < a.texts.size(); ++i) EXPECT_TRUE(a.texts[i].position.isEqualTo(b.texts[i].position));
  // A value computed apart from both layouts, so that two equal but wrong ones would not pass: 8
  // characters make 13.44, the gap is 3 * 0.4 = 1.2, and the line ends at 10 + 13.44 + 2.4 =
  // 25.84.
  EXPECT_NEAR(b.textBlockLines[0].to.x, 10 + 8 * 3.0 * 0.8 * kNcGiCharWidth + 2 * 3.0 * 0.4, 1e-9);
}

TEST_F(LeaderLayoutTest, TheViewportTwistIsFollowedOnlyInALayout) {
  g_pfnCurViewportTwist = [](double& twist) {
    twist = 0.3;
    return true;
  };
  std::unique_ptr<ZT_Leader> l(Sample({L"ABCD"}));
  EXPECT_EQ(LeaderViewportTwist(*l), 0) << "not asked to follow";
  l->followViewportTwist = 1;
  EXPECT_EQ(LeaderViewportTwist(*l), 0) << "model space";
  // Turning tile mode off leaves model space for a layout; the leader's own flag was not enough
  // above.
  db.setTilemode(false);
  EXPECT_DOUBLE_EQ(LeaderViewportTwist(*l), 0.3);
  LeaderLayout layout;
  LayOutLeader(*l, LeaderViewportTwist(*l), layout);
  EXPECT_NEAR(layout.angle, -0.3, 1e-12);
  EXPECT_NEAR(layout.direction.x, std::cos(-0.3), 1e-12);
  EXPECT_NEAR(layout.direction.y, std::sin(-0.3), 1e-12);
  g_pfnCurViewportTwist = [](double& twist) {
    twist = 4.0;
    return true;
  };
  // A twist above pi comes back as the equal angle below zero: 4.0 - 6.283 = -2.283.
  EXPECT_NEAR(LeaderViewportTwist(*l), 4.0 - 2 * std::numbers::pi, 1e-12);
  g_pfnCurViewportTwist = nullptr;
  EXPECT_EQ(LeaderViewportTwist(*l), 0) << "no viewport opens";
}

// ---- drawing ----

std::vector<const NcGiPrimitive*> OfKind(const NcGiWorldDraw& wd, NcGiPrimitive::Kind kind) {
  // The pointers lead into wd.primitives(), in drawing order, so wd has to outlive the result and
  // must not be drawn into meanwhile.
  std::vector<const NcGiPrimitive*> out;
  for (const NcGiPrimitive& p : wd.primitives())
    if (p.kind == kind) out.push_back(&p);
  return out;
}

TEST_F(LeaderLayoutTest, DrawingShowsCaptureElementLeaderShelvesAndTexts) {
  std::unique_ptr<ZT_Leader> l(MakeLeader({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}, {L"ABCD"}));
  l->textHeight = 2.5;
  l->lineSpacing = 1.4;
  NcGiWorldDraw wd;
  EXPECT_TRUE(l->worldDraw(&wd));
  auto lines = OfKind(wd, NcGiPrimitive::kPolyline);
  auto texts = OfKind(wd, NcGiPrimitive::kText);
  // Tick of five points, S to V1, two vertex segments, one shelf.
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_EQ(lines[0]->points.size(), 5u);
  ExpectPoint(lines[0]->points[0], -1, -1, "tick Q");
  ExpectPoint(lines[0]->points[2], 1, 1, "tick M");
  ExpectPoint(lines[1]->points[1], 5, 5, "S to V1");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, L"ABCD");
  EXPECT_DOUBLE_EQ(texts[0]->textSize, 2.5);
  NcGePoint3d shelfEnd;
  // The point was stored by the worldDraw call above, so this has to come after it; it is (19,
  // 10).
  EXPECT_EQ(l->GetShelfEndPoint(shelfEnd), Nc::eOk);
  ExpectPoint(shelfEnd, 10 + 4 * kChar + 2, 10, "shelf end stored by the drawing");

  l->captureMode = 1;
  NcGiWorldDraw frame;
  l->worldDraw(&frame);
  auto outline = OfKind(frame, NcGiPrimitive::kPolyline)[0];
  ExpectPoint(outline->points[1], 1, -1, "frame corner");
  ExpectPoint(outline->points[3], -1, 1, "frame corner");
  ExpectPoint(OfKind(frame, NcGiPrimitive::kPolyline)[1]->points[0], -1, -1, "frame mode starts at Q");
}

TEST_F(LeaderLayoutTest, InvisibleLinesStillKeepTheShelfEndCurrent) {
  std::unique_ptr<ZT_Leader> l(Sample({L"ABCD"}));
  l->linesInvisible = 1;
  NcGiWorldDraw wd;
  l->worldDraw(&wd);
  EXPECT_TRUE(OfKind(wd, NcGiPrimitive::kPolyline).empty());
  EXPECT_EQ(OfKind(wd, NcGiPrimitive::kText).size(), 1u);
  ExpectPoint(l->shelfEndPointValue(), 10 + 4 * kChar + 2, 10, "shelf end");
}

TEST_F(LeaderLayoutTest, OnlyDisplayRegenerationsDraw) {
  std::unique_ptr<ZT_Leader> l(Sample({L"ABCD"}));
  // These kinds draw nothing yet still return true. The shelf end must stay at the last vertex,
  // (10, 10), so this loop runs before any drawing that could store another point.
  for (NcGiRegenType type : {kNcGiForExplode, kNcGiForExtents}) {
    NcGiWorldDraw wd(type);
    EXPECT_TRUE(l->worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty()) << type;
    ExpectPoint(l->shelfEndPointValue(), 10, 10, "not stored");
  }
  for (NcGiRegenType type : {kNcGiHideOrShadeCommand, kNcGiRenderCommand, kNcGiSaveWorldDrawForProxy}) {
    NcGiWorldDraw wd(type);
    l->worldDraw(&wd);
    EXPECT_FALSE(wd.primitives().empty()) << type;
  }
}

TEST_F(LeaderLayoutTest, ALeaderWithoutTextsDrawsItsLinesOnly) {
  std::unique_ptr<ZT_Leader> l(Sample({}));
  NcGiWorldDraw wd;
  l->worldDraw(&wd);
  // Tick, S to V1 and the single segment between the two vertices; without text there is no shelf.
  EXPECT_EQ(OfKind(wd, NcGiPrimitive::kPolyline).size(), 3u);
  EXPECT_TRUE(OfKind(wd, NcGiPrimitive::kText).empty());
}

// ---- explosion ----

struct Exploded {
  std::vector<std::unique_ptr<NcDbLine>> lines;
  std::vector<std::unique_ptr<NcDbText>> texts;
};

Exploded Explode(const ZT_Leader& l) {
  std::vector<NcDbEntity*> parts;
  // The entities belong to the caller from here on. EXPECT is used because ASSERT returns without
  // a value, which this function cannot do.
  EXPECT_EQ(l.explode(parts), Nc::eOk);
  Exploded out;
  for (NcDbEntity* e : parts) {
    if (auto* line = NcDbLine::cast(e))
      out.lines.emplace_back(line);
    else if (auto* text = NcDbText::cast(e))
      out.texts.emplace_back(text);
    else
      ADD_FAILURE() << "unexpected part";
  }
  return out;
}

TEST_F(LeaderLayoutTest, ExplodingATickGivesItsLinesAndSingleLineTexts) {
  NcDbLayerTableRecord* layer = new NcDbLayerTableRecord();
  layer->setName(L"Выноски");
  {
    NcDbObjectPointer<NcDbLayerTable> table(db.layerTableId(), NcDb::kForWrite);
    // The table owns the layer once add succeeds. Layer and table are both closed by the end of
    // the block, before the leader refers to the layer by name.
    ASSERT_EQ(table->add(layer), Nc::eOk);
    layer->close();
  }
  std::unique_ptr<ZT_Leader> l(MakeLeader({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}, {L"ab cd"}));
  l->textHeight = 2.5;
  l->lineSpacing = 1.4;
  // A limit of 2 breaks "ab cd" at the space at position 2 and, being above 0, keeps the block on
  // the right.
  l->shelfCharLimit = 2;
  l->SetXAxis({0, 1, 0});
  l->setLayer(L"Выноски");
  Exploded parts = Explode(*l);
  // Q to M, S to V1, V1 to V2, the shelf.
  ASSERT_EQ(parts.lines.size(), 4u);
  ExpectPoint(parts.lines[0]->startPoint(), -1, -1, "tick");
  ExpectPoint(parts.lines[0]->endPoint(), 1, 1, "tick");
  ExpectPoint(parts.lines[1]->startPoint(), 0, 0, "S");
  ExpectPoint(parts.lines[2]->startPoint(), 5, 5, "V1");
  for (const auto& line : parts.lines) EXPECT_STREQ(line->layer(), L"Выноски");
  ASSERT_EQ(parts.texts.size(), 2u);
  const NcDbText& lowest = *parts.texts[0];
  EXPECT_STREQ(lowest.textString(), L"cd");
  ExpectPoint(lowest.position(), 9.5, 11, "turned position");
  ExpectPoint(lowest.alignmentPoint(), 11, 10.5, "unturned alignment point");
  EXPECT_DOUBLE_EQ(lowest.height(), 2.5);
  EXPECT_NEAR(lowest.rotation(), std::numbers::pi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(lowest.widthFactor(), 1.0);
  EXPECT_EQ(lowest.colorIndex(), 256);
  EXPECT_EQ(lowest.lineWeight(), NcDb::kLnWtByLayer);
  EXPECT_EQ(lowest.horizontalMode(), NcDb::kTextLeft);
  EXPECT_EQ(lowest.verticalMode(), NcDb::kTextBase);
  EXPECT_EQ(lowest.textStyle(), db.textstyle());
  EXPECT_STREQ(lowest.layer(), L"Выноски");
  EXPECT_STREQ(parts.texts[1]->textString(), L"ab ");
}

// The frame's sides go round from Q and close there, and the leader line starts at Q instead of S,
// so the parts are 4 + 2 = 6.
TEST_F(LeaderLayoutTest, ExplodingAFrameGivesFourSidesAndTheLineFromItsCorner) {
  std::unique_ptr<ZT_Leader> l(MakeLeader({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}));
  l->captureMode = 1;
  Exploded parts = Explode(*l);
  ASSERT_EQ(parts.lines.size(), 6u);
  const Seg expected[] = {{-1, -1, 1, -1}, {1, -1, 1, 1}, {1, 1, -1, 1}, {-1, 1, -1, -1}, {-1, -1, 5, 5}, {5, 5, 10, 10}};
  for (std::size_t i = 0; i < 6; ++i) {
    ExpectPoint(parts.lines[i]->startPoint(), expected[i].x0, expected[i].y0, "frame part " + std::to_string(i));
    ExpectPoint(parts.lines[i]->endPoint(), expected[i].x1, expected[i].y1, "frame part " + std::to_string(i));
  }
  EXPECT_TRUE(parts.texts.empty());
  l->linesInvisible = 1;
  EXPECT_TRUE(Explode(*l).lines.empty());
}

}  // namespace
