// The optical axis of luminaires: angles from two points against a hand calculation, the beam end and back
// with an azimuth offset, the image object's axes and its reading back from a saved drawing, and the
// containment of an element in an L-shaped room.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "elements/receivers/LuminaireAxes.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class LuminaireAxes : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ModRealInRootDic(L"KV_LIGHT_PREF", 47, 10.0);
  }
};

TEST_F(LuminaireAxes, AnglesOfTheAxisCarryTheAzimuthOffset) {
  const NcGePoint3d p0(100, 200, 10);
  const struct {
    NcGeVector3d to;
    double azimuth, tilt;
  } cases[] = {
      {{0, 5, 0}, 10, 0},                           // due north, horizontal
      {{0, -5, 0}, 190, 0},                         // due south
      {{-5, 0, 0}, -80, 0},                         // due west
      {{5, 0, 0}, 100, 0},                          // due east
      {{0, 0, 10}, 10, -90},                        // straight up: no plan direction
      {{0, 0, -10}, 10, 90},                        // straight down
      {{3, 3, -std::sqrt(18.0)}, 55, 45},           // north-east, 45° below the horizontal
      {{-1, -std::sqrt(3.0), -2}, -140, 45},        // south-south-west: 150° west of +Y
  };
  for (const auto& c : cases) {
    double azimuth = 0, tilt = 0;
    bool parallel = false;
    GetOpticalAxisAngles(p0, p0 + c.to, p0 + NcGeVector3d(0, 1, 0), azimuth, tilt, parallel);
    EXPECT_NEAR(azimuth, c.azimuth, 1e-9) << c.to.x << "," << c.to.y << "," << c.to.z;
    EXPECT_NEAR(tilt, c.tilt, 1e-9) << c.to.x << "," << c.to.y << "," << c.to.z;
  }
  double azimuth = 0, tilt = 0;
  bool parallel = false;
  GetOpticalAxisAngles(p0, p0 + NcGeVector3d(2, 4, -1), p0 + NcGeVector3d(1, 2, 7), azimuth, tilt, parallel);
  EXPECT_TRUE(parallel);
  GetOpticalAxisAngles(p0, p0 + NcGeVector3d(2, 4, -1), p0 + NcGeVector3d(-2, 1, 0), azimuth, tilt, parallel);
  EXPECT_FALSE(parallel);
}

// The end of a 3 m drop turned 30° up from straight down and 45° clockwise from +Y (a stored 55 with the
// offset 10): 3000·(sin 45·cos 30, cos 45·cos 30, -sin 30) from the luminaire.
TEST_F(LuminaireAxes, BeamEndAndBackGiveTheStartingDirection) {
  const NcGePoint3d p(1000, 2000, 3000);
  NcGePoint3d end;
  GetOpticalAxisEnd(p, 55.0, 30.0, 7.5, end);
  EXPECT_NEAR(end.x, 1000 + 1837.1173070873836, 1e-6);
  EXPECT_NEAR(end.y, 2000 + 1837.1173070873836, 1e-6);
  EXPECT_NEAR(end.z, 1500.0, 1e-6);

  for (const auto& [azimuth, tilt] : {std::pair{55.0, 30.0}, {-120.0, 60.0}, {190.0, 5.0}, {100.0, 89.0}}) {
    GetOpticalAxisEnd(p, azimuth, tilt, 0.0, end);
    double a = 0, t = 0;
    bool parallel = false;
    GetOpticalAxisAngles(p, end, end, a, t, parallel);
    EXPECT_NEAR(std::remainder(a - azimuth, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(t, tilt, 1e-9);
    EXPECT_TRUE(parallel);
  }
}

TEST_F(LuminaireAxes, ImageAxesFollowTheBeamAndTheLongitudinalTurn) {
  ModIntInRootDic(L"KV_LIGHT_PREF", 61, 5);
  const struct {
    double tilt, azimuth;
    bool rotation;
    NcGeVector3d x, y;
  } cases[] = {
      {90, 37, false, {0, 1, 0}, {1, 0, 0}},
      {90, 37, true, {1, 0, 0}, {0, 1, 0}},
      {30, 10, true, {0, 1, 0}, {-1, 0, 0}},    // the beam due north
      {30, 10, false, {-1, 0, 0}, {0, 1, 0}},
      {30, 100, true, {1, 0, 0}, {0, 1, 0}},    // due east
  };
  for (const auto& c : cases) {
    ads_name made;
    ASSERT_TRUE(MakeLumImage(NcGePoint3d(0, 0, 2800), L"EL1", 600, 200, 100, 2.0, c.tilt, c.azimuth, c.rotation, 0.0,
                             made));
    LumImageData light;
    ASSERT_TRUE(ReadLumImageObject(IdFromEName(made), light));
    EXPECT_TRUE(light.xAxis.isEqualTo(c.x, NcGeTol{1e-12, 1e-12})) << c.tilt << " " << c.azimuth;
    EXPECT_TRUE(light.yAxis.isEqualTo(c.y, NcGeTol{1e-12, 1e-12})) << c.tilt << " " << c.azimuth;
    EXPECT_EQ(light.beamColor, 5);
    EXPECT_EQ(light.imageColor, 256);
  }
}

// An image object made for a placed luminaire is read back whole from the saved drawing.
TEST_F(LuminaireAxes, ImageObjectReadsBackAfterASave) {
  ads_name made;
  ASSERT_TRUE(MakeLumImage(NcGePoint3d(500, 700, 2800), L"EL2", 600, 200, 100, 2.0, 30.0, 100.0, false, 0.0, made));
  const std::filesystem::path file = m_dir / "light.dxf";
  ASSERT_EQ(Db()->saveAs(KvFromUtf8(file.string())), Nc::eOk);
  NcDbDatabase read(false, true);
  ASSERT_EQ(read.readDxfFile(KvFromUtf8(file.string())), Nc::eOk);
  NcDbObjectId lightId;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(read.modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds())
      if (NcDbObjectPointer<N_Light>(id, NcDb::kForRead).openStatus() == Nc::eOk) lightId = id;
  }
  LumImageData found;
  ASSERT_TRUE(ReadLumImageObject(lightId, found));
  EXPECT_EQ(found.insertPoint, NcGePoint3d(500, 700, 2800));
  // Due east, 30° down: the drop of 2800 turned by 60° about X and 90° about Z.
  EXPECT_TRUE(found.beamEnd.isEqualTo(NcGePoint3d(500 + 2800 * std::cos(M_PI / 6), 700, 1400), NcGeTol{1e-6, 1e-6}));
  EXPECT_TRUE(found.xAxis.isEqualTo(NcGeVector3d(0, 1, 0), NcGeTol{1e-12, 1e-12}));
  EXPECT_TRUE(found.yAxis.isEqualTo(NcGeVector3d(1, 0, 0), NcGeTol{1e-12, 1e-12}));
  EXPECT_DOUBLE_EQ(found.length, 1200);
  EXPECT_DOUBLE_EQ(found.width, 400);
  EXPECT_DOUBLE_EQ(found.height, 200);
  EXPECT_DOUBLE_EQ(found.scale, 2.0);
  EXPECT_TRUE(found.imageCenter.isEqualTo(NcGePoint3d(500, 1300, 2800), NcGeTol{1e-9, 1e-9}));
  EXPECT_EQ(found.text, L"EL2");
  EXPECT_EQ(found.showFlag, 1);
  EXPECT_EQ(found.beamColor, 2);
}

// The axes of a placed luminaire object: its beam (1, 1, -1), (-1, 1, -1), (0, -1, -1) or straight down,
// and its image centre along the beam in plan; an element that is no luminaire object changes nothing.
TEST_F(LuminaireAxes, AxisAnglesOfALuminaireObject) {
  const struct {
    double azimuth, tilt;  // as made (stored, with the offset 10)
    double wantAzimuth, wantTilt;
  } cases[] = {{55, 35.264389682754654, 55, 35.264389682754654},
               {-35, 35.264389682754654, -35, 35.264389682754654},
               {190, 45, 190, 45},
               {123, 90, 10, 90}};
  for (const auto& c : cases) {
    ads_name made;
    ASSERT_TRUE(MakeLumImage(NcGePoint3d(0, 0, 3000), L"EL1", 600, 200, 100, 1.0, c.tilt, c.azimuth, true, 0.0, made));
    double azimuth = 0, tilt = 0, longAzimuth = 0;
    bool parallel = false;
    EXPECT_TRUE(GetLumAxisAngles(IdFromEName(made), azimuth, tilt, parallel));
    EXPECT_NEAR(azimuth, c.wantAzimuth, 1e-9) << c.azimuth;
    EXPECT_NEAR(tilt, c.wantTilt, 1e-9) << c.azimuth;
    EXPECT_EQ(parallel, c.tilt != 90) << c.azimuth;
    EXPECT_TRUE(GetLumLongAxisAzimuth(IdFromEName(made), longAzimuth));
    // With the longitudinal turn the image's X axis, and so its centre, lies along the beam.
    if (c.tilt != 90) {
      EXPECT_NEAR(longAzimuth, c.wantAzimuth, 1e-9) << c.azimuth;
    }
  }
  double azimuth = 1, tilt = 2;
  bool parallel = true;
  const NcDbObjectId other = Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  EXPECT_TRUE(GetLumAxisAngles(other, azimuth, tilt, parallel));
  EXPECT_EQ(std::tuple(azimuth, tilt, parallel), std::tuple(1.0, 2.0, true));
}

// The centre of an element's extents inside both arms of an L-shaped room counts; in its notch, beyond it
// and on its outline it does not.
TEST_F(LuminaireAxes, ElementInsideAnLShapedRoom) {
  const NcDbObjectId room =
      Outline({{0, 0, 0}, {6000, 0, 0}, {6000, 4000, 0}, {3000, 4000, 0}, {3000, 2000, 0}, {0, 2000, 0}});
  const struct {
    double x, y;
    bool inside;
  } cases[] = {{1000, 1000, true},  {5000, 3000, true},  {4500, 1999, true}, {1000, 3000, false},
               {7000, 1000, false}, {4500, -50, false},  {0, 1000, false},   {3000, 3000, false},
               {1000, 2000, false}, {6000, 2000, false}};
  for (const auto& c : cases) {
    auto* circle = new NcDbCircle(NcGePoint3d(c.x, c.y, 0), NcGeVector3d(0, 0, 1), 10);
    ASSERT_TRUE(AppendToModelSpace(circle));
    const NcDbObjectId id = circle->objectId();
    circle->close();
    EXPECT_EQ(IsElemInRoom(id, room), c.inside) << c.x << "," << c.y;
  }
  auto* text = new NcDbText(NcGePoint3d(1000, 1000, 0), L"не помещение");
  ASSERT_TRUE(AppendToModelSpace(text));
  const NcDbObjectId notCurve = text->objectId();
  text->close();
  m_user.Expect(L":answer ok");
  EXPECT_FALSE(IsElemInRoom(room, notCurve));
  EXPECT_TRUE(m_user.Verify());
}

}  // namespace
