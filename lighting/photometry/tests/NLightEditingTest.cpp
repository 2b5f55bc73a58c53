// The luminaire object under editing: grips and what dragging each does, the stretch point, the snap points
// of every mode, move, rotate, scale and mirror, the extents, the plane and the explode.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lighting/photometry/tests/NLightFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NrxInternal.h"

namespace {

constexpr NcGeTol kTol{1e-6, 1e-9};

class NLightEditingTest : public NLightTest {
 protected:
  // A loose object (open for write until it is deleted) at p aimed at e.
  static std::unique_ptr<N_Light> Loose(const NcGePoint3d& p, const NcGePoint3d& e,
                                        std::uint16_t shape = N_Light::kBox) {
    auto l = std::make_unique<N_Light>();
    l->SetInsertPoint(p);
    l->SetBeamEnd(e);
    l->SetImageShape(shape);
    l->UpdateImageCenter();
    return l;
  }
  struct State {
    NcGePoint3d p, e, c;
    NcGeVector3d x, y, z;
    double length, width, height;
  };
  static State Read(const N_Light& l) {
    State s{};
    l.GetInsertPoint(s.p), l.GetBeamEnd(s.e), l.GetImageCenter(s.c);
    l.GetXAxis(s.x), l.GetYAxis(s.y), l.GetZAxis(s.z);
    l.GetImageSize(s.length, s.width, s.height);
    return s;
  }
  static std::vector<NcGePoint3d> Snaps(const N_Light& l, int mode, const NcGePoint3d& pick = {0, 0, 0}) {
    std::vector<NcGePoint3d> out;
    NcGeMatrix3d view;
    EXPECT_EQ(l.getOsnapPoints(mode, 0, pick, pick, view, out), Nc::eOk);
    return out;
  }
};

// The beam-end grip is there unless the beam stands straight up or down.
TEST_F(NLightEditingTest, GripsAndTheInsertionGrip) {
  std::vector<NcGePoint3d> grips;
  Loose({0, 0, 3000}, {0, 0, 0})->getGripPoints(grips);
  EXPECT_EQ(grips.size(), 2u);
  grips.clear();
  auto l = Loose({0, 0, 3000}, {10, 0, 0});
  l->getGripPoints(grips);
  ASSERT_EQ(grips.size(), 3u);
  EXPECT_TRUE(grips[1].isEqualTo({250, 0, 3000}, kTol));
  EXPECT_TRUE(grips[2].isEqualTo({10, 0, 0}, kTol));

  // The insertion grip moves the whole object in plan.
  l->moveGripPointsAt({0}, {100, 50, 30});
  const State s = Read(*l);
  EXPECT_TRUE(s.p.isEqualTo({100, 50, 3000}, kTol));
  EXPECT_TRUE(s.e.isEqualTo({110, 50, 0}, kTol));
  EXPECT_TRUE(s.c.isEqualTo({350, 50, 3000}, kTol));
  // No index or no offset: nothing moves.
  l->moveGripPointsAt({}, {100, 0, 0});
  l->moveGripPointsAt({0}, {0, 0, 0});
  EXPECT_TRUE(Read(*l).p.isEqualTo({100, 50, 3000}, kTol));
}

// With the show flag on, the image turns about the vertical after the beam end; with it off only the end moves.
TEST_F(NLightEditingTest, TheBeamEndGripAndTheStretch) {
  for (std::uint16_t show : {1, 0}) {
    auto l = Loose({0, 0, 3000}, {1000, 0, 0});
    l->SetShowFlag(show);
    l->moveGripPointsAt({2}, {-1000, 1000, 0});
    const State s = Read(*l);
    EXPECT_TRUE(s.e.isEqualTo({0, 1000, 0}, kTol)) << show;
    EXPECT_TRUE(s.x.isEqualTo(show ? NcGeVector3d(0, 1, 0) : NcGeVector3d(1, 0, 0), kTol)) << show;
    EXPECT_TRUE(s.y.isEqualTo(show ? NcGeVector3d(-1, 0, 0) : NcGeVector3d(0, 1, 0), kTol)) << show;
    EXPECT_TRUE(s.z.isEqualTo({0, 0, 1}, kTol));
    EXPECT_TRUE(s.c.isEqualTo(show ? NcGePoint3d(0, 250, 3000) : NcGePoint3d(250, 0, 3000), kTol)) << show;
  }
  // The other way round turns the other way.
  auto back = Loose({0, 0, 3000}, {1000, 0, 0});
  back->moveGripPointsAt({2}, {-1000, -1000, 0});
  EXPECT_TRUE(Read(*back).x.isEqualTo({0, -1, 0}, kTol));

  // The stretch point is the beam end; below the luminaire it has no plan direction, so nothing turns.
  auto below = Loose({0, 0, 3000}, {0, 0, 0});
  std::vector<NcGePoint3d> points;
  below->getStretchPoints(points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].isEqualTo({0, 0, 0}, kTol));
  below->moveStretchPointsAt({0}, {500, 500, 0});
  const State s = Read(*below);
  EXPECT_TRUE(s.e.isEqualTo({500, 500, 0}, kTol));
  EXPECT_TRUE(s.x.isEqualTo({1, 0, 0}, kTol));
  // A stretch turns as the grip does.
  auto turned = Loose({0, 0, 3000}, {1000, 0, 0});
  turned->moveStretchPointsAt({0}, {-1000, 1000, 0});
  EXPECT_TRUE(Read(*turned).x.isEqualTo({0, 1, 0}, kTol));
}

// The centre grip turns the image and the beam together about the insertion point; dragged along its own
// direction it spans no plane and nothing turns.
TEST_F(NLightEditingTest, TheCentreGripTurnsImageAndBeam) {
  auto l = Loose({0, 0, 3000}, {1000, 0, 0});
  l->moveGripPointsAt({1}, {-250, 250, 0});  // the centre from (250, 0) to (0, 250): a quarter turn
  State s = Read(*l);
  EXPECT_TRUE(s.x.isEqualTo({0, 1, 0}, kTol));
  EXPECT_TRUE(s.y.isEqualTo({-1, 0, 0}, kTol));
  EXPECT_TRUE(s.z.isEqualTo({0, 0, 1}, kTol));
  EXPECT_TRUE(s.e.isEqualTo({0, 1000, 3000 - 3000}, kTol));
  EXPECT_TRUE(s.c.isEqualTo({0, 250, 3000}, kTol));
  EXPECT_NEAR(s.c.distanceTo(s.p), 250, 1e-9);

  auto along = Loose({0, 0, 3000}, {1000, 0, 0});
  along->moveGripPointsAt({1}, {500, 0, 0});
  s = Read(*along);
  EXPECT_TRUE(s.x.isEqualTo({1, 0, 0}, kTol));
  EXPECT_TRUE(s.e.isEqualTo({1000, 0, 0}, kTol));
  EXPECT_TRUE(s.c.isEqualTo({250, 0, 3000}, kTol));
}

// Plan coordinates follow the matrix; heights and sizes only scale with it.
TEST_F(NLightEditingTest, MoveRotateScaleMirror) {
  const struct {
    const char* what;
    NcGeMatrix3d m;
    NcGePoint3d p, e;
    NcGeVector3d x, y;
    double length;
  } cases[] = {
      {"scale 2", NcGeMatrix3d::scaling(2.0), {200, 400, 6000}, {2200, 400, 0}, {1, 0, 0}, {0, 1, 0}, 1000},
      {"move up", NcGeMatrix3d::translation({10, 20, 500}), {110, 220, 3000}, {1110, 220, 0}, {1, 0, 0}, {0, 1, 0}, 500},
      {"rotate 90", NcGeMatrix3d::rotation(M_PI / 2, {0, 0, 1}), {-200, 100, 3000}, {-200, 1100, 0}, {0, 1, 0}, {-1, 0, 0}, 500},
      {"mirror in y", NcGeMatrix3d::mirroring({0, 0, 0}, {0, 1, 0}), {-100, 200, 3000}, {-1100, 200, 0}, {-1, 0, 0}, {0, 1, 0}, 500},
  };
  for (const auto& c : cases) {
    auto l = Loose({100, 200, 3000}, {1100, 200, 0});
    ASSERT_EQ(l->transformBy(c.m), Nc::eOk);
    const State s = Read(*l);
    EXPECT_TRUE(s.p.isEqualTo(c.p, kTol)) << c.what;
    EXPECT_TRUE(s.e.isEqualTo(c.e, kTol)) << c.what;
    EXPECT_TRUE(s.x.isEqualTo(c.x, kTol)) << c.what;
    EXPECT_TRUE(s.y.isEqualTo(c.y, kTol)) << c.what;
    EXPECT_NEAR(s.length, c.length, 1e-9) << c.what;
    EXPECT_NEAR(s.width, c.length, 1e-9) << c.what;
    EXPECT_NEAR(s.height, c.length * 0.4, 1e-9) << c.what;
    EXPECT_TRUE(s.c.isEqualTo(s.p + s.x * (s.length / 2), kTol)) << c.what;
  }
}

// The snap points of each mode, for the box and the cylinder.
TEST_F(NLightEditingTest, SnapPointsByMode) {
  auto box = Loose({0, 0, 3000}, {1000, 0, 0});
  auto cylinder = Loose({0, 0, 3000}, {1000, 0, 0}, N_Light::kCylinder);
  const struct {
    int mode;
    std::size_t box, cylinder;
  } counts[] = {{7, 1, 1}, {1, 11, 3}, {2, 14, 2}, {3, 0, 2}, {5, 0, 8}, {10, 14, 4}, {8, 0, 0}, {4, 0, 0}};
  for (const auto& c : counts) {
    EXPECT_EQ(Snaps(*box, c.mode).size(), c.box) << c.mode;
    EXPECT_EQ(Snaps(*cylinder, c.mode).size(), c.cylinder) << c.mode;
  }
  const std::vector<NcGePoint3d> ends = Snaps(*box, 1);
  EXPECT_TRUE(ends[2].isEqualTo({250, 0, 3000}, kTol));
  EXPECT_TRUE(ends[3].isEqualTo({-250, -250, 3100}, kTol));  // t1
  EXPECT_TRUE(ends[10].isEqualTo({250, -250, 2900}, kTol));  // b4
  const std::vector<NcGePoint3d> mids = Snaps(*box, 2);
  EXPECT_TRUE(mids[0].isEqualTo({500, 0, 1500}, kTol));
  EXPECT_TRUE(mids[2].isEqualTo({250, 0, 3100}, kTol));
  const std::vector<NcGePoint3d> centres = Snaps(*cylinder, 3);
  EXPECT_TRUE(centres[0].isEqualTo({0, 0, 3100}, kTol));
  EXPECT_TRUE(centres[1].isEqualTo({0, 0, 2900}, kTol));
  const std::vector<NcGePoint3d> quadrants = Snaps(*cylinder, 5);
  EXPECT_TRUE(quadrants[0].isEqualTo({0, 250, 3100}, kTol));
  EXPECT_TRUE(quadrants[3].isEqualTo({250, 0, 2900}, kTol));

  // Nearest, seen from above: the pick over the beam's middle snaps to the beam; over the rim, to the circle.
  const std::vector<NcGePoint3d> nearBeam = Snaps(*box, 10, {500, 300, 0});
  EXPECT_TRUE(nearBeam[0].isEqualTo({500, 0, 1500}, kTol));
  const std::vector<NcGePoint3d> nearRim = Snaps(*cylinder, 10, {0, -400, 0});
  EXPECT_TRUE(nearRim[2].isEqualTo({0, -250, 3100}, kTol));
  EXPECT_TRUE(nearRim[3].isEqualTo({0, -250, 2900}, kTol));
}

// Extents hold the image only; the plane is the image's own.
TEST_F(NLightEditingTest, ExtentsAndPlane) {
  for (const NcGePoint3d& end : {NcGePoint3d(0, 0, -20), NcGePoint3d(9000, 9000, -5000)}) {
    NcDbExtents ext;
    Loose({0, 0, 0}, end)->getGeomExtents(ext);
    EXPECT_TRUE(ext.minPoint().isEqualTo({-250, -250, -100}, kTol));
    EXPECT_TRUE(ext.maxPoint().isEqualTo({250, 250, 100}, kTol));
  }
  auto cylinder = Loose({0, 0, 0}, {0, 0, -20}, N_Light::kCylinder);
  cylinder->SetImageSize(2000, 300, 100);
  NcDbExtents ext;
  cylinder->getGeomExtents(ext);
  EXPECT_TRUE(ext.minPoint().isEqualTo({-150, -150, -50}, kTol));
  EXPECT_TRUE(ext.maxPoint().isEqualTo({150, 150, 50}, kTol));

  NcGePoint3d origin;
  NcGeVector3d x, y;
  int planarity = -1;
  auto turned = Loose({5, 6, 7}, {0, 0, 0});
  turned->SetXAxis({0, 1, 0});
  turned->SetYAxis({-1, 0, 0});
  turned->getPlane(origin, x, y, planarity);
  EXPECT_EQ(planarity, 0);
  EXPECT_TRUE(origin.isEqualTo({5, 6, 7}));
  EXPECT_TRUE(x.isEqualTo({0, 1, 0}));
  EXPECT_TRUE(y.isEqualTo({-1, 0, 0}));
}

// A box explodes into fourteen lines on the object's layer and, with the tilt shown, one text at the beam
// end; a cylinder into two lines and two circles.
TEST_F(NLightEditingTest, Explode) {
  const NcDbObjectId box = Place({0, 0, 3000}, {3000, 0, 0});
  Record(box, L"KVE_LIGHT_CHAR", ncutBuildList(65, short(1), 69, short(0), 45, 100.0, 6, L"", 0));
  NcDbObjectId layer;
  {
    auto* l = new NcDbLayerTableRecord();
    l->setName(L"Светильники");
    NcDbObjectPointer<NcDbLayerTable> table(m_db.layerTableId(), NcDb::kForWrite);
    table->add(layer, l);
    l->close();
    NcDbObjectPointer<N_Light>(box, NcDb::kForWrite)->setLayer(layer);
  }
  std::vector<NcDbEntity*> parts;
  {
    NcDbObjectPointer<N_Light> light(box, NcDb::kForRead);
    ASSERT_EQ(light->explode(parts), Nc::eOk);
  }
  ASSERT_EQ(parts.size(), 15u);
  for (std::size_t k = 0; k < 14; ++k) {
    ASSERT_TRUE(NcDbLine::cast(parts[k])) << k;
    EXPECT_EQ(parts[k]->layerId(), layer) << k;
  }
  EXPECT_TRUE(NcDbLine::cast(parts[0])->endPoint().isEqualTo({3000, 0, 0}, kTol));
  EXPECT_TRUE(NcDbLine::cast(parts[1])->endPoint().isEqualTo({250, 0, 3000}, kTol));
  EXPECT_TRUE(NcDbLine::cast(parts[2])->startPoint().isEqualTo({-250, -250, 3100}, kTol));  // t1-t2
  EXPECT_TRUE(NcDbLine::cast(parts[2])->endPoint().isEqualTo({-250, 250, 3100}, kTol));
  const NcDbText* text = NcDbText::cast(parts[14]);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::wstring(text->textString()), L"T=45");
  EXPECT_TRUE(text->position().isEqualTo({3000, 0, 0}, kTol));
  EXPECT_NEAR(text->height(), 100, 1e-12);
  EXPECT_EQ(text->textStyle(), m_db.textstyle());
  for (NcDbEntity* e : parts) delete e;

  auto cylinder = Loose({0, 0, 3000}, {0, 0, 0}, N_Light::kCylinder);
  parts.clear();
  ASSERT_EQ(cylinder->explode(parts), Nc::eOk);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_TRUE(NcDbLine::cast(parts[0]) && NcDbLine::cast(parts[1]));
  const NcDbCircle* top = NcDbCircle::cast(parts[2]);
  ASSERT_TRUE(top && NcDbCircle::cast(parts[3]));
  EXPECT_TRUE(top->center().isEqualTo({0, 0, 3100}, kTol));
  EXPECT_NEAR(top->radius(), 250, 1e-12);
  for (NcDbEntity* e : parts) delete e;
}

// A summary explodes into one text along the beam at the drawn place.
TEST_F(NLightEditingTest, ExplodedSummary) {
  const NcDbObjectId id = Place({0, 0, 3000}, {0, 3000, 0});
  Record(id, L"KVE_LIGHT_CHAR", ncutBuildList(65, short(1), 69, short(1), 45, 100.0, 6, L"СТАНДАРТ", 0));
  std::vector<NcDbEntity*> parts;
  {
    NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
    ASSERT_EQ(light->explode(parts), Nc::eOk);
  }
  ASSERT_EQ(parts.size(), 15u);
  const NcDbText* text = NcDbText::cast(parts[14]);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::wstring(text->textString()), L"T=45,");
  EXPECT_TRUE(text->position().isEqualTo({0, 375, 2625}, kTol));
  EXPECT_NEAR(text->rotation(), M_PI / 2, 1e-12);
  EXPECT_TRUE(text->textStyle().isNull());
  for (NcDbEntity* e : parts) delete e;
}

}  // namespace
