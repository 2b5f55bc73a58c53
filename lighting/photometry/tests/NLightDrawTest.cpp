// What the luminaire object draws: the image (box or cylinder), the line to its centre, the beam, the labels
// along it by their flags, the summary, the illuminance worked by the cosine inverse-square law, the
// arrowhead, by regeneration type; and its lines of the LIST command.
#include <cmath>
#include <string>
#include <vector>

#include "lighting/photometry/nlight/LumBeamServices.h"
#include "lighting/photometry/tests/NLightFixture.h"
#include "platform/nrx/NcEdList.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"

namespace {

constexpr NcGeTol kTol{1e-6, 1e-6};

class NLightDrawTest : public NLightTest {
 protected:
  void TearDown() override {
    ResetLumBeamServices();
    NLightTest::TearDown();
  }
  std::vector<NcGiPrimitive> Draw(NcDbObjectId id, NcGiRegenType type = kNcGiStandardDisplay) {
    NcGiWorldDraw wd(type);
    NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
    EXPECT_TRUE(light->worldDraw(&wd));
    return wd.primitives();
  }
  static std::vector<const NcGiPrimitive*> Of(const std::vector<NcGiPrimitive>& all, NcGiPrimitive::Kind kind) {
    std::vector<const NcGiPrimitive*> out;
    for (const NcGiPrimitive& p : all)
      if (p.kind == kind) out.push_back(&p);
    return out;
  }
  static std::vector<std::string> Texts(const std::vector<NcGiPrimitive>& all) {
    std::vector<std::string> out;
    for (const NcGiPrimitive* p : Of(all, NcGiPrimitive::kText)) out.push_back(nrx::toUtf8(p->text));
    return out;
  }
  static const NcGiPrimitive* Text(const std::vector<NcGiPrimitive>& all, const std::string& prefix) {
    for (const NcGiPrimitive* p : Of(all, NcGiPrimitive::kText))
      if (nrx::toUtf8(p->text).rfind(prefix, 0) == 0) return p;
    return nullptr;
  }
  // A luminaire with label height 100, colours 3 (axis) and 4 (labels), the given flags and values.
  NcDbObjectId Labelled(const NcGePoint3d& p, const NcGePoint3d& e, short tilt, short azimuth, short distance,
                        short illuminance, short summary, short arrow = 0, double referenceFlux = 1000.0) {
    const NcDbObjectId id = Place(p, e);
    Record(id, L"KVE_LIGHT_CHAR",
           ncutBuildList(62, short(3), 63, short(4), 6, L"", 45, 100.0, 69, summary, 65, tilt, 68, azimuth, 66,
                         distance, 67, illuminance, 64, arrow, 46, 300.0, 47, 30.0, 60, short(2), 43, 200.0, 44,
                         referenceFlux, 41, 1.25, 0));
    Record(id, L"KVE_LTU_LAMPDATA", ncutBuildList(50, 1000.0, 0));
    return id;
  }
};

// Only the display, shade, render and proxy regenerations draw, all the same picture.
TEST_F(NLightDrawTest, OnlyTheDrawingRegenerationsDraw) {
  const NcDbObjectId id = Labelled({0, 0, 3000}, {4000, 0, 0}, 1, 1, 1, 1, 0, 1);
  const std::size_t standard = Draw(id).size();
  EXPECT_GT(standard, 0u);
  for (NcGiRegenType type : {kNcGiHideOrShadeCommand, kNcGiRenderCommand, kNcGiSaveWorldDrawForProxy})
    EXPECT_EQ(Draw(id, type).size(), standard) << type;
  for (NcGiRegenType type : {kNcGiForExplode, kNcGiForExtents}) EXPECT_TRUE(Draw(id, type).empty()) << type;
}

// The box shows its twelve edges in four faces; the line to the centre and the beam follow in their colours.
TEST_F(NLightDrawTest, TheBoxImage) {
  const NcDbObjectId id = Place({0, 0, 0}, {0, 0, -20});
  {
    NcDbObjectPointer<N_Light> light(id, NcDb::kForWrite);
    light->SetImageColor(256);
    light->SetBeamColor(2);
  }
  const std::vector<NcGiPrimitive> all = Draw(id);
  const auto polygons = Of(all, NcGiPrimitive::kPolygon);
  ASSERT_EQ(polygons.size(), 4u);
  const std::vector<std::vector<NcGePoint3d>> faces = {
      {{-250, -250, 100}, {250, -250, 100}, {250, 250, 100}, {-250, 250, 100}},
      {{-250, -250, -100}, {250, -250, -100}, {250, 250, -100}, {-250, 250, -100}},
      {{-250, 250, 100}, {250, 250, 100}, {250, 250, -100}, {-250, 250, -100}},
      {{-250, -250, 100}, {250, -250, 100}, {250, -250, -100}, {-250, -250, -100}},
  };
  // Corners as (Y, X, Z): t1 = (-Y, -X) is (x -250, y -250) with the default axes.
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(polygons[k]->points.size(), 4u);
    for (std::size_t v = 0; v < 4; ++v) {
      const NcGePoint3d& want = faces[k][v];
      // X runs along the length and Y along the width: t(Y, X) = P + Y·y + X·x.
      EXPECT_TRUE(polygons[k]->points[v].isEqualTo({want.y, want.x, want.z}, kTol)) << k << " " << v;
    }
    EXPECT_EQ(polygons[k]->traits.color(), 256);
  }
  const auto lines = Of(all, NcGiPrimitive::kPolyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0]->points[1].isEqualTo({250, 0, 0}, kTol));
  EXPECT_EQ(lines[0]->traits.color(), 256);
  EXPECT_TRUE(lines[1]->points[1].isEqualTo({0, 0, -20}, kTol));
  EXPECT_EQ(lines[1]->traits.color(), 2);
  EXPECT_TRUE(Texts(all).empty());
}

// The cylinder: two circles of radius W/2 at ±H/2 and four vertical lines, whatever the length.
TEST_F(NLightDrawTest, TheCylinderImage) {
  for (double length : {500.0, 2000.0}) {
    const NcDbObjectId id = Place({100, 0, 3000}, {100, 0, 0}, N_Light::kCylinder);
    {
      NcDbObjectPointer<N_Light> light(id, NcDb::kForWrite);
      light->SetImageSize(length, 300, 200);
      light->UpdateImageCenter();
    }
    const std::vector<NcGiPrimitive> all = Draw(id);
    EXPECT_TRUE(Of(all, NcGiPrimitive::kPolygon).empty());
    const auto circles = Of(all, NcGiPrimitive::kCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_TRUE(circles[0]->points[0].isEqualTo({100, 0, 3100}, kTol));
    EXPECT_TRUE(circles[1]->points[0].isEqualTo({100, 0, 2900}, kTol));
    for (const NcGiPrimitive* c : circles) EXPECT_NEAR(c->radius, 150, 1e-9);
    const auto lines = Of(all, NcGiPrimitive::kPolyline);
    ASSERT_EQ(lines.size(), 6u);  // four verticals, the centre line, the beam
    const NcGePoint3d feet[4] = {{100, 150, 3100}, {250, 0, 3100}, {-50, 0, 3100}, {100, -150, 3100}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(lines[k]->points[0].isEqualTo(feet[k], kTol)) << k;
      EXPECT_TRUE(lines[k]->points[1].isEqualTo(feet[k] - NcGeVector3d(0, 0, 200), kTol)) << k;
    }
    EXPECT_TRUE(lines[4]->points[1].isEqualTo({100 + length / 2, 0, 3000}, kTol));
  }
}

// Separate labels step down by 1.2 label heights from the beam end; a summary replaces the tilt and
// azimuth lines with one text along the beam.
TEST_F(NLightDrawTest, LabelsByTheirFlags) {
  const struct {
    short tilt, azimuth, distance, summary;
    std::vector<std::string> texts;
    std::vector<NcGePoint3d> places;
  } cases[] = {
      {1, 1, 1, 0, {"T=45", "A=30", "D=3/2"}, {{1000, 2000, 0}, {1000, 1880, 0}, {1000, 1760, 0}}},
      {1, 1, 1, 1, {"D=3/2", "T=45,A=30"}, {{1000, 1880, 0}}},
      {1, 0, 0, 1, {"T=45,"}, {}},
      {0, 1, 0, 1, {"A=30"}, {}},
      {0, 0, 0, 0, {}, {}},
  };
  for (const auto& c : cases) {
    // The beam 45° down towards +Y turned 30° towards +X: tilt 45, azimuth 30; 2.83 m long, 2 m in plan.
    const NcGePoint3d e(1000, 2000, 0);
    const NcGeVector3d back(-std::sin(M_PI / 6), -std::cos(M_PI / 6), 0);
    const NcGePoint3d from = e + back * 2000.0 + NcGeVector3d(0, 0, 2000);
    const NcDbObjectId id = Labelled(from, e, c.tilt, c.azimuth, c.distance, 0, c.summary);
    const std::vector<NcGiPrimitive> all = Draw(id);
    EXPECT_EQ(Texts(all), c.texts) << c.summary;
    const auto texts = Of(all, NcGiPrimitive::kText);
    for (std::size_t k = 0; k < c.places.size() && k < texts.size(); ++k) {
      EXPECT_TRUE(texts[k]->points[0].isEqualTo(c.places[k], kTol)) << c.texts[k];
      EXPECT_NEAR(texts[k]->textSize, 100, 1e-12);
      EXPECT_NEAR(texts[k]->widthFactor, 0.8, 1e-12);
      EXPECT_TRUE(texts[k]->direction.isEqualTo({1, 0, 0}));
      EXPECT_EQ(texts[k]->traits.color(), 4);
    }
    if (c.summary && !c.texts.empty()) {
      const NcGiPrimitive* summary = Of(all, NcGiPrimitive::kText).back();
      // One eighth of the way from the luminaire, along the beam's plan direction.
      EXPECT_TRUE(summary->points[0].isEqualTo(from + (e - from) * 0.125, kTol));
      EXPECT_TRUE(summary->direction.isEqualTo(-back, kTol));
    }
  }
}

// A summary along a beam towards -X would read upside down: it starts five eighths of the way and runs back.
TEST_F(NLightDrawTest, ASummaryTowardsMinusXIsTurnedRound) {
  const NcGePoint3d p(0, 0, 3000), e(-3000, 0, 0);
  const NcDbObjectId id = Labelled(p, e, 1, 0, 0, 0, 1);
  const std::vector<NcGiPrimitive> all = Draw(id);
  const NcGiPrimitive* summary = Text(all, "T=45");
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->points[0].isEqualTo(p + (e - p) * 0.625, kTol));
  EXPECT_TRUE(summary->direction.isEqualTo({1, 0, 0}, kTol));
}

// The illuminance at the beam end from the luminaire alone: I·(n·Φ/F0)·cos α / d² / K, worked by hand for
// P (0, 0, 3000) and E (4000, 0, 0): d = 5 m, cos α = 0.6, 200 · 2 · 0.6 / 25 / 1.25 = 7.68.
TEST_F(NLightDrawTest, TheIlluminanceAtTheBeamEnd) {
  const NcDbObjectId id = Labelled({0, 0, 3000}, {4000, 0, 0}, 0, 0, 1, 1, 0);
  const std::vector<NcGiPrimitive> all = Draw(id);
  EXPECT_EQ(Texts(all), (std::vector<std::string>{"D=5/4", "E=7.7"}));
  EXPECT_TRUE(Text(all, "E=")->points[0].isEqualTo({4000, -240, 0}, kTol));

  // In a metre drawing the same luminaire, its coordinates in metres, gives the same value.
  m_db.setInsunits(NcDb::kUnitsMeters);
  const NcDbObjectId metres = Labelled({0, 0, 3}, {4, 0, 0}, 0, 0, 1, 1, 0);
  EXPECT_EQ(Texts(Draw(metres)), (std::vector<std::string>{"D=5/4", "E=7.7"}));
}

// A construction in the way hides the illuminance label only; a beam end on the luminaire or a zero
// reference flux gives no label rather than no number.
TEST_F(NLightDrawTest, NoIlluminanceLabelWithoutAValue) {
  LumBeamServices blocked;
  blocked.IsBeamFreeOfConstructions = [](const NcGePoint3d&, NcGePoint3d&) { return false; };
  SetLumBeamServices(blocked);
  const NcDbObjectId id = Labelled({0, 0, 3000}, {4000, 0, 0}, 0, 0, 0, 1, 0, 1);
  const std::vector<NcGiPrimitive> hidden = Draw(id);
  EXPECT_TRUE(Texts(hidden).empty());
  EXPECT_EQ(Of(hidden, NcGiPrimitive::kPolyline).size(), 4u);  // centre line, beam, two arrow strokes
  ResetLumBeamServices();

  const NcDbObjectId onItself = Labelled({0, 0, 0}, {0, 0, 0}, 0, 0, 0, 1, 0);
  EXPECT_TRUE(Texts(Draw(onItself)).empty());
  const NcDbObjectId noFlux = Labelled({0, 0, 3000}, {4000, 0, 0}, 0, 0, 0, 1, 0, 0, 0.0);
  EXPECT_TRUE(Texts(Draw(noFlux)).empty());
}

// The arrowhead: two strokes of the given length from the beam end, ±β/2 about the plan direction back
// towards the luminaire, in the axis colour.
TEST_F(NLightDrawTest, TheArrowhead) {
  const NcDbObjectId id = Labelled({0, 0, 3000}, {4000, 0, 0}, 0, 0, 0, 0, 0, 1);
  const std::vector<NcGiPrimitive> all = Draw(id);
  const auto lines = Of(all, NcGiPrimitive::kPolyline);
  ASSERT_EQ(lines.size(), 4u);
  const double a = 15.0 / 57.29577951308232;
  const NcGePoint3d tips[2] = {{4000 - 300 * std::cos(a), -300 * std::sin(a), 0},
                               {4000 - 300 * std::cos(a), 300 * std::sin(a), 0}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(lines[2 + k]->points[0].isEqualTo({4000, 0, 0}, kTol));
    EXPECT_TRUE(lines[2 + k]->points[1].isEqualTo(tips[k], kTol)) << k;
    EXPECT_EQ(lines[2 + k]->traits.color(), 3);
  }
  EXPECT_EQ(lines[1]->traits.color(), 3);  // the beam in the axis colour of the record
}

// LIST prints the common lines, then the object's eight.
TEST_F(NLightDrawTest, TheListLines) {
  const NcDbObjectId id = Place({0, 0, 0}, {0, 0, -20});
  {
    NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
    ncedListEntity(light.object());
  }
  const std::wstring printed = m_user.Printed();
  EXPECT_NE(printed.find(L"N_LIGHT    Слой: \"0\""), std::wstring::npos) << nrx::toUtf8(printed);
  const wchar_t* lines[] = {
      L"\n\t\tРазмер изображения:\t\tДлина=500.000,Ширина=500.000,Высота=200.000",
      L"\n\t\tТочка вставки (MCK):\t  (0.000, 0.000, 0.000)",
      L"\n\t\tКонец луча  (MCK):\t  (0.000, 0.000, -20.000)",
      L"\n\t\tОсь X (MCK):\t\t\t\t\t(1.000, 0.000, 0.000)",
      L"\n\t\tОсь Y (MCK):\t\t\t\t\t(0.000, 1.000, 0.000)",
      L"\n\t\tОсь Z (MCK):\t\t\t\t\t(0.000, 0.000, 1.000)",
      L"\n\t\tЦвет изображения:\t 0",
      L"\n\t\tЦвет луча:\t\t 0",
  };
  std::size_t at = 0;
  for (const wchar_t* line : lines) {
    at = printed.find(line, at);
    EXPECT_NE(at, std::wstring::npos) << nrx::toUtf8(line);
  }
}

}  // namespace
