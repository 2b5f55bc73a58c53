/*
 * Checks the picture of a connection in three forms: the primitives it sends to the host, the
 * entities it explodes into and the rendered SVG. Add puts the object into model space and
 * attaches the record that selects what is drawn; Draw then opens it and collects the primitives,
 * and OfKind sorts out one kind for counting. Leads are collapsed before the append so that they
 * do not disturb the counts. Exploding is checked on real leads, which that test sets after the
 * append.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"

namespace {

using Kind = NcGiPrimitive::Kind;

class ConnectPicture : public ConnectFixture {
 protected:
  // A connection in model space with a KVE_DRAW record; the lead points all on the end vertices.
  NcDbObjectId Add(ZT_Connect* c, resbuf* draw) {
    // This overwrites the leads and modes the caller had set, so a test that needs its own must
    // set them on the reopened object.
    std::vector<NcGePoint3d> v;
    c->GetVertices(v);
    c->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, v.front()));
    c->SetEndFeelerPoints(std::vector<NcGePoint3d>(6, v.back()));
    c->SetStartFeelerMode(0);
    c->SetEndFeelerMode(0);
    NcDbObjectId id;
    {
      // The inner block closes model space, and c is closed too, before the record is attached
      // through the id.
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(id, c), Nc::eOk);
      c->close();
    }
    if (draw) {
      EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", draw));
      // The list is released here, so callers hand draw over and must not free it; a null draw
      // leaves the object without a record.
      ncutRelRb(draw);
    }
    return id;
  }
  static std::vector<NcGiPrimitive> Draw(NcDbObjectId id, NcGiRegenType type = kNcGiStandardDisplay) {
    NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
    NcGiWorldDraw wd(type);
    EXPECT_TRUE(c->worldDraw(&wd));
    return wd.primitives();
  }
  // The result points into all, so the vector passed in has to outlive it; do not pass a
  // temporary.
  static std::vector<const NcGiPrimitive*> OfKind(const std::vector<NcGiPrimitive>& all, Kind k) {
    std::vector<const NcGiPrimitive*> out;
    for (const auto& p : all)
      if (p.kind == k) out.push_back(&p);
    return out;
  }
};

TEST_F(ConnectPicture, RiseDrawsDotArrowAndHeightText) {
  ZT_Connect* c = MakeConnect();
  NcDbObjectId id = Add(c, ncutBuildList(2, L"W1", 52, 250.0, 170, 1, 171, 1, 175, 1, 0));
  std::vector<NcGiPrimitive> all = Draw(id);

  auto circles = OfKind(all, NcGiPrimitive::kCircle);
  ASSERT_EQ(circles.size(), 10u);  // one inner vertex: the height of the last vertex makes no mark
  // The dot is ten concentric circles in steps of 12.5, from 12.5 up to 125.
  EXPECT_DOUBLE_EQ(circles[0]->radius, 250.0 / 20);
  EXPECT_DOUBLE_EQ(circles[9]->radius, 125.0);  // a dot of diameter 250
  EXPECT_EQ(circles[0]->points[0], NcGePoint3d(2000, 0, 0));

  auto arrows = OfKind(all, NcGiPrimitive::kWidthsPolyline);
  ASSERT_EQ(arrows.size(), 1u);
  const double r = std::sqrt(2.0) / 2;
  // The shaft runs 500 along the diagonal and the head another 800, to 1300; r turns these
  // distances into x and y.
  EXPECT_EQ(arrows[0]->points, (std::vector<NcGePoint3d>{{2000, 0, 0}, {2000 + 500 * r, 500 * r, 0},
                                                         {2000 + 1300 * r, 1300 * r, 0}}));
  // One width pair per point: the shaft keeps 100, the head narrows from 300 to 0, and the last
  // point starts no segment.
  EXPECT_EQ(arrows[0]->startWidths, (std::vector<double>{100, 300, 0}));
  EXPECT_EQ(arrows[0]->endWidths, (std::vector<double>{100, 0, 0}));

  std::vector<std::wstring> texts;
  for (auto* t : OfKind(all, NcGiPrimitive::kText)) texts.push_back(t->text);
  // Each run shows the height of its first vertex, 0.5 and 2. The rise mark then adds the name and
  // the height it leads to.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"W1H=0.5", L"W1H=2", L"W1", L"на H=2"}));
  EXPECT_DOUBLE_EQ(OfKind(all, NcGiPrimitive::kText)[0]->textSize, 250.0);

  auto lines = OfKind(all, NcGiPrimitive::kPolyline);
  EXPECT_EQ(lines.front()->points.size(), 1u);  // vertex dots first
  // For exploding and for extents worldDraw still returns true but draws nothing, as explode and
  // getGeomExtents do that work.
  EXPECT_EQ(Draw(id, kNcGiForExplode).size(), 0u);
  EXPECT_EQ(Draw(id, kNcGiForExtents).size(), 0u);
}

TEST_F(ConnectPicture, WithoutMarkSwitchNoMarkAndHiddenRunsDrawNoLine) {
  ZT_Connect* c = MakeConnect(2000, 3000, {1, 0, 1});
  NcDbObjectId id = Add(c, ncutBuildList(172, 1, 174, 1, 0));
  std::vector<NcGiPrimitive> all = Draw(id);
  EXPECT_TRUE(OfKind(all, NcGiPrimitive::kCircle).empty());
  EXPECT_TRUE(OfKind(all, NcGiPrimitive::kWidthsPolyline).empty());
  int runs = 0, dots = 0;
  for (auto* p : OfKind(all, NcGiPrimitive::kPolyline)) {
    if (p->points.size() == 1) ++dots;
    // Collapsed leads are also two-point lines, so equal ends are left out to count runs only.
    if (p->points.size() == 2 && p->points[0] != p->points[1]) ++runs;
  }
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dots, 2);
  std::vector<std::wstring> texts;
  for (auto* t : OfKind(all, NcGiPrimitive::kText)) texts.push_back(t->text);
  // The hidden run keeps its text. Without a name in the record the texts begin with the joining
  // space.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L" труба по стене", L" гофра в полу"}));
}

TEST_F(ConnectPicture, ExplodeGivesRunLinesMarksLeadsAndTerminals) {
  resbuf* pref = ncutBuildList(60, 1, 0);
  // Stored in the drawing's named dictionary, so it belongs to the drawing and not to this
  // connection.
  EXPECT_TRUE(AddDicRec(db.namedObjectsDictionaryId(), L"KV_CONNECT_PREF", pref));
  ncutRelRb(pref);
  ZT_Connect* c = MakeConnect();
  c->SetVertices({{0, 0, 0}, {2000, 0, 0}, {2000, 3000, 0}, {0, 3000, 0}});
  c->SetVertexCount(4);
  c->SetSegmentKinds({1, 0, 1, 1});
  c->Heights = {0.5, 2.0, 2.0, 2.0};
  // The fourth vertex needs an entry of its own in the lists read by vertex index; resize adds an
  // empty text.
  for (auto* l : {&c->LayingIndividual, &c->LayingGroup, &c->LayingPlacement, &c->SegmentLinetypes}) l->resize(4);
  c->HeightTextPoints.resize(4);
  NcDbObjectId id = Add(c, nullptr);
  {
    NcDbObjectPointer<ZT_Connect> w(id, NcDb::kForWrite);
    // Points 0 and 1 lie off the vertex at x = -10 and points 3 and 4 at x = -5, while 2 and 5 sit
    // on the vertex itself.
    std::vector<NcGePoint3d> p = {{-10, 5, 0}, {-10, 0, 0}, {0, 0, 0}, {-5, 5, 0}, {-5, 0, 0}, {0, 0, 0}};
    w->SetStartFeelerPoints(p);
    w->SetEndFeelerMode(1);
    w->SetEndFeelerSize(2);
  }
  NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForRead);
  std::vector<NcDbEntity*> parts;
  ASSERT_EQ(conn->explode(parts), Nc::eOk);
  int lines = 0, circles = 0, plines = 0;
  for (NcDbEntity* e : parts) {
    lines += NcDbLine::cast(e) != nullptr;
    circles += NcDbCircle::cast(e) != nullptr;
    plines += NcDbPolyline::cast(e) != nullptr;
  }
  // Runs 0 and 2 (run 1 hidden); one height mark at vertex 1 and a return mark at vertex 2, each ten circles
  // and one arrow; 12 lead lines; terminals at the two outer points off the end vertex (circle and slash).
  EXPECT_EQ(lines, 2 + 12 + 2);
  EXPECT_EQ(circles, 20 + 2);
  EXPECT_EQ(plines, 2);
  // Runs come first among the parts, so parts[0] is run 0.
  EXPECT_EQ(NcDbLine::cast(parts[0])->endPoint(), NcGePoint3d(2000, 0, 0));
  // The parts were never added to a drawing, so the caller has to delete them.
  for (NcDbEntity* e : parts) delete e;
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/nrx/SvgRender.h"

namespace {

TEST_F(ConnectPicture, RenderedSchemeShowsRunsAndTexts) {
  ZT_Connect* first = MakeConnect();
  // Places the height text points from the vertices and settings, replacing the values that
  // MakeConnect filled in.
  first->UpdateDrawPoints();
  Add(first, ncutBuildList(2, L"W1", 52, 150.0, 170, 1, 171, 1, 172, 1, 175, 1, 0));
  ZT_Connect* second = MakeConnect(3000, -2000);
  // Moved before Add, which reads the vertices to place the leads; afterwards the leads would
  // stand on the moved ends.
  second->transformBy(NcGeMatrix3d::translation({0, 500, 0}));
  Add(second, ncutBuildList(2, L"W2", 52, 150.0, 175, 1, 0));
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    // The angle brackets test escaping: they must appear in the SVG as entities, or the markup
    // would break.
    auto* title = new NcDbText({0, -600, 0}, L"Схема <1>", NcDbObjectId::kNull, 200);
    ms->appendNcDbEntity(id, title);
    title->close();
  }
  // The process number keeps test runs going on at the same time from sharing one file.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("kvrender-" + std::to_string(::getpid()) + ".svg");
  ASSERT_EQ(RenderDrawingToSvg(&db, file.wstring()), Nc::eOk);
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string svg = ss.str();
  // KV_KEEP_RENDER=PATH keeps the picture (and the drawing beside it) for a person to look at.
  if (const char* keep = std::getenv("KV_KEEP_RENDER")) {
    std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    db.saveAs((std::filesystem::path(keep).wstring() + L".dxf").c_str());
  }
  std::filesystem::remove(file);
  // SVG counts y downwards, so the renderer negates it, and a zero comes out as -0.
  EXPECT_NE(svg.find("<polyline points=\"0,-0 2000,-0 \""), std::string::npos);
  EXPECT_NE(svg.find(">на H=2</text>"), std::string::npos);
  EXPECT_NE(svg.find(">W1H=0.5 труба</text>"), std::string::npos);
  EXPECT_NE(svg.find(">W2</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Схема &lt;1&gt;</text>"), std::string::npos);
}

}  // namespace
