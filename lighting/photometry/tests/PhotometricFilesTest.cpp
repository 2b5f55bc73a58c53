// The photometric readers on small files of each format: header, lamp sets per lamp, intensities per
// 1000 lm, the main planes C0, C90, C180 and C270 by symmetry or interpolation; a file cut short, missing or
// without its main planes is refused and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "lighting/photometry/PhotometricFiles.h"

namespace {

namespace fs = std::filesystem;

class PhotometricFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() /
            ("kv-photometry-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  CString Write(const char* name, const std::string& text) {
    std::ofstream(m_dir / name, std::ios::binary) << text;
    return KvFromUtf8((m_dir / name).string());
  }
  fs::path m_dir;
};

const char* const kIes =
    "IESNA:LM-63-2002\n[MANUFAC] Завод\n[LUMCAT] ЛПО-2х36\n[LUMINAIRE] Потолочный\n[LAMPCAT] ЛБ 36\n"
    "[LAMP] Люминесцентная 36 Вт\nTILT=NONE\n2 3000 1.5 3 2 1 2 0.18 1.23 0.07\n1.0 1.0 72\n0 45 90\n0 90\n"
    "200 150 20\n190 140 10\n";

// EULUMDAT: 26 header lines, one lamp set of 2 lamps, 10 direct ratios, 2 C planes, 3 gamma angles.
std::string Ldt(int symmetry) {
  std::string t = "Завод\n1\n" + std::to_string(symmetry) + "\n2\n180\n3\n45\nотчёт\nДПО-40\nСветодиодный\nf.ldt\n"
                  "2026\n595\n595\n40\n580\n580\n0\n0\n0\n0\n100\n90\n1\n0\n1\n2\nLED 20\n4000\n4000\n80\n44\n";
  for (int i = 0; i < 10; ++i) t += "0.5\n";
  t += "0\n180\n0\n45\n90\n310\n250\n5\n300\n240\n4\n";
  return t;
}

TEST_F(PhotometricFiles, HeaderLampSetAndFirstIntensityOfEachFormat) {
  const struct {
    const char* file;
    std::string text;
    bool (*read)(const CString&, LumDataStruct&, bool);
    const wchar_t *name, *maker, *description, *lampType;
    int lamps;
    double perLampFlux, perLampPower, firstC0;
  } cases[] = {
      // 200 cd × 1.5 for 2 × 3000 lm: 50 cd per 1000 lm.
      {"a.ies", kIes, GetCurvesFromIesFile, L"ЛПО-2х36", L"Завод", L"Потолочный", L"ЛБ 36", 2, 3000, 36, 50},
      {"b.ldt", Ldt(2), GetCurvesFromLdtFile, L"ДПО-40", L"Завод", L"Светодиодный", L"LED 20", 2, 2000, 22, 310},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto data = std::make_unique<LumDataStruct>();
    ASSERT_TRUE(c.read(Write(c.file, c.text), *data, true));
    EXPECT_EQ(data->Mark, c.name);
    EXPECT_EQ(data->Factory, c.maker);
    EXPECT_EQ(data->Description, c.description);
    ASSERT_EQ(data->LampSetCount, 1);
    EXPECT_EQ(std::wstring(data->LampSets[0].LampType), c.lampType);
    EXPECT_EQ(data->LampSets[0].LampCount, c.lamps);
    EXPECT_DOUBLE_EQ(data->LampSets[0].FluxPerLamp, c.perLampFlux);
    EXPECT_DOUBLE_EQ(data->LampSets[0].Value1, c.perLampPower);
    EXPECT_FLOAT_EQ(data->CurveC0[0], static_cast<float>(c.firstC0));
    EXPECT_DOUBLE_EQ(data->TotalFlux, 1000.0);
  }
  // Without curves the intensities are left as they were.
  auto header = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromIesFile(Write("c.ies", kIes), *header, false));
  EXPECT_FLOAT_EQ(header->CurveC0[0], 0.0f);
  EXPECT_EQ(std::wstring(header->LampSets[0].Description), L"Люминесцентная 36 Вт");
}

// A TILT=INCLUDE block is passed over; absolute photometry (lumens -1) keeps its candelas.
TEST_F(PhotometricFiles, IncludedTiltAndAbsolutePhotometry) {
  std::string text = kIes;
  text.replace(text.find("TILT=NONE\n2 3000 1.5"), 20, "TILT=INCLUDE\n1\n2\n0 90\n1 0.9\n1 -1 1.5");
  auto data = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromIesFile(Write("t.ies", text), *data, true));
  EXPECT_EQ(data->LampSets[0].LampCount, 1);
  EXPECT_FLOAT_EQ(data->CurveC0[0], 300.0f);
}

// A missing file, one cut before its intensities and one without TILT are refused; the data keeps its values.
TEST_F(PhotometricFiles, AnUnreadableFileChangesNothing) {
  std::string cutIes = kIes;
  cutIes.resize(cutIes.find("0 45 90"));
  std::string cutLdt = Ldt(2);
  cutLdt.resize(cutLdt.find("310"));
  std::string noTilt = kIes;
  noTilt.replace(noTilt.find("TILT=NONE"), 9, "");
  const struct {
    const char* file;
    std::string text;
    bool (*read)(const CString&, LumDataStruct&, bool);
  } cases[] = {{"cut.ies", cutIes, GetCurvesFromIesFile},
               {"cut.ldt", cutLdt, GetCurvesFromLdtFile},
               {"notilt.ies", noTilt, GetCurvesFromIesFile},
               {"short.ldt", "Завод\n1\n2\n", GetCurvesFromLdtFile}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto data = std::make_unique<LumDataStruct>();
    data->Mark = L"прежняя";
    EXPECT_FALSE(c.read(Write(c.file, c.text), *data, true));
    EXPECT_EQ(data->Mark, L"прежняя");
    EXPECT_EQ(data->LampSetCount, 0);
  }
  auto data = std::make_unique<LumDataStruct>();
  EXPECT_FALSE(GetCurvesFromLdtFile(KvFromUtf8((m_dir / "none.ldt").string()), *data, false));
}

// A EULUMDAT file with one lamp set, gamma angles 0, 45, 90, the C angles given and the stored planes.
std::string LdtPlanes(int symmetry, const std::vector<int>& angles, const std::vector<std::vector<int>>& planes,
                      const char* length = "595") {
  std::string t = "Завод\n1\n" + std::to_string(symmetry) + "\n" + std::to_string(angles.size()) +
                  "\n90\n3\n45\nотчёт\nДПО-40\nСветодиодный\nf.ldt\n2026\n" + length +
                  "\n595\n40\n580\n580\n0\n0\n0\n0\n100\n90\n1\n0\n1\n2\nLED 20\n4000\n4000\n80\n44\n";
  for (int i = 0; i < 10; ++i) t += "0.5\n";
  for (int a : angles) t += std::to_string(a) + "\n";
  t += "0\n45\n90\n";
  for (const auto& plane : planes)
    for (int v : plane) t += std::to_string(v) + "\n";
  return t;
}

std::vector<float> Curve(const float* values) { return {values[0], values[1], values[2]}; }

// The main planes of each symmetry indicator: copied from the stored planes, completed by symmetry or
// interpolated between the planes around a missing one.
TEST_F(PhotometricFiles, EulumdatMainPlanesBySymmetry) {
  using V = std::vector<float>;
  const V a{300, 200, 10}, b{200, 100, 6}, c{100, 50, 2};
  const struct {
    const char* name;
    int symmetry;
    std::vector<int> angles;
    std::vector<std::vector<int>> planes;
    V c0, c90, c180, c270;
  } cases[] = {
      {"one block about the axis", 1, {0}, {{300, 200, 10}}, a, a, a, a},
      {"one plane with C0-C180 symmetry", 2, {0}, {{300, 200, 10}}, a, a, a, a},
      {"C0-C180: C270 mirrors C90", 2, {0, 90, 180, 270}, {{300, 200, 10}, {200, 100, 6}, {100, 50, 2}}, a, b, c, b},
      // Stored from C90: the rows read 0, 90, 180 but hold C90, C180 and C270; C0 mirrors C180.
      {"C90-C270", 3, {0, 90, 180, 270}, {{300, 200, 10}, {200, 100, 6}, {100, 50, 2}}, b, a, b, c},
      {"both planes", 4, {0, 90, 180, 270}, {{300, 200, 10}, {200, 100, 6}}, a, b, a, b},
      // No 90° plane: the average of the 75° and 105° planes, position by position.
      {"no symmetry", 0, {0, 75, 105, 180, 270},
       {{300, 200, 10}, {210, 110, 8}, {190, 90, 4}, {100, 50, 2}, {200, 100, 6}}, a, b, c, b},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto data = std::make_unique<LumDataStruct>();
    ASSERT_TRUE(GetCurvesFromLdtFile(Write("s.ldt", LdtPlanes(k.symmetry, k.angles, k.planes)), *data, true));
    EXPECT_EQ(data->Symmetry, k.symmetry);
    EXPECT_EQ(data->CPlaneCount, static_cast<int>(k.angles.size()));
    EXPECT_EQ(data->GammaCount, 3);
    EXPECT_EQ(Curve(data->Gamma), (V{0, 45, 90}));
    EXPECT_EQ(Curve(data->CurveC0), k.c0);
    EXPECT_EQ(Curve(data->CurveC90), k.c90);
    EXPECT_EQ(Curve(data->CurveC180), k.c180);
    EXPECT_EQ(Curve(data->CurveC270), k.c270);
    // The plane table keeps the file's own angles and planes in their order.
    EXPECT_EQ(data->Table[0][1] + data->Table[0][2] + data->Table[0][3], 135.0f);
    EXPECT_EQ(data->Table[2][0], static_cast<float>(k.angles.size() > 1 ? k.angles[1] : 0));
  }
}

// The luminaire's power is the last set's wattage; a blank dimension line is unset; a first C-plane other
// than 0° or a main plane left empty refuses the file.
TEST_F(PhotometricFiles, EulumdatPowerDimensionsAndRefusals) {
  auto data = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromLdtFile(Write("p.ldt", LdtPlanes(1, {0}, {{300, 200, 10}}, "")), *data, false));
  EXPECT_DOUBLE_EQ(data->Values[2], 44.0);
  EXPECT_DOUBLE_EQ(data->SizeL1, 7777777778.0);
  EXPECT_DOUBLE_EQ(data->SizeB1, 595.0);
  EXPECT_FLOAT_EQ(data->CurveC0[0], 0.0f);
  const struct {
    const char* name;
    std::string text;
  } refused[] = {
      {"first plane at 15", LdtPlanes(1, {15}, {{300, 200, 10}})},
      {"no plane to reach 270 from", LdtPlanes(0, {0, 90, 180}, {{300, 200, 10}, {200, 100, 6}, {100, 50, 2}})},
      {"an unknown symmetry", LdtPlanes(7, {0}, {{300, 200, 10}})},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    auto refusedData = std::make_unique<LumDataStruct>();
    EXPECT_FALSE(GetCurvesFromLdtFile(Write("r.ldt", r.text), *refusedData, true));
    EXPECT_TRUE(GetCurvesFromLdtFile(Write("r.ldt", r.text), *refusedData, false));
  }
}

// An IES file of the given photometric type, horizontal angles and candelas per plane (vertical 0, 45, 90).
std::string IesPlanes(int type, const std::vector<int>& horizontal, const std::vector<std::vector<int>>& planes,
                      const std::vector<int>& vertical = {0, 45, 90}) {
  std::string t = "IESNA:LM-63-2002\n[MANUFAC] Завод\n[LUMINAIRE] Потолочный\n[MORE] с решёткой\n[OTHER] x\n"
                  "[MORE] y\n[LAMP] ЛБ 36\nTILT=NONE\n1 1000 1 " + std::to_string(vertical.size()) + " " +
                  std::to_string(horizontal.size()) + " " + std::to_string(type) + " 1 2 4 0.5\n1.0 1.0 36\n";
  for (int a : vertical) t += std::to_string(a) + " ";
  t += "\n";
  for (int a : horizontal) t += std::to_string(a) + " ";
  t += "\n";
  for (const auto& plane : planes) {
    for (int v : plane) t += std::to_string(v) + " ";
    t += "\n";
  }
  return t;
}

TEST_F(PhotometricFiles, IesMainPlanesAndHeader) {
  using V = std::vector<float>;
  const struct {
    const char* name;
    int type;
    std::vector<int> horizontal;
    std::vector<std::vector<int>> planes;
    std::vector<int> vertical;
    V c0, c90, c180, c270;
  } cases[] = {
      // Steps of 60°: C90 between the 60° and 120° planes, C270 between 240° and 300°.
      {"type C all round", 1, {0, 60, 120, 180, 240, 300, 360},
       {{300, 200, 10}, {240, 120, 6}, {120, 60, 3}, {100, 50, 2}, {90, 60, 6}, {60, 30, 3}, {300, 200, 10}},
       {0, 45, 90}, {300, 200, 10}, {180, 90, 4.5f}, {100, 50, 2}, {75, 45, 4.5f}},
      {"type C half: C270 as C90", 1, {0, 90, 180}, {{300, 200, 10}, {200, 100, 6}, {100, 50, 2}}, {0, 45, 90},
       {300, 200, 10}, {200, 100, 6}, {100, 50, 2}, {200, 100, 6}},
      // Type B over -90..90 both ways: C0 along the positive vertical half of the 0° plane, C180 along the
      // negative one; C90 and C270 from the intensity at vertical 0 of the planes at -γ and +γ, for the gamma
      // angles from 0 on (0 and 90 here).
      {"type B", 2, {-90, -45, 0, 45, 90},
       {{7, 70, 8}, {6, 60, 9}, {2, 300, 100}, {5, 50, 1}, {4, 40, 3}}, {-90, 0, 90},
       {300, 100, 0}, {300, 70, 0}, {300, 2, 0}, {300, 40, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto data = std::make_unique<LumDataStruct>();
    ASSERT_TRUE(GetCurvesFromIesFile(Write("k.ies", IesPlanes(k.type, k.horizontal, k.planes, k.vertical)), *data,
                                     true));
    EXPECT_EQ(data->Mode, k.type);
    EXPECT_EQ(data->CPlaneCount, static_cast<int>(k.horizontal.size()));
    EXPECT_EQ(Curve(data->CurveC0), k.c0);
    EXPECT_EQ(Curve(data->CurveC90), k.c90);
    EXPECT_EQ(Curve(data->CurveC180), k.c180);
    EXPECT_EQ(Curve(data->CurveC270), k.c270);
  }
  // The header: the name of a file without [LUMCAT], a continued description, the lamp text as its type,
  // dimensions from feet (width 2, length 4, height 0.5), the first line, the power.
  auto data = std::make_unique<LumDataStruct>();
  ASSERT_TRUE(GetCurvesFromIesFile(Write("ЛПО-1.ies", IesPlanes(1, {0}, {{300, 200, 10}})), *data, true));
  EXPECT_EQ(data->Mark, L"ЛПО-1");
  EXPECT_EQ(data->Description, L"Потолочный с решёткой");
  EXPECT_EQ(std::wstring(data->LampSets[0].LampType), L"ЛБ 36");
  EXPECT_EQ(std::wstring(data->FileText), L"IESNA:LM-63-2002");
  EXPECT_NEAR(data->SizeL1, 1219.2, 1e-6);
  EXPECT_NEAR(data->SizeB1, 609.6, 1e-6);
  EXPECT_NEAR(data->SizeH1, 152.4, 1e-6);
  EXPECT_DOUBLE_EQ(data->Values[2], 36.0);
  EXPECT_EQ(Curve(data->CurveC270), (V{300, 200, 10}));
  // An unknown photometric type refuses the curves only.
  const std::string typeFour = IesPlanes(4, {0}, {{300, 200, 10}});
  auto four = std::make_unique<LumDataStruct>();
  EXPECT_FALSE(GetCurvesFromIesFile(Write("t4.ies", typeFour), *four, true));
  EXPECT_TRUE(GetCurvesFromIesFile(Write("t4.ies", typeFour), *four, false));
}

}  // namespace
