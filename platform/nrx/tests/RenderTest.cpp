#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "platform/nrx/NcGiLook.h"
#include "platform/nrx/NcGiTextLayout.h"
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

// A solid hatch fills around its hole; a pattern draws its lines (ANSI31: at 45 degrees, 3.175 apart at scale
// 1) cut at its boundary of lines and a half circle, and not its boundary.
TEST_F(EveryKind, SolidHatchFillsAroundItsHoleAndPatternDrawsItsLinesInside) {
  const auto& hatches = drawn["HATCH"];
  ASSERT_FALSE(hatches.empty());
  EXPECT_EQ(hatches[0].kind, NcGiPrimitive::kPolygon);
  EXPECT_EQ(hatches[0].loopSizes.size(), 2u);
  EXPECT_EQ(hatches[0].traits.color(), 2);
  std::size_t lines = 0;
  for (const NcGiPrimitive& p : hatches) {
    if (p.kind != NcGiPrimitive::kPolyline) continue;
    ++lines;
    ASSERT_EQ(p.points.size(), 2u);
    const NcGeVector3d d = p.points[1] - p.points[0];
    EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-6) << "at 45 degrees";
    for (const NcGePoint3d& q : p.points) {
      // Inside the rectangle 80..95 by 20..30 or the half circle about (95, 25) of radius 5.
      const bool inRectangle = q.x >= 80 - 1e-6 && q.x <= 95 + 1e-6 && q.y >= 20 - 1e-6 && q.y <= 30 + 1e-6;
      const bool inHalfCircle = q.x >= 95 - 1e-6 && (q - NcGePoint3d(95, 25, 0)).length() <= 5 + 0.05;
      EXPECT_TRUE(inRectangle || inHalfCircle) << q.x << "," << q.y;
    }
  }
  // 0.5 of 3.175 apart across the boundary's 21 or so at right angles to them: a dozen lines.
  EXPECT_GE(lines, 10u);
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

// Colour 7 is drawn in the background's contrast, black on white and white on dark; other colours as they are.
TEST(Looks, ColourSevenContrastsWithTheBackground) {
  NcGiLooks looks;
  NcGiSubEntityTraits seven, red;
  seven.setColor(7);
  red.setColor(1);
  EXPECT_EQ(looks.rgb(seven), 0x000000u);
  looks.setDarkBackground(true);
  EXPECT_EQ(looks.rgb(seven), 0xFFFFFFu);
  EXPECT_EQ(looks.rgb(red), 0xFF0000u);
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

// The ISO face draws Ё, ё, Э and э as blank boxes: a text holding one of them is drawn in the fallback face,
// the others in the ISO face.
TEST(Picture, TextsTheIsoFaceCannotDrawTakeTheFallbackFace) {
  NcDbDatabase db;
  for (const wchar_t* label : {L"ЭП1", L"объём", L"QF1", L"Щит"}) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    auto* text = new NcDbText({0, 0, 0}, label, NcDbObjectId(), 2.5);
    ASSERT_EQ(ms->appendNcDbEntity(id, text), Nc::eOk);
    text->close();
  }
  nrxtest::TempDir dir;
  std::stringstream ss(Rendered(db, dir, "f.svg"));
  std::map<std::string, std::string> faceOf;
  for (std::string line; std::getline(ss, line);) {
    for (const char* label : {"ЭП1", "объём", "QF1", "Щит"})
      if (line.find(std::string(">") + label + "<") != std::string::npos) faceOf[label] = line;
  }
  for (const char* label : {"ЭП1", "объём"})
    EXPECT_NE(faceOf[label].find(std::string("font-family=\"") + kNcGiFallbackTextFace), std::string::npos) << label;
  for (const char* label : {"QF1", "Щит"})
    EXPECT_NE(faceOf[label].find(std::string("font-family=\"") + kNcGiTextFace), std::string::npos) << label;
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
  // The 2.5 texts are the median: their font (2.5 over its cap height's share) shows at 14 points.
  EXPECT_NEAR(width / w * 2.5 / kNcGiCapHeight, 14, 0.1);
  EXPECT_LE(x, -5);
  EXPECT_NE(svg.find("stroke-width=\"0.500000\""), std::string::npos);
}

namespace {

// The primitives of one entity drawn alone.
Prims Drawn(NcDbEntity& ent) {
  NcGiWorldDraw wd;
  ncgiSetTraitsFrom(&ent, &wd);
  ent.worldDraw(&wd);
  return wd.primitives();
}

}  // namespace

// A text "fit" between its two points keeps its height and runs their whole length; "aligned" keeps its
// proportions, its height following the length; both along the line through the points, centred on it.
TEST(TextAlignment, FitAndAlignedRunBetweenTheirPoints) {
  struct Case {
    NcDb::TextHorzMode mode;
    NcGePoint3d from, to;
    double height;  // as drawn
  };
  const double alignedHeight = 40 / (kNcGiCharWidth * 4);
  const Case cases[] = {
      {NcDb::kTextFit, {0, 0, 0}, {40, 0, 0}, 2.5},
      {NcDb::kTextAlign, {0, 0, 0}, {40, 0, 0}, alignedHeight},
      {NcDb::kTextFit, {10, 10, 0}, {10 + 30, 10 + 40, 0}, 2.5},
  };
  for (const Case& c : cases) {
    NcDbText text(c.from, L"Щит1", NcDbObjectId(), 2.5);
    text.setHorizontalMode(c.mode);
    text.setAlignmentPoint(c.to);
    const Prims prims = Drawn(text);
    ASSERT_EQ(prims.size(), 1u);
    const NcGiPrimitive& p = prims[0];
    const double span = (c.to - c.from).length();
    EXPECT_NEAR(p.fitWidth, span, 1e-9);
    EXPECT_NEAR(p.textSize, c.height, 1e-9);
    NcGePoint3d corners[4];
    ncgiTextCorners(p, corners);
    EXPECT_NEAR((corners[0] - c.from).length(), 0, 1e-9) << "starts at the first point";
    EXPECT_NEAR((corners[1] - c.to).length(), 0, 1e-9) << "ends at the second";
  }
}

// A width factor and an oblique angle reach the picture: the glyphs narrowed and slanted.
TEST(TextAlignment, WidthFactorAndObliqueAngleAreDrawn) {
  NcDbText text({0, 0, 0}, L"Наклон", NcDbObjectId(), 2.5);
  text.setWidthFactor(0.7);
  text.setOblique(15 * M_PI / 180);
  const Prims prims = Drawn(text);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].widthFactor, 0.7);
  EXPECT_NEAR(prims[0].oblique, 15 * M_PI / 180, 1e-12);
}

// A multiline text: its lines wrapped at word breaks within its reference width, placed under its
// attachment point along its direction vector, the heights and colours of its codes kept in its runs.
TEST(MTextLayout, WrapsAtItsWidthAlongItsDirectionWithTheLooksOfItsCodes) {
  const auto lines = ncgiLayoutMText(L"Длинный текст переносится по ширине", 2.5, 30);
  ASSERT_GT(lines.size(), 1u);
  for (const NcGiTextLine& line : lines) {
    EXPECT_LE(line.width, 30 + 1e-9);
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_NE(line.runs[0].text.front(), L' ');
    EXPECT_NE(line.runs[0].text.back(), L' ');
  }
  const auto coded = ncgiLayoutMText(L"{\\H2x;Крупно} и \\C1;красно\\Pабзац \\S1^2;", 2, 0);
  ASSERT_EQ(coded.size(), 2u);
  ASSERT_EQ(coded[0].runs.size(), 3u);
  EXPECT_EQ(coded[0].runs[0].text, L"Крупно");
  EXPECT_EQ(coded[0].runs[0].height, 4);
  EXPECT_EQ(coded[0].runs[1].text, L" и ");
  EXPECT_EQ(coded[0].runs[1].height, 2);
  EXPECT_EQ(coded[0].runs[2].color, 1);
  EXPECT_EQ(coded[0].height, 4);
  EXPECT_EQ(coded[1].runs.back().text, L"абзац 1/2");
  EXPECT_NEAR(coded[0].runs[1].x, 6 * kNcGiCharWidth * 4, 1e-9);

  NcDbMText m;
  m.setLocation({100, 50, 0});
  m.setTextHeight(2.5);
  m.setWidth(30);
  m.setContents(L"Длинный текст переносится по ширине");
  NcDbMText turned;
  turned.setLocation({0, 0, 0});
  turned.setTextHeight(2);
  turned.setContents(L"Вверх");
  turned.setRotation(M_PI / 2);
  const Prims wrapped = Drawn(m), up = Drawn(turned);
  ASSERT_EQ(wrapped.size(), lines.size());
  EXPECT_NEAR(wrapped[0].points[0].y, 50 - 2.5, 1e-9) << "the first baseline a height under the top";
  EXPECT_NEAR(wrapped[1].points[0].y, 50 - 2.5 - ncgiLineSpacing(2.5), 1e-9);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_NEAR(up[0].direction.y, 1, 1e-9);
  EXPECT_NEAR(up[0].points[0].x, 2, 1e-9) << "the baseline a height to the right of the attachment point";
  NcDbExtents ext;
  ASSERT_EQ(m.getGeomExtents(ext), Nc::eOk);
  EXPECT_NEAR(ext.maxPoint().y - ext.minPoint().y, 2.5 + ncgiLineSpacing(2.5) * static_cast<double>(lines.size() - 1), 1e-9);
}

// A reference of rows and columns draws its block and attributes at each place of its array, spaced along its
// own rotated axes; its extents hold them all, and the array survives a save.
TEST(BlockArray, EachCopyDrawnAlongTheReferencesAxesAndKeptBySave) {
  NcDbDatabase db;
  NcDbObjectId blockId;
  {
    NcDbObjectPointer<NcDbBlockTable> table(db.blockTableId(), NcDb::kForWrite);
    auto* rec = new NcDbBlockTableRecord;
    rec->setName(L"Lamp");
    ASSERT_EQ(table->add(blockId, rec), Nc::eOk);
    NcDbObjectId circleId;
    auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 1);
    ASSERT_EQ(rec->appendNcDbEntity(circleId, circle), Nc::eOk);
    circle->close();
    rec->close();
  }
  auto* ref = new NcDbBlockReference({100, 0, 0}, blockId);
  ref->setRotation(M_PI / 2);
  EXPECT_EQ(ref->setArray(0, 2, 1, 1), Nc::eInvalidInput);
  ASSERT_EQ(ref->setArray(2, 3, 10, 20), Nc::eOk);
  NcDbObjectId refId;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    ASSERT_EQ(ms->appendNcDbEntity(refId, ref), Nc::eOk);
  }
  const Prims prims = Drawn(*ref);
  std::vector<std::pair<long, long>> centres;
  for (const NcGiPrimitive& p : prims) {
    // The rotated circles are segments; their centre is the middle of their points' box.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const NcGePoint3d& q : p.points) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    centres.push_back({std::lround((x0 + x1) / 2), std::lround((y0 + y1) / 2)});
  }
  std::sort(centres.begin(), centres.end());
  // Columns along the turned x (up), rows along the turned y (to the left).
  EXPECT_EQ(centres, (std::vector<std::pair<long, long>>{{90, 0}, {90, 20}, {90, 40}, {100, 0}, {100, 20}, {100, 40}}));
  NcDbExtents ext;
  ASSERT_EQ(ref->getGeomExtents(ext), Nc::eOk);
  EXPECT_NEAR(ext.minPoint().x, 89, 1e-6);
  EXPECT_NEAR(ext.maxPoint().y, 41, 1e-6);
  ref->close();
  nrxtest::TempDir dir;
  ASSERT_EQ(db.saveAs(dir.file("a.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(dir.file("a.dxf").c_str()), Nc::eOk);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(back.modelSpaceId(), NcDb::kForRead);
  ASSERT_EQ(ms->entityIds().size(), 1u);
  NcDbObjectPointer<NcDbBlockReference> read(ms->entityIds()[0], NcDb::kForRead);
  ASSERT_EQ(read.openStatus(), Nc::eOk);
  EXPECT_EQ(read->rowCount(), 2);
  EXPECT_EQ(read->columnCount(), 3);
  EXPECT_EQ(read->rowSpacing(), 10);
  EXPECT_EQ(read->columnSpacing(), 20);
}

// A line drawn in the dashes of its linetype, or of its layer's when by layer; a continuous one whole.
TEST(Linetypes, LinesAreDashedByTheirLinetypeOrTheirLayers) {
  NcDbDatabase db;
  NcDbObjectId dashed, layer;
  {
    NcDbObjectPointer<NcDbLinetypeTable> types(db.linetypeTableId(), NcDb::kForWrite);
    auto* rec = new NcDbLinetypeTableRecord;
    rec->setName(L"DASHED");
    rec->setNumDashes(2);
    rec->setDashLengthAt(0, 5);
    rec->setDashLengthAt(1, -2.5);
    ASSERT_EQ(types->add(dashed, rec), Nc::eOk);
    rec->close();
    NcDbObjectPointer<NcDbLayerTable> layers(db.layerTableId(), NcDb::kForWrite);
    auto* l = new NcDbLayerTableRecord;
    l->setName(L"Скрытые");
    l->setLinetypeObjectId(dashed);
    ASSERT_EQ(layers->add(layer, l), Nc::eOk);
    l->close();
  }
  auto runs = [&](NcDbEntity* e) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    EXPECT_EQ(ms->appendNcDbEntity(e), Nc::eOk);
    std::vector<std::pair<double, double>> out;
    for (const NcGiPrimitive& p : Drawn(*e)) out.push_back({p.points.front().x, p.points.back().x});
    e->close();
    return out;
  };
  auto* own = new NcDbLine({0, 0, 0}, {30, 0, 0});
  own->setLinetype(dashed);
  const std::vector<std::pair<double, double>> dashes{{0, 5}, {7.5, 12.5}, {15, 20}, {22.5, 27.5}};
  EXPECT_EQ(runs(own), dashes);
  auto* byLayer = new NcDbLine({0, 0, 0}, {30, 0, 0});
  byLayer->setLayer(layer);
  EXPECT_EQ(runs(byLayer), dashes);
  EXPECT_EQ(runs(new NcDbLine({0, 0, 0}, {30, 0, 0})), (std::vector<std::pair<double, double>>{{0, 30}}));
}

namespace {

// looks.dxf (make-looks.py) read; the primitives of each model-space entity as the pictures take them.
struct LooksDrawing {
  explicit LooksDrawing(const std::string& file) {
    EXPECT_EQ(db.readDxfFile(nrx::fromUtf8(file).c_str()), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    ids = ms->entityIds();
    ms.close();
    ncgiDrawShown(ids, looks, [&](NcDbObjectId id, const NcGiPrimitive& p) { drawn[id].push_back(p); });
  }
  // The colour and weight of the entity's primitive of a kind.
  std::pair<unsigned long, int> look(std::size_t entity, NcGiPrimitive::Kind kind) {
    for (const NcGiPrimitive& p : drawn[ids.at(entity)])
      if (p.kind == kind) return {looks.rgb(p.traits), looks.lineWeight(p.traits)};
    ADD_FAILURE() << "entity " << entity << " drew no primitive of kind " << kind;
    return {};
  }
  NcDbDatabase db{false};
  NcDbObjectIdArray ids;
  NcGiLooks looks;
  std::map<NcDbObjectId, Prims> drawn;
};

std::string LooksFile() { return std::string(kvtest::SourceDir()) + "/platform/nrx/tests/looks.dxf"; }

}  // namespace

// True colours, own linetype scales and line weights as another program wrote them, kept by a save and its
// read, and by a copy.
TEST(EntityLooks, TrueColoursLinetypeScalesAndWeightsSurviveSaveAndCopy) {
  nrxtest::TempDir dir;
  const std::string saved = nrx::toUtf8(dir.file("saved.dxf"));
  {
    LooksDrawing first(LooksFile());
    ASSERT_EQ(first.db.saveAs(dir.file("saved.dxf").c_str()), Nc::eOk);
  }
  for (const std::string& file : {LooksFile(), saved}) {
    SCOPED_TRACE(file);
    LooksDrawing d(file);
    ASSERT_EQ(d.ids.size(), 5u);
    struct Case {
      long rgb;
      std::uint16_t index;
      double ltScale;
      NcDb::LineWeight weight;
    } cases[] = {{-1, 256, 1, NcDb::kLnWtByLayer},
                 {0xFF8000, 256, 1, NcDb::kLnWtByLayer},
                 {0xC85014, 1, 1, static_cast<NcDb::LineWeight>(100)},
                 {-1, 256, 3, NcDb::kLnWtByLayer},
                 {-1, 256, 1, NcDb::kLnWtByLayer}};
    for (std::size_t i = 0; i < d.ids.size(); ++i) {
      NcDbObjectPointer<NcDbEntity> ent(d.ids[i], NcDb::kForRead);
      EXPECT_EQ(ent->trueColor(), cases[i].rgb) << i;
      EXPECT_EQ(ent->colorIndex(), cases[i].index) << i;
      EXPECT_EQ(ent->linetypeScale(), cases[i].ltScale) << i;
      EXPECT_EQ(ent->lineWeight(), cases[i].weight) << i;
      std::unique_ptr<NcDbEntity> copy(NcDbEntity::cast(ent->clone()));
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->trueColor(), cases[i].rgb) << i;
      EXPECT_EQ(copy->linetypeScale(), cases[i].ltScale) << i;
    }
    EXPECT_TRUE(d.db.lineWeightDisplay());
  }
  // A colour index given replaces the true colour; a scale that is no scale is refused.
  NcDbLine line;
  ASSERT_EQ(line.setTrueColor(0x102030), Nc::eOk);
  ASSERT_EQ(line.setColorIndex(3), Nc::eOk);
  EXPECT_EQ(line.trueColor(), -1);
  EXPECT_EQ(line.setLinetypeScale(0), Nc::eInvalidInput);
  EXPECT_EQ(line.setLinetypeScale(-2), Nc::eInvalidInput);
  EXPECT_EQ(line.linetypeScale(), 1);
  EXPECT_FALSE(NcDbDatabase(false).lineWeightDisplay());
}

// Drawn as CAD programs draw them: a true colour over the index; "by block" in a reference that is by layer
// takes the reference's layer's colour and weight, whatever the entity's own layer; a true colour within the
// block stays its own; dashes at the entity's scale times the drawing's; weights only where shown.
TEST(EntityLooks, ColoursByBlockAndLayerTrueColoursAndOwnLinetypeScalesAreDrawn) {
  LooksDrawing d(LooksFile());
  using K = NcGiPrimitive;
  const std::pair<unsigned long, int> cyanFifty{0x00FFFF, 50};
  EXPECT_EQ(d.look(0, K::kCircle), cyanFifty);
  EXPECT_EQ(d.look(0, K::kPolyline).first, 0x0A141Eu);
  EXPECT_EQ(d.look(1, K::kCircle).first, 0xFF8000u);
  EXPECT_EQ(d.look(2, K::kPolyline), (std::pair<unsigned long, int>{0xC85014, 100}));
  // DASHED is a dash of 1.27 and a gap of 0.254, at $LTSCALE 2.
  auto firstDash = [&](std::size_t entity) {
    const Prims& prims = d.drawn[d.ids.at(entity)];
    return prims.empty() ? 0.0 : prims.front().points.back().x - prims.front().points.front().x;
  };
  EXPECT_NEAR(firstDash(3), 1.27 * 2 * 3, 1e-9);
  EXPECT_NEAR(firstDash(4), 1.27 * 2, 1e-9);
  d.looks.setShowLineWeights(false);
  EXPECT_EQ(d.look(2, K::kPolyline).second, kNcGiDefaultLineWeight);
}
