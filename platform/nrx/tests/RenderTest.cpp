#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbProxy.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/SvgRender.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

using Prims = std::vector<NcGiPrimitive>;

// The SVG text of the drawing's picture, written into the folder.
std::string Rendered(NcDbDatabase& db, nrxtest::TempDir& dir, const char* name) {
  EXPECT_EQ(RenderDrawingToSvg(&db, dir.file(name)), Nc::eOk);
  std::ifstream in(dir.path() / name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// every-kind.dxf (make-every-kind.py) read, each model-space entity's drawing kept under its DXF name.
class EveryKind : public testing::Test {
 protected:
  void SetUp() override {
    std::string file = std::string(kvtest::SourceDir()) + "/platform/nrx/tests/every-kind.dxf";
    ASSERT_EQ(db.readDxfFile(nrx::fromUtf8(file).c_str()), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      std::string name = nrx::toUtf8(ent->isA()->dxfName());
      if (auto* proxy = NcDbProxyEntity::cast(ent.object())) name = proxy->originalDxfName();
      NcGiWorldDraw wd;
      ncgiSetTraitsFrom(ent.object(), &wd);
      ent->worldDraw(&wd);
      Prims& out = drawn[name];
      out.insert(out.end(), wd.primitives().begin(), wd.primitives().end());
    }
  }
  const NcGiPrimitive* find(const std::string& kind, NcGiPrimitive::Kind k) {
    for (const auto& p : drawn[kind])
      if (p.kind == k) return &p;
    return nullptr;
  }
  NcDbDatabase db{false};
  std::map<std::string, Prims> drawn;
};

}  // namespace

TEST_F(EveryKind, EachKindIsDrawn) {
  for (const char* kind : {"LINE", "CIRCLE", "ARC", "POINT", "LWPOLYLINE", "POLYLINE", "ELLIPSE", "SPLINE", "HATCH",
                           "TEXT", "MTEXT", "INSERT", "DIMENSION", "LEADER", "SOLID", "TRACE", "3DFACE", "IMAGE",
                           "WIPEOUT", "MLINE", "MULTILEADER"})
    EXPECT_FALSE(drawn[kind].empty()) << kind;
}

TEST_F(EveryKind, OutlinesCloseAndBulgesBend) {
  // The closed polyline of four vertices with a half-circle bulge: back at its start, the bulge in segments.
  const NcGiPrimitive* pl = find("LWPOLYLINE", NcGiPrimitive::kWidthsPolyline);
  ASSERT_NE(pl, nullptr);
  EXPECT_TRUE(pl->points.front().isEqualTo(pl->points.back()));
  EXPECT_GT(pl->points.size(), 10u);
  auto lowest = std::min_element(pl->points.begin(), pl->points.end(), [](auto& a, auto& b) { return a.y < b.y; });
  EXPECT_NEAR(lowest->y, 15, 0.05);  // the half circle under (0,20)-(10,20) reaches y = 15
  // The 2D polyline from its vertices, closed; the 3D one keeps its heights.
  const auto& old = drawn["POLYLINE"];
  ASSERT_EQ(old.size(), 2u);
  EXPECT_TRUE(old[0].points.front().isEqualTo(old[0].points.back()));
  EXPECT_NEAR(old[1].points[1].z, 5, 1e-9);
}

TEST_F(EveryKind, BlockReferenceDrawsItsBlockAndAttributes) {
  const auto& ref = drawn["INSERT"];
  // The by-block circle takes the reference's colour; rotated, it is drawn as segments around the moved centre.
  auto circle = std::find_if(ref.begin(), ref.end(),
                             [](auto& p) { return p.kind == NcGiPrimitive::kPolyline && p.points.size() > 20; });
  ASSERT_NE(circle, ref.end());
  EXPECT_EQ(circle->traits.color(), 6);
  NcGeMatrix3d m = NcGeMatrix3d::translation({60, 40, 0}) * NcGeMatrix3d::rotation(M_PI / 6, {0, 0, 1});
  EXPECT_NEAR((circle->points[0] - m * NcGePoint3d(3, 2, 0)).length(), 1, 1e-6);
  auto attr = std::find_if(ref.begin(), ref.end(), [](auto& p) { return p.kind == NcGiPrimitive::kText; });
  ASSERT_NE(attr, ref.end());
  EXPECT_EQ(attr->text, L"Т-1");
  EXPECT_EQ(std::count_if(ref.begin(), ref.end(), [](auto& p) { return p.kind == NcGiPrimitive::kText; }), 1)
      << "the definition stays hidden behind its attribute";
}

TEST_F(EveryKind, TextsKeepTheirPlaceAndLines) {
  std::vector<std::pair<std::wstring, std::pair<int, int>>> aligned;
  for (const auto& p : drawn["TEXT"]) aligned.push_back({p.text, {p.horizontalAlignment, p.verticalAlignment}});
  EXPECT_EQ(aligned, (decltype(aligned){{L"Центр", {1, 2}}, {L"Справа", {2, 1}}}));
  const auto& lines = drawn["MTEXT"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, L"Первая строка");
  EXPECT_EQ(lines[1].text, L"Вторая строка");
  EXPECT_LT(lines[1].points[0].y, lines[0].points[0].y);
}

TEST_F(EveryKind, SolidHatchFillsAroundItsHoleAndPatternShowsItsOutline) {
  const auto& hatches = drawn["HATCH"];
  ASSERT_FALSE(hatches.empty());
  EXPECT_EQ(hatches[0].kind, NcGiPrimitive::kPolygon);
  EXPECT_EQ(hatches[0].loopSizes.size(), 2u);
  EXPECT_EQ(hatches[0].traits.color(), 2);
  const NcGiPrimitive* outline = find("HATCH", NcGiPrimitive::kPolyline);
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->points.front().isEqualTo(outline->points.back()));
}

TEST_F(EveryKind, PictureColoursByLayerAndEntityAndWeighsLines) {
  nrxtest::TempDir dir;
  const std::string svg = Rendered(db, dir, "p.svg");
  EXPECT_NE(svg.find("stroke=\"#ff0000\""), std::string::npos);  // the line on the red layer
  EXPECT_NE(svg.find("stroke=\"#00ff00\""), std::string::npos);  // the circle of colour 3
  EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos);  // the polyline on the thick blue layer
  EXPECT_NE(svg.find(">Т-1</text>"), std::string::npos);
}

TEST(AciToRgb, StandardColoursAndTheirShades) {
  const std::pair<int, unsigned long> cases[] = {
      {1, 0xFF0000}, {7, 0xFFFFFF}, {8, 0x808080}, {10, 0xFF0000}, {11, 0xFF7F7F}, {12, 0xCC0000},
      {20, 0xFF3F00}, {21, 0xFF9F7F}, {30, 0xFF7F00}, {250, 0x333333}, {256, 0},
  };
  for (auto [index, rgb] : cases) EXPECT_EQ(AciToRgb(index), rgb) << index;
}

// Texts are measured by the fixed metrics, width factor included, and rendered narrowed or widened to match.
TEST(TextMetrics, ExtentsAndRenderedWidthFollowTheWidthFactor) {
  NcGiTextStyle style;
  style.setTextSize(2);
  style.setXScale(0.5);
  EXPECT_EQ(style.extents(L"Iк=25А"), NcGePoint2d(6 * kNcGiCharWidth * 2 * 0.5, 2));
  EXPECT_EQ(style.extents(L"Iк=25А", 2), NcGePoint2d(2 * kNcGiCharWidth * 2 * 0.5, 2));
  EXPECT_EQ(style.extents(L""), NcGePoint2d(0, 0));

  NcDbDatabase db;
  {
    NcDbObjectPointer<NcDbTextStyleTableRecord> standard(db.textstyle(), NcDb::kForWrite);
    ASSERT_EQ(standard.openStatus(), Nc::eOk);
    standard->setXScale(0.8);
    standard->setObliquingAngle(0.25);
  }
  NcGiTextStyle fromRecord;
  ASSERT_EQ(fromNcDbTextStyle(fromRecord, db.textstyle()), Nc::eOk);
  EXPECT_EQ(fromRecord.xScale(), 0.8);
  EXPECT_EQ(fromRecord.obliquingAngle(), 0.25);
  EXPECT_EQ(fromNcDbTextStyle(fromRecord, NcDbObjectId()), Nc::eNullObjectId);

  for (double factor : {0.5, 1.0}) {
    auto* text = new NcDbText({0, 10 * factor, 0}, factor == 1.0 ? L"plain" : L"narrow", NcDbObjectId(), 2.5);
    text->setWidthFactor(factor);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, text), Nc::eOk);
    text->close();
  }
  nrxtest::TempDir dir;
  std::stringstream ss(Rendered(db, dir, "t.svg"));
  std::string narrow, plain;
  for (std::string line; std::getline(ss, line);) {
    if (line.find(">narrow<") != std::string::npos) narrow = line;
    if (line.find(">plain<") != std::string::npos) plain = line;
  }
  EXPECT_NE(narrow.find("scale(0.5 1)"), std::string::npos) << narrow;
  EXPECT_EQ(plain.find("scale("), std::string::npos) << plain;
}

// The picture's size follows its median text, so the labels of a scheme read at 14 points whatever its extents;
// line weights are the drawing's millimetres, and the view keeps a margin of two texts around what is drawn.
TEST(Picture, SizedForItsMedianTextWithWeightsInDrawingMillimetres) {
  NcDbDatabase db;
  auto add = [&](NcDbEntity* e) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, e), Nc::eOk);
    e->close();
  };
  auto* line = new NcDbLine({0, 0, 0}, {400, 0, 0});
  line->setLineWeight(NcDb::kLnWt050);
  add(line);
  for (double size : {2.5, 2.5, 10.0}) add(new NcDbText({0, 20 * size, 0}, L"QF1", NcDbObjectId(), size));
  nrxtest::TempDir dir;
  const std::string svg = Rendered(db, dir, "s.svg");
  double x = 0, y = 0, w = 0, h = 0, width = 0;
  const std::size_t at = svg.find("viewBox=\"");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(std::sscanf(svg.c_str() + at, "viewBox=\"%lf %lf %lf %lf\" width=\"%lf\"", &x, &y, &w, &h, &width), 5);
  // The 2.5 texts are the median: their font (2.5 / 0.72) shows at 14 points.
  EXPECT_NEAR(width / w * 2.5 / 0.72, 14, 0.1);
  EXPECT_LE(x, -5);
  EXPECT_NE(svg.find("stroke-width=\"0.500000\""), std::string::npos);
}
